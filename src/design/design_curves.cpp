// A design's curves from the box's circuit, one evaluation per frequency.
#include "design/design_curves.h"

#include <cmath>
#include <optional>
#include <utility>

#include "core/frequency_axis.h"

namespace {

// The ends of the curves where --from or --to is given alone and the
// charts' span ends on the wrong side of it.
constexpr double lone_from_top = 20000, lone_to_bottom = 10;  // [Hz]

// Both the count and the list of frequencies come through here, so they cannot disagree on which
// ranges are valid. Comparisons with NaN are false, so a NaN end is refused like a zero or
// reversed one, and steps is then left as it was.
bool steps_of(double from, double to, int per_octave, double& steps) {
    if (!(std::isfinite(from) && std::isfinite(to) && from > 0 && from <= to && per_octave >= 1)) return false;
    const long double octaves = std::log2(static_cast<long double>(to) / from);
    // The small subtraction keeps rounding in the logarithm from adding a step to a range of whole
    // octaves: 20 to 40 Hz at 24 an octave must give 24 steps, even if the product lands a hair
    // above 24. A part step still rounds up: 20 to 20000 Hz is 9.966 octaves, 239.2 steps, so 240.
    steps = static_cast<double>(std::ceil(per_octave * octaves - 1e-9L));
    if (steps < 0) steps = 0;
    return true;
}

struct CurveName {
    Curve curve;
    const char* name;
    const char* unit;
};
// The rows must stand in the order of Curve's enumerators: design_curves appends its curves in
// this order, and DesignCurves::of finds one by its enumerator as an index.
constexpr CurveName curve_names[curve_count] = {
    {Curve::spl, "spl", "dB"},
    {Curve::phase, "phase", "deg"},
    {Curve::group_delay, "group_delay", "ms"},
    {Curve::impedance, "impedance", "ohm"},
    {Curve::impedance_phase, "impedance_phase", "deg"},
    {Curve::excursion, "excursion", "mm"},
    {Curve::vent_velocity, "vent_velocity", "m/s"},
    {Curve::vent_velocity_rear, "vent_velocity_rear", "m/s"},
    {Curve::radiator_excursion, "radiator_excursion", "mm"},
    {Curve::spl_max, "spl_max", "dB"},
    {Curve::normalised_level, "normalised_level", "dB"},
};

}  // namespace

bool asks_for_curve_files(const DesignRequest& r) {
    return !r.csv_path.empty() || !r.frd_path.empty() || !r.zma_path.empty();
}

// The count stays a double so that a huge one can be compared with most_curve_frequencies before
// it is cast to an integer or any memory is reserved.
double curve_frequency_count(double from, double to, int per_octave) {
    double steps = 0;
    return steps_of(from, to, per_octave, steps) ? steps + 1 : 0;
}

// Check curve_frequency_count first where the range comes from a user, as grid_of does: this
// reserves whatever number of steps results.
std::vector<double> curve_frequencies(double from, double to, int per_octave) {
    std::vector<double> f;
    double steps = 0;
    if (!steps_of(from, to, per_octave, steps)) return f;
    const auto n = static_cast<std::size_t>(steps);
    f.reserve(n + 1);
    f.push_back(from);
    const long double ratio = static_cast<long double>(to) / from;
    // Each inner frequency is computed from the start, not from its neighbour, so rounding does
    // not build up; both ends are pushed as given. From 100 to 400 Hz at 1 an octave, n is 2 and
    // the list is 100, 200, 400.
    for (std::size_t i = 1; i < n; ++i)
        f.push_back(static_cast<double>(from * std::pow(ratio, static_cast<long double>(i) / n)));
    // With no steps the start is already the whole list, and pushing the end too would duplicate
    // it.
    if (n > 0) f.push_back(to);
    return f;
}

CurveRange curve_range(const DesignRequest& r, const std::vector<double>& marks) {
    const std::optional<double> from = r.numbers.from, to = r.numbers.to;
    FrequencySpan span;
    marks_span(marks, span);
    const FrequencySpan axis = axis_span(span);
    CurveRange range{from.value_or(axis.low), to.value_or(axis.high)};
    // With --from 5000 and a span ending at 2000 Hz, the top becomes 20000. A --from above 20000
    // stays out of order even so, which the test of ordered below then reports.
    if (from && !to && !(range.low < range.high)) range.high = lone_from_top;
    if (to && !from && !(range.low < range.high)) range.low = lone_to_bottom;
    range.ordered = range.low <= range.high;
    return range;
}

// The count is kept even when it is too large and the frequencies stay empty, so a caller can tell
// too many frequencies from a range out of order, whose count is 0.
CurveGrid grid_of(const CurveRange& range, int per_octave) {
    CurveGrid g{range, per_octave, 0, {}};
    if (!range.ordered) return g;
    g.count = curve_frequency_count(range.low, range.high, per_octave);
    if (g.count <= most_curve_frequencies) g.frequencies = curve_frequencies(range.low, range.high, per_octave);
    return g;
}

CurveGrid curve_grid(const DesignRequest& r, const std::vector<double>& marks) {
    return grid_of(curve_range(r, marks), r.per_octave.value_or(24));
}

DesignCurves design_curves(const Speaker& speaker, const std::vector<double>& frequencies) {
    DesignCurves c;
    c.frequencies = frequencies;
    const std::vector<CurvePoint> points = curves_over(speaker, frequencies);
    c.curves.reserve(curve_count);
    for (const CurveName& n : curve_names) {
        // A curve the speaker lacks still gets its place and its values, with exists false;
        // leaving it out would shift the curves after it.
        DesignCurve curve{n.curve, n.name, n.unit, missing_inputs(speaker, n.curve).empty(), {}};
        curve.values.reserve(points.size());
        for (const CurvePoint& p : points) curve.values.push_back(p[static_cast<std::size_t>(n.curve)].value);
        c.curves.push_back(std::move(curve));
    }
    // These lookups index the finished list by enumerator, so they must follow the loop.
    c.absolute_level = c.of(Curve::spl).exists;
    c.impedance = c.of(Curve::impedance).exists;
    return c;
}
