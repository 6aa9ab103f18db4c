// The listing of the library: each driver's file, fs, Qts, Vas, and its box
// by the alignment, or a mark where the alignment gives it none; in JSON
// with its brand and model too.
#include "cli/driver_listing.h"

#include "core/box_tasks.h"
#include "drivers/driver_lookup.h"
#include "text/json_writer.h"
#include "text/messages.h"
#include "text/number_text.h"
#include "text/table.h"
#include "text/texts.h"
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
const char* const no_box_mark = "-";

// The narrowest the file's column gets, however wide the numbers.
constexpr std::size_t narrowest_name = 20;

std::string listing_as_json(const std::vector<const Driver*>& drivers) {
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

}  // namespace

std::string driver_listing(const std::vector<const Driver*>& drivers, const std::vector<Driver>& library, bool json) {
    if (json) return listing_as_json(drivers);
    std::vector<std::vector<std::string>> rows = {
        {text("ranking.file"), "fs [Hz]", "Qts", "Vas [l]", "Vb [l]", "f3 [Hz]", "fb [Hz]"}};
    bool unplaced = false;
    for (const Driver* d : drivers) {
        Design box;
        std::vector<std::string> row = {printable(d->file), number_text(d->fs), number_text(d->qts), number_text(d->vas)};
        const bool placed = box_of(*d, box);
        unplaced = unplaced || !placed;
        for (double v : {box.vb, box.f3, box.fb}) row.push_back(placed ? number_text(v) : no_box_mark);
        rows.push_back(row);
    }
    // The names shortened where the whole line would not fit the terminal's
    // 80 columns; --driver takes a shortened name as it stands.
    std::vector<std::size_t> widths = column_widths(rows, rows[0].size());
    const std::size_t numbers = table_width(widths) - widths[0];
    const std::size_t room = numbers + narrowest_name < listing_columns ? listing_columns - numbers : narrowest_name;
    for (std::size_t i = 1; i < rows.size(); ++i) rows[i][0] = printable(shortened_name(*drivers[i - 1], room, library));
    std::string table = aligned_table(rows, {false, true, true, true, true, true, true});
    if (unplaced) table += text("listing.no_box", {{"mark", no_box_mark}, {"reason", no_box}}) + "\n";
    return table;
}
