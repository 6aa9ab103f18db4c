// The limits of a design as its results: the driver's figures, the
// ports' air at the driver's limits, the levels at the frequencies asked
// for, and the warnings that follow them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/limits.h"
#include "design/design_outcome.h"
#include "design/design_request.h"
#include "design/inputs.h"

// Adds the limits the known quantities allow to the outcome's results, and
// its warnings.
void add_limits(const DesignRequest& request, const Inputs& inputs, DesignOutcome& outcome);

// What a port's figures are called (their codes in the table of texts, and
// their keys in JSON): the front (or only) port's, and a sixth-order
// bandpass's rear one's (by PortVent).
struct PortWords {
    const char *velocity, *velocity_key, *velocity_at, *velocity_at_key;
    const char *area_min, *area_min_key, *diameter_min, *diameter_min_key;
    const char *chart_needs, *no_port, *no_length;  // the codes of what its chart needs
};
const PortWords& words_of(PortVent vent);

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

VentLimits vent_limits(const DesignOutcome& outcome);

// Whether any quantity of the limits is known, typed or the driver's.
bool limits_asked(const Inputs& inputs);

// "a, b" and the name after them.
void append_name(std::string& names, const std::string& name);
// What a chart still needs, by the quantities' names: the speaker, Qes,
// Sd, with `with_xmax_pe` Xmax and Pe, with `with_drive` the drive.
std::string missing_for_chart(const DesignOutcome& outcome, const Inputs& inputs, bool with_xmax_pe, bool with_drive);
