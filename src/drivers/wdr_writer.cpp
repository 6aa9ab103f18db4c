// The .wdr writer: each known quantity's shortest round-trip digits, its
// decimal point moved from the program's unit to the file's SI unit in the
// text, so that the reader's moving it back gives the same double.
#include "drivers/wdr_writer.h"

#include <cmath>
#include <cstdlib>

#include "text/double_digits.h"

namespace {

// The shortest digits of v with the exponent moved by the shift: 5e+01
// litres as 5e-2 (m^3), shift -3.
std::string shifted_digits(double v, int shift) {
    const std::string text = shortest_scientific(v);
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1) + shift;
    return exponent == 0 ? text.substr(0, e) : text.substr(0, e) + "e" + std::to_string(exponent);
}

std::string one_line(const std::string& name) {
    std::string s = name;
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

}  // namespace

std::string wdr_text(const Driver& d) {
    std::string text = "[Driver]\r\nBrand=" + one_line(d.brand) + "\r\nModel=" + one_line(d.model) + "\r\n";
    for (const DriverField& f : driver_fields) {
        const double v = d.*f.member;
        if (std::isfinite(v) && v > 0) text += std::string(f.file_key) + "=" + shifted_digits(v, -f.shift) + "\r\n";
    }
    return text;
}
