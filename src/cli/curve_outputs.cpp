// The curves' files of the command line.
#include "cli/curve_outputs.h"

#include <algorithm>
#include <cmath>

#include "cli/finite_outputs.h"
#include "text/curve_files.h"
#include "text/number_text.h"
#include "text/utf8.h"

bool asks_for_curve_files(const Request& r) { return !r.csv_path.empty() || !r.frd_path.empty() || !r.zma_path.empty(); }

namespace {

// The frequencies from `from` to `to`, per_octave an octave, where they are
// not too many; false with the usage error. both_given: --from and --to
// were given (else the charts' axis gave one of them).
bool checked_frequencies(double from, double to, int per_octave, bool both_given, std::vector<double>& f,
                         CurveOutputs& out) {
    out.usage = true;
    if (!(from <= to)) {
        out.error = "--from " + number_text(from) + " Hz nie jest mniejsze od --to " + number_text(to) + " Hz" +
                    (both_given ? "" : " (os wykresow)");
        return false;
    }
    const double count = curve_frequency_count(from, to, per_octave);
    if (count > most_curve_frequencies) {
        out.error = "krzywe mialyby " + number_text(count) + " punktow, najwyzej " + number_text(most_curve_frequencies) +
                    ": mniejsze --per-octave lub wezszy przedzial --from --to";
        return false;
    }
    out.usage = false;
    f = curve_frequencies(from, to, per_octave);
    return true;
}

// The frequencies: --from and --to, else the charts' axis; --per-octave, else 24.
bool frequencies_of(const Request& r, const ChartSubject& subject, std::vector<double>& f, CurveOutputs& out) {
    const FrequencyChart axis = chart_axis(subject);
    const double from = r.numbers.from.value_or(axis.f_low), to = r.numbers.to.value_or(axis.f_high);
    return checked_frequencies(from, to, r.per_octave.value_or(24), r.numbers.from && r.numbers.to, f, out);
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
        out.error = "--zma wymaga Re i Qes glosnika (--re, --qes lub z --driver)";
        out.usage = true;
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
    bool both_given = true;
    for (const ComparedCurves& d : designs) {
        const FrequencyChart axis = chart_axis(d.subject);
        from = std::fmin(from, d.from.value_or(axis.f_low));
        to = std::fmax(to, d.to.value_or(axis.f_high));
        per_octave = std::max(per_octave, d.per_octave.value_or(24));
        both_given = both_given && d.from && d.to;
    }
    std::vector<double> f;
    if (!checked_frequencies(from, to, per_octave, both_given, f, out)) return out;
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
