// The -3 dB searches: a grid from below upwards, a bisection of the step
// that crosses, and for a peak (and a dip in a band) a golden-section
// refinement.
#include "core/box_cutoffs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/bracket_search.h"

namespace {

constexpr int steps_per_octave = 12;
constexpr int octaves_beyond = 10;  // below the lowest resonance, above the highest
constexpr int refinements = 100;    // more than the bits of a double's mantissa

// The grid's frequencies, each from the lowest by a power of two (never by
// a step that could round back to its start).
std::vector<double> search_grid(const Speaker& sp) {
    double lowest = sp.driver.fs, highest = sp.driver.fs;
    for (const Chamber& c : sp.box.chambers) {
        if (std::isfinite(c.tuning) && c.tuning > 0) {
            lowest = std::min(lowest, c.tuning);
            highest = std::max(highest, c.tuning);
        }
    }
    std::vector<double> grid;
    if (!(lowest > 0) || !std::isfinite(highest)) return grid;
    const long double span = std::log2(static_cast<long double>(highest) / lowest) + 2 * octaves_beyond;
    const auto points = static_cast<int>(std::min(span, 2000.0L) * steps_per_octave) + 1;
    for (int i = 0; i < points; ++i) {
        const long double f = std::exp2(static_cast<long double>(i) / steps_per_octave - octaves_beyond) * lowest;
        const auto value = static_cast<double>(f);
        if (std::isnormal(value)) grid.push_back(value);
    }
    return grid;
}

// Where the level crosses `threshold` between a (on the side `a_below`
// says) and b, halved until the two meet.
double crossing(const Speaker& sp, double a, double b, double threshold) {
    const bool a_below = normalised_level(sp, a) < threshold;
    for (int i = 0; i < refinements; ++i) {
        const double mid = a + (b - a) / 2;
        if (mid == a || mid == b) break;
        ((normalised_level(sp, mid) < threshold) == a_below ? a : b) = mid;
    }
    return b;
}

// The largest level between two grid points (`highest`), or the smallest,
// by golden sections of log f.
double extreme_between(const Speaker& sp, double a, double b, bool highest) {
    long double lo = std::log2(static_cast<long double>(a)), hi = std::log2(static_cast<long double>(b));
    auto level = [&](long double u) {
        const double l = normalised_level(sp, static_cast<double>(std::exp2(u)));
        return highest ? l : -l;
    };
    auto wide = [](long double from, long double to) { return to - from > 1e-12L; };
    golden_sections_to_largest(lo, hi, refinements, wide, level);
    return static_cast<double>(std::exp2((lo + hi) / 2));
}

// The speaker at 1 V behind its own Rg: its normalised level is the same
// at any voltage, and so, to the last digit, are the points searched.
Speaker at_one_volt(Speaker sp) {
    sp.drive.voltage = 1;
    return sp;
}

struct LevelAt {
    double frequency;  // [Hz]
    double level;      // [dB] normalised
};

// The level at each of the grid's frequencies; none where one is not a number.
std::vector<LevelAt> grid_levels(const Speaker& sp) {
    std::vector<LevelAt> points;
    for (double f : search_grid(sp)) {
        const double level = normalised_level(sp, f);
        if (std::isnan(level)) return {};
        points.push_back({f, level});
    }
    return points;
}

// The peak refined between the grid's neighbours of its highest point, and
// put among the points in its place: a peak narrower than the grid's step
// then still has points above its -3 dB on both sides of the search.
LevelAt refined_peak(const Speaker& sp, std::vector<LevelAt>& points, std::size_t top) {
    LevelAt peak = points[top];
    const double f = extreme_between(sp, points[top - 1].frequency, points[top + 1].frequency, true);
    const double level = normalised_level(sp, f);
    if (!(level >= peak.level) || f == peak.frequency) return peak;
    peak = {f, level};
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(f < points[top].frequency ? top : top + 1), peak);
    return peak;
}

// The lowest level between the band's outermost points above its -3 dB,
// first and last, where it falls below the -3 dB: a dip in the band.
void find_dip(const Speaker& sp, const std::vector<LevelAt>& points, std::size_t first, std::size_t last,
              double threshold, Band& band) {
    std::size_t lowest = first;
    for (std::size_t i = first + 1; i < last; ++i)
        if (points[i].level < points[lowest].level) lowest = i;
    if (!(points[lowest].level < threshold)) return;
    band.dip = true;
    band.dip_frequency = extreme_between(sp, points[lowest - 1].frequency, points[lowest + 1].frequency, false);
    band.dip_level = normalised_level(sp, band.dip_frequency);
    if (!(band.dip_level <= points[lowest].level)) {
        band.dip_frequency = points[lowest].frequency;
        band.dip_level = points[lowest].level;
    }
}

}  // namespace

Cutoff low_cutoff(const Speaker& speaker) {
    const Speaker sp = at_one_volt(speaker);
    const std::vector<double> grid = search_grid(sp);
    Cutoff c;
    if (grid.empty() || !(normalised_level(sp, grid[0]) < -3)) return c;
    for (std::size_t i = 1; i < grid.size(); ++i) {
        const double level = normalised_level(sp, grid[i]);
        if (std::isnan(level)) return c;
        if (level >= -3) {
            c.found = true;
            c.frequency = crossing(sp, grid[i - 1], grid[i], -3);
            return c;
        }
    }
    return c;
}

Band passband(const Speaker& speaker) {
    const Speaker sp = at_one_volt(speaker);
    std::vector<LevelAt> points = grid_levels(sp);
    Band band;
    if (points.size() < 3) return band;
    auto by_level = [](const LevelAt& a, const LevelAt& b) { return a.level < b.level; };
    const auto top = static_cast<std::size_t>(std::max_element(points.begin(), points.end(), by_level) - points.begin());
    if (top == 0 || top + 1 == points.size()) return band;
    const LevelAt peak = refined_peak(sp, points, top);
    band.peak_frequency = peak.frequency;
    band.peak_level = peak.level;
    // The outermost points at or above the -3 dB: below the first and above
    // the last the level stays under it over the grid.
    const double threshold = band.peak_level - 3;
    auto in_band = [&](const LevelAt& p) { return p.level >= threshold; };
    const auto first = static_cast<std::size_t>(std::find_if(points.begin(), points.end(), in_band) - points.begin());
    const auto last = points.size() - 1 -
                      static_cast<std::size_t>(std::find_if(points.rbegin(), points.rend(), in_band) - points.rbegin());
    if (first == 0 || last + 1 == points.size()) return band;
    band.low = crossing(sp, points[first - 1].frequency, points[first].frequency, threshold);
    band.high = crossing(sp, points[last].frequency, points[last + 1].frequency, threshold);
    if (!(band.low < band.high)) return band;
    band.found = true;
    find_dip(sp, points, first, last, threshold, band);
    return band;
}
