// The impedance fit: the classic estimate from the resonance peak, the
// curve's columns read as a driver's curve shows them, then
// Levenberg-Marquardt over the logarithms of the model's parameters (so
// that each stays above 0), first with the plain inductance, then with the
// lossy one started from it; with the magnitude alone where the phase does
// not match it.
#include "core/impedance_fit.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "core/air.h"
#include "core/least_squares.h"

namespace {

constexpr int steps_per_fit = 200;
// The lossy inductance is kept where it lowers the RMS residual to this
// share of the plain one's, and by at least this much (a fraction of |Z|).
constexpr long double lossy_share = 0.9L;
constexpr long double lossy_least_gain = 1e-4L;
// No driver resonates below this [Hz]: a curve that does has its frequencies in kHz.
constexpr double lowest_resonance = 1;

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
std::size_t resonance_peak(const std::vector<ImpedancePoint>& points, long double re_given) {
    const std::size_t n = points.size();
    std::vector<double> lowest_after(n + 1, INFINITY);  // of the magnitudes, doubles as they are
    for (std::size_t i = n; i-- > 0;) lowest_after[i] = std::min(points[i].magnitude, lowest_after[i + 1]);
    std::size_t peak = n;
    double lowest_before = points[0].magnitude;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const long double z = points[i].magnitude;
        const long double re = re_given > 0 ? re_given : lowest_before;
        const long double level = std::sqrt(re * z);
        if (z > re && lowest_before <= level && lowest_after[i + 1] <= level && (peak == n || z > points[peak].magnitude))
            peak = i;
        lowest_before = std::min(lowest_before, points[i].magnitude);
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

// log f where the magnitude crosses level between the points a and b.
long double crossing(const ImpedancePoint& a, const ImpedancePoint& b, long double level) {
    const long double za = a.magnitude, zb = b.magnitude;
    const long double t = std::clamp((level - za) / (zb - za), 0.0L, 1.0L);
    const long double log_a = std::log(static_cast<long double>(a.frequency));
    return log_a + t * (std::log(static_cast<long double>(b.frequency)) - log_a);
}

// The peak's place on the curve: its index, and those of the last point
// at or under Re sqrt(r0) below it and the first one above it.
struct Resonance {
    std::size_t peak = 0, below = 0, above = 0;
};

// The reason a curve without a peak has none.
std::string no_peak_reason(const std::vector<ImpedancePoint>& p) {
    const auto by_magnitude = [](const ImpedancePoint& a, const ImpedancePoint& b) { return a.magnitude < b.magnitude; };
    const auto highest = std::max_element(p.begin(), p.end(), by_magnitude);
    const bool flat = highest->magnitude == std::min_element(p.begin(), p.end(), by_magnitude)->magnitude;
    if (!flat && (highest == p.begin() || highest + 1 == p.end()))
        return "rezonans poza krzywa: jej najwyzszy punkt lezy na jej krancu";
    return "brak rezonansu: zaden szczyt krzywej nie opada z obu stron do Re*sqrt(r0)";
}

// The logarithms of the frequencies are taken only where they are needed:
// a curve of a million points costs a million comparisons, not logarithms.
std::string classic_estimate(const ImpedanceCurve& curve, long double re_given, ClassicEstimate& c, Resonance& at) {
    const std::vector<ImpedancePoint>& p = curve.points;
    const std::size_t n = p.size();
    const auto z = [&p](std::size_t i) { return static_cast<long double>(p[i].magnitude); };
    const auto log_f = [&p](std::size_t i) { return std::log(static_cast<long double>(p[i].frequency)); };
    const std::size_t peak = resonance_peak(p, re_given);
    if (peak == n) return no_peak_reason(p);
    long double lowest = z(0);
    for (std::size_t i = 1; i < peak; ++i) lowest = std::min(lowest, z(i));
    const long double re = re_given > 0 ? re_given : lowest;
    auto top = vertex({log_f(peak - 1), log_f(peak), log_f(peak + 1)}, {z(peak - 1), z(peak), z(peak + 1)});
    // A top beyond the largest double (the peak at it, or next to it): the peak's own point.
    if (!std::isfinite(static_cast<double>(top.second))) top = {log_f(peak), z(peak)};
    const long double fs = std::exp(top.first), zmax = top.second, r0 = zmax / re, level = std::sqrt(re * zmax);
    std::size_t below = peak - 1, above = peak + 1;
    while (below > 0 && z(below) > level) --below;
    while (above + 1 < n && z(above) > level) ++above;
    const long double f1 = std::exp(crossing(p[below], p[below + 1], level));
    const long double f2 = std::exp(crossing(p[above], p[above - 1], level));
    const long double qms = fs * std::sqrt(r0) / (f2 - f1), qes = qms / (r0 - 1);
    if (!(known(static_cast<double>(qms)) && known(static_cast<double>(qes))))
        return "szczyt krzywej nie daje Q wiekszych od 0";
    c = {static_cast<double>(re), static_cast<double>(fs), static_cast<double>(zmax), static_cast<double>(r0),
         static_cast<double>(f1), static_cast<double>(f2), static_cast<double>(qms), static_cast<double>(qes),
         static_cast<double>(qms * qes / (qms + qes))};
    at = {peak, below, above};
    return "";
}

// --- How the curve is read -----------------------------------------------

// The phase's reading: radians where no phase goes beyond +-pi though the
// motional part beside Re, asin((r0 - 1) / (r0 + 1)) on the peak's sides,
// needs more than twice pi degrees (r0 above 1.25); reversed where the
// points between f1 and fs, where the motional part and the coil are both
// inductive, have a phase below 0 on the whole.
CurveReading phase_reading(const ImpedanceCurve& curve, const ClassicEstimate& c, const Resonance& at) {
    CurveReading reading;
    if (!curve.has_phase) return reading;
    double largest = 0;
    for (const ImpedancePoint& p : curve.points) largest = std::max(largest, std::fabs(p.phase));
    const long double needed = std::asin((c.r0 - 1) / (c.r0 + 1)) * 180 / pi_l;  // [degrees]
    reading.phase_in_radians = largest > 0 && largest <= pi_l && needed > 2 * pi_l;
    long double below_fs = 0;
    for (std::size_t i = std::min(at.below + 1, at.peak - 1); i < at.peak; ++i) below_fs += curve.points[i].phase;
    reading.phase_reversed = below_fs < 0;
    return reading;
}

// The points fitted: all of a curve of at most largest_fitted_curve; of a
// longer one, for each of as many frequencies evenly spaced on log f from
// its first to its last (less four), the first point at or above it, and
// beside them the peak with its neighbours and the last point.
std::vector<std::size_t> points_to_fit(const ImpedanceCurve& curve, std::size_t peak) {
    const std::vector<ImpedancePoint>& p = curve.points;
    const std::size_t n = p.size();
    std::vector<std::size_t> kept;
    if (n <= largest_fitted_curve) {
        kept.resize(n);
        std::iota(kept.begin(), kept.end(), std::size_t{0});
        return kept;
    }
    const std::size_t spaced = largest_fitted_curve - 4;
    const double low = std::log(p.front().frequency), high = std::log(p.back().frequency);
    std::size_t i = 0;
    for (std::size_t k = 0; k < spaced; ++k) {
        const double target = std::exp(low + (high - low) * static_cast<double>(k) / static_cast<double>(spaced - 1));
        while (i + 1 < n && p[i].frequency < target) ++i;
        if (kept.empty() || kept.back() != i) kept.push_back(i);
    }
    kept.insert(kept.end(), {peak - 1, peak, peak + 1, n - 1});
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    return kept;
}

CurveSpan span_of(const ImpedanceCurve& curve, const ClassicEstimate& c) {
    CurveSpan s;
    s.first = curve.points.front().frequency;
    s.last = curve.points.back().frequency;
    s.starts_high = s.first > 100;
    s.ends_low = s.last < 1000;
    const double sixth_octave = std::pow(2.0, 1.0 / 6);
    s.peak_at_start = s.first * sixth_octave > c.f1;
    s.peak_at_end = s.last < c.f2 * sixth_octave;
    return s;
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

// The residuals of the points kept, their phase read as `reading` says:
// complex where `complex`, else of the magnitude alone.
CurveResiduals residuals_of(const ImpedanceCurve& curve, const std::vector<std::size_t>& kept, const CurveReading& reading,
                            bool complex, bool re_free) {
    CurveResiduals problem;
    problem.complex = complex;
    problem.points.reserve(kept.size());
    for (std::size_t i : kept) {
        const ImpedancePoint& p = curve.points[i];
        long double phase = reading.phase_in_radians ? p.phase : p.phase * pi_l / 180;
        if (reading.phase_reversed) phase = -phase;
        const long double z = p.magnitude, omega = 2 * pi_l * p.frequency;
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

// The coil's model kept: the plain inductance from the start, then the
// lossy one where the plain one leaves enough to gain; the fault where
// neither gives a physical result.
struct CoilFit {
    Stage stage;
    CoilModel coil = CoilModel::inductance;
    std::string fault;
    int evaluations = 0;
};

CoilFit fit_coil(const CurveResiduals& problem, const ImpedanceCurve& curve, const long double (&start)[model_parameter_count]) {
    const Stage plain = least_squares(problem, curve, start);
    const bool lossy_tried = plain.residual >= lossy_least_gain;
    const Stage lossy = lossy_tried ? lossy_fit(problem, curve, plain) : Stage{};
    const bool lossy_kept = lossy_tried && lossy.fault.empty() && lossy.residual < lossy_share * plain.residual &&
                            plain.residual - lossy.residual >= lossy_least_gain;
    CoilFit f;
    f.evaluations = plain.evaluations + lossy.evaluations;
    if (lossy_kept) {
        f.stage = lossy;
        f.coil = CoilModel::lossy_inductance;
    } else {
        f.stage = plain;
        f.fault = plain.fault;
    }
    return f;
}

// The RMS of the magnitude's relative error of a fit's parameters over the points.
long double magnitude_residual(const Stage& s, const CurveResiduals& problem) {
    const ImpedanceSlopesOf model(s.p);
    long double sum = 0;
    for (const MeasuredPoint& m : problem.points) {
        const ImpedanceSlopes z = model.at(m.omega, m.inverse_omega);
        const long double error = std::sqrt(z.re * z.re + z.im * z.im) * m.inverse_magnitude - 1;
        sum += error * error;
    }
    return std::sqrt(sum / static_cast<long double>(problem.points.size()));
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

// The curve's faults, or its classic estimate and the peak's place.
struct Estimate {
    ImpedanceFit fit;
    Resonance at;
};

Estimate estimated(const ImpedanceCurve& curve, double re) {
    Estimate e;
    e.fit.re_from_curve = !known(re);
    e.fit.reason = curve_fault(curve);
    if (e.fit.reason.empty()) e.fit.reason = classic_estimate(curve, known(re) ? re : 0, e.fit.classic, e.at);
    return e;
}

// The fit of a curve in Hz from its estimate: with the phase read as it
// shows itself, and where that matches the curve worse than the magnitude
// alone, without it.
ImpedanceFit fitted(const ImpedanceCurve& curve, const Estimate& e, CurveReading reading) {
    const ClassicEstimate& c = e.fit.classic;
    const CurveReading phase = phase_reading(curve, c, e.at);
    reading.phase_in_radians = phase.phase_in_radians;
    reading.phase_reversed = phase.phase_reversed;
    const std::vector<std::size_t> kept = points_to_fit(curve, e.at.peak);
    const CurveResiduals problem = residuals_of(curve, kept, reading, curve.has_phase, e.fit.re_from_curve);
    const long double start[model_parameter_count] = {c.re, c.fs, c.qms, c.qes, starting_inductance(curve, c.re), 0, 0};
    CoilFit chosen = fit_coil(problem, curve, start);
    bool set_aside = false;
    long double phase_residual = 0;
    if (curve.has_phase && chosen.fault.empty() && chosen.stage.residual * 100 > poor_fit_residual) {
        CurveResiduals magnitude = problem;
        magnitude.complex = false;
        const CoilFit alone = fit_coil(magnitude, curve, start);
        const int evaluations = chosen.evaluations + alone.evaluations;
        // Lower by a tenth, as the lossy coil must be: noise alone lowers it by less.
        if (alone.fault.empty() && alone.stage.residual < lossy_share * magnitude_residual(chosen.stage, magnitude)) {
            set_aside = true;
            phase_residual = chosen.stage.residual;
            chosen = alone;
        }
        chosen.evaluations = evaluations;
    }
    if (!chosen.fault.empty()) {
        ImpedanceFit failed = e.fit;
        failed.reason = chosen.fault;
        return failed;
    }
    ImpedanceFit result = result_of(chosen.stage, chosen.coil);
    result.re_from_curve = e.fit.re_from_curve;
    result.used_phase = curve.has_phase && !set_aside;
    result.phase_set_aside = set_aside;
    result.phase_residual = static_cast<double>(phase_residual * 100);
    result.reading = reading;
    result.span = span_of(curve, c);
    result.points = curve.points.size();
    result.points_fitted = kept.size();
    result.classic = c;
    result.evaluations = chosen.evaluations;
    return result;
}

}  // namespace

ImpedanceFit fit_impedance(const ImpedanceCurve& curve, double re) {
    const Estimate e = estimated(curve, re);
    if (!e.fit.reason.empty()) return e.fit;
    if (!(e.fit.classic.fs < lowest_resonance)) return fitted(curve, e, {});
    // No driver resonates below 1 Hz: the curve's frequencies are in kHz.
    CurveReading khz;
    khz.frequencies_in_khz = true;
    ImpedanceCurve in_hertz = curve;
    read_as_fitted(in_hertz, khz);
    const Estimate scaled = estimated(in_hertz, re);
    return scaled.fit.reason.empty() ? fitted(in_hertz, scaled, khz) : scaled.fit;
}

void read_as_fitted(ImpedanceCurve& curve, const CurveReading& reading) {
    constexpr double degrees_per_radian = 57.29577951308232;
    for (ImpedancePoint& p : curve.points) {
        if (reading.frequencies_in_khz) p.frequency *= 1000;
        if (reading.phase_in_radians) p.phase *= degrees_per_radian;
        if (reading.phase_reversed) p.phase = -p.phase;
    }
}
