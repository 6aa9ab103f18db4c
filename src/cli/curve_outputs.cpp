// The curves' files of the command line.
#include "cli/curve_outputs.h"

#include <algorithm>
#include <cmath>

#include "cli/curve_files.h"
#include "cli/finite_outputs.h"
#include "cli/limits_results.h"
#include "cli/value_names.h"
#include "text/number_text.h"
#include "text/texts.h"
#include "text/utf8.h"

namespace {

// The curves' range of a request (design/design_curves.h), or false with
// the usage error where there is none.
bool range_of(const Request& r, const std::vector<double>& marks, CurveRange& range, CurveOutputs& out) {
    // The range is filled in even where the result is false: the error's low and high are taken
    // from it.
    range = curve_range(r, marks);
    if (range.ordered) return true;
    const std::optional<double> from = r.numbers.from, to = r.numbers.to;
    const double low = range.low, high = range.high;
    ValueNames n(r);
    const TextValues values = {
        {"from", n("--from")}, {"to", n("--to")}, {"low", number_text(low)}, {"high", number_text(high)}};
    // The message depends on which ends the request gave: both in the wrong order, or one that
    // lies beyond the other end of the range found for the curves.
    if (from && to)
        out.usage = n.error("usage.curves_from_not_below_to", "--from", values);
    else if (from)
        out.usage = n.error("usage.curves_end_below_from", "--from", values);
    else
        out.usage = n.error("usage.curves_begin_above_to", "--to", values);
    return false;
}

// The grid's frequencies where they are not too many; false with the usage error.
bool checked_frequencies(const CurveGrid& grid, CurveOutputs& out) {
    // A grid of exactly most_curve_frequencies still passes; one more is refused, with
    // --per-octave as the option concerned.
    if (grid.count > most_curve_frequencies) {
        out.usage = coded_usage_error("usage.too_many_curve_points", "--per-octave",
                                      {{"count", number_text(grid.count)}, {"most", number_text(most_curve_frequencies)}});
        return false;
    }
    return true;
}

// The marks' frequencies of the charts a subject shows.
std::vector<double> mark_frequencies(const ChartSubject& subject) {
    std::vector<double> f;
    for (const ChartMark& m : subject.marks) f.push_back(m.frequency);
    return f;
}

// The text of a file, or of the standard output where it is "-".
bool put_file(const std::string& path, const std::string& text, const FileSystem& files, CurveOutputs& out) {
    // Nothing is printed here: the text waits in standard_output for the caller.
    if (path == "-") {
        out.standard_output = text;
        return true;
    }
    const std::string failure = write_failure(files, path, text);
    if (failure.empty()) return true;
    out.error = "rezonatrix: " + failure;
    return false;
}

}  // namespace

// Checks come first and writing last: the range, the number of frequencies, the finite values and
// the ZMA's impedance are settled before the first file, so none of these errors leaves a file
// behind. A failed write ends the loop, and files written before it stay.
CurveOutputs write_curve_files(const Request& r, const DesignOutcome& outcome, const std::string& driver,
                               const FileSystem& files) {
    CurveOutputs out;
    if (!asks_for_curve_files(r)) return out;
    const ChartSubject subject = chart_subject(outcome);
    CurveRange range;
    if (!range_of(r, mark_frequencies(subject), range, out) || !checked_frequencies(outcome.curve_grid, out)) return out;
    const DesignCurves& table = outcome.curves;
    out.error = not_finite_curves(table);
    if (!out.error.empty()) return out;
    if (!r.zma_path.empty() && !table.impedance) {
        out.usage = coded_usage_error("usage.zma_needs_re_and_qes", "--zma");
        return out;
    }
    std::vector<std::string> comments;
    comments.push_back("rezonatrix" + std::string(driver.empty() ? "" : ": " + printable(driver)));
    if (!subject.caption.empty()) comments.push_back(subject.caption);
    // The line about the level must be the last one added, since the loop below replaces the last
    // line for a ZMA.
    if (!table.absolute_level) comments.push_back(text("curves.relative_level"));
    else comments.push_back(text("curves.level_at", {{"drive", subject.drive}}));
    // The paths are references into the request. The files are written in this order, and an empty
    // path means that file was not asked for.
    const struct {
        const std::string& path;
        CurveFile kind;
    } outputs[] = {{r.csv_path, CurveFile::csv}, {r.frd_path, CurveFile::frd}, {r.zma_path, CurveFile::zma}};
    for (const auto& o : outputs) {
        if (o.path.empty()) continue;
        // A copy for this file, so that the ZMA's line about the impedance stays out of the shared
        // comments.
        std::vector<std::string> own = comments;
        if (o.kind == CurveFile::zma) own.back() = text("curves.impedance");
        if (!put_file(o.path, curve_file_text(table, o.kind, own), files, out)) return out;
    }
    return out;
}

// Goes through the designs twice, because the shared grid is known only after the last of them:
// first for the ranges and the points an octave, then for the curves on that grid.
CurveOutputs write_compared_csv(const std::string& path, const std::vector<ComparedCurves>& designs,
                                const FileSystem& files) {
    CurveOutputs out;
    // Starts inverted, so that the first design's ends replace both values. Designs over 10 to 500
    // Hz and 20 to 1000 Hz give 10 to 1000 Hz.
    CurveRange all{INFINITY, 0, true};
    int per_octave = 1;
    for (const ComparedCurves& d : designs) {
        CurveRange range;
        if (!range_of(d.request, mark_frequencies(d.subject), range, out)) return out;
        all.low = std::fmin(all.low, range.low);
        all.high = std::fmax(all.high, range.high);
        // A request that names no number counts as 24 points an octave: 12 beside one left open
        // gives 24.
        per_octave = std::max(per_octave, d.request.per_octave.value_or(24));
    }
    const CurveGrid grid = grid_of(all, per_octave);
    if (!checked_frequencies(grid, out)) return out;
    std::vector<DesignCurves> tables;
    std::vector<std::string> names;
    for (const ComparedCurves& d : designs) {
        // The curves are computed on the shared grid, which lets compared_csv_text put them on the
        // same rows.
        tables.push_back(design_curves(d.subject.speaker, grid.frequencies));
        names.push_back(d.name);
        out.error = not_finite_curves(tables.back());
        if (!out.error.empty()) return out;
    }
    // The result needs no test: a failure is already in out.error, and out is returned either way.
    put_file(path, compared_csv_text(tables, names), files, out);
    return out;
}
