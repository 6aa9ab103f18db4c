// The limits of a design: values in the six-digit text of every result,
// and the warnings that follow the results.
#include "design/design_limits.h"

#include <cmath>
#include <optional>
#include <string>

#include "design/design_warnings.h"
#include "text/texts.h"

namespace {

// Indexed by PortVent's value: the front port's row first, then the rear's. The strings are
// positional, in the order of PortWords' fields, so a swapped pair would compile and mislabel a
// result.
const PortWords port_words[] = {
    {"result.port_velocity", "port_velocity", "result.port_velocity_at", "port_velocity_at", "result.port_area_min",
     "port_area_min", "result.port_diameter_min", "port_diameter_min", "chart_needs.port_velocity", "need.port",
     "need.port_length"},
    {"result.rear_port_velocity", "rear_port_velocity", "result.rear_port_velocity_at", "rear_port_velocity_at",
     "result.rear_port_area_min", "rear_port_area_min", "result.rear_port_diameter_min", "rear_port_diameter_min", "chart_needs.rear_port_velocity", "need.rear_port", "need.rear_port_length"},
};

// A port's loudest air at the driver's limits, with the smallest port that
// keeps it quiet, among the values.
PortAirPeak port_air(const SpeakerLimits& port, std::vector<ResultValue>& values) {
    // The words follow the vent the limits were read at, so one function serves both ports and
    // their keys stay distinct within the one group of limits.
    const PortWords& words = words_of(port.vent());
    const PortAirPeak air{port.vent(), port.has_port(), port.loudest_port_air()};
    const SpeakerLimits::Peak& p = air.peak;
    // The air speed and its frequency need an actual port. The smallest area and diameter below
    // are given without one too, as they tell what size to build.
    if (air.has_port) {
        values.push_back({label_text(words.velocity), " m/s", words.velocity_key, p.port_velocity});
        values.push_back({label_text(words.velocity_at), " Hz", words.velocity_at_key, p.frequency});
    }
    values.push_back({label_text(words.area_min), " cm^2", words.area_min_key, p.port_area_min});
    values.push_back({label_text(words.diameter_min), " cm", words.diameter_min_key, p.port_diameter_min});
    return air;
}

// The limits at a frequency asked for; behind Rg with the power the driver receives.
LimitsAt limits_at(double f, const SpeakerLimits& limits, const SpeakerLimits* rear, bool behind_rg) {
    // NAN stands for a figure that is not known. Each one is filled in only behind its own has_
    // test, and add_limits drops a frequency at which has_any_part finds nothing.
    LimitsAt a{f, limits.has_level() ? limits.drive() : NAN, NAN, NAN, NAN, NAN, NAN};
    if (limits.has_level()) a.level = limits.level(f);
    if (limits.has_level() && behind_rg) a.received_drive = limits.received_drive();
    if (limits.has_maximum_level()) a.spl_max = limits.maximum_level(f);
    if (limits.has_excursion()) a.excursion = limits.excursion(f);
    if (limits.has_port_velocity()) a.port_velocity = limits.port_velocity(f);
    // The rear pointer is null where the box has no second vent.
    if (rear && rear->has_port_velocity()) a.rear_port_velocity = rear->port_velocity(f);
    return a;
}

}  // namespace

const PortWords& words_of(PortVent vent) { return port_words[static_cast<std::size_t>(vent)]; }

void append_name(std::string& names, const std::string& name) { names += (names.empty() ? "" : ", ") + name; }

// Without a speaker both stay empty, which callers read as no limits. The rear limits are made
// only for a box with more than one vent, from the same speaker and power but with the rear port's
// size.
VentLimits vent_limits(const DesignOutcome& out) {
    VentLimits l;
    if (!out.speaker) return l;
    l.front.emplace(*out.speaker, out.drive.power, out.port.size);
    if (out.speaker->box.vents.size() > 1) l.rear.emplace(*out.speaker, out.drive.power, out.rear_port.size, PortVent::rear);
    return l;
}

// A quantity counts as known when it is above 0, so zero means not given; one known quantity is
// enough.
bool limits_asked(const Inputs& in) {
    const DriverDatasheet& d = in.driver;
    return d.qes > 0 || d.sd > 0 || d.xmax > 0 || d.pe > 0 || in.power > 0 || in.voltage > 0;
}

// The names are gathered in the order of the calls below, and an empty string means nothing is
// missing. With a speaker and Qes known but neither Sd nor Pe, asking with with_xmax_pe gives "Sd,
// Pe".
std::string missing_for_chart(const DesignOutcome& out, const Inputs& in, bool with_xmax_pe, bool with_drive) {
    std::string names;
    auto need = [&](bool known, const std::string& name) {
        if (!known) append_name(names, name);
    };
    need(out.speaker.has_value(), text("need.speaker"));
    need(in.driver.qes > 0, "Qes");
    need(in.driver.sd > 0, "Sd");
    if (with_xmax_pe) {
        need(in.driver.xmax > 0, "Xmax");
        need(in.driver.pe > 0, "Pe");
    }
    if (with_drive) need(out.drive.known, text("need.drive"));
    return names;
}

// Limits come first, then the pipe resonances, then the warnings, which read the port peaks and
// the outcome gathered by then. With limits_skipped set or no speaker the first part falls away,
// but the other two still run.
void add_limits(const DesignRequest& r, const Inputs& in, DesignOutcome& out) {
    // Must outlive the block below: limits refers to its front member, and vents() returns
    // pointers into it.
    VentLimits vents;
    if (!out.limits_skipped) vents = vent_limits(out);
    const std::optional<SpeakerLimits>& limits = vents.front;
    Results& results = out.results;
    std::vector<ResultValue> values;
    std::vector<PortAirPeak> peaks;
    if (limits) {
        if (limits->has_displaced_volume())
            values.push_back({label_text("result.displaced_volume"), " cm^3", "vd", limits->displaced_volume()});
        if (limits->has_efficiency()) {
            values.push_back({label_text("result.efficiency"), " %", "eta0", limits->efficiency()});
            values.push_back({label_text("result.sensitivity"), " dB", "sensitivity", limits->sensitivity()});
        }
        // Without a maximum level no port's air is computed, and peaks goes to the warnings empty.
        if (limits->has_maximum_level())
            for (const SpeakerLimits* port : vents.vents()) peaks.push_back(port_air(*port, values));
        for (double f : r.at) {
            // The received drive is worked out only with a series resistance above 0.
            const LimitsAt a = limits_at(f, *limits, vents.rear ? &*vents.rear : nullptr,
                                         out.speaker->drive.series_resistance > 0);
            if (has_any_part(a)) results.at.push_back(a);
        }
    }
    // A port's pipe resonance needs no driver.
    if (out.port.built())
        values.push_back({label_text("result.pipe_resonance"), " Hz", "pipe_resonance", pipe_resonance(out.port.size)});
    // built() requires a positive area and length, so a port not asked for, or one whose size came
    // out as 0, adds no resonance.
    if (out.rear_port.built())
        values.push_back({label_text("result.rear_pipe_resonance"), " Hz", "rear_pipe_resonance",
                          pipe_resonance(out.rear_port.size)});
    // The group is also set when only the figures at asked frequencies exist, then with no values
    // of its own. It is assigned, not appended to, so anything already under this key is replaced.
    if (!values.empty() || !results.at.empty()) group(results, "limits") = values;
    for (Diagnostic& w : design_warnings(r, in, limits ? &*limits : nullptr, peaks, out))
        results.warnings.push_back(std::move(w));
}
