// The tasks of a run: the set of quantities given chooses one, as the
// menu's keys do, and running it gives the results or the reason for none.
#pragma once

#include <optional>

#include "core/design.h"
#include "core/math_faults.h"
#include "design/design_outcome.h"
#include "design/design_request.h"
#include "design/inputs.h"

// The quantities that choose the ideal driver's search, and that --rank ranks the
// library's drivers for.
constexpr QuantitySet search_quantities = {Quantity::vb, Quantity::f3, Quantity::fb};

// The quantities that, with a port, choose the port alone for a box (key 8).
constexpr QuantitySet port_alone_quantities = {Quantity::vb, Quantity::fb};

struct DesignTask;

// The task the quantities given, the port and the box type (nullptr: none
// given) choose; nullptr when they choose none.
const DesignTask* task_for(QuantitySet given, const PortRequest& port, const BoxType* box);
bool task_has_box(const DesignTask& task);

// The task's results, then the port's where one is asked for, then its
// speaker where it has a driver in a box (or the reason it has none).
DesignOutcome run_task(const DesignTask& task, const DesignRequest& request, const Inputs& inputs, MathFaults& faults);

// The sets of quantities that choose a task, for the usage message.
extern const char* const accepted_sets;
