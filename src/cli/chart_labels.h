// What the charts of a task's design show beside its curves: its marks on
// the frequency axis, each in the colour of its role, and its caption, the
// design's values that make it.
#pragma once

#include <string>
#include <vector>

#include "chart/frequency_chart.h"
#include "design/design_outcome.h"

std::vector<ChartMark> chart_marks(const std::vector<BoxMark>& marks);

// The driver's values, then those of the box its type's caption names:
// "fs = 40 Hz, Qts = 0.4, Vas = 50 l, Vb = 30 l, Qtc = 0.82"; the six
// quantities of the alignment's tasks.
std::string chart_caption(const DesignOutcome& outcome);
