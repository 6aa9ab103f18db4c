// The tasks of a driver in a box of its own: its own vented box (a driver
// with Vb and fb), and the box types of --box, each by its row of the box
// types' table.
#pragma once

#include <optional>
#include <string>

#include "design/design_outcome.h"
#include "design/design_request.h"
#include "design/inputs.h"

// A driver's fs, Qts and Vas with Vb and fb: its own vented box.
constexpr QuantitySet own_vented_box_set = {Quantity::fs, Quantity::qts, Quantity::vas, Quantity::vb, Quantity::fb};

// Whether the quantities given choose the box type's task.
bool box_type_chosen(const BoxType& type, QuantitySet given);

// The number the request gives for an option of the parameters' table
// ("--qtc", "--vb"), typed or read from the design file opened.
std::optional<double> typed_number(const DesignRequest& request, const std::string& option);

void run_own_vented_box(const DesignRequest& request, const Inputs& inputs, DesignOutcome& out, MathFaults& faults);
void run_box_of_its_own(const DesignRequest& request, const Inputs& inputs, DesignOutcome& out, MathFaults& faults);
