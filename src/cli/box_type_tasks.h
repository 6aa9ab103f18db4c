// The tasks of a driver in a box of the user's choice: its own vented box
// (a driver with --vb --fb), and the box types of --box, each by its row of
// the box types' table.
#pragma once

#include <string>
#include <vector>

#include "cli/inputs.h"
#include "cli/options.h"
#include "cli/task_outcome.h"
#include "design/box_types.h"

// A driver's fs, Qts and Vas with Vb and fb: its own vented box.
constexpr QuantitySet own_vented_box_set = {Quantity::fs, Quantity::qts, Quantity::vas, Quantity::vb, Quantity::fb};

// Whether the quantities given choose the box type's task.
bool box_type_chosen(const BoxType& type, QuantitySet given);

// What a box type takes and what goes with it, before anything is read:
// throws UsageError.
void check_box_options(const Request& request);

// What a box type takes, for a front end's form: its own options (their
// names, "--qtc"), the quantities of the box it may be given beside the
// driver's (Vb, fb), and whether it has a port (--area and the others).
struct BoxKindFields {
    std::vector<std::string> options;
    QuantitySet quantities;
    bool port = false;
};
BoxKindFields box_kind_fields(const BoxType& type);

void run_own_vented_box(const Request& request, const Inputs& inputs, TaskOutcome& out, MathFaults& faults);
void run_box_of_its_own(const Request& request, const Inputs& inputs, TaskOutcome& out, MathFaults& faults);
