// The predicted response of a design as a chart: plain text within 80
// columns and 24 rows, or a standalone SVG 1.1 document, with the design's
// f3 and fb marked.
//
// A design has a chart when its six quantities are finite and greater than
// 0, and its frequencies leave room for the axis within the range of a double.
#pragma once

#include <string>
#include <vector>

#include "core/design.h"

bool chartable(const Design& design);

// What both charts show: a logarithmic frequency axis from well below f3 and
// fb to where the curve is flat, and the level from +3 down to -24 dB.
struct ChartAxes {
    double f_low, f_high;         // Hz
    std::vector<double> f_ticks;  // 1, 2, 5 times a power of ten
    double db_top = 3, db_bottom = -24, db_step = 3;
};
ChartAxes chart_axes(const Design& design);

std::string text_chart(const Design& design);
std::string svg_chart(const Design& design);
