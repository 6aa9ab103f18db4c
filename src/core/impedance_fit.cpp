// The impedance fit: the classic estimate from the resonance peak, then
// Levenberg-Marquardt over the logarithms of the model's parameters (so
// that each stays above 0), first with the plain inductance, then with the
// lossy one started from it.
#include "core/impedance_fit.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/least_squares.h"

namespace {

constexpr long double pi_l = 3.141592653589793238462643383279502884L;
constexpr int steps_per_fit = 200;
// The lossy inductance is kept where it lowers the RMS residual to this
// share of the plain one's, and by at least this much (a fraction of |Z|).
constexpr long double lossy_share = 0.9L;
constexpr long double lossy_least_gain = 1e-4L;

bool known(double v) { return std::isfinite(v) && v > 0; }

std::string curve_fault(const ImpedanceCurve& curve) {
    if (curve.points.size() < fewest_impedance_points) return too_few_points_text;
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
        const ImpedancePoint& p = curve.points[i];
        if (!known(p.frequency) || (i > 0 && !(p.frequency > curve.points[i - 1].frequency)))
            return "czestotliwosci krzywej nie rosna od liczby wiekszej od 0";
        if (!known(p.magnitude)) return "modul krzywej nie jest liczba skonczona wieksza od 0";
        if (!std::isfinite(p.phase)) return "faza krzywej nie jest liczba skonczona";
    }
    return "";
}

// --- The classic estimate ---------------------------------------------

// The index of the peak: the highest point above Re that falls to
// Re sqrt(r0) = sqrt(Re |Z|) on both sides, Re being the given one or the
// lowest magnitude before the point; the curve's size when there is none.
std::size_t resonance_peak(const std::vector<long double>& z, long double re_given) {
    const std::size_t n = z.size();
    std::vector<long double> lowest_after(n + 1, INFINITY);
    for (std::size_t i = n; i-- > 0;) lowest_after[i] = std::min(z[i], lowest_after[i + 1]);
    std::size_t peak = n;
    long double lowest_before = z[0];
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const long double re = re_given > 0 ? re_given : lowest_before;
        const long double level = std::sqrt(re * z[i]);
        if (z[i] > re && lowest_before <= level && lowest_after[i + 1] <= level && (peak == n || z[i] > z[peak])) peak = i;
        lowest_before = std::min(lowest_before, z[i]);
    }
    return peak;
}

// The vertex of the parabola through three points (x, y), x rising, kept
// between the outer two; the middle point where the three do not bend down.
std::pair<long double, long double> vertex(const long double (&x)[3], const long double (&y)[3]) {
    const long double d1 = (y[1] - y[0]) / (x[1] - x[0]), d2 = (y[2] - y[1]) / (x[2] - x[1]);
    const long double curvature = (d2 - d1) / (x[2] - x[0]);
    if (!(curvature < 0)) return {x[1], y[1]};
    // y = y1 + d (x - x1) + c (x - x1)^2 with d the slope at x1.
    const long double slope = d1 + curvature * (x[1] - x[0]);
    const long double at = std::clamp(x[1] - slope / (2 * curvature), x[0], x[2]);
    const long double h = at - x[1];
    return {at, y[1] + slope * h + curvature * h * h};
}

// log f where the magnitude crosses level between points a and b.
long double crossing(const std::vector<long double>& log_f, const std::vector<long double>& z, std::size_t a, std::size_t b,
                     long double level) {
    const long double t = std::clamp((level - z[a]) / (z[b] - z[a]), 0.0L, 1.0L);
    return log_f[a] + t * (log_f[b] - log_f[a]);
}

std::string classic_estimate(const ImpedanceCurve& curve, long double re_given, ClassicEstimate& c) {
    const std::size_t n = curve.points.size();
    std::vector<long double> z(n), log_f(n);
    for (std::size_t i = 0; i < n; ++i) {
        z[i] = curve.points[i].magnitude;
        log_f[i] = std::log(static_cast<long double>(curve.points[i].frequency));
    }
    const std::size_t peak = resonance_peak(z, re_given);
    if (peak == n) {
        const auto highest = static_cast<std::size_t>(std::max_element(z.begin(), z.end()) - z.begin());
        const bool flat = *std::max_element(z.begin(), z.end()) == *std::min_element(z.begin(), z.end());
        if (!flat && (highest == 0 || highest + 1 == n)) return "rezonans poza krzywa: jej najwyzszy punkt lezy na jej krancu";
        return "brak rezonansu: zaden szczyt krzywej nie opada z obu stron do Re*sqrt(r0)";
    }
    const long double re = re_given > 0 ? re_given : *std::min_element(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(peak));
    const auto top = vertex({log_f[peak - 1], log_f[peak], log_f[peak + 1]}, {z[peak - 1], z[peak], z[peak + 1]});
    const long double fs = std::exp(top.first), zmax = top.second, r0 = zmax / re, level = std::sqrt(re * zmax);
    std::size_t below = peak - 1, above = peak + 1;
    while (below > 0 && z[below] > level) --below;
    while (above + 1 < n && z[above] > level) ++above;
    const long double f1 = std::exp(crossing(log_f, z, below, below + 1, level));
    const long double f2 = std::exp(crossing(log_f, z, above, above - 1, level));
    const long double qms = fs * std::sqrt(r0) / (f2 - f1), qes = qms / (r0 - 1);
    if (!(known(static_cast<double>(qms)) && known(static_cast<double>(qes))))
        return "szczyt krzywej nie daje Q wiekszych od 0";
    c = {static_cast<double>(re), static_cast<double>(fs), static_cast<double>(zmax), static_cast<double>(r0),
         static_cast<double>(f1), static_cast<double>(f2), static_cast<double>(qms), static_cast<double>(qes),
         static_cast<double>(qms * qes / (qms + qes))};
    return "";
}

