// The command line's tasks: the set of quantities given chooses one, as the
// menu's keys do, and running it gives the results or the reason for none.
#pragma once

#include <string>

#include "cli/inputs.h"
#include "cli/options.h"
#include "cli/results.h"
#include "core/box_tasks.h"
#include "core/design.h"
#include "core/math_faults.h"

struct TaskOutcome {
    bool found = true;    // false: no result, for the reason in message
    std::string message;  // the whole line, the program's name included
    Design design;        // the design computed; its port where a port was asked for
    bool box = false;     // a design of a driver in a box: a chart can be drawn
    const BoxTask* box_task = nullptr;  // the box task that computed it, if one did
    Results results;
};

// The quantities that choose the ideal driver's search, and that --rank ranks the
// library's drivers for.
constexpr QuantitySet search_quantities = {Quantity::vb, Quantity::f3, Quantity::fb};

struct CommandTask;

// The task the quantities given and the port choose; nullptr when they choose none.
const CommandTask* task_for(QuantitySet given, const PortRequest& port);
bool task_has_box(const CommandTask& task);

// The task's results, then the port's where one is asked for.
TaskOutcome run_task(const CommandTask& task, const Inputs& inputs, const PortRequest& port, MathFaults& faults);

// The sets of quantities that choose a task, for the usage message.
extern const char* const accepted_sets;
