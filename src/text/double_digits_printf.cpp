// The digits of a double where std::to_chars has no floating point: the
// fewest significant digits of printf's that read back as the same double,
// and printf's fixed decimals (by integers alone for a few of them).
#include <cstdio>
#include <cstdlib>

#include "text/double_digits.h"
#include "text/fixed_decimals.h"

std::string shortest_scientific(double value) {
    char buf[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

std::string fixed_decimals(double value, int decimals) {
    std::string text;
    if (fixed_decimals_by_integers(value, decimals, text)) return text;
    char buf[400];  // 309 digits of the largest double, a sign, a point, 17 decimals
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return std::string(buf, n < 0 ? 0 : static_cast<std::size_t>(n));
}
