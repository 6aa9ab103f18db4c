// The impedance-curve reader: lines split into fields, numbers read by the
// program's own scanner, each point checked against the one before it (a
// curve in falling frequency turned round).
#include "drivers/impedance_reader.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "text/messages.h"
#include "text/number_text.h"
#include "text/texts.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && is_blank(s[a])) ++a;
    while (b > a && (is_blank(s[b - 1]) || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

// The first three fields of a line; a field not given is empty.
struct Fields {
    std::string_view field[3];
};

Fields split(std::string_view line) {
    const bool blank_separated = line.find_first_of(" \t;") != std::string_view::npos;
    auto separates = [&](std::size_t i) {
        const char c = line[i];
        if (is_blank(c) || c == ';') return true;
        if (c != ',') return false;
        // A decimal comma stands between two digits of a blank- or semicolon-separated line.
        return !(blank_separated && i > 0 && i + 1 < line.size() && is_digit(line[i - 1]) && is_digit(line[i + 1]));
    };
    Fields f;
    std::size_t at = 0;
    for (std::string_view& field : f.field) {
        while (at < line.size() && separates(at)) ++at;
        const std::size_t start = at;
        while (at < line.size() && !separates(at)) ++at;
        field = line.substr(start, at - start);
    }
    return f;
}

// The value of a field that is a number and nothing else (a decimal point
// or a decimal comma, not both); false when it is not.
bool number(std::string_view field, double& value) {
    std::string s(field);
    const std::size_t comma = s.find(',');
    if (comma != std::string::npos) {
        if (s.find('.') != std::string::npos || s.find(',', comma + 1) != std::string::npos) return false;
        s[comma] = '.';
    }
    const ScannedNumber n = scan_decimal(s.data(), s.size());
    if (s.empty() || n.length != s.size()) return false;
    value = n.value;
    return true;
}

bool finite_above_zero(double v) { return std::isfinite(v) && v > 0; }

std::string at_line(std::size_t line, const char* code) {
    return text("curve.at_line", {{"line", std::to_string(line)}, {"reason", text(code)}});
}

// A curve whose frequencies fall: its first two points do (the curve is
// then read in falling order to its end, and turned round).
bool falling(const ImpedanceCurve& curve) {
    return curve.points.size() >= 2 && curve.points[1].frequency < curve.points[0].frequency;
}

// The point of one data line after the points before it; an empty text
// when it is a point, else why the curve is not one.
std::string check_point(const Fields& f, std::size_t line, const ImpedanceCurve& curve, ImpedancePoint& p, bool& has_phase) {
    if (!finite_above_zero(p.frequency)) return at_line(line, "curve.frequency_not_above_zero");
    if (!curve.points.empty()) {
        const double last = curve.points.back().frequency;
        const bool down = curve.points.size() == 1 ? p.frequency < last : falling(curve);
        if (down ? !(p.frequency < last) : !(p.frequency > last))
            return at_line(line, down ? "curve.frequency_not_falling" : "curve.frequency_not_rising");
    }
    if (!number(f.field[1], p.magnitude) || !finite_above_zero(p.magnitude))
        return at_line(line, "curve.magnitude_not_above_zero");
    has_phase = number(f.field[2], p.phase);
    if (!has_phase)
        p.phase = 0;
    else if (!(p.phase >= -360 && p.phase <= 360))
        return at_line(line, "curve.phase_outside");
    return "";
}

}  // namespace

ImpedanceFile read_impedance_file(const std::string& bytes) {
    ImpedanceFile file;
    if (bytes.size() > largest_impedance_file) {
        file.reason = larger_than_text(largest_impedance_file);
        return file;
    }
    const std::string_view all(bytes);
    ImpedanceCurve& curve = file.curve;
    bool every_phase = true;
    std::size_t at = all.substr(0, 3) == "\xef\xbb\xbf" ? 3 : 0;  // a byte-order mark
    for (std::size_t line_number = 1; at < all.size(); ++line_number) {
        std::size_t end = all.find('\n', at);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = trimmed(all.substr(at, end - at));
        at = end + 1;
        if (line.empty() || line.find_first_of("*;#\"") == 0) continue;  // a comment
        const Fields fields = split(line);
        ImpedancePoint p;
        if (!number(fields.field[0], p.frequency)) continue;  // a header
        bool has_phase = false;
        file.reason = check_point(fields, line_number, curve, p, has_phase);
        if (!file.reason.empty()) {
            curve.points.clear();
            return file;
        }
        every_phase = every_phase && has_phase;
        curve.points.push_back(p);
    }
    if (curve.points.size() < fewest_impedance_points) {
        file.reason = too_few_points_text;
        curve.points.clear();
        return file;
    }
    if (falling(curve)) std::reverse(curve.points.begin(), curve.points.end());
    curve.has_phase = every_phase;
    if (!every_phase)
        for (ImpedancePoint& p : curve.points) p.phase = 0;
    file.is_curve = true;
    return file;
}
