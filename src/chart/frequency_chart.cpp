// Charts over frequency, drawn as text and as SVG from one description:
// the same axes, curves, level lines and marks in both.
#include "chart/frequency_chart.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/bracket_search.h"
#include "core/frequency_axis.h"
#include "text/double_digits.h"
#include "text/number_text.h"
#include "text/texts.h"

namespace {

// The position of f on the axis, 0 at f_low and 1 at f_high.
double axis_position(const FrequencyChart& chart, double f) {
    return std::log(f / chart.f_low) / std::log(chart.f_high / chart.f_low);
}

std::string value_label(const FrequencyChart& chart, double v) {
    return (chart.plus_sign && v > 0 ? "+" : "") + number_text(v);
}

// The values that get a label: the multiples of the step from the top down,
// at most one a row.
std::vector<double> labelled_values(const FrequencyChart& chart) {
    std::vector<double> values;
    const double first = std::floor(chart.top / chart.label_step + 1e-9) * chart.label_step;
    for (int k = 0; k < chart_plot_rows; ++k) {
        double v = first - k * chart.label_step;
        if (v < chart.bottom - 1e-9 * chart.label_step) break;
        values.push_back(std::fabs(v) < 1e-9 * chart.label_step ? 0 : v);
    }
    return values;
}

// A third of an octave around a notch: a sixth of an octave on each side.
const double sixth_octave = std::pow(2.0, 1.0 / 6);

// A curve's largest (or smallest) value within a third of an octave around
// a notch, and where: a grid of 256 steps, its best point refined between
// its neighbours by golden sections.
struct Extreme {
    double frequency, value;
};
Extreme extreme_near(const ChartCurve& curve, double notch, bool largest) {
    constexpr int steps = 256;
    const double low = notch / sixth_octave, ratio = std::pow(sixth_octave * sixth_octave, 1.0 / steps);
    auto signed_value = [&](double f) {
        const double v = curve.value(f);
        return std::isfinite(v) ? (largest ? v : -v) : -INFINITY;
    };
    int best = 0;
    double best_value = -INFINITY;
    for (int i = 0; i <= steps; ++i) {
        const double v = signed_value(low * std::pow(ratio, i));
        if (v > best_value) best = i, best_value = v;
    }
    double a = low * std::pow(ratio, std::max(best - 1, 0)), b = low * std::pow(ratio, std::min(best + 1, steps));
    golden_sections_to_largest(a, b, 60, [](double lo, double hi) { return hi - lo > 1e-9 * lo; }, signed_value);
    const double f = a + (b - a) / 2, refined = signed_value(f);
    const double at = refined > best_value ? f : low * std::pow(ratio, best);
    return {at, largest ? std::fmax(refined, best_value) : -std::fmax(refined, best_value)};
}

// ---- text

constexpr int plot_left = 7;  // the plot's first column: "  -24 |" stands before it
constexpr int plot_width = chart_columns - plot_left;
constexpr int label_width = plot_left - 2;  // a value's label, right-aligned before " |"

struct TextLayout {
    const FrequencyChart& chart;
    double per_row;

