// The .wdr writer: each known quantity's shortest round-trip digits, its
// decimal point moved from the program's unit to the file's SI unit in the
// text, so that the reader's moving it back gives the same double.
#include "drivers/wdr_writer.h"

#include <cmath>
#include <cstdlib>

#include "text/shortest_digits.h"

namespace {

struct Field {
    const char* key;
    double Driver::*member;
    int shift;  // decimal places from the program's unit to the file's SI unit
};

// In the order of the files of the bundled library.
constexpr Field fields[] = {
    {"Qts", &Driver::qts, 0},  {"Znom", &Driver::znom, 0}, {"Fs", &Driver::fs, 0},     {"Pe", &Driver::pe, 0},
    {"SPL", &Driver::spl, 0},  {"Re", &Driver::re, 0},     {"Le", &Driver::le, -3},    // mH to H
    {"BL", &Driver::bl, 0},    {"Xmax", &Driver::xmax, -3},                            // mm to m
    {"Cms", &Driver::cms, -3},                                                         // mm/N to m/N
    {"Qms", &Driver::qms, 0},  {"Qes", &Driver::qes, 0},   {"Mms", &Driver::mms, -3},  // g to kg
    {"Sd", &Driver::sd, -4},                                                           // cm^2 to m^2
    {"Vas", &Driver::vas, -3},                                                         // l to m^3
};

// The shortest digits of v with the exponent lowered by the shift: 5e+01
// litres as 5e-2 (m^3).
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
    for (const Field& f : fields) {
        const double v = d.*f.member;
        if (std::isfinite(v) && v > 0) text += std::string(f.key) + "=" + shifted_digits(v, f.shift) + "\r\n";
    }
    return text;
}
