// The fourth-order response of a vented box: its level and its -3 dB point.
#include "core/response.h"

#include <cmath>
#include <initializer_list>

bool VentedBoxResponse::defined_for(const Design& d) {
    for (double v : {d.fs, d.qts, d.vas, d.vb, d.fb})
        if (!std::isfinite(v) || !(v > 0)) return false;
    return true;
}

VentedBoxResponse::VentedBoxResponse(const Design& d) {
    const long double ql = box_losses;
    const long double h = static_cast<long double>(d.fb) / d.fs;
    const long double alpha = static_cast<long double>(d.vas) / d.vb;
    const long double q = d.qts;
    const long double root_h = std::sqrt(h);
    a1_ = (ql + h * q) / (root_h * ql * q);
    a2_ = (h + (alpha + 1 + h * h) * ql * q) / (h * ql * q);
    a3_ = (h * ql + q) / (root_h * ql * q);
    centre_ = std::sqrt(static_cast<long double>(d.fs) * d.fb);
}

long double VentedBoxResponse::denominator_squared(long double f) const {
    // With x = 2 pi f T = f / sqrt(fs fb), sT = jx: the denominator is
    // x^4 - a2 x^2 + 1 + j (a3 x - a1 x^3).
    const long double x = f / centre_;
    const long double x2 = x * x;
    const long double re = x2 * x2 - a2_ * x2 + 1;
    const long double im = a3_ * x - a1_ * x2 * x;
    return re * re + im * im;
}

long double VentedBoxResponse::gain_squared(long double f) const {
    const long double x = f / centre_;
    const long double x2 = x * x;
    return (x2 * x2) * (x2 * x2) / denominator_squared(f);
}

double VentedBoxResponse::level_db(double f) const { return static_cast<double>(10 * std::log10(gain_squared(f))); }

double VentedBoxResponse::minus_3db_frequency() const {
    // From far below the box's resonances, where the level falls at 24 dB per
    // octave, upwards to the first frequency that reaches -3 dB; then halved
    // down to the last bit.
    double low = static_cast<double>(centre_ / 64);
    double high = low;
    while (level_db(high) < -3 && high < centre_ * 64) {
        low = high;
        high *= 1.0625;
    }
    for (int i = 0; i < 200 && low < high; ++i) {
        double mid = low + (high - low) / 2;
        if (mid <= low || mid >= high) break;
        (level_db(mid) < -3 ? low : high) = mid;
    }
    return high;
}
