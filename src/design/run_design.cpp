// The one run of a design.
#include "design/run_design.h"

#include <string>
#include <utility>
#include <vector>

#include "design/design_curves.h"
#include "design/design_limits.h"
#include "design/inputs.h"
#include "design/tasks.h"

namespace {

// A typed part of the coil or of the drive needs the coil's resistance
// beside it: the option that lacks it, or "".
std::string option_lacking_re(const DesignRequest& r, const Inputs& in, const EquivalentDriver& coil) {
    if (coil.re_known) return "";
    std::string lacking = option_needing_re(in, coil);
    // The first option found is the one told, so the order of the checks decides. An --le of 0
    // asks for no resistance, while --l2 does whatever its value.
    if (lacking.empty() && r.numbers.le.value_or(0) > 0) lacking = "--le";
    if (lacking.empty() && r.numbers.l2) lacking = "--l2";
    return lacking;
}

// The speaker's curves at the request's frequencies.
void add_curves(const DesignRequest& request, DesignOutcome& outcome) {
    std::vector<double> marks;
    marks.reserve(outcome.marks.size());
    for (const BoxMark& m : outcome.marks) marks.push_back(m.frequency);
    outcome.curve_grid = curve_grid(request, marks);
    // An empty grid leaves the curves as they were. The speaker is dereferenced here without a
    // test, so the caller must have one.
    if (!outcome.curve_grid.frequencies.empty())
        outcome.curves = design_curves(*outcome.speaker, outcome.curve_grid.frequencies);
}

}  // namespace

DesignOutcome run_design(const DesignRequest& request, const DesignFiles& files, bool with_limits) {
    const Inputs inputs = resolved_inputs(request, files.driver, files.radiator);
    const DesignTask* task = task_for(given_quantities(request), request.port, request.box);
    // With no task for the given quantities, port and box, the outcome still carries the resolved
    // inputs.
    if (!task) {
        DesignOutcome none;
        none.found = false;
        none.inputs = inputs;
        return none;
    }
    MathFaults faults;
    DesignOutcome outcome = run_task(*task, request, inputs, faults);
    outcome.inputs = inputs;
    // Moved in only after run_task has returned, as it works on the local by reference.
    outcome.faults = std::move(faults);
    if (!outcome.found) return outcome;
    if (outcome.speaker) outcome.lacking_re = option_lacking_re(request, inputs, outcome.speaker->driver);
    // One NaN or infinity among the grouped values is enough to leave the limits out, as is a
    // missing coil resistance.
    if (outcome.lacking_re.empty() && with_limits && values_finite(outcome.results))
        add_limits(request, inputs, outcome);
    // Curves depend on neither with_limits nor lacking_re, only on the request and on there being
    // a speaker.
    if (asks_for_curve_files(request) && outcome.speaker) add_curves(request, outcome);
    return outcome;
}
