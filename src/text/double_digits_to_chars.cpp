// The digits of a double from std::to_chars, which gives printf's "%.*f"
// for a precision as the standard has it.
#include <charconv>

#include "text/double_digits.h"

std::string shortest_scientific(double value) {
    char buf[40];
    std::to_chars_result written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return std::string(buf, written.ptr);
}

std::string fixed_decimals(double value, int decimals) {
    char buf[400];  // 309 digits of the largest double, a sign, a point, 17 decimals
    std::to_chars_result written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, written.ptr);
}
