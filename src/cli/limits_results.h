// The limits of a computed design as results of the command line: their
// values, the levels at the frequencies asked for, and the warnings about
// the port and what the alignment covers.
#pragma once

#include <vector>

#include "chart/design_charts.h"
#include "chart/frequency_chart.h"
#include "cli/inputs.h"
#include "cli/options.h"
#include "cli/tasks.h"

// What the outcome's charts show: its speaker at its drive, its marks and caption (the
// curves' cache is the charts' to give).
ChartSubject chart_subject(const TaskOutcome& outcome);

// Adds the limits the known quantities allow to the outcome's results, and
// its warnings.
void add_limits(const Request& request, const Inputs& inputs, TaskOutcome& outcome);

// The further charts the known quantities allow: the limits', then the
// impedance's and the group delay's; where --plot or --svg asks for charts
// and some quantity of a limit was given, a warning names what a chart
// still needs.
// `subject` the outcome's (chart_subject), shared with its response chart.
std::vector<FrequencyChart> further_charts(const Request& request, const Inputs& inputs, TaskOutcome& outcome,
                                          const ChartSubject& subject);
