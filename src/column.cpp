/*
 * Keeps the design's values as globals: a non-zero first entry clears them for a new design, and
 * results are stored only when finite.
 */
#include "column.h"

#include <cmath>

#include "console.h"

double fs = 0.0;
double qts = 0.0;
double vas = 0.0;
double vb = 0.0;
double f3 = 0.0;
double fb = 0.0;
double F = 0.0;
double l = 0.0;

double z = 0.0;

double store(double& target, long double value) {
    double d = static_cast<double>(value);
    if (std::isfinite(d)) target = d;
    return d;
}

bool start_design(const char* prompt, double& first) {
    if (!ask(prompt, z)) return false;
    // Clearing comes before first is set, since first may refer to one of these.
    fs = qts = vas = vb = f3 = fb = F = l = 0;
    first = z;
    return true;
}

bool column_complete() {
    return fs > 0 && qts > 0 && vas > 0 && vb > 0 && f3 > 0 && fb > 0 && F > 0 && l > 0;
}
