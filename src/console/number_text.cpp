/*
 * Typed text is checked by a hand-written scan, and only the accepted prefix reaches strtod, so
 * the scan decides what counts as a number; printing uses one snprintf format that the string
 * version shares.
 */
#include "console/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t scan_number(const char* s, std::size_t n, double& value) {
    std::size_t i = 0;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t whole = 0;
    while (i < n && is_digit(s[i])) ++i, ++whole;
    if (i < n && s[i] == '.') {
        std::size_t j = i + 1;
        while (j < n && is_digit(s[j])) ++j;
        if (whole > 0 || j > i + 1) i = j;
        else return 0;  // a point without a digit on either side
    } else if (whole == 0) {
        return 0;
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t digits = 0;
        while (j < n && is_digit(s[j])) ++j, ++digits;
        // Rejects the whole text: "2e+" gives 0, not a length of 1 for the 2.
        if (digits == 0) return 0;  // an exponent letter needs its digits
        i = j;
    }
    // The copy ends in a null and stops strtod at i: from "0x10" it gets just "0".
    const std::string text(s, i);
    double v = std::strtod(text.c_str(), nullptr);
    // 1e999 becomes infinity and leaves value untouched.
    if (std::isinf(v)) return 0;  // beyond the range of a double
    value = v;
    return i;
}

std::size_t format_number(double value, char* buf) {
    const char* special = nullptr;
    if (std::isnan(value))
        special = "nan";
    else if (std::isinf(value))
        special = value < 0 ? "-inf" : "inf";
    if (special) {
        std::strcpy(buf, special);
        return std::strlen(buf);
    }
    int n = std::snprintf(buf, 32, "%g", value);
    return n < 0 ? 0 : static_cast<std::size_t>(n);
}

std::string number_text(double value) {
    char buf[32];
    // buf is filled while the arguments are evaluated, before the constructor copies from it.
    return std::string(buf, format_number(value, buf));
}
