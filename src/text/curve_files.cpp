// Curve files from the box's circuit, one evaluation per frequency.
#include "text/curve_files.h"

#include <algorithm>
#include <cmath>

#include "text/number_text.h"

namespace {

// The order of the columns in both kinds of CSV text. normalised_level is not among them;
// curve_file_text uses it for an FRD file when the absolute level is unavailable.
constexpr Curve csv_order[] = {Curve::spl,           Curve::phase,         Curve::group_delay,
                               Curve::impedance,     Curve::impedance_phase, Curve::excursion,
                               Curve::vent_velocity, Curve::vent_velocity_rear, Curve::radiator_excursion,
                               Curve::spl_max};

// A value that is not finite becomes empty text: an empty field in a CSV row, and the sign to
// leave out the line in the two-curve files.
std::string value_text(const CurvePoint& point, Curve c) {
    const Reading& r = point[static_cast<std::size_t>(c)];
    return std::isfinite(r.value) ? number_text(r.value) : "";
}

// The number of intervals, rounded up so that the spacing is never coarser than asked: 20 to 20000
// at 12 per octave is 119.59, so 120. The small subtraction keeps a rounding error just above a
// whole number from adding an interval. False for a range that is not finite, positive and
// ascending, or for less than one point per octave.
bool steps_of(double from, double to, int per_octave, double& steps) {
    if (!(std::isfinite(from) && std::isfinite(to) && from > 0 && from <= to && per_octave >= 1)) return false;
    const long double octaves = std::log2(static_cast<long double>(to) / from);
    steps = static_cast<double>(std::ceil(per_octave * octaves - 1e-9L));
    if (steps < 0) steps = 0;
    return true;
}

}  // namespace

// One point more than intervals, found without building the list; 0 for a range steps_of refuses.
double curve_frequency_count(double from, double to, int per_octave) {
    double steps = 0;
    return steps_of(from, to, per_octave, steps) ? steps + 1 : 0;
}

// Spreads the points evenly on a logarithmic scale between both ends. 20 to 100 at 1 per octave is
// 2.32 octaves, so 3 intervals: 20, 34.2, 58.5, 100. A refused range gives an empty list.
std::vector<double> curve_frequencies(double from, double to, int per_octave) {
    std::vector<double> f;
    double steps = 0;
    if (!steps_of(from, to, per_octave, steps)) return f;
    const auto n = static_cast<std::size_t>(steps);
    f.reserve(n + 1);
    f.push_back(from);
    const long double ratio = static_cast<long double>(to) / from;
    // Each point is computed from its index, so rounding does not build up along the list. The
    // ends are stored as given, not computed.
    for (std::size_t i = 1; i < n; ++i)
        f.push_back(static_cast<double>(from * std::pow(ratio, static_cast<long double>(i) / n)));
    // With from equal to to there are no intervals, and the single point is already in the list.
    if (n > 0) f.push_back(to);
    return f;
}

const char* curve_column_name(Curve c) {
    switch (c) {
        case Curve::spl: return "spl";
        case Curve::phase: return "phase";
        case Curve::group_delay: return "group_delay";
        case Curve::impedance: return "impedance";
        case Curve::impedance_phase: return "impedance_phase";
        case Curve::excursion: return "excursion";
        case Curve::vent_velocity: return "vent_velocity";
        case Curve::vent_velocity_rear: return "vent_velocity_rear";
        case Curve::radiator_excursion: return "radiator_excursion";
        case Curve::spl_max: return "spl_max";
        case Curve::normalised_level: return "normalised_level";
    }
    return "";
}

// Evaluates the speaker once over the frequencies and lists as columns the curves whose inputs are
// all there. points and frequencies are read by the same index later, so they must stay equally
// long and in the same order.
CurveTable curve_table(const Speaker& speaker, const std::vector<double>& frequencies) {
    CurveTable t;
    t.frequencies = frequencies;
    t.points = curves_over(speaker, frequencies);
    for (Curve c : csv_order)
        if (missing_inputs(speaker, c).empty()) t.columns.push_back(c);
    t.absolute_level = missing_inputs(speaker, Curve::spl).empty();
    t.impedance = missing_inputs(speaker, Curve::impedance).empty();
    return t;
}

// CSV keeps a row for each frequency, with empty fields where a value is missing, and does not use
// comments. The other kinds put the comments first, after an asterisk, and then write frequency
// and two values per line.
std::string curve_file_text(const CurveTable& t, CurveFile kind, const std::vector<std::string>& comments) {
    std::string s;
    if (kind == CurveFile::csv) {
        s = "f";
        for (Curve c : t.columns) s += std::string(",") + curve_column_name(c);
        s += "\n";
        for (std::size_t i = 0; i < t.points.size(); ++i) {
            s += number_text(t.frequencies[i]);
            for (Curve c : t.columns) s += "," + value_text(t.points[i], c);
            s += "\n";
        }
        return s;
    }
    for (const std::string& line : comments) s += "* " + line + "\n";
    const bool frd = kind == CurveFile::frd;
    // Without the inputs for an absolute level, an FRD file carries the normalised level instead.
    const Curve first = frd ? (t.absolute_level ? Curve::spl : Curve::normalised_level) : Curve::impedance;
    const Curve second = frd ? Curve::phase : Curve::impedance_phase;
    for (std::size_t i = 0; i < t.points.size(); ++i) {
        const std::string a = value_text(t.points[i], first), b = value_text(t.points[i], second);
        if (a.empty() || b.empty()) continue;  // the circuit has no solution there
        s += number_text(t.frequencies[i]) + " " + a + " " + b + "\n";
    }
    return s;
}

namespace {

// A CSV field: quoted, its quotes doubled, where it holds a comma, a quote
// or a line's end.
std::string csv_field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // The text 12" box becomes "12"" box".
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

// Puts the same curve of different tables side by side: tables A and B with spl and impedance give
// f, spl: A, spl: B, impedance: A, impedance: B. Row i is taken from each table by index and
// labelled with the first table's frequency, so the tables must share one frequency list, and
// names needs an entry for each table.
std::string compared_csv_text(const std::vector<CurveTable>& tables, const std::vector<std::string>& names) {
    struct Column {
        std::size_t table;
        Curve curve;
    };
    std::vector<Column> columns;
    std::string s = "f";
    for (Curve c : csv_order)
        for (std::size_t t = 0; t < tables.size(); ++t) {
            const std::vector<Curve>& own = tables[t].columns;
            // A table that lacks this curve gets no column for it, rather than an empty one.
            if (std::find(own.begin(), own.end(), c) == own.end()) continue;
            columns.push_back({t, c});
            s += "," + csv_field(std::string(curve_column_name(c)) + ": " + names[t]);
        }
    s += "\n";
    // Without tables the text is the header f alone.
    const std::size_t rows = tables.empty() ? 0 : tables.front().frequencies.size();
    for (std::size_t i = 0; i < rows; ++i) {
        s += number_text(tables.front().frequencies[i]);
        for (const Column& c : columns) s += "," + value_text(tables[c.table].points[i], c.curve);
        s += "\n";
    }
    return s;
}
