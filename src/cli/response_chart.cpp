// The response chart: the curve of the predicted level on a logarithmic
// frequency axis, drawn as text and as SVG from one layout.
#include "cli/response_chart.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "text/number_text.h"
#include "core/response.h"

namespace {

constexpr int chart_columns = 80;  // the text chart's width; with its 24 rows it fits a terminal

// The largest of 1, 2, 5 times a power of ten not above v (down), or the
// smallest not below it (up).
double nice(double v, bool up) {
    // The power of ten at or below v, which must be finite and above 0 for the logarithm. For v =
    // 7.5 it is 1, so the result is 5 going down and 10 going up.
    double decade = std::pow(10.0, std::floor(std::log10(v)));
    const double steps[] = {1, 2, 5, 10};
    if (up) {
        // The tolerance of 1e-12 absorbs rounding: a v that lies a last digit above 20 still gives
        // 20, not 50.
        for (double s : steps)
            if (s * decade >= v * (1 - 1e-12)) return s * decade;
        return 10 * decade;
    }
    // Tries the largest step first. The 10 is there for a logarithm rounded just below a whole
    // number: if 1000 gave the decade 100, 10 times it still returns 1000.
    for (int i = 3; i >= 0; --i)
        if (steps[i] * decade <= v * (1 + 1e-12)) return steps[i] * decade;
    return decade;
}

// The position of f on the axis, 0 at f_low and 1 at f_high.
double axis_position(const ChartAxes& axes, double f) {
    // Equal ratios take equal lengths: on an axis from 10 to 1000 Hz, 100 Hz lies at 0.5. A
    // frequency outside the axis gives a value below 0 or above 1, which is not clamped here.
    return std::log(f / axes.f_low) / std::log(axes.f_high / axes.f_low);
}

// Used by the SVG alone, both as its title and as the line at its foot.
std::string caption(const Design& d) {
    return "fs = " + number_text(d.fs) + " Hz, Qts = " + number_text(d.qts) + ", Vas = " + number_text(d.vas) +
           " l, Vb = " + number_text(d.vb) + " l, f3 = " + number_text(d.f3) + " Hz, fb = " + number_text(d.fb) + " Hz";
}

}  // namespace

ChartAxes chart_axes(const Design& design) {
    ChartAxes axes;
    // Two octaves below the lower of f3 and fb the level lies far under the
    // chart; three octaves above the higher one the curve is flat.
    axes.f_low = nice(std::fmin(design.f3, design.fb) / 4, false);
    // With f3 = 40 and fb = 35 the low end is 8.75, taken down to 5, and the high end 320, taken
    // up to 500.
    axes.f_high = nice(std::fmax(design.f3, design.fb) * 8, true);
    const double first_decade = std::pow(10.0, std::floor(std::log10(axes.f_low)));
    const double decades = std::log10(axes.f_high / first_decade);
    // 1, 2 and 5 in every decade; over a wide range, the decades alone.
    const std::vector<double> steps = decades > 4 ? std::vector<double>{1} : std::vector<double>{1, 2, 5};
    // One decade more than the truncated count is tried, in case rounding left the count just
    // under a whole number; ticks beyond the axis are dropped below. For an axis from 5 to 500 the
    // ticks kept are 5, 10, 20, 50, 100, 200 and 500.
    for (int k = 0; k <= static_cast<int>(decades) + 1; ++k)
        for (double s : steps) {
            double f = s * first_decade * std::pow(10.0, k);
            // The tolerance keeps a tick that belongs exactly on an end of the axis when the power
            // of ten comes out a last digit outside it.
            if (f >= axes.f_low * (1 - 1e-12) && f <= axes.f_high * (1 + 1e-12)) axes.f_ticks.push_back(f);
        }
    return axes;
}

// Neither text_chart nor svg_chart asks this question, so it has to be answered before either is
// called.
bool chartable(const Design& design) {
    if (!VentedBoxResponse::defined_for(design) || !std::isfinite(design.f3) || !(design.f3 > 0)) return false;
    // The axis runs from a quarter of the lower frequency to eight times the higher.
    double low = std::fmin(design.f3, design.fb) / 4, high = std::fmax(design.f3, design.fb) * 8;
    // The low end must be a normal double. The high end keeps a factor of 10 in hand, because nice
    // may raise it, from just over 2 to 5 for example. The ratio is tested as well, since two
    // representable ends can still have a quotient that overflows.
    return low >= DBL_MIN && high <= DBL_MAX / 10 && std::isfinite(std::log(high / low));
}

