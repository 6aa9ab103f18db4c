#include "core/port.h"

#include <cmath>

double port_length(double area, double fb, double vb, MathFaults& faults) {
    long double d = 4 * checked_pow(pi, 2, faults);
    d = d * checked_pow(fb, 2, faults) * vb;
    long double helmholtz = 1176490 * static_cast<long double>(area) / d;
    double pi_area = static_cast<double>(static_cast<long double>(pi) * area);
    long double end_correction = 0.5L * checked_sqrt(pi_area, faults);
    return static_cast<double>(helmholtz - end_correction);
}

PortArea port_area_for_length(double length, double fb, double vb, MathFaults& faults) {
    // The nearest trial wins even when it is far off; a trial whose deviation
    // cannot be compared at all never wins, and if none can, the first stays.
    PortArea best{0.1, 1000000};
    bool chosen = false;
    for (double trial = 0.1; trial <= 10000; trial = static_cast<double>(static_cast<long double>(1.01) * trial)) {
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
    return static_cast<double>(checked_pow(diameter, 2, faults) * 0.7853981633974483);
}

double rectangle_area(double a, double b) { return static_cast<double>(static_cast<long double>(a) * b); }

double square_area(double side) { return static_cast<double>(static_cast<long double>(side) * side); }

double rectangle_side(double area, double other_side) {
    return static_cast<double>(static_cast<long double>(area) / other_side);
}
