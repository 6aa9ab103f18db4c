// The command line's results as text lines and as one JSON object.
#include "cli/results.h"

#include <cmath>
#include <cstring>

#include "text/json_writer.h"
#include "text/number_text.h"
#include "text/table.h"
#include "text/utf8.h"

namespace {

// The ranking must be present; results_as_text and results_as_json test that before they get here.
// With 4 ranked drivers and a top of 10 the result is 4.
std::size_t shown_count(const Results& r) {
    return std::min(r.ranking->ranked.size(), static_cast<std::size_t>(r.ranking_top));
}

std::string ranking_as_text(const Results& r) {
    std::vector<std::vector<std::string>> rows = {
        {text("ranking.number"), text("ranking.file"), "fs [Hz]", "Qts", "Vas [l]", "Vb [l]", "f3 [Hz]", "fb [Hz]", "Vb %", "f3 %", "fb %"}};
    for (std::size_t i = 0; i < shown_count(r); ++i) {
        const RankedDriver& e = r.ranking->ranked[i];
        const Design& b = e.box;
        // The names prepared for the table may be fewer than the rows; a row without one falls
        // back to the driver's own file name.
        const std::string file = i < r.ranking_names.size() ? r.ranking_names[i] : printable(e.driver->file);
        rows.push_back({std::to_string(i + 1), file, number_text(b.fs), number_text(b.qts),
                        number_text(b.vas), number_text(b.vb), number_text(b.f3), number_text(b.fb),
                        fixed_text(e.vb_match), fixed_text(e.f3_match), fixed_text(e.fb_match)});
    }
    // Eleven columns, as many as the header and each row have; only the file name aligns left.
    std::vector<bool> right(11, true);
    right[1] = false;
    return "\n" + aligned_table(rows, right) +
           text("ranking.counts", {{"ranked", std::to_string(r.ranking->ranked.size())},
                                   {"unplaced", std::to_string(r.ranking->unplaced)}}) +
           "\n";
}

// Writes into the object the caller has open. The files appear under their full names, not the
// prepared ones of the table, and the score is given here only.
void ranking_as_json(JsonWriter& json, const Results& r) {
    json.begin_array("ranking");
    for (std::size_t i = 0; i < shown_count(r); ++i) {
        const RankedDriver& e = r.ranking->ranked[i];
        json.begin_object().string("brand", e.driver->brand).string("model", e.driver->model).string("file", e.driver->file);
        const Design& b = e.box;
        json.number("fs", b.fs).number("qts", b.qts).number("vas", b.vas);
        json.number("vb", b.vb).number("f3", b.f3).number("fb", b.fb).number("score", e.score);
        json.begin_object("match").number("vb", e.vb_match).number("f3", e.f3_match).number("fb", e.fb_match).end_object();
        json.end_object();
    }
    json.end_array();
    // Counts the whole ranking, so it can exceed the length of the array above.
    json.integer("ranked", static_cast<long long>(r.ranking->ranked.size()));
    json.integer("unplaced", r.ranking->unplaced);
}

// The drive at one frequency: "80 W", behind Rg "80 W (glosnik dostaje 40 W)".
std::string drive_text(const LimitsAt& a) {
    std::string s = number_text(a.drive) + " W";
    // NaN means there is no separate figure for the driver, and the addition in brackets is left
    // out.
    if (!std::isnan(a.received_drive)) s += text("drive.received", {{"received", number_text(a.received_drive)}});
    return s;
}

// "przy 300 Hz, 80 W: poziom = 105.448 dB, wychylenie = ... mm, v kanalu = ... m/s; SPL max (Pe, Xmax) = ... dB":
// the drive's figures, then those of the driver's limits.
std::string at_as_text(const LimitsAt& a) {
    std::string s = text("limits_at.frequency", {{"frequency", number_text(a.f)}});
    bool drive_shown = false, first = true;
    // The drive is named once, before the first of its figures that has a value, so limit_at_parts
    // must list the drive's figures ahead of the others. The first figure follows a colon, further
    // ones at the drive a comma, the rest a semicolon. With no figure at all, the line is only the
    // frequency.
    for (const LimitAtPart& p : limit_at_parts) {
        const double v = a.*p.member;
        // NaN marks a figure that was not found; zero is a result and is printed.
        if (std::isnan(v)) continue;
        if (p.at_drive && !drive_shown) s += ", " + drive_text(a), drive_shown = true;
        s += first ? ": " : p.at_drive ? ", " : "; ";
        s += text(p.label) + " = " + number_text(v) + p.unit;
        first = false;
    }
    return s + "\n";
}

void at_as_json(JsonWriter& json, const std::vector<LimitsAt>& at) {
    json.begin_array("at");
    for (const LimitsAt& a : at) {
        json.begin_object().number("f", a.f);
        // JSON cannot hold NaN, so a missing figure is a missing member, here and in the loop
        // below.
        if (!std::isnan(a.drive)) json.number("drive", a.drive);
        if (!std::isnan(a.received_drive)) json.number("received_drive", a.received_drive);
        for (const LimitAtPart& p : limit_at_parts)
            if (!std::isnan(a.*p.member)) json.number(p.key, a.*p.member);
        json.end_object();
    }
    json.end_array();
}

}  // namespace

