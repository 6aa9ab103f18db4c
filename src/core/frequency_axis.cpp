// The frequencies a design's charts span.
#include "core/frequency_axis.h"

#include <cfloat>
#include <cmath>

// Finds the frequency range of a chart from its marks, then rounds it outward to round numbers:
// marks at 30 and 50 Hz span 7.5 to 400, drawn as 5 to 500.
double decade_step(double v, bool up) {
    double decade = std::pow(10.0, std::floor(std::log10(v)));
    const double steps[] = {1, 2, 5, 10};
    if (up) {
        // The tolerance keeps a value a rounding error above a step on that step.
        for (double s : steps)
            if (s * decade >= v * (1 - 1e-12)) return s * decade;
        return 10 * decade;
    }
    for (int i = 3; i >= 0; --i)
        if (steps[i] * decade <= v * (1 + 1e-12)) return steps[i] * decade;
    return decade;
}

bool marks_span(const std::vector<double>& marks, FrequencySpan& span) {
    span.low = INFINITY;
    span.high = 0;
    for (double f : marks)
        if (std::isfinite(f) && f > 0) {
            span.low = std::fmin(span.low, f);
            span.high = std::fmax(span.high, f);
        }
    if (!(span.high > 0)) return false;
    span.low /= 4;
    span.high *= 8;
    // The tenfold margin leaves room for rounding up, and an overflowing ratio fails the last
    // test.
    return span.low >= DBL_MIN && span.high <= DBL_MAX / 10 && std::isfinite(std::log(span.high / span.low));
}

FrequencySpan axis_span(const FrequencySpan& span) { return {decade_step(span.low, false), decade_step(span.high, true)}; }
