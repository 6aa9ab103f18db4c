// The predicted response of a design as a chart: plain text within 80
// columns and 24 rows, or a standalone SVG 1.1 document, with the design's
// f3 and fb marked. The design's fs, Qts, Vas, Vb and fb must be finite and
// greater than 0.
#pragma once

#include <string>
#include <vector>

#include "core/design.h"

// What both charts show: a logarithmic frequency axis from well below fb to
// where the curve is flat, and the level from +3 down to -24 dB.
struct ChartAxes {
    double f_low, f_high;         // Hz
    std::vector<double> f_ticks;  // 1, 2, 5 times a power of ten
    double db_top = 3, db_bottom = -24, db_step = 3;
};
ChartAxes chart_axes(const Design& design);

std::string text_chart(const Design& design);
std::string svg_chart(const Design& design);
