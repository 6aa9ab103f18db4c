// The curves' files of the command line.
#include "cli/curve_outputs.h"

#include <algorithm>
#include <cmath>

#include "cli/finite_outputs.h"
#include "cli/value_names.h"
#include "text/curve_files.h"
#include "text/number_text.h"
#include "text/utf8.h"

bool asks_for_curve_files(const Request& r) { return !r.csv_path.empty() || !r.frd_path.empty() || !r.zma_path.empty(); }

namespace {

// The ends of the curves where --from or --to is given alone and the
// charts' axis ends on the wrong side of it.
constexpr double lone_from_top = 20000, lone_to_bottom = 10;  // [Hz]

// The curves' range of a request: --from and --to, else the charts' axis;
// a lone one with the other end of the axis where that still makes a
// range, else with 20 kHz (or 10 Hz). false with the usage error where
// there is none.
bool range_of(const Request& r, const ChartSubject& subject, double& low, double& high, CurveOutputs& out) {
    const std::optional<double> from = r.numbers.from, to = r.numbers.to;
    const FrequencyChart axis = chart_axis(subject);
    low = from.value_or(axis.f_low);
    high = to.value_or(axis.f_high);
    if (from && !to && !(low < high)) high = lone_from_top;
    if (to && !from && !(low < high)) low = lone_to_bottom;
    if (low <= high) return true;
    ValueNames n(r);
    const TextValues values = {
        {"from", n("--from")}, {"to", n("--to")}, {"low", number_text(low)}, {"high", number_text(high)}};
    if (from && to)
        out.usage = n.error("usage.curves_from_not_below_to", "--from", values);
    else if (from)
        out.usage = n.error("usage.curves_end_below_from", "--from", values);
    else
        out.usage = n.error("usage.curves_begin_above_to", "--to", values);
    return false;
}

// The frequencies from `low` to `high`, per_octave an octave, where they
// are not too many; false with the usage error.
bool checked_frequencies(double low, double high, int per_octave, std::vector<double>& f, CurveOutputs& out) {
    const double count = curve_frequency_count(low, high, per_octave);
    if (count > most_curve_frequencies) {
        out.usage = coded_usage_error("usage.too_many_curve_points", "--per-octave",
                                      {{"count", number_text(count)}, {"most", number_text(most_curve_frequencies)}});
        return false;
    }
    f = curve_frequencies(low, high, per_octave);
    return true;
}

// The frequencies: over the range above; --per-octave, else 24.
bool frequencies_of(const Request& r, const ChartSubject& subject, std::vector<double>& f, CurveOutputs& out) {
    double low = 0, high = 0;
    return range_of(r, subject, low, high, out) &&
           checked_frequencies(low, high, r.per_octave.value_or(24), f, out);
}

// The text of a file, or of the standard output where it is "-".
bool put_file(const std::string& path, const std::string& text, const FileSystem& files, CurveOutputs& out) {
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

CurveOutputs write_curve_files(const Request& r, const ChartSubject& subject, const std::string& driver,
                               const FileSystem& files) {
    CurveOutputs out;
    if (!asks_for_curve_files(r)) return out;
    std::vector<double> f;
    if (!frequencies_of(r, subject, f, out)) return out;
    const CurveTable table = curve_table(subject.speaker, f);
    out.error = not_finite_curves(table);
    if (!out.error.empty()) return out;
    if (!r.zma_path.empty() && !table.impedance) {
        out.usage = coded_usage_error("usage.zma_needs_re_and_qes", "--zma");
        return out;
    }
    std::vector<std::string> comments;
    comments.push_back("rezonatrix" + std::string(driver.empty() ? "" : ": " + printable(driver)));
    if (!subject.caption.empty()) comments.push_back(subject.caption);
    if (!table.absolute_level) comments.push_back("poziom wzgledem pasma (brak Qes lub mocy glosnika)");
    else comments.push_back("poziom przy " + subject.drive + ", 1 m, polprzestrzen");
    const struct {
        const std::string& path;
        CurveFile kind;
    } outputs[] = {{r.csv_path, CurveFile::csv}, {r.frd_path, CurveFile::frd}, {r.zma_path, CurveFile::zma}};
    for (const auto& o : outputs) {
        if (o.path.empty()) continue;
        std::vector<std::string> own = comments;
        if (o.kind == CurveFile::zma) own.back() = "impedancja na zaciskach glosnika (bez Rg)";
        if (!put_file(o.path, curve_file_text(table, o.kind, own), files, out)) return out;
    }
    return out;
}

CurveOutputs write_compared_csv(const std::string& path, const std::vector<ComparedCurves>& designs,
                                const FileSystem& files) {
    CurveOutputs out;
    double from = INFINITY, to = 0;
    int per_octave = 1;
    for (const ComparedCurves& d : designs) {
        double low = 0, high = 0;
        if (!range_of(d.request, d.subject, low, high, out)) return out;
        from = std::fmin(from, low);
        to = std::fmax(to, high);
        per_octave = std::max(per_octave, d.request.per_octave.value_or(24));
    }
    std::vector<double> f;
    if (!checked_frequencies(from, to, per_octave, f, out)) return out;
    std::vector<CurveTable> tables;
    std::vector<std::string> names;
    for (const ComparedCurves& d : designs) {
        tables.push_back(curve_table(d.subject.speaker, f));
        names.push_back(d.name);
        out.error = not_finite_curves(tables.back());
        if (!out.error.empty()) return out;
    }
    put_file(path, compared_csv_text(tables, names), files, out);
    return out;
}
