// The charts of a speaker: its response, with the frequencies of its design
// marked; its limits where the known quantities allow them; its impedance
// and group delay where its Re and Qes are known. Every curve is read from
// the box's circuit.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "chart/frequency_chart.h"
#include "core/box_curves.h"
#include "core/limits.h"

// What the charts show: the speaker at its drive, the frequencies marked
// under the axis (the axis takes in a quarter of the lowest to eight times
// the highest), the caption under each SVG chart, and the drive's text
// ("80 W", "2.83 V") for the titles.
// Every curve of a speaker at the frequencies asked for, each frequency's
// evaluation kept: the charts of one speaker share their axis, so that each
// frequency is evaluated once for all of them.
class CurveCache {
public:
    explicit CurveCache(const Speaker& speaker) : curves_(speaker) {}
    double value(Curve curve, double f);
    const Speaker& speaker() const { return curves_.speaker(); }

private:
    SpeakerCurves curves_;
    std::unordered_map<double, CurvePoint> points_;
};

struct ChartSubject {
    Speaker speaker;
    std::vector<ChartMark> marks;
    std::string caption;
    std::string drive;
    // The normalised level [dB] that the -3 dB points are measured from: a
    // bandpass's peak; 0, the passband's, for the others.
    double reference_level = 0;
    // The speaker's curves as the charts read them, shared by its charts
    // (made by the charts where it is not given).
    std::shared_ptr<CurveCache> curves;
};

// The subject has charts: marks finite and above 0 whose axis stays within
// the range of a double.
bool has_charts(const ChartSubject& subject);

// The axis the charts share, for the limits' searches over it.
FrequencyChart chart_axis(const ChartSubject& subject);

// The level relative to the passband, or in dB SPL at the drive where the
// driver's Re and Qes and the drive are known, its window fitted to the
// curve; 3 dB below the level the -3 dB points are measured from marked.
FrequencyChart response_chart(const ChartSubject& subject);

// The maximum level with the level at 1 W, the cone's excursion at the drive
// with Xmax, each port's air velocity at the drive with 17 m/s (`ports` the
// limits read at each vent's port, the front's first), the radiator's
// excursion; each where its quantities are known.
std::vector<FrequencyChart> limit_charts(const ChartSubject& subject, const SpeakerLimits& limits,
                                         const std::vector<const SpeakerLimits*>& ports);

// The impedance's magnitude and phase, and the group delay, where the
// driver's Re and Qes are known.
std::vector<FrequencyChart> electrical_charts(const ChartSubject& subject);

// Several designs' charts, each as made for it alone: its name in the
// legend and its drive's text, for charts whose titles name different drives.
struct DesignCharts {
    std::string name;
    std::string drive;
    std::vector<FrequencyChart> charts;
};

// The charts of the designs (the first four) together: one chart of each
// kind any of them has, on an axis that takes in all of theirs, with each
// design's main curve and its -3 dB points in its own colour and symbol,
// named "1: name" in the legend and its points "1: f3 = ..." in the key,
// the levels all of them have, scaled again for all the curves.
std::vector<FrequencyChart> compared_charts(const std::vector<DesignCharts>& designs);
