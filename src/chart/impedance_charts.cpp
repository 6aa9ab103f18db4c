// The measured and the fitted impedance on one chart: the measurement
// between its points interpolated over log f, the model from its formula,
// both only where the curve was measured.
#include "chart/impedance_charts.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>

#include "text/texts.h"

namespace {

constexpr double degrees_per_radian = 57.29577951308232;

// The curve's magnitude (or phase) at f, interpolated over log f between
// the points around it; NaN outside the curve.
double measured_at(const ImpedanceCurve& curve, double f, bool phase) {
    const std::vector<ImpedancePoint>& p = curve.points;
    if (p.empty() || !(f >= p.front().frequency && f <= p.back().frequency)) return NAN;
    const auto above = std::lower_bound(p.begin(), p.end(), f,
                                        [](const ImpedancePoint& q, double v) { return q.frequency < v; });
    const ImpedancePoint& b = *above;
    if (above == p.begin()) return phase ? b.phase : b.magnitude;
    const ImpedancePoint& a = *(above - 1);
    const double t = std::log(f / a.frequency) / std::log(b.frequency / a.frequency);
    return phase ? a.phase + t * (b.phase - a.phase) : a.magnitude + t * (b.magnitude - a.magnitude);
}

// The chart of one of the curve's columns; `measured` shared by both charts
// (one copy of a curve of a million points, not two).
FrequencyChart fit_chart(const std::shared_ptr<const ImpedanceCurve>& measured, const ImpedanceModel& model,
                         const std::string& title, const char* unit, bool phase, const std::string& caption) {
    FrequencyChart chart;
    chart.title = title;
    chart.unit = text(unit);
    const double low = measured->points.front().frequency, high = measured->points.back().frequency;
    set_frequency_axis(chart, low, high);
    chart.curves.push_back({[model, low, high, phase](double f) {
                                if (!(f >= low && f <= high)) return static_cast<double>(NAN);
                                const std::complex<double> z = model_impedance(model, f);
                                return phase ? std::arg(z) * degrees_per_radian : std::abs(z);
                            },
                            '*', "black", text("chart.legend.model")});
    chart.curves.push_back(
        {[measured, phase](double f) { return measured_at(*measured, f, phase); }, 'o', "#c04000", text("chart.legend.measured")});
    chart.marks.push_back({"fs", model.fs, "#0050c0"});
    chart.caption = caption;
    return chart;
}

}  // namespace

std::vector<FrequencyChart> impedance_fit_charts(const ImpedanceCurve& curve, const ImpedanceModel& model,
                                                 const std::string& caption) {
    std::vector<FrequencyChart> charts;
    if (curve.points.size() < 2) return charts;
    const auto measured = std::make_shared<const ImpedanceCurve>(curve);
    FrequencyChart z = fit_chart(measured, model, text("chart.fit_impedance"), "unit.ohm", false, caption);
    scale_from_zero(z, 0);
    charts.push_back(z);
    if (!curve.has_phase) return charts;
    FrequencyChart phase = fit_chart(measured, model, text("chart.fit_impedance_phase"), "unit.degrees", true, caption);
    scale_as_phase(phase);
    charts.push_back(phase);
    return charts;
}
