// The .wdr writer: each known quantity's shortest round-trip digits as a
// plain decimal, its decimal point moved from the program's unit to the
// file's SI unit in the text, so that the reader's moving it back gives the
// same double.
#include "drivers/wdr_writer.h"

#include <cmath>

#include "text/number_text.h"

namespace {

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
        if (std::isfinite(v) && v > 0) text += std::string(f.file_key) + "=" + shortest_plain_decimal(v, -f.shift) + "\r\n";
    }
    return text;
}
