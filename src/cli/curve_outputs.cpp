// The curves' files of the command line.
#include "cli/curve_outputs.h"

#include "text/curve_files.h"
#include "text/number_text.h"
#include "text/utf8.h"

bool asks_for_curve_files(const Request& r) { return !r.csv_path.empty() || !r.frd_path.empty() || !r.zma_path.empty(); }

namespace {

// The frequencies: --from and --to, else the charts' axis; --per-octave, else 24.
bool frequencies_of(const Request& r, const ChartSubject& subject, std::vector<double>& f, CurveOutputs& out) {
    const FrequencyChart axis = chart_axis(subject);
    const double from = r.numbers.from.value_or(axis.f_low), to = r.numbers.to.value_or(axis.f_high);
    const int per_octave = r.per_octave.value_or(24);
    out.usage = true;
    if (!(from <= to)) {
        out.error = "--from " + number_text(from) + " Hz nie jest mniejsze od --to " + number_text(to) + " Hz" +
                    (r.numbers.from && r.numbers.to ? "" : " (os wykresow)");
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

}  // namespace

CurveOutputs write_curve_files(const Request& r, const ChartSubject& subject, const std::string& driver,
                               const FileSystem& files) {
    CurveOutputs out;
    if (!asks_for_curve_files(r)) return out;
    std::vector<double> f;
    if (!frequencies_of(r, subject, f, out)) return out;
    const CurveTable table = curve_table(subject.speaker, f);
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
        const std::string text = curve_file_text(table, o.kind, own);
        if (o.path == "-") {
            out.standard_output = text;
            continue;
        }
        std::string why;
        if (!files.write(o.path, text, why)) {
            out.error = "rezonatrix: nie mozna zapisac pliku " + printable(o.path) + ": " + printable(why);
            return out;
        }
    }
    return out;
}
