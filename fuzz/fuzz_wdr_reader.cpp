// The driver-file reader on any bytes: it never fails, a driver always has
// fs, Qts and Vas finite and above 0, every other value is finite and not
// below 0, and its names shown as text or JSON hold no control character.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drivers/wdr_reader.h"
#include "text/json_writer.h"
#include "text/utf8.h"

namespace {

void check_shown(const std::string& name) {
    const std::string text = printable(name);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7f) std::abort();
        if (b == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0) std::abort();  // C1
    }
    if (!is_utf8(text)) std::abort();
    const std::string json = json_string(name);
    for (char c : json)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    if (!is_utf8(json)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    DriverFile f = read_driver_file(bytes, "fuzz.wdr");
    if (f.is_driver != f.reason.empty()) std::abort();
    if (!f.is_driver) return 0;
    const Driver& d = f.driver;
    for (double v : {d.fs, d.qts, d.vas})
        if (!(std::isfinite(v) && v > 0)) std::abort();
    for (const DriverField& q : driver_fields) {
        double v = d.*q.member;
        if (!std::isfinite(v) || v < 0) std::abort();
    }
    if (!is_utf8(d.brand) || !is_utf8(d.model)) std::abort();  // taken as UTF-8 or converted to it
    check_shown(d.brand);
    check_shown(d.model);
    return 0;
}
