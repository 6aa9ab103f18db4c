// The charts of an impedance fit: the measured curve and the fitted model
// over the measured frequencies, the magnitude and, where it was measured,
// the phase.
#pragma once

#include <string>
#include <vector>

#include "chart/frequency_chart.h"
#include "core/impedance_curve.h"
#include "core/impedance_model.h"

// The magnitude from 0, then the phase from -90 to +90 degrees where the
// curve has it; the model drawn over the measurement, fs marked under the
// axis, the caption under each SVG chart. None for a curve of fewer than two
// points.
std::vector<FrequencyChart> impedance_fit_charts(const ImpedanceCurve& curve, const ImpedanceModel& model,
                                                 const std::string& caption);