    int column_of(double f) const {
        double at = std::fmin(std::fmax(axis_position(chart, f), 0.0), 1.0);
        return static_cast<int>(std::lround(at * (plot_width - 1)));
    }
    // The plot row of a value; rows outside the plot stand for values beyond it.
    int row_of(double v) const {
        double r = (chart.top - v) / per_row;
        if (!(r > -2)) r = -2;
        if (r > chart_plot_rows + 1) r = chart_plot_rows + 1;
        return static_cast<int>(std::lround(r));
    }
    static bool inside(int row) { return row >= 0 && row < chart_plot_rows; }
};

using Plot = std::vector<std::string>;

void put(Plot& plot, int row, int col, char c) {
    plot[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = c;
}

void draw_level(Plot& plot, const TextLayout& layout, const ChartLevel& level) {
    int row = layout.row_of(level.value);
    if (!TextLayout::inside(row)) return;
    std::string& line = plot[static_cast<std::size_t>(row)];
    for (char& c : line) c = '.';
    if (layout.chart.level_labels_in_text && !level.label.empty() && level.label.size() + 1 < line.size())
        line.replace(line.size() - level.label.size() - 1, level.label.size() + 1, " " + level.label);
}

void draw_curve(Plot& plot, const TextLayout& layout, const ChartCurve& curve) {
    const FrequencyChart& chart = layout.chart;
    int previous = -1;
    for (int c = 0; c < plot_width; ++c) {
        double f = frequency_at(chart, static_cast<double>(c) / (plot_width - 1));
        double v = curve.value(f);
        if (std::isnan(v)) {
            previous = -1;
            continue;
        }
        int row = layout.row_of(v);
        if (TextLayout::inside(row)) {
            // Rows skipped since the last column are joined, so the curve stays unbroken.
            int from = TextLayout::inside(previous) ? previous : row;
            for (int r = std::min(from, row); r <= std::max(from, row); ++r)
                if (r != from || from == row) put(plot, r, c, curve.symbol);
        }
        previous = row;
    }
}

// A curve's extreme near a notch, past the axis: an arrow out of the plot
// in its column on the edge's row, and its value beside it.
void draw_clip(Plot& plot, const TextLayout& layout, const ChartClip& clip) {
    std::string& line = plot[static_cast<std::size_t>(clip.above ? 0 : chart_plot_rows - 1)];
    const int c = layout.column_of(clip.frequency);
    const std::string text = number_text(clip.value) + " " + layout.chart.unit;
    const int size = static_cast<int>(text.size());
    line[static_cast<std::size_t>(c)] = clip.above ? '^' : 'v';
    if (c + 2 + size <= plot_width)
        line.replace(static_cast<std::size_t>(c) + 1, text.size() + 1, " " + text);
    else if (c - 1 - size >= 0)
        line.replace(static_cast<std::size_t>(c - 1 - size), text.size() + 1, text + " ");
}

// The key's entries, each with its curve's symbol, in lines of the
// terminal's width three blanks apart.
std::string key_lines(const FrequencyChart& chart) {
    std::string out, line;
    for (const ChartKeyEntry& e : chart.key) {
        const std::string entry = std::string(1, e.symbol) + " " + e.text;
        if (!line.empty() && line.size() + 3 + entry.size() > static_cast<std::size_t>(chart_columns)) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "  " : "   ") + entry;
    }
    return line.empty() ? out : out + line + "\n";
}

std::string frequency_axis(const TextLayout& layout) {
    const FrequencyChart& chart = layout.chart;
    std::string axis(plot_width, '-'), labels(chart_columns, ' ');
    labels.replace(2, 2, "Hz");
    int free_from = 0;  // a label stands a blank clear of the one before it, or is left out
    for (double f : chart.f_ticks) {
        int c = layout.column_of(f);
        axis[static_cast<std::size_t>(c)] = '+';
        std::string text = number_text(f);
        int at = plot_left + c - static_cast<int>(text.size()) / 2;
        at = std::min(at, chart_columns - static_cast<int>(text.size()));
        if (at < free_from) continue;
        labels.replace(static_cast<std::size_t>(at), text.size(), text);
        free_from = at + static_cast<int>(text.size()) + 1;
    }
    labels.erase(labels.find_last_not_of(' ') + 1);
    return std::string(plot_left - 1, ' ') + "+" + axis + "\n" + labels + "\n";
}

// A frequency marked under its place on the axis: "^ f3 = 40.8 Hz", or
// "f3 = 40.8 Hz ^" where the text would pass the right edge.
std::string mark_line(const TextLayout& layout, const ChartMark& mark) {
    int c = plot_left + layout.column_of(mark.frequency);
    std::string text = mark.symbol + " = " + number_text(mark.frequency) + " Hz";
    if (c + 2 + static_cast<int>(text.size()) <= chart_columns)
        return std::string(static_cast<std::size_t>(c), ' ') + "^ " + text + "\n";
    return std::string(static_cast<std::size_t>(std::max(0, c - 1 - static_cast<int>(text.size()))), ' ') + text +
           " ^\n";
}

// More than two marks share lines, so that the chart stays within 24 rows:
// from the left, each on the first line where it keeps two blanks from the
// text before it, its text before its caret where that fits, else after.
std::string shared_mark_lines(const TextLayout& layout, std::vector<ChartMark> marks) {
    std::sort(marks.begin(), marks.end(),
              [](const ChartMark& a, const ChartMark& b) { return a.frequency < b.frequency; });
    std::vector<std::string> lines;
    for (const ChartMark& m : marks) {
        const int c = plot_left + layout.column_of(m.frequency);
        const std::string text = m.symbol + " = " + number_text(m.frequency) + " Hz";
        const int before = c - 1 - static_cast<int>(text.size());  // "text ^" ending at the caret
        const bool after_fits = c + 2 + static_cast<int>(text.size()) <= chart_columns;
        auto place = [&](std::string& line) {
            const int free = line.empty() ? 0 : static_cast<int>(line.size()) + 2;
            if (before >= free) {
                line.append(static_cast<std::size_t>(before) - line.size(), ' ');
                line += text + " ^";
                return true;
            }
            if (after_fits && c >= free) {
                line.append(static_cast<std::size_t>(c) - line.size(), ' ');
                line += "^ " + text;
                return true;
            }
            return false;
        };
        bool placed = false;
        for (std::string& line : lines)
            if ((placed = place(line))) break;
        if (!placed) {
            lines.emplace_back();
            if (!place(lines.back())) {
                lines.back() = mark_line(layout, m);
                lines.back().pop_back();  // its line end, added with the others'
            }
        }
    }
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// ---- SVG

constexpr double svg_width = 800, svg_height = 500;
constexpr double left = 70, top = 40, bottom = 420;
constexpr double right_margin = 30;  // the plot's right edge this far from the chart's
constexpr double font_size = 13;
// A text's width estimated from its length: sans-serif digits and letters
// are about 0.6 of the font's size wide.
constexpr double char_width = 0.6 * font_size;
constexpr double bold_char_width = 0.65 * font_size;
constexpr double caption_line = 16;  // a caption's (and a title's) lines apart

// Words into lines of at most `room` pixels, a character `each` wide.
std::vector<std::string> broken_lines(const std::string& text, const std::string& after, double each, double room) {
    std::vector<std::string> lines{""};
    std::size_t from = 0;
    for (int part = 0; part < 256 && from < text.size(); ++part) {
        const std::size_t end = text.find(after, from);
        const std::string piece = text.substr(from, end == std::string::npos ? std::string::npos : end + after.size() - 1 - from);
        from = end == std::string::npos ? text.size() : end + after.size();
        std::string& line = lines.back();
        if (line.empty() || each * static_cast<double>(line.size() + 1 + piece.size()) <= room)
            line += (line.empty() ? "" : " ") + piece;
        else
            lines.push_back(piece);
    }
    if (from < text.size()) lines.back() += " " + text.substr(from);
    return lines;
}

std::string num(double v) { return fixed_decimals(v, 2); }

std::string escaped(const std::string& text) {
    std::string s;
    for (char c : text) {
        if (c == '<') s += "&lt;";
        else if (c == '>') s += "&gt;";
        else if (c == '&') s += "&amp;";
        else s += c;
    }
    return s;
}

// A text's box as estimated from its length, for keeping labels apart.
struct TextBox {
    double left, top, right, bottom;
    bool meets(const TextBox& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};
// The box of a text of `size` characters standing on the line y.
TextBox text_box(double x, double y, const std::string& anchor, std::size_t size) {
    const double wide = char_width * static_cast<double>(size);
    const double from = anchor == "start" ? x : anchor == "middle" ? x - wide / 2 : x - wide;
    return {from, y - font_size, from + wide, y + 3};
}

struct SvgLayout {
    const FrequencyChart& chart;
    double y0;  // where this chart's box begins in the document
    double width = svg_width;
    // Drawn for a width asked for: labels that would collide or pass an
    // edge are thinned, moved or wrapped; the 800-pixel drawing has room.
    bool fitted = false;
    double right = svg_width - right_margin;

    double x_of(double f) const { return left + axis_position(chart, f) * (right - left); }
    // The caption's lines: one, or for a fitted chart as many as its width
    // needs, broken after its commas.
    std::vector<std::string> caption_lines() const;
    // The title's lines: one, beside the unit, or for a fitted chart whose
    // title does not fit there, as many as it needs above the unit.
    std::vector<std::string> title_lines() const;
    bool title_beside_unit() const;
    // The key's entries in lines of the chart's width, two characters apart.
    std::vector<std::vector<const ChartKeyEntry*>> key_lines() const;
    // The legend: the curves' names right-aligned at the plot's right edge,
    // up from its bottom, the first name on the line `legend_first_y()`.
    double legend_first_y() const;
    std::optional<TextBox> legend_box() const;
    double y_of(double v) const { return y0 + top + (chart.top - v) / (chart.top - chart.bottom) * (bottom - top); }
    static std::string line(double x1, double y1, double x2, double y2, const std::string& style) {
        return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" + num(y2) + "\" " +
               style + "/>\n";
    }
    static std::string text(double x, double y, const std::string& anchor, const std::string& body,
                            const std::string& style = "") {
        return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" + anchor + "\"" +
               (style.empty() ? "" : " " + style) + ">" + escaped(body) + "</text>\n";
    }
};

std::string svg_grid_and_axes(const SvgLayout& l) {
    const FrequencyChart& chart = l.chart;
    const std::vector<double> values = labelled_values(chart);
    std::string svg = "<g stroke=\"#d0d0d0\" stroke-width=\"1\">\n";
    for (double f : chart.f_ticks) svg += l.line(l.x_of(f), l.y0 + top, l.x_of(f), l.y0 + bottom, "");
    for (double v : values) svg += l.line(left, l.y_of(v), l.right, l.y_of(v), "");
    svg += "</g>\n";
    svg += l.line(left, l.y0 + top, left, l.y0 + bottom, "stroke=\"black\"");
    svg += l.line(left, l.y0 + bottom, l.right, l.y0 + bottom, "stroke=\"black\"");
    double free_from = -1e9;  // fitted: a label stands clear of the one before it, or is left out
    for (double f : chart.f_ticks) {
        const std::string label = number_text(f);
        const double half = char_width * static_cast<double>(label.size()) / 2;
        if (l.fitted && (l.x_of(f) - half < free_from || l.x_of(f) + half > l.width)) continue;
        free_from = l.x_of(f) + half + char_width;
        svg += l.text(l.x_of(f), l.y0 + bottom + 18, "middle", label);
    }
    for (double v : values) svg += l.text(left - 8, l.y_of(v) + 4, "end", value_label(chart, v));
    svg += l.text((left + l.right) / 2, l.y0 + bottom + 38, "middle", text("chart.frequency_axis"));
    svg += l.text(left - 40, l.y0 + top - 14, "start", chart.unit);
    if (l.title_beside_unit()) {
        if (!chart.title.empty())
            svg += l.text((left + l.right) / 2, l.y0 + top - 14, "middle", chart.title, "font-weight=\"bold\"");
    } else {
        const std::vector<std::string> lines = l.title_lines();
        double y = l.y0 + top - 14 - caption_line * static_cast<double>(lines.size());
        for (const std::string& line : lines) {
            svg += l.text(l.width / 2, y, "middle", line, "font-weight=\"bold\"");
            y += caption_line;
        }
    }
    return svg;
}

// A label in the plot where it was placed.
struct PlacedText {
    double x, y;
    const char* anchor;
    std::string body;
    TextBox box() const { return text_box(x, y, anchor, body.size()); }
};

bool meets_any(const TextBox& box, const std::vector<TextBox>& taken) {
    return std::any_of(taken.begin(), taken.end(), [&](const TextBox& t) { return box.meets(t); });
}

// The marks' labels, one under another from the plot's top, clear of their
// lines: right of the rightmost one, or left of the leftmost one near the
// right edge; none where the key tells them.
std::vector<PlacedText> mark_labels(const SvgLayout& l) {
    const FrequencyChart& chart = l.chart;
    std::vector<PlacedText> labels;
    if (chart.marks.empty() || !chart.key.empty()) return labels;
    double x_first = l.right, x_last = left, widest = 0;
    for (const ChartMark& m : chart.marks) {
        x_first = std::fmin(x_first, l.x_of(m.frequency));
        x_last = std::fmax(x_last, l.x_of(m.frequency));
        widest = std::fmax(widest, char_width * static_cast<double>((m.symbol + " = " + number_text(m.frequency) + " Hz").size()));
    }
    bool to_right = l.fitted ? x_last + 6 + widest < l.right : x_last + 150 < l.right;
    double label_x = to_right ? x_last + 6 : x_first - 6;
    // Fitted: where neither side has room clear of the value axis's labels,
    // inside the plot from its left edge.
    const bool from_left = l.fitted && !to_right && label_x - widest < left;
    if (from_left) label_x = left + 6;
    const char* anchor = to_right || from_left ? "start" : "end";
    double label_y = l.y0 + top + 16;
    for (const ChartMark& m : chart.marks) {
        labels.push_back({label_x, label_y, anchor, m.symbol + " = " + number_text(m.frequency) + " Hz"});
        label_y += 18;
    }
    return labels;
}

// What the levels' and the clips' labels keep clear of: the marks' labels and the legend.
std::vector<TextBox> fixed_boxes(const SvgLayout& l) {
    std::vector<TextBox> taken;
    for (const PlacedText& t : mark_labels(l)) taken.push_back(t.box());
    if (const std::optional<TextBox> legend = l.legend_box()) taken.push_back(*legend);
    return taken;
}

// The levels' labels over their lines, at the right end, or at the left one
// where the right is taken; `taken` gets their boxes.
std::vector<PlacedText> level_labels(const SvgLayout& l, std::vector<TextBox>& taken) {
    std::vector<PlacedText> labels;
    for (const ChartLevel& level : l.chart.levels) {
        const double y = l.y_of(level.value) - 5;
        if (y + 5 < l.y0 + top || y + 5 > l.y0 + bottom) continue;
        PlacedText t{l.right - 4, y, "end", level.label};
        if (meets_any(t.box(), taken)) t = {left + 4, y, "start", level.label};
        taken.push_back(t.box());
        labels.push_back(t);
    }
    return labels;
}

std::string svg_levels_and_marks(const SvgLayout& l) {
    const FrequencyChart& chart = l.chart;
    std::string svg;
    std::vector<TextBox> taken = fixed_boxes(l);
    for (const PlacedText& t : level_labels(l, taken)) {
        const double y = t.y + 5;
        svg += l.line(left, y, l.right, y, "stroke=\"#808080\" stroke-dasharray=\"6,4\"");
        svg += l.text(t.x, t.y, t.anchor, t.body);
    }
    const std::vector<PlacedText> labels = mark_labels(l);
    for (std::size_t i = 0; i < chart.marks.size(); ++i) {
        const ChartMark& m = chart.marks[i];
        const double x = l.x_of(m.frequency);
        svg += l.line(x, l.y0 + top, x, l.y0 + bottom, std::string("stroke=\"") + m.colour + "\" stroke-width=\"1.5\"");
        if (i < labels.size())
            svg += l.text(labels[i].x, labels[i].y, labels[i].anchor, labels[i].body, std::string("fill=\"") + m.colour + "\"");
    }
    return svg;
}

// A curve's extreme near a notch, past the axis: a triangle at the plot's
// edge pointing out of it, and the value after it, or before it where that
// passes the plot's edge or meets another label.
std::string svg_clips(const SvgLayout& l) {
    std::string svg;
    std::vector<TextBox> taken = fixed_boxes(l);
    level_labels(l, taken);
    for (const ChartClip& c : clipped_notches(l.chart)) {
        const double x = l.x_of(c.frequency), edge = l.y0 + (c.above ? top : bottom), in = c.above ? 1 : -1;
        svg += "<polygon points=\"" + num(x - 5) + "," + num(edge + in * 10) + " " + num(x + 5) + "," +
               num(edge + in * 10) + " " + num(x) + "," + num(edge + in * 2) + "\" fill=\"" + c.colour + "\"/>\n";
        const double y = c.above ? edge + 14 : edge - 4;
        PlacedText t{x + 8, y, "start", number_text(c.value) + " " + l.chart.unit};
        if (t.box().right > l.right || meets_any(t.box(), taken)) t = {x - 8, y, "end", t.body};
        taken.push_back(t.box());
        svg += l.text(t.x, t.y, t.anchor, t.body, std::string("fill=\"") + c.colour + "\"");
    }
    return svg;
}

// The key under the axis's name: each line centred, each entry in its curve's colour.
std::string svg_key(const SvgLayout& l) {
    std::string svg;
    double y = l.y0 + bottom + 38;
    for (const std::vector<const ChartKeyEntry*>& line : l.key_lines()) {
        y += caption_line;
        double wide = 0;
        for (const ChartKeyEntry* e : line) wide += char_width * static_cast<double>(e->text.size() + 2);
        double x = (l.width - wide + 2 * char_width) / 2;
        for (const ChartKeyEntry* e : line) {
            svg += l.text(x, y, "start", e->text, std::string("fill=\"") + e->colour + "\"");
            x += char_width * static_cast<double>(e->text.size() + 2);
        }
    }
    return svg;
}

// Each curve one path through 400 points, clipped to the plot; values far
// outside stay just outside, and a frequency with no value breaks the path.
std::string svg_curves(const SvgLayout& l, const std::string& clip) {
    const FrequencyChart& chart = l.chart;
    std::string svg;
    // The legend in the curves' order, down to the plot's bottom.
    double legend_y = l.legend_first_y() - 16;
    for (const ChartCurve& curve : chart.curves) {
        svg += "<path clip-path=\"url(#" + clip + ")\" fill=\"none\" stroke=\"" + curve.colour +
               "\" stroke-width=\"2\" d=\"";
        constexpr int points = 400;
        const double margin = chart.top - chart.bottom;
        bool drawing = false;
        for (int i = 0; i < points; ++i) {
            double f = frequency_at(chart, static_cast<double>(i) / (points - 1));
            double v = curve.value(f);
            if (std::isnan(v)) {
                drawing = false;
                continue;
            }
            v = std::fmin(std::fmax(v, chart.bottom - margin), chart.top + margin);
            svg += (drawing ? " L" : (svg.back() == '"' ? "M" : " M")) + num(l.x_of(f)) + " " + num(l.y_of(v));
            drawing = true;
        }
        svg += "\"/>\n";
        if (!curve.name.empty()) {
            legend_y += 16;
            svg += l.text(l.right - 4, legend_y, "end", curve.name, std::string("fill=\"") + curve.colour + "\"");
        }
    }
    return svg;
}

std::vector<std::vector<const ChartKeyEntry*>> SvgLayout::key_lines() const {
    std::vector<std::vector<const ChartKeyEntry*>> lines;
    double used = 0;
    for (const ChartKeyEntry& e : chart.key) {
        const double wide = char_width * static_cast<double>(e.text.size() + 2);
        if (lines.empty() || used + wide > width - 20 + 2 * char_width) {
            lines.emplace_back();
            used = 0;
        }
        lines.back().push_back(&e);
        used += wide;
    }
    return lines;
}

double SvgLayout::legend_first_y() const {
    double y = y0 + bottom - 10 + 16;
    for (const ChartCurve& curve : chart.curves)
        if (!curve.name.empty()) y -= 16;
    return y;
}

std::optional<TextBox> SvgLayout::legend_box() const {
    std::size_t widest = 0;
    for (const ChartCurve& curve : chart.curves) widest = std::max(widest, curve.name.size());
    if (widest == 0) return std::nullopt;
    TextBox box = text_box(right - 4, legend_first_y(), "end", widest);
    box.bottom = y0 + bottom - 10 + 3;
    return box;
}

std::vector<std::string> SvgLayout::caption_lines() const {
    const std::string& caption = chart.caption;
    if (!fitted || char_width * static_cast<double>(caption.size()) <= width - 20) return {caption};
    return broken_lines(caption, ", ", char_width, width - 20);
}

bool SvgLayout::title_beside_unit() const {
    if (!fitted) return true;
    const double half = bold_char_width * static_cast<double>(chart.title.size()) / 2, middle = (left + right) / 2;
    return middle - half >= left - 40 + char_width * static_cast<double>(chart.unit.size()) + 8 && middle + half <= width - 4;
}

std::vector<std::string> SvgLayout::title_lines() const {
    if (chart.title.empty()) return {};
    if (title_beside_unit()) return {chart.title};
    return broken_lines(chart.title, " ", bold_char_width, width - 20);
}

// The smallest of 1, 2, 2.5, 5 times a power of ten not below v.
double nice_step(double v) {
    double decade = std::pow(10.0, std::floor(std::log10(v)));
    for (double s : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (s * decade >= v * (1 - 1e-12)) return s * decade;
    return 10 * decade;
}

}  // namespace

void set_frequency_axis(FrequencyChart& chart, double f_low, double f_high) {
    const FrequencySpan axis = axis_span({f_low, f_high});
    chart.f_low = axis.low;
    chart.f_high = axis.high;
    chart.f_ticks.clear();
    const double first_decade = std::pow(10.0, std::floor(std::log10(chart.f_low)));
    const double decades = std::log10(chart.f_high / first_decade);
    // 1, 2 and 5 in every decade; over a wide range, the decades alone.
    const std::vector<double> steps = decades > 4 ? std::vector<double>{1} : std::vector<double>{1, 2, 5};
    for (int k = 0; k <= static_cast<int>(decades) + 1; ++k)
        for (double s : steps) {
            double f = s * first_decade * std::pow(10.0, k);
            if (f >= chart.f_low * (1 - 1e-12) && f <= chart.f_high * (1 + 1e-12)) chart.f_ticks.push_back(f);
        }
}

double frequency_at(const FrequencyChart& chart, double position) {
    return chart.f_low * std::pow(chart.f_high / chart.f_low, position);
}

double extreme_value(const FrequencyChart& chart, bool largest) {
    double best = largest ? -INFINITY : INFINITY;
    for (const ChartCurve& c : chart.curves)
        for (int i = 0; i <= 400; ++i) {
            const double f = frequency_at(chart, i / 400.0);
            if (std::any_of(c.notches.begin(), c.notches.end(), [f](double n) { return near_notch(f, n); })) continue;
            double v = c.value(f);
            if (std::isfinite(v)) best = largest ? std::fmax(best, v) : std::fmin(best, v);
        }
    return best;
}

bool near_notch(double f, double notch) { return f >= notch / sixth_octave && f <= notch * sixth_octave; }

std::vector<ChartClip> clipped_notches(const FrequencyChart& chart) {
    std::vector<ChartClip> clips;
    for (const ChartCurve& c : chart.curves)
        for (double notch : c.notches) {
            if (!(notch >= chart.f_low && notch <= chart.f_high)) continue;
            const Extreme high = extreme_near(c, notch, true), low = extreme_near(c, notch, false);
            if (high.value > chart.top) clips.push_back({high.frequency, high.value, true, c.symbol, c.colour});
            if (low.value < chart.bottom) clips.push_back({low.frequency, low.value, false, c.symbol, c.colour});
        }
    return clips;
}

void fit_level_window(FrequencyChart& chart, double also, double headroom) {
    const double peak = extreme_value(chart, true), lowest = extreme_value(chart, false);
    const double high = std::fmax(peak, also), reach = std::fmax(lowest, high - 40);
    // Labelled steps a whole number of the text chart's rows each, as scale_from_zero's.
    const struct {
        double step, steps;
    } windows[] = {{3, 9}, {6, 6}, {5, 9}, {6, 9}};
    for (const auto& w : windows) {
        chart.label_step = w.step;
        chart.top = std::ceil((high + headroom) / w.step + 1e-9) * w.step;  // the first step above
        chart.bottom = chart.top - w.step * w.steps;
        if (chart.bottom <= reach + 1e-9) break;
    }
}

void scale_from_zero(FrequencyChart& chart, double also) {
    const double largest = extreme_value(chart, true);
    const double high = std::fmax(std::isfinite(largest) ? largest : 0, also) * 1.05;
    chart.label_step = nice_step(high > 0 ? high / 9 : 1);
    chart.bottom = 0;
    const double needed = std::ceil(high / chart.label_step - 1e-9);
    const double steps = needed <= 3 ? 3 : needed <= 6 ? 6 : 9;
    chart.top = steps * chart.label_step;
}

void scale_as_phase(FrequencyChart& chart) {
    chart.top = 90;
    chart.bottom = -90;
    chart.label_step = 30;
    chart.plus_sign = true;
    chart.levels.push_back({0, ""});
}

void scale_from_below(FrequencyChart& chart, double lowest) {
    const double largest = std::fmax(extreme_value(chart, true), 0) * 1.05, low = lowest * 1.05;
    double step = nice_step((largest - low) / 9);
    double first_label = std::floor(low / step + 1e-9) * step;
    for (int widen = 0; widen < 4 && std::ceil((largest - first_label) / step - 1e-9) > 9; ++widen) {
        step = nice_step(step * 1.01);
        first_label = std::floor(low / step + 1e-9) * step;
    }
    const double needed = std::ceil((largest - first_label) / step - 1e-9);
    chart.label_step = step;
    chart.bottom = first_label;
    chart.top = first_label + (needed <= 3 ? 3 : needed <= 6 ? 6 : 9) * step;
}

std::string text_chart(const FrequencyChart& chart) {
    const TextLayout layout{chart, (chart.top - chart.bottom) / (chart_plot_rows - 1)};
    Plot plot(chart_plot_rows, std::string(plot_width, ' '));
    for (const ChartLevel& level : chart.levels) draw_level(plot, layout, level);
    for (auto c = chart.curves.rbegin(); c != chart.curves.rend(); ++c) draw_curve(plot, layout, *c);
    for (const ChartClip& clip : clipped_notches(chart)) draw_clip(plot, layout, clip);

    std::vector<std::string> labels(chart_plot_rows);
    for (double v : labelled_values(chart)) {
        int row = layout.row_of(v);
        if (!TextLayout::inside(row)) continue;
        labels[static_cast<std::size_t>(row)] = value_label(chart, v).substr(0, label_width);
    }
    // The unit, and the curves' symbols where they have names: on the lines
    // after it where they would pass the right edge.
    std::string out, head = "  " + chart.unit + (chart.title.empty() ? "" : "   " + chart.title);
    bool line_begun = false;  // a continuation line without an entry yet
    for (const ChartCurve& c : chart.curves) {
        if (c.name.empty()) continue;
        const std::string entry = std::string(1, c.symbol) + " " + c.name;
        if (head.size() + 3 + entry.size() > chart_columns) {
            out += head + "\n";
            head = "  ";
            line_begun = true;
        }
        head += (line_begun ? "" : "   ") + entry;
        line_begun = false;
    }
    out += head + "\n";
    for (std::size_t r = 0; r < plot.size(); ++r) {
        std::string line = std::string(label_width - labels[r].size(), ' ') + labels[r] + " |" + plot[r];
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    out += frequency_axis(layout);
    if (!chart.key.empty())
        out += key_lines(chart);
    else if (chart.marks.size() <= 2)
        for (const ChartMark& m : chart.marks) out += mark_line(layout, m);
    else
        out += shared_mark_lines(layout, chart.marks);
    return out;
}

std::string svg_charts(const std::vector<FrequencyChart>& charts, int width) {
    const bool fitted = width > 0;
    const double w = fitted ? width : svg_width;
    // Each chart's box, under the one before it: taller by the lines its
    // caption needs beyond one, and by the title's lines above the unit.
    std::vector<SvgLayout> layouts;
    double height = 0;
    for (const FrequencyChart& c : charts) {
        SvgLayout l{c, height, w, fitted, w - right_margin};
        if (!l.title_beside_unit()) l.y0 += caption_line * static_cast<double>(l.title_lines().size());
        layouts.push_back(l);
        height = l.y0 + svg_height + caption_line * static_cast<double>(l.caption_lines().size() - 1 + l.key_lines().size());
    }
    const std::string title = charts.empty() ? "" : charts.front().caption;
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + num(w) + "\" height=\"" +
        num(height) + "\" viewBox=\"0 0 " + num(w) + " " + num(height) + "\">\n"
        "<title>" + escaped(text("chart.document_title", {{"caption", title}})) + "</title>\n<defs>";
    for (std::size_t i = 0; i < layouts.size(); ++i)
        svg += "<clipPath id=\"plot" + std::to_string(i) + "\"><rect x=\"" + num(left) + "\" y=\"" +
               num(layouts[i].y0 + top) + "\" width=\"" + num(layouts[i].right - left) + "\" height=\"" +
               num(bottom - top) + "\"/></clipPath>";
    svg += "</defs>\n<rect width=\"" + num(w) + "\" height=\"" + num(height) + "\" fill=\"white\"/>\n";
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const SvgLayout& l = layouts[i];
        svg += "<g font-family=\"sans-serif\" font-size=\"13\" fill=\"black\">\n";
        svg += svg_grid_and_axes(l) + svg_levels_and_marks(l) + svg_curves(l, "plot" + std::to_string(i)) + svg_clips(l) +
               svg_key(l);
        double y = l.y0 + svg_height - 18 + caption_line * static_cast<double>(l.key_lines().size());
        for (const std::string& line : l.caption_lines()) {
            svg += l.text(w / 2, y, "middle", line);
            y += caption_line;
        }
        svg += "</g>\n";
    }
    return svg + "</svg>\n";
}