// --- The least-squares fit ----------------------------------------------

struct MeasuredPoint {
    long double omega, inverse_omega, re, im, inverse_magnitude;
};

// The residuals of the model against the curve: the complex relative error
// (two per point) or that of the magnitude alone, with the parameters in
// `free` varied through their logarithms and the others as in `fixed`.
struct CurveResiduals {
    std::vector<MeasuredPoint> points;
    bool complex = false;
    long double fixed[model_parameter_count] = {};
    std::vector<ModelParameter> free;

    std::size_t count() const { return points.size() * (complex ? 2 : 1); }
    void parameters(const std::vector<long double>& x, long double (&p)[model_parameter_count]) const {
        std::copy(std::begin(fixed), std::end(fixed), std::begin(p));
        for (std::size_t k = 0; k < free.size(); ++k) p[free[k]] = std::exp(x[k]);
    }
    void operator()(const std::vector<long double>& x, std::vector<long double>& r, std::vector<long double>& j) const {
        long double p[model_parameter_count];
        parameters(x, p);
        const ImpedanceSlopesOf model(p);
        const std::size_t rows = count();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const MeasuredPoint& m = points[i];
            const ImpedanceSlopes s = model.at(m.omega, m.inverse_omega);
            if (complex) {
                r[2 * i] = (s.re - m.re) * m.inverse_magnitude;
                r[2 * i + 1] = (s.im - m.im) * m.inverse_magnitude;
                for (std::size_t k = 0; k < free.size(); ++k) {
                    j[k * rows + 2 * i] = s.d_re[free[k]] * m.inverse_magnitude;
                    j[k * rows + 2 * i + 1] = s.d_im[free[k]] * m.inverse_magnitude;
                }
            } else {
                const long double z = std::sqrt(s.re * s.re + s.im * s.im), scale = m.inverse_magnitude / z;
                r[i] = z * m.inverse_magnitude - 1;
                for (std::size_t k = 0; k < free.size(); ++k)
                    j[k * rows + i] = (s.re * s.d_re[free[k]] + s.im * s.d_im[free[k]]) * scale;
            }
        }
    }
};

// Where each parameter may go: fs within the curve, the others within
// ranges wide enough for any driver.
std::pair<long double, long double> parameter_range(ModelParameter p, const ImpedanceCurve& curve) {
    switch (p) {
        case model_re: return {1e-3L, 1e4L};
        case model_fs: return {curve.points.front().frequency, curve.points.back().frequency};
        case model_qms:
        case model_qes: return {1e-3L, 1e4L};
        case model_le:
        case model_l2: return {least_fitted_inductance / 1000.0L, 10};  // H
        default: return {1e-3L, 1e5L};       // R2
    }
}

struct Stage {
    long double p[model_parameter_count] = {};
    long double residual = 0;  // RMS, a fraction of |Z|
    int evaluations = 0;
    std::string fault;  // why the result is not physical
};

std::string physical_fault(const Stage& s, const CurveResiduals& problem, const ImpedanceCurve& curve) {
    // The residual as it is reported, in per cent and a double.
    if (!std::isfinite(static_cast<double>(s.residual * 100)))
        return "dopasowanie nie daje wyniku: jego blad nie jest liczba skonczona";
    for (ModelParameter p : problem.free) {
        const auto range = parameter_range(p, curve);
        const long double v = s.p[p];
        const bool at_edge = !(std::fabs(std::log(v / range.first)) > 1e-9L && std::fabs(std::log(v / range.second)) > 1e-9L);
        // The coil's parts may rest on a bound: a coil without them.
        if (!std::isfinite(v) || (at_edge && p != model_le && p != model_l2 && p != model_r2)) {
            static const char* const names[model_parameter_count] = {"Re", "fs", "Qms", "Qes", "Le", "L2", "R2"};
            return std::string("dopasowanie nie daje wyniku fizycznego: ") + names[p] +
                   (p == model_fs ? " na krancu krzywej" : " na granicy mozliwych wartosci");
        }
    }
    return "";
}

