// The charts of a speaker on one frequency axis, each curve from the box's
// circuit.
#include "chart/design_charts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/frequency_axis.h"
#include "text/number_text.h"
#include "text/texts.h"

namespace {

bool usable(double f) { return std::isfinite(f) && f > 0; }

// The frequencies the axis must show: a quarter of the lowest mark to
// eight times the highest.
bool axis_bounds(const ChartSubject& s, double& low, double& high) {
    std::vector<double> marks;
    marks.reserve(s.marks.size());
    for (const ChartMark& m : s.marks) marks.push_back(m.frequency);
    FrequencySpan span;
    const bool shown = marks_span(marks, span);
    low = span.low;
    high = span.high;
    return shown;
}

// A chart of the subject over its frequency axis, with its marks and its
// caption: the response and the others alike.
FrequencyChart chart_of(const ChartSubject& s, const char* kind, const std::string& title, const char* unit) {
    FrequencyChart chart;
    chart.kind = kind;
    chart.title = title;
    chart.unit = text(unit);
    double low = 0, high = 0;
    axis_bounds(s, low, high);
    set_frequency_axis(chart, low, high);
    for (const ChartMark& m : s.marks)
        if (usable(m.frequency)) chart.marks.push_back(m);
    chart.caption = s.caption;
    chart.title_alone = title;
    return chart;
}

// A chart at the subject's drive, titled with it: "Poziom przy 80 W"; its
// title without the drive from the table's `title`.
FrequencyChart chart_at_drive(const ChartSubject& s, const char* kind, const char* title, const char* unit) {
    const std::string alone = text(title);
    FrequencyChart chart = chart_of(s, kind, text("chart.at_drive", {{"title", alone}, {"drive", s.drive}}), unit);
    chart.title_alone = alone;
    return chart;
}

// From 0 as above, or down to the first step below the lowest value.
void from_zero_or_below(FrequencyChart& chart) {
    scale_from_zero(chart, 0);
    const double lowest = extreme_value(chart, false);
    if (lowest < 0) scale_from_below(chart, lowest);
}

// The same chart of several designs on one axis, scaled again as its kind
// is for one: the levels' window fitted to all the curves, the maximum
// level a step above the loudest, the quantities from 0 above the largest
// curve and level.
void scale_compared(FrequencyChart& c) {
    double also = 0;
    for (const ChartLevel& l : c.levels) also = std::fmax(also, l.value);
    if (c.kind == "level" || c.kind == "level_relative") {
        fit_level_window(c, c.kind == "level" ? -INFINITY : 0, c.kind == "level" ? 3 : 0);
    } else if (c.kind == "spl_max") {
        const double span = c.top - c.bottom;
        c.top = std::fmax(c.top, std::ceil(extreme_value(c, true) / c.label_step + 1e-9) * c.label_step);
        c.bottom = c.top - span;
    } else if (c.kind == "group_delay") {
        from_zero_or_below(c);
    } else if (c.kind != "level_relative" && c.kind != "impedance_phase") {
        scale_from_zero(c, also);
    }
}

// A curve of the speaker: one of its curves at each frequency.
ChartCurve curve_of(const std::shared_ptr<CurveCache>& curves, Curve curve, char symbol, const char* colour,
                    const std::string& name = "") {
    return {[curves, curve](double f) { return curves->value(curve, f); }, symbol, colour, name};
}

// The subject's curves: its own cache, or one of its speaker.
std::shared_ptr<CurveCache> curves_of(const ChartSubject& subject) {
    return subject.curves ? subject.curves : std::make_shared<CurveCache>(subject.speaker);
}

bool exists(const Speaker& sp, Curve c) { return missing_inputs(sp, c).empty(); }

// An excursion at the drive (the cone's, a radiator's) from 0, with its Xmax where known.
FrequencyChart excursion_chart(const ChartSubject& subject, const std::shared_ptr<CurveCache>& curves, Curve curve,
                               const char* kind, const char* title, double xmax) {
    FrequencyChart c = chart_at_drive(subject, kind, title, "unit.mm");
    c.curves.push_back(curve_of(curves, curve, '*', "black"));
    if (xmax > 0) c.levels.push_back({xmax, "Xmax"});
    scale_from_zero(c, xmax);
    return c;
}

// A port's air velocity at the drive, with 17 m/s.
FrequencyChart port_velocity_chart(const ChartSubject& subject, const std::shared_ptr<CurveCache>& curves,
                                   const SpeakerLimits& port) {
    const bool rear = port.vent() == PortVent::rear;
    FrequencyChart c = rear ? chart_at_drive(subject, "rear_port_velocity", "chart.rear_port_velocity", "unit.m_per_s")
                            : chart_at_drive(subject, "port_velocity", "chart.port_velocity", "unit.m_per_s");
    // The vent's own curve where the speaker's vent has the port's area: the same air, kept with the others.
    const Curve curve = port.vent_velocity_curve();
    auto shared = std::make_shared<SpeakerLimits>(port);
    c.curves.push_back(exists(curves->speaker(), curve)
                           ? curve_of(curves, curve, '*', "black")
                           : ChartCurve{[shared](double f) { return shared->port_velocity(f); }, '*', "black", ""});
    c.levels.push_back({audible_port_velocity, number_text(audible_port_velocity) + " m/s"});
    scale_from_zero(c, audible_port_velocity);
    return c;
}

// The levels of `compared` that `chart` has too: at the end, those all of
// them have.
void keep_levels_of(const FrequencyChart& chart, FrequencyChart& compared) {
    const auto not_in_chart = [&chart](const ChartLevel& l) {
        return std::none_of(chart.levels.begin(), chart.levels.end(),
                            [&l](const ChartLevel& o) { return o.value == l.value && o.label == l.label; });
    };
    compared.levels.erase(std::remove_if(compared.levels.begin(), compared.levels.end(), not_in_chart),
                          compared.levels.end());
}

}  // namespace

