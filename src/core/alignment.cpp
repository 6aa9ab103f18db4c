// The alignment fits: five polynomials of degree four in Qts or in a ratio.
#include "core/alignment.h"

namespace {

// One fit at x: k4·x⁴ + k3·x³ + k2·x² + k1·x + k0, summed in this order.
long double fit(double x, double k4, double k3, double k2, double k1, double k0, MathFaults& faults) {
    long double s = k4 * checked_pow(x, 4, faults);
    s = s + k3 * checked_pow(x, 3, faults);
    s = s + k2 * checked_pow(x, 2, faults);
    s = s + static_cast<long double>(k1) * x;
    s = s + k0;
    return s;
}

}  // namespace

long double tuning_ratio(double qts, MathFaults& faults) {
    return fit(qts, -19.8872, 3.81479, 19.7587, -14.8532, 4.05264, faults);
}

long double compliance_ratio(double qts, MathFaults& faults) {
    return fit(qts, -139.131, 36.0618, 147.593, -110.048, 22.7596, faults);
}

long double cutoff_ratio(double qts, MathFaults& faults) {
    return fit(qts, -2.06393, 1.80596, 12.4214, -14.5769, 4.80116, faults);
}

long double qts_for_compliance(double vas, double vb, MathFaults& faults) {
    double x = vas / vb;
    return fit(x, 0.00421825, -0.0448761, 0.177066, -0.351154, 0.624887, faults);
}

long double qts_for_cutoff(double f3, double fs, MathFaults& faults) {
    double x = f3 / fs;
    return fit(x, 0.160119, -0.927895, 2.04029, -2.17897, 1.31067, faults);
}
