// A double is m 2^e exactly (m an integer below 2^53): times 10^d it is
// m 10^d 2^e, an integer below 2^60 shifted by e, whose integer part and
// remainder give the rounding exactly.
#include "text/fixed_decimals.h"

#include <cmath>
#include <cstdint>

bool fixed_decimals_by_integers(double value, int decimals, std::string& text) {
    if (!std::isfinite(value) || decimals < 0 || decimals > 2) return false;
    const bool negative = std::signbit(value);
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // |value| = fraction 2^exponent, fraction in [0.5, 1)
    // |value| = mantissa 2^(exponent - 53), the mantissa an integer below 2^53.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;  // |value| = mantissa / 2^shift
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const std::uint64_t scaled = mantissa * scale;  // below 2^60: |value| 10^d = scaled / 2^shift
    std::uint64_t units = 0;                        // |value| 10^d rounded half to even
    if (shift <= 0) {
        if (shift < -2) return false;  // |value| 10^d of 2^62 or more
        units = scaled << -shift;
    } else if (shift < 62) {
        units = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1), half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (units & 1) != 0)) ++units;
    }  // else below 2^60 / 2^62: less than a quarter of a unit, rounded to 0
    std::string digits = std::to_string(units);
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    text = negative ? "-" : "";
    text += digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    if (decimals > 0) text += "." + digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    return true;
}
