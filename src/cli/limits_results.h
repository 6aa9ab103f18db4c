// The limits of a computed design as results of the command line: their
// values, the levels at the frequencies asked for, and the warnings about
// the port and what the alignment covers.
#pragma once

#include <vector>

#include "chart/frequency_chart.h"
#include "cli/options.h"
#include "cli/tasks.h"
#include "core/limits.h"

// Adds the limits the known quantities allow to the outcome's results, and
// its warnings.
void add_limits(const Request& request, const Inputs& inputs, TaskOutcome& outcome);

// The further charts the known quantities allow; where --plot or --svg asks
// for charts and some quantity of a limit was given, a warning names what a
// chart still needs.
std::vector<FrequencyChart> further_charts(const Request& request, const LimitQuantities& data, TaskOutcome& outcome);
