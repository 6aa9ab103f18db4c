// The last check of a run before it writes its outputs: every result,
// warning and chart holds finite numbers only, or the run ends (status 1)
// with a message naming the first that does not. A number that is not
// finite (an overflow, 0 divided by 0) is never printed as a result.
#pragma once

#include <string>
#include <vector>

#include "chart/frequency_chart.h"
#include "cli/curve_files.h"
#include "cli/results.h"

// The first value of the results' groups that is not a finite number, or nullptr.
const ResultValue* first_not_finite(const Results& results);

// "rezonatrix: wynik nie jest liczba skonczona: ..." naming the first
// value, figure at a frequency, ranked driver's row, warning or chart that
// holds a number that is not finite (never printing the number); "" where
// every one is finite. A chart's numbers are its axis, its value scale,
// its levels and its marks (so every coordinate drawn from them is finite:
// the curves are clipped to the scale) and those written in its texts.
std::string not_finite_output(const Results& results, const std::vector<FrequencyChart>& charts);

// A refusal's message as it stands, or where it quotes a number that is not
// finite (its quantities overflowed), a result that is not finite named
// without its number: "rezonatrix: wynik nie jest liczba skonczona: Qts (z
// Vb, f3 i fs)".
std::string refusal_message(const std::string& message);

// The same of a curve file's table: a value of its columns that is infinite
// (a file leaves a value empty only where the circuit has none, NaN) names
// its curve and frequency; "" where there is none.
std::string not_finite_curves(const DesignCurves& curves);
