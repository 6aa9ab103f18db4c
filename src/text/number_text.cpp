// Numbers as text: the scanner of typed numbers, the six-digit printing of
// every screen, and the shortest round-trip digits of JSON.
#include "text/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text/double_digits.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where an exponent that begins at s[i] ends, 0 when it lacks its digits.
std::size_t exponent_end(const char* s, std::size_t n, std::size_t i) {
    std::size_t j = i + 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t digits = 0;
    while (j < n && is_digit(s[j])) ++j, ++digits;
    return digits == 0 ? 0 : j;
}

// Length of the number's text by the entry rule, 0 when there is none; a
// digit other than 0 in its mantissa sets nonzero.
std::size_t number_length(const char* s, std::size_t n, bool& nonzero) {
    nonzero = false;
    std::size_t i = 0;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t whole = 0;
    for (; i < n && is_digit(s[i]); ++i, ++whole) nonzero = nonzero || s[i] != '0';
    if (i < n && s[i] == '.') {
        std::size_t j = i + 1;
        for (; j < n && is_digit(s[j]); ++j) nonzero = nonzero || s[j] != '0';
        if (whole == 0 && j == i + 1) return 0;  // a point without a digit on either side
        i = j;
    } else if (whole == 0) {
        return 0;
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) i = exponent_end(s, n, i);  // an exponent letter needs its digits
    return i;
}

}  // namespace

ScannedNumber scan_decimal(const char* s, std::size_t n) {
    ScannedNumber r;
    bool nonzero = false;
    r.length = number_length(s, n, nonzero);
    if (r.length == 0) return r;
    const std::string text(s, r.length);
    r.value = std::strtod(text.c_str(), nullptr);
    if (std::isinf(r.value)) r.range = NumberRange::too_large;
    if (r.value == 0 && nonzero) r.range = NumberRange::too_small;
    return r;
}

std::size_t scan_number(const char* s, std::size_t n, double& value) {
    ScannedNumber r = scan_decimal(s, n);
    if (r.length == 0 || r.range == NumberRange::too_large) return 0;
    value = r.value;
    return r.length;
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
    return std::string(buf, format_number(value, buf));
}

namespace {

bool within_word(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

}  // namespace

bool shows_non_finite_number(const std::string& text) {
    for (const char* word : {"inf", "nan"})
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            std::size_t start = at;
            if (start > 0 && (text[start - 1] == '-' || text[start - 1] == '+')) --start;  // its sign
            const bool alone_before = start == 0 || !(within_word(text[start - 1]) || text[start - 1] == '-');
            const bool alone_after =
                at + 3 == text.size() || !(std::isalnum(static_cast<unsigned char>(text[at + 3])) || text[at + 3] == '_');
            if (alone_before && alone_after) return true;
        }
    return false;
}

std::string number_text_past(double value, double bound) {
    std::string text = number_text(value);
    const std::string bound_text = number_text(bound);
    for (int digits = 7; text == bound_text && digits <= 10 && std::isfinite(value); ++digits) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*g", digits, value);
        text = buf;
    }
    return text;
}

std::string number_text_rounded_up(double value) {
    std::string text = number_text(value);
    const double shown = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value) || shown >= value || shown == 0) return text;
    // The next value of six significant digits above the one shown.
    return number_text(shown + std::pow(10.0, std::floor(std::log10(std::fabs(shown))) - 5));
}

std::string fixed_text(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e6) return number_text(value);
    std::string text = fixed_decimals(value, 2);
    if (text == "-0.00") text = "0.00";
    return text;
}

namespace {

// The shortest digits that read back as the double, and the power of ten
// of the first of them: -1.25e+02 as "-", "125", 2.
struct ShortestDigits {
    std::string sign, digits;
    int exponent = 0;
};

ShortestDigits shortest_digits(double value) {
    const std::string text = shortest_scientific(value);  // d.ddde±x
    const std::size_t e = text.find('e');
    ShortestDigits d;
    d.exponent = std::atoi(text.c_str() + e + 1);
    d.sign = text[0] == '-' ? "-" : "";
    for (char c : text.substr(0, e))
        if (is_digit(c)) d.digits += c;
    return d;
}

// The digits with their decimal point in its place, without an exponent.
std::string plain_decimal(const ShortestDigits& d) {
    const std::string& digits = d.digits;
    if (d.exponent < 0) return d.sign + "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + digits;
    const auto whole = static_cast<std::size_t>(d.exponent) + 1;
    if (digits.size() <= whole) return d.sign + digits + std::string(whole - digits.size(), '0');
    return d.sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

}  // namespace

std::string json_number(double value) {
    if (!std::isfinite(value)) return "null";
    const ShortestDigits d = shortest_digits(value);
    // Written without an exponent where that is no longer.
    if (d.exponent > -7 && d.exponent < 21) return plain_decimal(d);
    std::string scientific = d.sign + d.digits.substr(0, 1);
    if (d.digits.size() > 1) scientific += "." + d.digits.substr(1);
    return scientific + "e" + (d.exponent < 0 ? "-" : "+") + std::to_string(d.exponent < 0 ? -d.exponent : d.exponent);
}

std::string shortest_plain_decimal(double value, int shift) {
    ShortestDigits d = shortest_digits(value);
    d.exponent += shift;
    return plain_decimal(d);
}
