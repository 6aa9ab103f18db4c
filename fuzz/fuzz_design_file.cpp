// The design-file reader on any bytes: it never fails; a reason exactly
// when there is no design; a design's numbers are those the command line's
// options take (finite, and above 0 where the option wants it); a design
// written and read again is the same design, written the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/design_file.h"

namespace {

void check_numbers(const Request& r) {
    for (const NumberKey& k : design_numbers) {
        const std::optional<double> v = design_number(r, k);
        if (v && !number_refusal(k.option, *v).empty()) std::abort();
    }
    for (double f : r.at)
        if (!(std::isfinite(f) && f > 0)) std::abort();
    for (const std::optional<int>& n : {r.count, r.pr_count, r.per_octave})
        if (n && *n < 1) std::abort();
    if (r.port.form != PortForm::none && !(r.port.a > 0)) std::abort();
    if (r.port.form == PortForm::rect && !(r.port.b > 0)) std::abort();
}

void check_record(const std::optional<SavedDriver>& s) {
    if (!s) return;
    const Driver& d = s->record;
    for (const DriverField& f : driver_fields)
        if (!(std::isfinite(d.*f.member) && d.*f.member >= 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const DesignRead read = read_design_file(bytes);
    if (read.is_design == !read.reason.empty()) std::abort();
    for (char c : read.reason)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    if (!read.is_design) return 0;
    check_numbers(read.design.request);
    check_record(read.design.driver);
    check_record(read.design.radiator);
    if (read.design.driver && !read.design.request.driver) std::abort();
    const std::string text = design_file_text(read.design);
    const DesignRead again = read_design_file(text);
    if (!again.is_design || design_file_text(again.design) != text) std::abort();
    return 0;
}
