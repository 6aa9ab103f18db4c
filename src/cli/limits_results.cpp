// The limits of the command line's design: values in the six-digit text of
// every result, and the warnings that follow the results.
#include "cli/limits_results.h"

#include <cmath>
#include <optional>
#include <string>

#include "cli/chart_labels.h"
#include "cli/design_warnings.h"
#include "text/number_text.h"
#include "text/texts.h"

namespace {

void append_name(std::string& names, const std::string& name) { names += (names.empty() ? "" : ", ") + name; }

// What a chart still needs, by the quantities' names.
std::string missing(const TaskOutcome& out, const Inputs& in, bool with_xmax_pe, bool with_drive) {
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

// What a port's figures are called (their codes in the table of texts, and
// their keys in JSON): the front (or only) port's, and a sixth-order
// bandpass's rear one's (by PortVent).
struct PortWords {
    const char *velocity, *velocity_key, *velocity_at, *velocity_at_key;
    const char *area_min, *area_min_key, *diameter_min, *diameter_min_key;
    const char *chart_needs, *no_port, *no_length;  // the codes of what its chart needs
};
const PortWords port_words[] = {
    {"result.port_velocity", "port_velocity", "result.port_velocity_at", "port_velocity_at", "result.port_area_min",
     "port_area_min", "result.port_diameter_min", "port_diameter_min", "chart_needs.port_velocity", "need.port",
     "need.port_length"},
    {"result.rear_port_velocity", "rear_port_velocity", "result.rear_port_velocity_at", "rear_port_velocity_at",
     "result.rear_port_area_min", "rear_port_area_min", "result.rear_port_diameter_min", "rear_port_diameter_min", "chart_needs.rear_port_velocity", "need.rear_port", "need.rear_port_length"},
};
const PortWords& words_of(PortVent vent) { return port_words[static_cast<std::size_t>(vent)]; }

// The limits read at each vent's port: the front (or only) one's, which are
// the speaker's limits too, and a second vent's (a sixth-order bandpass's
// rear one) where the box has it.
struct VentLimits {
    std::optional<SpeakerLimits> front, rear;
    std::vector<const SpeakerLimits*> vents() const {
        std::vector<const SpeakerLimits*> v;
        for (const std::optional<SpeakerLimits>* l : {&front, &rear})
            if (*l && (*l)->has_vent()) v.push_back(&**l);
        return v;
    }
};

VentLimits vent_limits(const TaskOutcome& out) {
    VentLimits l;
    if (!out.speaker) return l;
    l.front.emplace(*out.speaker, out.drive.power, out.port.size);
    if (out.speaker->box.vents.size() > 1) l.rear.emplace(*out.speaker, out.drive.power, out.rear_port.size, PortVent::rear);
    return l;
}

// A port's loudest air at the driver's limits, with the smallest port that
// keeps it quiet, among the values.
PortAirPeak port_air(const SpeakerLimits& port, std::vector<ResultValue>& values) {
    const PortWords& words = words_of(port.vent());
    const PortAirPeak air{port.vent(), port.has_port(), port.loudest_port_air()};
    const SpeakerLimits::Peak& p = air.peak;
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
    LimitsAt a{f, limits.has_level() ? limits.drive() : NAN, NAN, NAN, NAN, NAN, NAN};
    if (limits.has_level()) a.level = limits.level(f);
    if (limits.has_level() && behind_rg) a.received_drive = limits.received_drive();
    if (limits.has_maximum_level()) a.spl_max = limits.maximum_level(f);
    if (limits.has_excursion()) a.excursion = limits.excursion(f);
    if (limits.has_port_velocity()) a.port_velocity = limits.port_velocity(f);
    if (rear && rear->has_port_velocity()) a.rear_port_velocity = rear->port_velocity(f);
    return a;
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
    s.marks = chart_marks(out.marks);
    if (out.speaker) s.caption = chart_caption(out);
    s.drive = out.drive.text;
    s.reference_level = out.reference_level;
    return s;
}

void add_limits(const Request& r, const Inputs& in, TaskOutcome& out) {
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
        if (limits->has_maximum_level())
            for (const SpeakerLimits* port : vents.vents()) peaks.push_back(port_air(*port, values));
        for (double f : r.at) {
            const LimitsAt a = limits_at(f, *limits, vents.rear ? &*vents.rear : nullptr,
                                         out.speaker->drive.series_resistance > 0);
            if (has_any_part(a)) results.at.push_back(a);
        }
    }
    // A port's pipe resonance needs no driver.
    if (out.port.built())
        values.push_back({label_text("result.pipe_resonance"), " Hz", "pipe_resonance", pipe_resonance(out.port.size)});
    if (out.rear_port.built())
        values.push_back({label_text("result.rear_pipe_resonance"), " Hz", "rear_pipe_resonance",
                          pipe_resonance(out.rear_port.size)});
    if (!values.empty() || !results.at.empty()) group(results, "limits") = values;
    for (Diagnostic& w : design_warnings(r, in, limits ? &*limits : nullptr, peaks, out))
        results.warnings.push_back(std::move(w));
}

std::vector<FrequencyChart> further_charts(const Request& r, const Inputs& in, TaskOutcome& out,
                                          const ChartSubject& subject) {
    std::vector<FrequencyChart> charts;
    if (!out.speaker) return charts;
    const VentLimits vents = vent_limits(out);
    const SpeakerLimits& limits = *vents.front;
    charts = limit_charts(subject, limits, vents.vents());
    for (FrequencyChart& c : electrical_charts(subject)) charts.push_back(std::move(c));
    if (!limits_asked(in) || !(r.plot || r.svg) || out.limits_skipped) return charts;
    const struct {
        bool drawn;
        const char* code;
        bool xmax_pe, drive;
    } wanted[] = {
        {limits.has_maximum_level(), "chart_needs.maximum_level", true, false},
        {limits.has_excursion(), "chart_needs.excursion", false, true},
    };
    auto warn = [&](const char* code, const std::string& names) {
        out.results.warnings.push_back({code, "", {{"needs", names}}});
    };
    for (const auto& w : wanted)
        if (!w.drawn) warn(w.code, missing(out, in, w.xmax_pe, w.drive));
    for (const SpeakerLimits* port : vents.vents()) {
        if (port->has_port_velocity()) continue;
        const PortWords& words = words_of(port->vent());
        std::string names = missing(out, in, false, true);
        const PortRequest& asked = port->vent() == PortVent::front ? r.port : r.rear_port;
        if (!port->has_port()) append_name(names, text(asked.form == PortForm::none ? words.no_port : words.no_length));
        warn(words.chart_needs, names);
    }
    return charts;
}
