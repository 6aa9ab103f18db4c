// The charts of the command line's design beyond its response: the
// limits', the impedance's and the group delay's, and the warnings of what
// a chart still needs.
#include "cli/limits_results.h"

#include <string>

#include "cli/chart_labels.h"
#include "design/design_limits.h"
#include "text/texts.h"

// Turns a computed outcome into what its charts show, then into the charts beyond the response.
// The subject is made first and handed to further_charts, which puts the limit charts before the
// electrical ones and adds to the outcome's warnings. Without a speaker the subject has no caption
// and no chart follows.
ChartSubject chart_subject(const DesignOutcome& out) {
    ChartSubject s;
    if (out.speaker) s.speaker = *out.speaker;
    s.marks = chart_marks(out.marks);
    if (out.speaker) s.caption = chart_caption(out);
    s.drive = out.drive.text;
    s.reference_level = out.reference_level;
    return s;
}

std::vector<FrequencyChart> further_charts(const Request& r, const Inputs& in, DesignOutcome& out,
                                          const ChartSubject& subject) {
    std::vector<FrequencyChart> charts;
    if (!out.speaker) return charts;
    const VentLimits vents = vent_limits(out);
    const SpeakerLimits& limits = *vents.front;
    charts = limit_charts(subject, limits, vents.vents());
    for (FrequencyChart& c : electrical_charts(subject)) charts.push_back(std::move(c));
    // The charts themselves do not depend on this test, only the warnings after it do.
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
        if (!w.drawn) warn(w.code, missing_for_chart(out, in, w.xmax_pe, w.drive));
    // Each vent is told of separately, with its own words, and only where its velocity is missing.
    for (const SpeakerLimits* port : vents.vents()) {
        if (port->has_port_velocity()) continue;
        const PortWords& words = words_of(port->vent());
        std::string names = missing_for_chart(out, in, false, true);
        const PortRequest& asked = port->vent() == PortVent::front ? r.port : r.rear_port;
        // A vent without a port gets one more need: the port itself if no port option was typed,
        // else its length.
        if (!port->has_port()) append_name(names, text(asked.form == PortForm::none ? words.no_port : words.no_length));
        warn(words.chart_needs, names);
    }
    return charts;
}