Stage least_squares(CurveResiduals problem, const ImpedanceCurve& curve, const long double (&start)[model_parameter_count]) {
    std::copy(std::begin(start), std::end(start), std::begin(problem.fixed));
    std::vector<long double> x, lower, upper;
    for (ModelParameter p : problem.free) {
        const auto range = parameter_range(p, curve);
        x.push_back(std::log(start[p]));
        lower.push_back(std::log(range.first));
        upper.push_back(std::log(range.second));
    }
    const LeastSquaresResult fit = levenberg_marquardt(problem, problem.count(), x, lower, upper, steps_per_fit);
    Stage s;
    problem.parameters(fit.x, s.p);
    s.residual = std::sqrt(fit.sum_of_squares / static_cast<long double>(problem.points.size()));
    s.evaluations = fit.evaluations;
    s.fault = physical_fault(s, problem, curve);
    return s;
}

CurveResiduals residuals_of(const ImpedanceCurve& curve, bool re_free) {
    CurveResiduals problem;
    problem.complex = curve.has_phase;
    for (const ImpedancePoint& p : curve.points) {
        const long double phase = p.phase * pi_l / 180, z = p.magnitude;
        const long double omega = 2 * pi_l * p.frequency;
        problem.points.push_back({omega, 1 / omega, z * std::cos(phase), z * std::sin(phase), 1 / z});
    }
    if (re_free) problem.free.push_back(model_re);
    for (ModelParameter p : {model_fs, model_qms, model_qes, model_le}) problem.free.push_back(p);
    return problem;
}

// The plain inductance from the top of the curve, where the motional part
// has faded: |Z|^2 = Re^2 + (w Le)^2.
long double starting_inductance(const ImpedanceCurve& curve, long double re) {
    const ImpedancePoint& top = curve.points.back();
    const long double z = top.magnitude, w = 2 * pi_l * top.frequency;
    const long double le = z > re ? std::sqrt(z * z - re * re) / w : 0;
    return std::clamp(le, 1e-6L, 1.0L);
}

// The lossy inductance, from the plain fit: half its inductance in series,
// the other half as L2, with R2 turning L2 into a resistance halfway (on
// log f) between fs and the top of the curve.
Stage lossy_fit(CurveResiduals problem, const ImpedanceCurve& curve, const Stage& plain) {
    long double start[model_parameter_count];
    std::copy(std::begin(plain.p), std::end(plain.p), std::begin(start));
    const long double le = plain.p[model_le], corner = std::sqrt(plain.p[model_fs] * curve.points.back().frequency);
    start[model_le] = le / 2;
    start[model_l2] = le;
    start[model_r2] = 2 * pi_l * corner * le;
    problem.free.push_back(model_l2);
    problem.free.push_back(model_r2);
    return least_squares(problem, curve, start);
}

ImpedanceFit result_of(const Stage& s, CoilModel coil) {
    ImpedanceFit f;
    f.fitted = true;
    f.model = {static_cast<double>(s.p[model_re]), static_cast<double>(s.p[model_fs]), static_cast<double>(s.p[model_qms]),
               static_cast<double>(s.p[model_qes]), static_cast<double>(s.p[model_le] * 1000),
               coil == CoilModel::lossy_inductance ? static_cast<double>(s.p[model_l2] * 1000) : 0,
               coil == CoilModel::lossy_inductance ? static_cast<double>(s.p[model_r2]) : 0};
    f.qts = static_cast<double>(s.p[model_qms] * s.p[model_qes] / (s.p[model_qms] + s.p[model_qes]));
    f.coil = coil;
    f.residual = static_cast<double>(s.residual * 100);
    return f;
}

}  // namespace

ImpedanceFit fit_impedance(const ImpedanceCurve& curve, double re) {
    ImpedanceFit fit;
    const bool re_given = known(re);
    fit.re_from_curve = !re_given;
    fit.reason = curve_fault(curve);
    if (fit.reason.empty()) fit.reason = classic_estimate(curve, re_given ? re : 0, fit.classic);
    if (!fit.reason.empty()) return fit;
    const ClassicEstimate& c = fit.classic;

    // The plain inductance from the classic estimate, then the lossy one
    // where the plain one leaves enough to gain.
    const CurveResiduals problem = residuals_of(curve, !re_given);
    const long double start[model_parameter_count] = {c.re, c.fs, c.qms, c.qes, starting_inductance(curve, c.re), 0, 0};
    const Stage plain = least_squares(problem, curve, start);
    const bool lossy_tried = plain.residual >= lossy_least_gain;
    const Stage lossy = lossy_tried ? lossy_fit(problem, curve, plain) : Stage{};
    const bool lossy_kept = lossy_tried && lossy.fault.empty() && lossy.residual < lossy_share * plain.residual &&
                            plain.residual - lossy.residual >= lossy_least_gain;
    if (!lossy_kept && !plain.fault.empty()) {
        fit.reason = plain.fault;
        return fit;
    }
    ImpedanceFit result = lossy_kept ? result_of(lossy, CoilModel::lossy_inductance) : result_of(plain, CoilModel::inductance);
    result.re_from_curve = fit.re_from_curve;
    result.used_phase = curve.has_phase;
    result.classic = fit.classic;
    result.evaluations = plain.evaluations + lossy.evaluations;
    return result;
}
