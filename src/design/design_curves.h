// A design's curves as data: at the run's frequencies (from --from to --to,
// --per-octave an octave; else over the charts' span), every curve of the
// speaker's circuit with its name, its unit and its values, and whether the
// speaker has it. The command line writes them as CSV, FRD and ZMA files.
#pragma once

#include <cstddef>
#include <vector>

#include "core/box_curves.h"
#include "design/design_request.h"

// The most frequencies a run's curves may have.
constexpr double most_curve_frequencies = 100000;

// The request asks for the curves' files (--csv, --frd, --zma).
bool asks_for_curve_files(const DesignRequest& request);

// n = ceil(per_octave log2(to / from)) equal steps of ratio (to/from)^(1/n)
// from `from` to `to`: n + 1 frequencies (one where to == from). Empty where
// from and to are not finite above 0 with from <= to, or per_octave < 1.
std::vector<double> curve_frequencies(double from, double to, int per_octave);
// How many frequencies that gives, without making them (0 as above).
double curve_frequency_count(double from, double to, int per_octave);

// The curves' range of a request: --from and --to, else the charts' span
// of the marks' frequencies; a lone one with the other end of the span
// where that still makes a range, else with 20 kHz (or 10 Hz). `ordered`
// false: low is above high, and the request's curves have no frequencies.
struct CurveRange {
    double low = 0, high = 0;
    bool ordered = false;
};
CurveRange curve_range(const DesignRequest& request, const std::vector<double>& marks);

// The frequencies of a run's curves: the range, --per-octave (else 24) an
// octave, and how many that makes; `frequencies` made where the range is
// ordered and they are not more than most_curve_frequencies.
struct CurveGrid {
    CurveRange range;
    int per_octave = 24;
    double count = 0;
    std::vector<double> frequencies;
};
CurveGrid curve_grid(const DesignRequest& request, const std::vector<double>& marks);
// The grid of a range and a count an octave, made where not too many.
CurveGrid grid_of(const CurveRange& range, int per_octave);

// One curve at the frequencies: its name ("spl", "vent_velocity_rear"),
// its unit ("dB", "deg", "ms", "ohm", "mm", "m/s"), whether the speaker has
// it, and its values (not finite where the circuit has none).
struct DesignCurve {
    Curve curve;
    const char* name;
    const char* unit;
    bool exists;
    std::vector<double> values;
};

struct DesignCurves {
    std::vector<double> frequencies;
    std::vector<DesignCurve> curves;  // every curve, in the order of Curve
    bool absolute_level = false;      // spl exists; else the level is relative to the passband
    bool impedance = false;           // the impedance exists
    const DesignCurve& of(Curve c) const { return curves.at(static_cast<std::size_t>(c)); }
};
DesignCurves design_curves(const Speaker& speaker, const std::vector<double>& frequencies);
