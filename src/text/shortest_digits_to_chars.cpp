// The shortest round-trip digits from std::to_chars.
#include <charconv>

#include "text/shortest_digits.h"

std::string shortest_scientific(double value) {
    char buf[40];
    std::to_chars_result written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return std::string(buf, written.ptr);
}