double CurveCache::value(Curve curve, double f) {
    auto at = points_.find(f);
    if (at == points_.end()) at = points_.emplace(f, curves_.at(f)).first;
    return at->second[static_cast<std::size_t>(curve)].value;
}

bool has_charts(const ChartSubject& subject) {
    double low = 0, high = 0;
    return axis_bounds(subject, low, high);
}

FrequencyChart chart_axis(const ChartSubject& subject) { return chart_of(subject, "", "", ""); }

FrequencyChart response_chart(const ChartSubject& subject) {
    const std::shared_ptr<CurveCache> curves = curves_of(subject);
    const Speaker* sp = &curves->speaker();
    const bool relative = !exists(*sp, Curve::spl) || !sp->driver.re_known;
    FrequencyChart chart = relative ? chart_of(subject, "level_relative", text("chart.relative_level"), "unit.db")
                                    : chart_at_drive(subject, "level", "chart.level", "unit.db");
    double passband = 0;
    if (relative) {
        chart.plus_sign = true;
        chart.curves.push_back(curve_of(curves, Curve::normalised_level, '*', "black"));
    } else {
        chart.curves.push_back(curve_of(curves, Curve::spl, '*', "black"));
        const CurvePoint at = curves_at(*sp, 1000);
        passband = at[static_cast<std::size_t>(Curve::spl)].value - at[static_cast<std::size_t>(Curve::normalised_level)].value;
    }
    // The -3 dB points' own reference marked 3 dB down: the passband's level,
    // or a bandpass's peak. The window from the first step above it and the
    // curve (in dB SPL a step more), fitted down to the curve.
    const double reference = passband + subject.reference_level;
    fit_level_window(chart, reference, relative ? 0 : 3);
    chart.levels.push_back({reference - 3, "-3 dB"});
    // Relative, a row labelled -3 says it itself.
    chart.level_labels_in_text = !relative || std::fmod(reference - 3, chart.label_step) != 0;
    return chart;
}

std::vector<FrequencyChart> limit_charts(const ChartSubject& subject, const SpeakerLimits& limits,
                                         const std::vector<const SpeakerLimits*>& ports) {
    std::vector<FrequencyChart> charts;
    if (!has_charts(subject)) return charts;
    const std::shared_ptr<CurveCache> curves = curves_of(subject);
    auto shared = std::make_shared<SpeakerLimits>(limits);
    if (limits.has_maximum_level()) {
        FrequencyChart c = chart_of(subject, "spl_max", text("chart.maximum_level"), "unit.db");
        c.curves.push_back(curve_of(curves, Curve::spl_max, '*', "black", text("chart.legend.maximum_level")));
        // The level at 1 W: the normalised level of the same evaluations, kept with the others.
        const double sensitivity = shared->sensitivity();
        c.curves.push_back({[curves, sensitivity](double f) { return sensitivity + curves->value(Curve::normalised_level, f); },
                            'o', "#808080", text("chart.legend.one_watt")});
        // 45 dB in steps of 5 under the loudest level.
        c.label_step = 5;
        c.top = std::ceil(extreme_value(c, true) / 5 + 1e-9) * 5;
        c.bottom = c.top - 45;
        charts.push_back(c);
    }
    if (limits.has_excursion())
        charts.push_back(excursion_chart(subject, curves, Curve::excursion, "excursion", "chart.excursion", shared->xmax()));
    for (const SpeakerLimits* port : ports)
        if (port->has_port_velocity()) charts.push_back(port_velocity_chart(subject, curves, *port));
    if (limits.has_radiator_excursion())
        charts.push_back(excursion_chart(subject, curves, Curve::radiator_excursion, "radiator_excursion",
                                         "chart.radiator_excursion", shared->radiator_xmax()));
    return charts;
}

