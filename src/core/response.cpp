// The fourth-order response of a vented box: its level and its -3 dB point.
#include "core/response.h"

#include <cmath>
#include <initializer_list>

namespace {

// The -3 dB point's scan: ratios from 1/64 up to 64 (1.0625^138 > 4096), then
// halvings to the last bit of a long double.
constexpr long double scan_ratio = 1.0625L;
constexpr int scan_steps = 138;
constexpr int halvings = 200;

}  // namespace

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
    return denominator_squared_at_ratio(f / centre_);
}

long double VentedBoxResponse::denominator_squared_at_ratio(long double x) const {
    // With x = 2 pi f T = f / sqrt(fs fb), sT = jx: the denominator is
    // x^4 - a2 x^2 + 1 + j (a3 x - a1 x^3).
    const long double x2 = x * x;
    const long double re = x2 * x2 - a2_ * x2 + 1;
    const long double im = a3_ * x - a1_ * x2 * x;
    return re * re + im * im;
}

long double VentedBoxResponse::gain_squared(long double f) const { return gain_squared_at_ratio(f / centre_); }

long double VentedBoxResponse::gain_squared_at_ratio(long double x) const {
    const long double x2 = x * x;
    return (x2 * x2) * (x2 * x2) / denominator_squared_at_ratio(x);
}

double VentedBoxResponse::level_db(double f) const { return static_cast<double>(10 * std::log10(gain_squared(f))); }

double VentedBoxResponse::minus_3db_frequency() const {
    // The level depends on f / sqrt(fs fb) alone, so the point is looked for
    // on that ratio, where the steps are the same for every design (a tiny
    // or a huge fs would not change under them): from 1/64, far below the
    // box's resonances, where the level falls at 24 dB per octave, upwards in
    // steps of 1.0625 up to 64 to the first ratio that reaches -3 dB; then
    // halved down to the last bit. Both loops have a fixed count. NaN when
    // the point lies outside that range or outside the range of a double.
    const long double minus_3db = std::pow(10.0L, -0.3L);  // |G|^2 at -3 dB
    long double low = 1.0L / 64, high = low;
    bool reached = false;
    for (int i = 0; i < scan_steps && !reached; ++i) {
        low = high;
        high = low * scan_ratio;
        reached = gain_squared_at_ratio(high) >= minus_3db;
    }
    if (!reached) return NAN;
    for (int i = 0; i < halvings; ++i) {
        const long double mid = low + (high - low) / 2;
        if (!(mid > low && mid < high)) break;
        (gain_squared_at_ratio(mid) < minus_3db ? low : high) = mid;
    }
    const double f = static_cast<double>(high * centre_);
    return std::isnormal(f) ? f : NAN;
}
