// The charts of a computed design beyond its response, and what they show:
// its speaker at its drive, its marks and caption.
#pragma once

#include <vector>

#include "chart/design_charts.h"
#include "chart/frequency_chart.h"
#include "cli/options.h"
#include "design/design_outcome.h"
#include "design/inputs.h"

// What the outcome's charts show: its speaker at its drive, its marks and caption (the
// curves' cache is the charts' to give).
ChartSubject chart_subject(const DesignOutcome& outcome);

// The further charts the known quantities allow: the limits', then the
// impedance's and the group delay's; where --plot or --svg asks for charts
// and some quantity of a limit was given, a warning names what a chart
// still needs.
// `subject` the outcome's (chart_subject), shared with its response chart.
std::vector<FrequencyChart> further_charts(const Request& request, const Inputs& inputs, DesignOutcome& outcome,
                                          const ChartSubject& subject);
