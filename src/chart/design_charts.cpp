// The response chart of a design on the fourth-order model.
#include "chart/design_charts.h"

#include <cfloat>
#include <cmath>
#include <memory>

#include "core/response.h"
#include "text/number_text.h"

namespace {

// The frequencies the axis must show: a quarter of the lower of f3 and fb to
// eight times the higher.
double axis_low(const Design& d) { return std::fmin(d.f3, d.fb) / 4; }
double axis_high(const Design& d) { return std::fmax(d.f3, d.fb) * 8; }

std::string caption(const Design& d) {
    return "fs = " + number_text(d.fs) + " Hz, Qts = " + number_text(d.qts) + ", Vas = " + number_text(d.vas) +
           " l, Vb = " + number_text(d.vb) + " l, f3 = " + number_text(d.f3) + " Hz, fb = " + number_text(d.fb) + " Hz";
}

}  // namespace

bool has_response_chart(const Design& design) {
    if (!VentedBoxResponse::defined_for(design) || !std::isfinite(design.f3) || !(design.f3 > 0)) return false;
    double low = axis_low(design), high = axis_high(design);
    return low >= DBL_MIN && high <= DBL_MAX / 10 && std::isfinite(std::log(high / low));
}

namespace {

// A chart of the design over its frequency axis, with f3 and fb marked and
// the design as its caption: the response and the limits alike.
FrequencyChart chart_of_design(const Design& design, const char* title, const char* unit) {
    FrequencyChart chart;
    chart.title = title;
    chart.unit = unit;
    set_frequency_axis(chart, axis_low(design), axis_high(design));
    chart.marks.push_back({"f3", design.f3, "#c03000"});
    chart.marks.push_back({"fb", design.fb, "#0050c0"});
    chart.caption = caption(design);
    return chart;
}

// The largest finite value of the curves over the axis.
double largest(const FrequencyChart& chart) {
    double top = 0;
    for (const ChartCurve& c : chart.curves)
        for (int i = 0; i <= 400; ++i) {
            double v = c.value(frequency_at(chart, i / 400.0));
            if (std::isfinite(v)) top = std::fmax(top, v);
        }
    return top;
}

// The smallest of 1, 2, 2.5, 5 times a power of ten not below v.
double nice_step(double v) {
    double decade = std::pow(10.0, std::floor(std::log10(v)));
    for (double s : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (s * decade >= v * (1 - 1e-12)) return s * decade;
    return 10 * decade;
}

// From 0 up to the largest value or level, in at most nine labelled steps:
// the top is the first step above them, the steps a whole number of the
// text chart's rows each (3, 6 or 9 steps over its 18 row spacings).
void from_zero(FrequencyChart& chart, double also) {
    const double high = std::fmax(largest(chart), also) * 1.05;
    chart.label_step = nice_step(high > 0 ? high / 9 : 1);
    chart.bottom = 0;
    const double needed = std::ceil(high / chart.label_step - 1e-9);
    const double steps = needed <= 3 ? 3 : needed <= 6 ? 6 : 9;
    chart.top = steps * chart.label_step;
}

}  // namespace

FrequencyChart response_chart(const Design& design) {
    FrequencyChart chart = chart_of_design(design, "Charakterystyka przenoszenia", "dB");
    chart.top = 3;
    chart.bottom = -24;
    chart.label_step = 3;
    chart.plus_sign = true;
    chart.level_labels_in_text = false;  // the row's own label says -3
    auto response = std::make_shared<VentedBoxResponse>(design);
    chart.curves.push_back({[response](double f) { return response->level_db(f); }, '*', "black", ""});
    chart.levels.push_back({-3, "-3 dB"});
    return chart;
}

std::vector<FrequencyChart> limit_charts(const Design& design, const DesignLimits& limits) {
    std::vector<FrequencyChart> charts;
    if (!has_response_chart(design)) return charts;
    auto shared = std::make_shared<DesignLimits>(limits);
    const std::string drive = number_text(limits.drive()) + " W";
    if (limits.has_maximum_level()) {
        FrequencyChart c = chart_of_design(design, "Maksymalny poziom", "dB");
        c.curves.push_back({[shared](double f) { return shared->maximum_level(f); }, '*', "black", "SPL max"});
        const double sensitivity = shared->sensitivity();
        auto response = std::make_shared<VentedBoxResponse>(design);
        c.curves.push_back({[response, sensitivity](double f) { return sensitivity + response->level_db(f); }, 'o',
                            "#808080", "1 W"});
        // 45 dB in steps of 5 under the loudest level.
        c.label_step = 5;
        c.top = std::ceil(largest(c) / 5 + 1e-9) * 5;
        c.bottom = c.top - 45;
        charts.push_back(c);
    }
    if (limits.has_excursion()) {
        FrequencyChart c = chart_of_design(design, ("Wychylenie membrany przy " + drive).c_str(), "mm");
        c.curves.push_back({[shared](double f) { return shared->excursion(f); }, '*', "black", ""});
        const double xmax = shared->xmax();
        if (xmax > 0) c.levels.push_back({xmax, "Xmax"});
        from_zero(c, xmax);
        charts.push_back(c);
    }
    if (limits.has_port_velocity()) {
        FrequencyChart c = chart_of_design(design, ("Predkosc powietrza w kanale przy " + drive).c_str(), "m/s");
        c.curves.push_back({[shared](double f) { return shared->port_velocity(f); }, '*', "black", ""});
        c.levels.push_back({audible_port_velocity, number_text(audible_port_velocity) + " m/s"});
        from_zero(c, audible_port_velocity);
        charts.push_back(c);
    }
    return charts;
}
