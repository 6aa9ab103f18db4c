// A chart over frequency: curves on a logarithmic frequency axis, with
// level lines and marked frequencies, drawn as plain text within 80
// columns and 24 rows, or as SVG 1.1, from one description.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ChartCurve {
    std::function<double(double)> value;  // at a frequency [Hz]
    char symbol;                          // in text
    const char* colour;                   // in SVG
    std::string name;                     // in the legend; "" for none
    // Frequencies (a radiator's notch) around which the curve spikes: the
    // value axis is scaled to the curve outside a third of an octave
    // around each, and where it passes the axis there, its extreme is marked.
    std::vector<double> notches = {};
};

// A horizontal line at a value, such as -3 dB or Xmax.
struct ChartLevel {
    double value;
    std::string label;
};

// A frequency marked under the axis, such as f3.
struct ChartMark {
    std::string symbol;  // "f3"
    double frequency;    // [Hz]
    const char* colour;  // in SVG
    bool cutoff = false;  // a -3 dB point of the response (f3, fl, fh), not a tuning
};

// An entry of a chart's key: a curve's marks told under the axis rather
// than beside their lines (where several designs share a chart).
struct ChartKeyEntry {
    std::string text;    // "1: f3 = 40.8 Hz"
    char symbol;         // its curve's, in text
    const char* colour;  // its curve's, in SVG
};

// A curve's extreme near a notch, beyond the value axis: marked at the
// axis's edge with its value.
struct ChartClip {
    double frequency;  // [Hz]
    double value;
    bool above;  // past the top (else past the bottom)
    char symbol;
    const char* colour;
};

struct FrequencyChart {
    std::string kind;   // what it shows ("level", "impedance", ...): the same charts of several designs
    std::string title;  // above the SVG chart
    std::string title_alone;  // the title without the drive ("Poziom"): for designs at several drives
    std::string unit;   // of the values: "dB", "mm", "m/s"
    double f_low = 0, f_high = 0;     // the axis [Hz]
    std::vector<double> f_ticks;      // 1, 2, 5 times a power of ten
    double top = 0, bottom = 0;       // the values at the top and the bottom row
    double label_step = 0;            // a value label at each multiple
    std::vector<ChartCurve> curves;   // the first is drawn over the others
    std::vector<ChartLevel> levels;
    std::vector<ChartMark> marks;
    // Where it is not empty, the marks are drawn as lines alone (in SVG;
    // in text not at all) and their labels are the key's, under the axis.
    std::vector<ChartKeyEntry> key;
    bool plus_sign = false;  // value labels above 0 with their sign: "+3"
    bool level_labels_in_text = true;  // the text chart writes a level's label at its row's end
    std::string caption;  // under the SVG chart
};

// The text chart's size: it fits a terminal.
constexpr int chart_columns = 80;
constexpr int chart_rows = 24;
// Rows of the plot: the value axis from the top to the bottom.
constexpr int chart_plot_rows = 19;

// The frequency axis from f_low to f_high: its bounds rounded out to 1, 2 or
// 5 times a power of ten, with its ticks.
void set_frequency_axis(FrequencyChart& chart, double f_low, double f_high);

// The frequency at a position of the axis: f_low at 0, f_high at 1, evenly
// on the logarithmic scale between.
double frequency_at(const FrequencyChart& chart, double position);

// The largest (or the smallest) finite value of the chart's curves over its
// axis, each outside a third of an octave around its notches; -inf (inf)
// where they have none.
double extreme_value(const FrequencyChart& chart, bool largest);

// Whether f lies within a third of an octave around the notch: from
// 2^(-1/6) to 2^(1/6) of it.
bool near_notch(double f, double notch);

// The curves' extremes near their notches that pass the value axis.
std::vector<ChartClip> clipped_notches(const FrequencyChart& chart);

// A level's value axis fitted to its curves: in steps of 3 dB (or 5 or 6
// where the window is wider than 27 dB), from the first step more than
// `headroom` above the highest of the curves and `also` (their peak, or the
// level they are measured from), down over 27, 36, 45 or 54 dB to take in
// the curves' lowest level, but no further than 40 dB below that highest.
void fit_level_window(FrequencyChart& chart, double also, double headroom);

// The value axis from 0 up to the largest value or `also`, in at most nine
// labelled steps: the top is the first step above them, the steps a whole
// number of the text chart's rows each (3, 6 or 9 steps over its 18 row
// spacings).
void scale_from_zero(FrequencyChart& chart, double also);
// From a step below the lowest value (below 0) to the first step above the
// largest, in 3, 6 or 9 labelled steps as scale_from_zero's.
void scale_from_below(FrequencyChart& chart, double lowest);
// A phase in degrees: from -90 to +90 in steps of 30, 0 drawn as a level.
void scale_as_phase(FrequencyChart& chart);

std::string text_chart(const FrequencyChart& chart);
// The charts one under another in one SVG document: 800 pixels wide, or
// drawn for a width in pixels (its text the same size, the labels that
// would collide thinned, a long caption broken into lines).
std::string svg_charts(const std::vector<FrequencyChart>& charts, int width = 0);
constexpr int svg_width_smallest = 240, svg_width_largest = 4000;
