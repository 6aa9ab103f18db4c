// The shortest round-trip digits where std::to_chars has no floating point:
// the fewest significant digits of printf's that read back as the same
// double.
#include <cstdio>
#include <cstdlib>

#include "text/shortest_digits.h"

std::string shortest_scientific(double value) {
    char buf[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}