std::vector<FrequencyChart> electrical_charts(const ChartSubject& subject) {
    std::vector<FrequencyChart> charts;
    const std::shared_ptr<CurveCache> curves = curves_of(subject);
    const Speaker* sp = &curves->speaker();
    if (!has_charts(subject) || !exists(*sp, Curve::impedance)) return charts;
    FrequencyChart z = chart_of(subject, "impedance", text("chart.impedance"), "unit.ohm");
    z.curves.push_back(curve_of(curves, Curve::impedance, '*', "black"));
    scale_from_zero(z, 0);
    charts.push_back(z);
    FrequencyChart phase = chart_of(subject, "impedance_phase", text("chart.impedance_phase"), "unit.degrees");
    phase.curves.push_back(curve_of(curves, Curve::impedance_phase, '*', "black"));
    scale_as_phase(phase);
    charts.push_back(phase);
    FrequencyChart delay = chart_of(subject, "group_delay", text("chart.group_delay"), "unit.ms");
    delay.curves.push_back(curve_of(curves, Curve::group_delay, '*', "black"));
    // A radiator's notch turns the phase sharply: a spike the axis is not scaled to.
    for (const Radiator& r : sp->box.radiators) delay.curves.back().notches.push_back(radiator_notch(r));
    from_zero_or_below(delay);
    charts.push_back(delay);
    return charts;
}

std::vector<FrequencyChart> compared_charts(const std::vector<DesignCharts>& designs) {
    static const char* const colours[] = {"black", "#c03000", "#0050c0", "#008000"};
    static const char symbols[] = {'*', 'o', '+', 'x'};
    constexpr std::size_t styles = sizeof symbols;
    // The charts of each kind, in the order they first come.
    std::vector<std::vector<std::pair<std::size_t, const FrequencyChart*>>> kinds;
    for (std::size_t i = 0; i < designs.size() && i < styles; ++i)
        for (const FrequencyChart& c : designs[i].charts) {
            std::size_t k = 0;
            while (k < kinds.size() && kinds[k].front().second->kind != c.kind) ++k;
            if (k == kinds.size()) kinds.emplace_back();
            kinds[k].emplace_back(i, &c);
        }
    std::vector<FrequencyChart> charts;
    for (const auto& kind : kinds) {
        FrequencyChart c = *kind.front().second;
        c.curves.clear();
        c.marks.clear();
        bool same_title = true;
        double low = c.f_low, high = c.f_high;
        for (const auto& member : kind) {
            const FrequencyChart* chart = member.second;
            same_title = same_title && chart->title == c.title;
            low = std::fmin(low, chart->f_low);
            high = std::fmax(high, chart->f_high);
            keep_levels_of(*chart, c);
        }
        if (!same_title) c.title = c.title_alone;
        set_frequency_axis(c, low, high);
        for (const auto& [i, chart] : kind) {
            const std::string number = std::to_string(i + 1);
            ChartCurve curve = chart->curves.front();
            curve.colour = colours[i];
            curve.symbol = symbols[i];
            curve.name = number + ": " + designs[i].name + (same_title ? "" : ", " + designs[i].drive);
            c.curves.push_back(curve);
            // Its -3 dB points alone, their lines in its colour, told in the key.
            std::string told;
            for (ChartMark m : chart->marks) {
                if (!m.cutoff) continue;
                told += (told.empty() ? "" : ", ") + m.symbol + " = " + number_text(m.frequency) + " Hz";
                m.symbol += " (" + number + ")";
                m.colour = colours[i];
                c.marks.push_back(m);
            }
            if (!told.empty()) c.key.push_back({number + ": " + told, symbols[i], colours[i]});
        }
        c.caption = text("chart.comparison", {{"count", std::to_string(std::min(designs.size(), styles))}});
        scale_compared(c);
        charts.push_back(c);
    }
    return charts;
}
