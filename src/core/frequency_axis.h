// The frequencies a design's charts span: from a quarter of its lowest mark
// to eight times its highest, widened to 1, 2 or 5 times a power of ten.
// The charts draw their axis over them and the limits search over them.
#pragma once

#include <vector>

// The largest of 1, 2, 5 times a power of ten not above v (down), or the
// smallest not below it (up).
double decade_step(double v, bool up);

struct FrequencySpan {
    double low = 0, high = 0;
};

// The span of the marks (their frequencies; those not finite and above 0
// left out) before it is widened; false where no mark is usable or the
// span leaves the range of a double.
bool marks_span(const std::vector<double>& marks, FrequencySpan& span);

// The span widened to the axis's ends.
FrequencySpan axis_span(const FrequencySpan& span);
