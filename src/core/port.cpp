// The port formulas: the Helmholtz length with its end correction, the
// search of the area for a length, and the conversions of an area.
#include "core/port.h"

#include <cmath>

namespace {

constexpr double no_match_yet = 1000000;  // per cent: worse than any trial that can be compared

}  // namespace

double port_length(double area, double fb, double vb, MathFaults& faults) {
    long double d = 4 * checked_pow(pi, 2, faults);
    d = d * checked_pow(fb, 2, faults) * vb;
    long double helmholtz = helmholtz_constant * static_cast<long double>(area) / d;
    double pi_area = static_cast<double>(static_cast<long double>(pi) * area);
    long double end_correction = 0.5L * checked_sqrt(pi_area, faults);
    return static_cast<double>(helmholtz - end_correction);
}

PortArea port_area_for_length(double length, double fb, double vb, MathFaults& faults) {
    // The nearest trial wins even when it is far off; a trial whose deviation
    // cannot be compared at all never wins, and if none can, the first stays.
    PortArea best{first_trial_area, no_match_yet};
    bool chosen = false;
    for (double trial = first_trial_area; trial <= largest_trial_area;
         trial = static_cast<double>(static_cast<long double>(trial_area_ratio) * trial)) {
        double trial_length = port_length(trial, fb, vb, faults);
        double off = static_cast<double>((static_cast<long double>(trial_length) / length - 1) * 100);
        if (std::isnan(off)) {
            if (!chosen) best.match = off;
            continue;
        }
        if (!chosen || std::fabs(off) < std::fabs(best.match)) {
            best = {trial, off};
            chosen = true;
        }
    }
    return best;
}

double circle_diameter(double area, MathFaults& faults) {
    double q = static_cast<double>(4 * static_cast<long double>(area) / pi);
    return static_cast<double>(checked_sqrt(q, faults));
}

double square_side(double area, MathFaults& faults) { return static_cast<double>(checked_sqrt(area, faults)); }

double circle_area(double diameter, MathFaults& faults) {
    return static_cast<double>(checked_pow(diameter, 2, faults) * quarter_pi);
}

double rectangle_area(double a, double b) { return static_cast<double>(static_cast<long double>(a) * b); }

double square_area(double side) { return static_cast<double>(static_cast<long double>(side) * side); }

double rectangle_side(double area, double other_side) {
    return static_cast<double>(static_cast<long double>(area) / other_side);
}
