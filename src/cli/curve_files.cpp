// Curve files of a design's curves.
#include "cli/curve_files.h"

#include <cmath>

#include "text/number_text.h"

namespace {

// Turns computed curves into the text of a CSV, FRD or ZMA and returns it as a string; writing it
// out is left to the caller. Columns follow the order of this array, which csv_columns walks for
// one design and compared_csv_text for several. value_text stands between the numbers and the text
// and turns a value that is not finite into an empty string. A CSV keeps that as an empty field,
// so its rows stay complete, while an FRD or ZMA drops the line.
constexpr Curve csv_order[] = {Curve::spl,           Curve::phase,         Curve::group_delay,
                               Curve::impedance,     Curve::impedance_phase, Curve::excursion,
                               Curve::vent_velocity, Curve::vent_velocity_rear, Curve::radiator_excursion,
                               Curve::spl_max};

std::string value_text(const DesignCurve& curve, std::size_t i) {
    const double v = curve.values[i];
    return std::isfinite(v) ? number_text(v) : "";
}

// A CSV field: quoted, its quotes doubled, where it holds a comma, a quote
// or a line's end.
std::string csv_field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    // Quotes inside are doubled as they are copied: the name 6" horn, A becomes "6"" horn, A".
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::vector<const DesignCurve*> csv_columns(const DesignCurves& curves) {
    std::vector<const DesignCurve*> columns;
    for (Curve c : csv_order)
        if (curves.of(c).exists) columns.push_back(&curves.of(c));
    return columns;
}

std::string curve_file_text(const DesignCurves& curves, CurveFile kind, const std::vector<std::string>& comments) {
    std::string s;
    if (kind == CurveFile::csv) {
        const std::vector<const DesignCurve*> columns = csv_columns(curves);
        s = "f";
        for (const DesignCurve* c : columns) s += std::string(",") + c->name;
        s += "\n";
        for (std::size_t i = 0; i < curves.frequencies.size(); ++i) {
            s += number_text(curves.frequencies[i]);
            for (const DesignCurve* c : columns) s += "," + value_text(*c, i);
            s += "\n";
        }
        return s;
    }
    for (const std::string& line : comments) s += "* " + line + "\n";
    const bool frd = kind == CurveFile::frd;
    // Without an absolute level the FRD carries the normalised level in place of spl; its phase is
    // the same curve either way.
    const DesignCurve& first = curves.of(frd ? (curves.absolute_level ? Curve::spl : Curve::normalised_level) : Curve::impedance);
    const DesignCurve& second = curves.of(frd ? Curve::phase : Curve::impedance_phase);
    for (std::size_t i = 0; i < curves.frequencies.size(); ++i) {
        const std::string a = value_text(first, i), b = value_text(second, i);
        if (a.empty() || b.empty()) continue;  // the circuit has no solution there
        s += number_text(curves.frequencies[i]) + " " + a + " " + b + "\n";
    }
    return s;
}

std::string compared_csv_text(const std::vector<DesignCurves>& designs, const std::vector<std::string>& names) {
    std::vector<const DesignCurve*> columns;
    std::string s = "f";
    // Curves outside, designs inside: where A and B both have spl, the header runs spl: A, spl: B
    // before the next curve. The column and its name are added in the same step, so they stay
    // matched.
    for (Curve c : csv_order)
        for (std::size_t d = 0; d < designs.size(); ++d) {
            if (!designs[d].of(c).exists) continue;
            columns.push_back(&designs[d].of(c));
            s += "," + csv_field(std::string(designs[d].of(c).name) + ": " + names[d]);
        }
    s += "\n";
    // The first design's frequencies serve the whole table, so the designs must share one grid. No
    // designs give the header alone.
    const std::size_t rows = designs.empty() ? 0 : designs.front().frequencies.size();
    for (std::size_t i = 0; i < rows; ++i) {
        s += number_text(designs.front().frequencies[i]);
        for (const DesignCurve* c : columns) s += "," + value_text(*c, i);
        s += "\n";
    }
    return s;
}
