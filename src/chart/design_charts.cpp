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

FrequencyChart response_chart(const Design& design) {
    FrequencyChart chart;
    chart.unit = "dB";
    set_frequency_axis(chart, axis_low(design), axis_high(design));
    chart.top = 3;
    chart.bottom = -24;
    chart.label_step = 3;
    chart.plus_sign = true;
    chart.level_labels_in_text = false;  // the row's own label says -3
    auto response = std::make_shared<VentedBoxResponse>(design);
    chart.curves.push_back({[response](double f) { return response->level_db(f); }, '*', "black", ""});
    chart.levels.push_back({-3, "-3 dB"});
    chart.marks.push_back({"f3", design.f3, "#c03000"});
    chart.marks.push_back({"fb", design.fb, "#0050c0"});
    chart.caption = caption(design);
    return chart;
}