std::string text_chart(const Design& design) {
    const VentedBoxResponse response(design);
    const ChartAxes axes = chart_axes(design);
    constexpr int label_width = 6;  // "  -24 " before the axis
    // 80 - 6 - 1 leaves 73 columns for the curve, numbered 0 to 72.
    constexpr int plot_width = chart_columns - label_width - 1;
    constexpr double db_per_row = 1.5;
    const int plot_rows = static_cast<int>((axes.db_top - axes.db_bottom) / db_per_row) + 1;  // 19
    auto column_of = [&](double f) {
        // Clamped so that a frequency that rounding puts just outside the axis still gives a valid
        // column.
        double at = std::fmin(std::fmax(axis_position(axes, f), 0.0), 1.0);
        return static_cast<int>(std::lround(at * (plot_width - 1)));
    };
    // Not clamped: a level above +3 dB gives a negative row and one far below -24 dB a row past
    // the last, so the caller must test the result before using it as an index. -3 dB gives (3 +
    // 3) / 1.5 = row 4.
    auto row_of = [&](double db) { return static_cast<int>(std::lround((axes.db_top - db) / db_per_row)); };

    std::vector<std::string> plot(static_cast<std::size_t>(plot_rows), std::string(plot_width, ' '));
    const int row_minus_3 = row_of(-3);
    // The dotted -3 dB line goes in first, so the curve's stars replace its dots where they meet.
    for (char& c : plot[static_cast<std::size_t>(row_minus_3)]) c = '.';
    int previous = -1;
    for (int c = 0; c < plot_width; ++c) {
        // Each column multiplies the frequency by the same factor, which makes the steps even on
        // the logarithmic axis; column 0 is f_low and column 72 is f_high.
        double f = axes.f_low * std::pow(axes.f_high / axes.f_low, static_cast<double>(c) / (plot_width - 1));
        int row = row_of(response.level_db(f));
        if (row >= 0 && row < plot_rows) {
            // Rows skipped since the last column are joined, so the curve stays unbroken.
            int from = previous >= 0 && previous < plot_rows ? previous : row;
            // If the last column ended in row 10 and this one falls in row 7, rows 7, 8 and 9 are
            // filled; row 10 is left out because the last column already has its star there. An
            // unchanged row gets a single star.
            for (int r = std::min(from, row); r <= std::max(from, row); ++r)
                if (r != from || from == row) plot[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '*';
        }
        // Kept even when the row lies outside the plot, so a curve that comes back in starts with
        // one star and is not joined to an old row.
        previous = row;
    }

    std::string out = "  dB\n";
    for (int r = 0; r < plot_rows; ++r) {
        double db = axes.db_top - r * db_per_row;
        std::string label;
        // The levels are multiples of 1.5, which a double holds exactly, so comparing the
        // remainder with 0 is reliable. Every second row gets a label.
        if (std::fmod(db, axes.db_step) == 0) label = (db > 0 ? "+" : "") + number_text(db);
        label = std::string(label_width - 1 - label.size(), ' ') + label + " |";
        out += label + plot[static_cast<std::size_t>(r)];
        out.erase(out.find_last_not_of(' ') + 1);
        out += '\n';
    }
    std::string axis(plot_width, '-'), labels(chart_columns, ' ');
    labels.replace(2, 2, "Hz");
    for (double f : axes.f_ticks) {
        int c = column_of(f);
        axis[static_cast<std::size_t>(c)] = '+';
        std::string text = number_text(f);
        int at = label_width + c - static_cast<int>(text.size()) / 2;
        // Moves a label left at the right end so that the text stays within 80 columns. Five
        // characters under column 72 would start at 76 and are moved to 75.
        at = std::min(at, chart_columns - static_cast<int>(text.size()));
        labels.replace(static_cast<std::size_t>(at), text.size(), text);
    }
    out += std::string(label_width - 1, ' ') + "+" + axis + "\n";
    labels.erase(labels.find_last_not_of(' ') + 1);
    out += labels + "\n";
    // f3 and fb of the design, each marked under its place on the axis.
    const std::pair<const char*, double> marks[] = {{"f3", design.f3}, {"fb", design.fb}};
    for (const auto& m : marks) {
        int c = label_width + column_of(m.second);
        std::string text = std::string(m.first) + " = " + number_text(m.second) + " Hz";
        std::string line(static_cast<std::size_t>(c), ' ');
        // The text goes right of the arrow if it fits in the 80 columns, otherwise left of it. The
        // padding on the left allows for the text and one space, so the arrow keeps its column
        // either way.
        if (c + 2 + static_cast<int>(text.size()) <= chart_columns)
            line += "^ " + text;
        else
            line = std::string(static_cast<std::size_t>(std::max(0, c - 1 - static_cast<int>(text.size()))), ' ') +
                   text + " ^";
        out += line + "\n";
    }
    // One heading, 19 plot rows, the axis, its labels and two marks add up to 24 lines; another
    // line here would break the height the chart is made for.
    return out;
}

std::string svg_chart(const Design& design) {
    const VentedBoxResponse response(design);
    const ChartAxes axes = chart_axes(design);
    constexpr double width = 800, height = 500;
    // The edges of the plot inside the picture, 700 wide and 380 high; the space around it holds
    // the labels and the caption.
    constexpr double left = 70, right = 770, top = 40, bottom = 420;
    auto x_of = [&](double f) { return left + axis_position(axes, f) * (right - left); };
    // In SVG y grows downwards, so the highest level has the smallest y: -3 dB lies at 40 + 6 / 27
    // * 380 = 124.44.
    auto y_of = [&](double db) { return top + (axes.db_top - db) / (axes.db_top - axes.db_bottom) * (bottom - top); };
    auto num = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", v);
        return std::string(buf);
    };
    auto line = [&](double x1, double y1, double x2, double y2, const std::string& style) {
        return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" + num(y2) + "\" " +
               style + "/>\n";
    };
    // The body goes in unescaped, so it must hold no markup characters; the calls below pass
    // numbers and fixed words.
    auto text = [&](double x, double y, const std::string& anchor, const std::string& body) {
        return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" + anchor + "\">" + body + "</text>\n";
    };

    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + num(width) + "\" height=\"" +
        num(height) + "\" viewBox=\"0 0 " + num(width) + " " + num(height) + "\">\n"
        "<title>Rezonatrix: " + caption(design) + "</title>\n"
        "<defs><clipPath id=\"plot\"><rect x=\"" + num(left) + "\" y=\"" + num(top) + "\" width=\"" +
        num(right - left) + "\" height=\"" + num(bottom - top) + "\"/></clipPath></defs>\n"
        "<rect width=\"" + num(width) + "\" height=\"" + num(height) + "\" fill=\"white\"/>\n"
        "<g font-family=\"sans-serif\" font-size=\"13\" fill=\"black\">\n";
    // The colour and width stand on the group, which is why the grid lines pass an empty style.
    // SVG paints in document order, so the grid comes first and the curve later, on top of it.
    svg += "<g stroke=\"#d0d0d0\" stroke-width=\"1\">\n";
    for (double f : axes.f_ticks) svg += line(x_of(f), top, x_of(f), bottom, "");
    for (double db = axes.db_top; db >= axes.db_bottom; db -= axes.db_step) svg += line(left, y_of(db), right, y_of(db), "");
    svg += "</g>\n";
    svg += line(left, top, left, bottom, "stroke=\"black\"");
    svg += line(left, bottom, right, bottom, "stroke=\"black\"");
    for (double f : axes.f_ticks) svg += text(x_of(f), bottom + 18, "middle", number_text(f));
    // The baseline is set 4 below the grid line, which brings the middle of the digits level with
    // it.
    for (double db = axes.db_top; db >= axes.db_bottom; db -= axes.db_step)
        svg += text(left - 8, y_of(db) + 4, "end", (db > 0 ? "+" : "") + number_text(db));
    svg += text((left + right) / 2, bottom + 38, "middle", "f [Hz]");
    svg += text(left - 40, top - 14, "start", "dB");
    svg += line(left, y_of(-3), right, y_of(-3), "stroke=\"#808080\" stroke-dasharray=\"6,4\"");
    svg += text(right - 4, y_of(-3) - 5, "end", "-3 dB");
    const std::pair<const char*, std::pair<double, const char*>> marks[] = {{"f3", {design.f3, "#c03000"}},
                                                                           {"fb", {design.fb, "#0050c0"}}};
    // The labels stand clear of both lines: right of the rightmost one, or
    // left of the leftmost one near the right edge.
    double x_first = std::fmin(x_of(design.f3), x_of(design.fb));
    double x_last = std::fmax(x_of(design.f3), x_of(design.fb));
    // 150 is the room kept for a label. On an axis from 5 to 500 Hz with 40 Hz as the higher mark,
    // x_last is about 386, so the labels start at 392.
    bool to_right = x_last + 150 < right;
    double label_x = to_right ? x_last + 6 : x_first - 6;
    double label_y = top + 16;
    for (const auto& m : marks) {
        double x = x_of(m.second.first);
        svg += line(x, top, x, bottom, std::string("stroke=\"") + m.second.second + "\" stroke-width=\"1.5\"");
        // Both labels share one x and are stacked 18 apart, so they do not overlap even when f3
        // and fb coincide; the colour tells which line each belongs to.
        svg += "<text x=\"" + num(label_x) + "\" y=\"" + num(label_y) + "\" text-anchor=\"" +
               (to_right ? "start" : "end") + "\" fill=\"" + m.second.second + "\">" + m.first + " = " +
               number_text(m.second.first) + " Hz</text>\n";
        label_y += 18;
    }
    // The curve, one path through 400 points, clipped to the plot.
    svg += "<path clip-path=\"url(#plot)\" fill=\"none\" stroke=\"black\" stroke-width=\"2\" d=\"";
    constexpr int points = 400;
    for (int i = 0; i < points; ++i) {
        double f = axes.f_low * std::pow(axes.f_high / axes.f_low, static_cast<double>(i) / (points - 1));
        // The floor is -54 dB, at y = 842, below the plot and hidden by the clipping. It also
        // keeps the coordinate finite if the level is minus infinity.
        double db = std::fmax(response.level_db(f), axes.db_bottom - 30);  // far below stays just outside
        svg += (i == 0 ? "M" : " L") + num(x_of(f)) + " " + num(y_of(db));
    }
    svg += "\"/>\n";
    svg += text(width / 2, height - 18, "middle", caption(design));
    svg += "</g>\n</svg>\n";
    return svg;
}
