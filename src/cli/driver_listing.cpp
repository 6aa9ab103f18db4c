// The listing of the library: each driver's file, names, fs, Qts, Vas, and
// its box by the alignment, or why the alignment gives it none.
#include "cli/driver_listing.h"

#include "core/box_tasks.h"
#include "text/json_writer.h"
#include "text/messages.h"
#include "text/number_text.h"
#include "text/table.h"
#include "text/utf8.h"

namespace {

// The box of key 1, or false where the driver's Qts lies outside the range.
bool box_of(const Driver& d, Design& box) {
    MathFaults faults;
    BoxResult r = box_for_driver(d.fs, d.qts, d.vas, faults);
    box = r.design;
    return r.qts_in_range;
}

const std::string no_box = std::string("Qts ") + qts_range_text;

}  // namespace

std::string driver_listing(const std::vector<const Driver*>& drivers, bool json) {
    if (json) {
        JsonWriter w;
        w.begin_object().begin_array("drivers");
        for (const Driver* d : drivers) {
            Design box;
            w.begin_object().string("file", d->file).string("brand", d->brand).string("model", d->model);
            w.number("fs", d->fs).number("qts", d->qts).number("vas", d->vas);
            if (box_of(*d, box))
                w.number("vb", box.vb).number("f3", box.f3).number("fb", box.fb);
            else
                w.string("reason", no_box);
            w.end_object();
        }
        w.end_array().end_object();
        return w.text() + "\n";
    }
    std::vector<std::vector<std::string>> rows = {
        {"plik", "marka", "model", "fs [Hz]", "Qts", "Vas [l]", "Vb [l]", "f3 [Hz]", "fb [Hz]"}};
    for (const Driver* d : drivers) {
        Design box;
        std::vector<std::string> row = {printable(d->file), printable(d->brand), printable(d->model),
                                        number_text(d->fs), number_text(d->qts), number_text(d->vas)};
        if (box_of(*d, box)) {
            row.push_back(number_text(box.vb));
            row.push_back(number_text(box.f3));
            row.push_back(number_text(box.fb));
        } else {
            row.push_back(no_box);
        }
        rows.push_back(row);
    }
    return aligned_table(rows, {false, false, false, true, true, true, true, true, true});
}
