// The charts of a design: its predicted response, with its f3 and fb marked,
// and its limits where the known quantities allow them.
#pragma once

#include <vector>

#include "chart/frequency_chart.h"
#include "core/design.h"
#include "core/limits.h"

// A design has a response chart when its six quantities are finite and
// greater than 0, and its frequencies leave room for the axis within the
// range of a double.
bool has_response_chart(const Design& design);

// From two octaves below the lower of f3 and fb, where the level lies far
// under the chart, to three octaves above the higher one, where the curve is
// flat; the level from +3 down to -24 dB.
FrequencyChart response_chart(const Design& design);

// On the response chart's frequency axis: the maximum level with the level
// at 1 W, the cone's excursion at the drive with Xmax, the port's air
// velocity at the drive with 17 m/s; each where its quantities are known.
std::vector<FrequencyChart> limit_charts(const Design& design, const DesignLimits& limits);
