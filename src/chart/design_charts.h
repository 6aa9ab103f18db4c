// The charts of a design: its predicted response, with its f3 and fb marked.
#pragma once

#include "chart/frequency_chart.h"
#include "core/design.h"

// A design has a response chart when its six quantities are finite and
// greater than 0, and its frequencies leave room for the axis within the
// range of a double.
bool has_response_chart(const Design& design);

// From two octaves below the lower of f3 and fb, where the level lies far
// under the chart, to three octaves above the higher one, where the curve is
// flat; the level from +3 down to -24 dB.
FrequencyChart response_chart(const Design& design);
