// Charts over frequency, drawn as text and as SVG from one description:
// the same axes, curves, level lines and marks in both.
#include "chart/frequency_chart.h"

#include <algorithm>
#include <cmath>

#include "text/double_digits.h"
#include "text/number_text.h"

namespace {

// The largest of 1, 2, 5 times a power of ten not above v (down), or the
// smallest not below it (up).
double nice(double v, bool up) {
    double decade = std::pow(10.0, std::floor(std::log10(v)));
    const double steps[] = {1, 2, 5, 10};
    if (up) {
        for (double s : steps)
            if (s * decade >= v * (1 - 1e-12)) return s * decade;
        return 10 * decade;
    }
    for (int i = 3; i >= 0; --i)
        if (steps[i] * decade <= v * (1 + 1e-12)) return steps[i] * decade;
    return decade;
}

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
    svg += l.text((left + l.right) / 2, l.y0 + bottom + 38, "middle", "f [Hz]");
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

std::string svg_levels_and_marks(const SvgLayout& l) {
    const FrequencyChart& chart = l.chart;
    std::string svg;
    for (const ChartLevel& level : chart.levels) {
        double y = l.y_of(level.value);
        if (y < l.y0 + top || y > l.y0 + bottom) continue;
        svg += l.line(left, y, l.right, y, "stroke=\"#808080\" stroke-dasharray=\"6,4\"");
        svg += l.text(l.right - 4, y - 5, "end", level.label);
    }
    if (chart.marks.empty()) return svg;
    // The labels stand clear of the lines: right of the rightmost one, or
    // left of the leftmost one near the right edge.
    double x_first = l.right, x_last = left, widest = 0;
    for (const ChartMark& m : chart.marks) {
        x_first = std::fmin(x_first, l.x_of(m.frequency));
        x_last = std::fmax(x_last, l.x_of(m.frequency));
        widest = std::fmax(widest, char_width * static_cast<double>((m.symbol + " = " + number_text(m.frequency) + " Hz").size()));
    }
    bool to_right = l.fitted ? x_last + 6 + widest < l.right : x_last + 150 < l.right;
    double label_x = to_right ? x_last + 6 : x_first - 6;
    // Fitted: where neither side has room, inside the plot from its left edge.
    const bool from_left = l.fitted && !to_right && label_x - widest < 0;
    if (from_left) label_x = left + 6;
    const char* anchor = to_right || from_left ? "start" : "end";
    double label_y = l.y0 + top + 16;
    for (const ChartMark& m : chart.marks) {
        double x = l.x_of(m.frequency);
        svg += l.line(x, l.y0 + top, x, l.y0 + bottom, std::string("stroke=\"") + m.colour + "\" stroke-width=\"1.5\"");
        svg += l.text(label_x, label_y, anchor, m.symbol + " = " + number_text(m.frequency) + " Hz",
                      std::string("fill=\"") + m.colour + "\"");
        label_y += 18;
    }
    return svg;
}

// Each curve one path through 400 points, clipped to the plot; values far
// outside stay just outside, and a frequency with no value breaks the path.
std::string svg_curves(const SvgLayout& l, const std::string& clip) {
    const FrequencyChart& chart = l.chart;
    std::string svg;
    // The legend in the curves' order, down to the plot's bottom.
    double legend_y = l.y0 + bottom - 10;
    for (const ChartCurve& curve : chart.curves)
        if (!curve.name.empty()) legend_y -= 16;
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
    chart.f_low = nice(f_low, false);
    chart.f_high = nice(f_high, true);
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
            double v = c.value(frequency_at(chart, i / 400.0));
            if (std::isfinite(v)) best = largest ? std::fmax(best, v) : std::fmin(best, v);
        }
    return best;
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
    if (chart.marks.size() <= 2)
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
        height = l.y0 + svg_height + caption_line * static_cast<double>(l.caption_lines().size() - 1);
    }
    const std::string title = charts.empty() ? "" : charts.front().caption;
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + num(w) + "\" height=\"" +
        num(height) + "\" viewBox=\"0 0 " + num(w) + " " + num(height) + "\">\n"
        "<title>Rezonatrix: " + escaped(title) + "</title>\n<defs>";
    for (std::size_t i = 0; i < layouts.size(); ++i)
        svg += "<clipPath id=\"plot" + std::to_string(i) + "\"><rect x=\"" + num(left) + "\" y=\"" +
               num(layouts[i].y0 + top) + "\" width=\"" + num(layouts[i].right - left) + "\" height=\"" +
               num(bottom - top) + "\"/></clipPath>";
    svg += "</defs>\n<rect width=\"" + num(w) + "\" height=\"" + num(height) + "\" fill=\"white\"/>\n";
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const SvgLayout& l = layouts[i];
        svg += "<g font-family=\"sans-serif\" font-size=\"13\" fill=\"black\">\n";
        svg += svg_grid_and_axes(l) + svg_levels_and_marks(l) + svg_curves(l, "plot" + std::to_string(i));
        double y = l.y0 + svg_height - 18;
        for (const std::string& line : l.caption_lines()) {
            svg += l.text(w / 2, y, "middle", line);
            y += caption_line;
        }
        svg += "</g>\n";
    }
    return svg + "</svg>\n";
}
