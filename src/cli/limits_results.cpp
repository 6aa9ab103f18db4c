// The limits of the command line's design: values in the six-digit text of
// every result, and the warnings that follow the results.
#include "cli/limits_results.h"

#include <cmath>
#include <optional>
#include <string>

#include "chart/design_charts.h"
#include "cli/design_warnings.h"
#include "text/number_text.h"

namespace {

// What a chart still needs, by the quantities' names.
std::string missing(const DesignLimits& l, const LimitQuantities& data, bool with_xmax_pe, bool with_drive) {
    std::string names;
    auto need = [&](bool known, const char* name) {
        if (!known) names += std::string(names.empty() ? "" : ", ") + name;
    };
    need(l.has_model(), "fs, Qts, Vas, Vb i fb wieksze od 0");
    need(data.qes > 0, "Qes");
    need(data.sd > 0, "Sd");
    if (with_xmax_pe) {
        need(data.xmax > 0, "Xmax");
        need(data.pe > 0, "Pe");
    }
    if (with_drive) need(data.pe > 0 || data.power > 0, "moc (--power lub Pe)");
    return names;
}

}  // namespace

void add_limits(const Request& r, const Inputs& in, TaskOutcome& out) {
    const DesignLimits limits(out.design, in.limits);
    Results& results = out.results;
    std::vector<ResultValue> values;
    if (limits.has_displaced_volume()) values.push_back({"Vd", " cm^3", "vd", limits.displaced_volume()});
    if (limits.has_efficiency()) {
        values.push_back({"eta0", " %", "eta0", limits.efficiency()});
        values.push_back({"skutecznosc", " dB", "sensitivity", limits.sensitivity()});
    }
    std::optional<DesignLimits::Peak> peak;
    if (limits.has_maximum_level()) {
        peak = limits.loudest_port_air();
        const DesignLimits::Peak& p = *peak;
        if (limits.has_port()) {
            values.push_back({"v kanalu max (Pe, Xmax)", " m/s", "port_velocity", p.port_velocity});
            values.push_back({"f v kanalu max (Pe, Xmax)", " Hz", "port_velocity_at", p.frequency});
        }
        values.push_back({"F min (Pe, Xmax)", " cm^2", "port_area_min", p.port_area_min});
        values.push_back({"srednica min (Pe, Xmax)", " cm", "port_diameter_min", p.port_diameter_min});
    }
    if (limits.has_port()) values.push_back({"f rezonansu kanalu", " Hz", "pipe_resonance", limits.pipe_resonance()});
    for (double f : r.at) {
        LimitsAt a{f, limits.drive() > 0 ? limits.drive() : NAN, NAN, NAN, NAN, NAN};
        if (limits.has_model() && limits.has_efficiency() && limits.drive() > 0) a.level = limits.level(f);
        if (limits.has_maximum_level()) a.spl_max = limits.maximum_level(f);
        if (limits.has_excursion()) a.excursion = limits.excursion(f);
        if (limits.has_port_velocity()) a.port_velocity = limits.port_velocity(f);
        if (has_any_part(a)) results.at.push_back(a);
    }
    if (!values.empty() || !results.at.empty()) group(results, "limits") = values;
    for (std::string& w : design_warnings(r, in, limits, peak, out)) results.warnings.push_back(std::move(w));
}

std::vector<FrequencyChart> further_charts(const Request& r, const LimitQuantities& data, TaskOutcome& out) {
    const DesignLimits limits(out.design, data);
    std::vector<FrequencyChart> charts = limit_charts(out.design, limits);
    const bool asked = data.qes > 0 || data.sd > 0 || data.xmax > 0 || data.pe > 0 || data.power > 0;
    if (!asked || !(r.plot || r.svg)) return charts;
    const struct {
        bool drawn;
        const char* chart;
        bool xmax_pe, drive, port;
    } wanted[] = {
        {limits.has_maximum_level(), "maksymalnego poziomu", true, false, false},
        {limits.has_excursion(), "wychylenia membrany", false, true, false},
        {limits.has_port_velocity(), "predkosci powietrza w kanale", false, true, true},
    };
    for (const auto& w : wanted) {
        if (w.drawn) continue;
        std::string names = missing(limits, data, w.xmax_pe, w.drive);
        if (w.port && !limits.has_port())
            names += std::string(names.empty() ? "" : ", ") +
                     (r.port.form == PortForm::none ? "kanal (opcja kanalu)" : "kanal o dlugosci wiekszej od 0");
        out.results.warnings.push_back(std::string("wykres ") + w.chart + " wymaga jeszcze: " + names);
    }
    return charts;
}
