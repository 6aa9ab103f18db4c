// The limits of the command line's design: values in the six-digit text of
// every result, and the warnings that follow the results.
#include "cli/limits_results.h"

#include <cmath>
#include <optional>
#include <string>

#include "cli/design_warnings.h"
#include "text/number_text.h"

namespace {

void append_name(std::string& names, const std::string& name) { names += (names.empty() ? "" : ", ") + name; }

// What a chart still needs, by the quantities' names.
std::string missing(const TaskOutcome& out, const Inputs& in, bool with_xmax_pe, bool with_drive) {
    std::string names;
    auto need = [&](bool known, const char* name) {
        if (!known) append_name(names, name);
    };
    need(out.speaker.has_value(), "fs, Qts, Vas, Vb i fb wieksze od 0");
    need(in.driver.qes > 0, "Qes");
    need(in.driver.sd > 0, "Sd");
    if (with_xmax_pe) {
        need(in.driver.xmax > 0, "Xmax");
        need(in.driver.pe > 0, "Pe");
    }
    if (with_drive) need(out.drive.known, "moc (--power lub Pe)");
    return names;
}

// Whether any quantity of the limits is known, typed or the driver's.
bool limits_asked(const Inputs& in) {
    const DriverDatasheet& d = in.driver;
    return d.qes > 0 || d.sd > 0 || d.xmax > 0 || d.pe > 0 || in.power > 0 || in.voltage > 0;
}

}  // namespace

ChartSubject chart_subject(const TaskOutcome& out) {
    ChartSubject s;
    if (out.speaker) s.speaker = *out.speaker;
    s.marks = out.marks;
    s.caption = out.caption;
    s.drive = out.drive.text;
    return s;
}

void add_limits(const Request& r, const Inputs& in, TaskOutcome& out) {
    std::optional<SpeakerLimits> limits;
    if (out.speaker && !out.limits_skipped) limits.emplace(*out.speaker, out.drive.power, out.port.size);
    Results& results = out.results;
    std::vector<ResultValue> values;
    std::optional<SpeakerLimits::Peak> peak;
    if (limits) {
        if (limits->has_displaced_volume()) values.push_back({"Vd", " cm^3", "vd", limits->displaced_volume()});
        if (limits->has_efficiency()) {
            values.push_back({"eta0", " %", "eta0", limits->efficiency()});
            values.push_back({"skutecznosc (1 W, 1 m)", " dB", "sensitivity", limits->sensitivity()});
        }
        if (limits->has_maximum_level() && !out.speaker->box.vents.empty()) {
            peak = limits->loudest_port_air();
            const SpeakerLimits::Peak& p = *peak;
            if (limits->has_port()) {
                values.push_back({"v kanalu max (Pe, Xmax)", " m/s", "port_velocity", p.port_velocity});
                values.push_back({"f v kanalu max (Pe, Xmax)", " Hz", "port_velocity_at", p.frequency});
            }
            values.push_back({"F min (Pe, Xmax)", " cm^2", "port_area_min", p.port_area_min});
            values.push_back({"srednica min (Pe, Xmax)", " cm", "port_diameter_min", p.port_diameter_min});
        }
        for (double f : r.at) {
            LimitsAt a{f, limits->has_level() ? limits->drive() : NAN, NAN, NAN, NAN, NAN};
            if (limits->has_level() && out.speaker->drive.series_resistance > 0) a.received_drive = limits->received_drive();
            if (limits->has_level()) a.level = limits->level(f);
            if (limits->has_maximum_level()) a.spl_max = limits->maximum_level(f);
            if (limits->has_excursion()) a.excursion = limits->excursion(f);
            if (limits->has_port_velocity()) a.port_velocity = limits->port_velocity(f);
            if (has_any_part(a)) results.at.push_back(a);
        }
    }
    // A port's pipe resonance needs no driver.
    if (out.port.built()) values.push_back({"f rezonansu kanalu", " Hz", "pipe_resonance", pipe_resonance(out.port.size)});
    if (out.rear_port.built())
        values.push_back({"f rezonansu kanalu tylnego", " Hz", "rear_pipe_resonance", pipe_resonance(out.rear_port.size)});
    if (!values.empty() || !results.at.empty()) group(results, "limits") = values;
    for (std::string& w : design_warnings(r, in, limits ? &*limits : nullptr, peak, out))
        results.warnings.push_back(std::move(w));
}

std::vector<FrequencyChart> further_charts(const Request& r, const Inputs& in, TaskOutcome& out,
                                          const ChartSubject& subject) {
    std::vector<FrequencyChart> charts;
    if (!out.speaker) return charts;
    const SpeakerLimits limits(*out.speaker, out.drive.power, out.port.size);
    charts = limit_charts(subject, limits);
    for (FrequencyChart& c : electrical_charts(subject)) charts.push_back(std::move(c));
    if (!limits_asked(in) || !(r.plot || r.svg) || out.limits_skipped) return charts;
    const bool vented = !out.speaker->box.vents.empty();
    const struct {
        bool drawn;
        const char* chart;
        bool xmax_pe, drive, port;
    } wanted[] = {
        {limits.has_maximum_level(), "maksymalnego poziomu", true, false, false},
        {limits.has_excursion(), "wychylenia membrany", false, true, false},
        {!vented || limits.has_port_velocity(), "predkosci powietrza w kanale", false, true, true},
    };
    for (const auto& w : wanted) {
        if (w.drawn) continue;
        std::string names = missing(out, in, w.xmax_pe, w.drive);
        if (w.port && !limits.has_port())
            append_name(names, r.port.form == PortForm::none ? "kanal (opcja kanalu)" : "kanal o dlugosci wiekszej od 0");
        out.results.warnings.push_back(std::string("wykres ") + w.chart + " wymaga jeszcze: " + names);
    }
    return charts;
}
