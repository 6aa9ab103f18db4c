// The impedance-file reader and the fit on any bytes: neither fails; a
// curve has at least 20 points with finite frequencies rising from above 0,
// finite magnitudes above 0 and phases from -360 to 360 degrees; a fit
// always has an fs within the curve, finite Q's above 0, and a reason
// exactly when it has no result.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/impedance_fit.h"
#include "drivers/impedance_reader.h"

namespace {

bool finite_above_zero(double v) { return std::isfinite(v) && v > 0; }

void check_curve(const ImpedanceCurve& c) {
    if (c.points.size() < fewest_impedance_points) std::abort();
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        const ImpedancePoint& p = c.points[i];
        if (!finite_above_zero(p.frequency) || !finite_above_zero(p.magnitude)) std::abort();
        if (i > 0 && !(p.frequency > c.points[i - 1].frequency)) std::abort();
        if (!(p.phase >= -360 && p.phase <= 360) || (!c.has_phase && p.phase != 0)) std::abort();
    }
}

void check_fit(const ImpedanceCurve& c, double re) {
    const ImpedanceFit f = fit_impedance(c, re);
    if (f.fitted != f.reason.empty()) std::abort();
    if (!f.fitted) return;
    const ImpedanceModel& m = f.model;
    if (!(m.fs >= c.points.front().frequency && m.fs <= c.points.back().frequency)) std::abort();
    for (double v : {m.re, m.qms, m.qes, f.qts, f.classic.re, f.classic.fs, f.classic.zmax, f.classic.f1, f.classic.f2,
                     f.classic.qms, f.classic.qes})
        if (!finite_above_zero(v)) std::abort();
    for (double v : {m.le, m.l2, m.r2, f.residual})
        if (!std::isfinite(v) || v < 0) std::abort();
    if (!(f.classic.r0 > 1) || !(f.classic.f1 < f.classic.f2)) std::abort();
    if (re > 0 && m.re != re) std::abort();  // a given Re is held
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ImpedanceFile f = read_impedance_file(bytes);
    if (f.is_curve != f.reason.empty()) std::abort();
    if (!f.is_curve) {
        if (!f.curve.points.empty()) std::abort();
        return 0;
    }
    check_curve(f.curve);
    // Re unknown, or (for an odd size) given a little below the curve's first point.
    check_fit(f.curve, size % 2 == 1 ? f.curve.points.front().magnitude * 0.9 : 0);
    return 0;
}