// The caller opens and closes the object, so the members can join others already in it.
void driver_as_json(JsonWriter& json, const Driver& d) {
    json.string("brand", d.brand).string("model", d.model).string("file", d.file);
    // The table pairs each key with a member of Driver. Only values above 0 are written, so zero
    // and NaN both count as not given.
    for (const DriverField& q : driver_fields)
        if (d.*q.member > 0) json.number(q.key, d.*q.member);
}

std::string results_as_text(const Results& results) {
    std::string s;
    if (results.driver) s += text("result.driver") + " = " + printable(driver_name(*results.driver)) + "\n";
    // The text prints the groups one after another without their keys; the JSON makes objects of
    // them.
    for (const ResultGroup& g : results.groups)
        for (const ResultValue& v : g.values) s += std::string(v.label) + " = " + number_text(v.value) + v.unit + "\n";
    for (const LimitsAt& a : results.at) s += at_as_text(a);
    if (results.ranking) s += ranking_as_text(results);
    return s + warning_lines(results);
}

std::string warning_lines(const std::vector<Diagnostic>& warnings) {
    std::string s;
    for (const Diagnostic& w : warnings) s += text("warning.prefix") + diagnostic_text(w) + "\n";
    return s;
}

std::string warning_lines(const Results& results) { return warning_lines(results.warnings); }

// Writes the same warnings twice in the same order: "diagnostics" with code and field for
// programs, "warnings" with the text alone. Without warnings neither array appears, so a reader
// must not expect an empty one.
void warnings_as_json(JsonWriter& json, const std::vector<Diagnostic>& warnings) {
    if (warnings.empty()) return;
    json.begin_array("diagnostics");
    for (const Diagnostic& w : warnings)
        json.begin_object().string("code", w.code).string("field", w.field).string("text", diagnostic_text(w)).end_object();
    json.end_array();
    json.begin_array("warnings");
    // An element of an array has no key, hence the null pointer.
    for (const Diagnostic& w : warnings) json.string(nullptr, diagnostic_text(w));
    json.end_array();
}

std::string results_as_json(const Results& results) {
    JsonWriter json;
    json.begin_object();
    if (results.driver) {
        json.begin_object("driver");
        driver_as_json(json, *results.driver);
        json.end_object();
    }
    for (const ResultGroup& g : results.groups) {
        // A group with an empty key gets no object of its own; its values go straight into the
        // outermost one.
        const bool nested = g.key[0] != '\0';
        if (nested) json.begin_object(g.key);
        // The keys are C strings, so they are compared by content; == would compare addresses.
        if (std::strcmp(g.key, "box") == 0) json.string("type", results.box_type);
        for (const ResultValue& v : g.values) json.number(v.key, v.value);
        // The figures at single frequencies are nested inside the limits, so they are written only
        // when a group with that key is among the results.
        if (std::strcmp(g.key, "limits") == 0 && !results.at.empty()) at_as_json(json, results.at);
        if (nested) json.end_object();
    }
    if (results.ranking) ranking_as_json(json, results);
    warnings_as_json(json, results.warnings);
    json.end_object();
    return json.text() + "\n";
}
