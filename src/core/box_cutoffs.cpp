// The -3 dB searches: a grid from below upwards, a bisection of the step
// that crosses, and for a peak a golden-section refinement.
#include "core/box_cutoffs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int steps_per_octave = 12;
constexpr int octaves_beyond = 10;  // below the lowest resonance, above the highest
constexpr int refinements = 100;    // more than the bits of a double's mantissa
constexpr long double golden_section = 0.6180339887498948482045868343656381177L;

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

// The largest level between two grid points, by golden sections of log f.
double peak_between(const Speaker& sp, double a, double b) {
    long double lo = std::log2(static_cast<long double>(a)), hi = std::log2(static_cast<long double>(b));
    auto level = [&](long double u) { return normalised_level(sp, static_cast<double>(std::exp2(u))); };
    for (int i = 0; i < refinements && hi - lo > 1e-12L; ++i) {
        const long double m1 = hi - golden_section * (hi - lo), m2 = lo + golden_section * (hi - lo);
        if (level(m1) < level(m2))
            lo = m1;
        else
            hi = m2;
    }
    return static_cast<double>(std::exp2((lo + hi) / 2));
}

// The speaker at 1 V behind its own Rg: its normalised level is the same
// at any voltage, and so, to the last digit, are the points searched.
Speaker at_one_volt(Speaker sp) {
    sp.drive.voltage = 1;
    return sp;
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
    const std::vector<double> grid = search_grid(sp);
    Band band;
    if (grid.size() < 3) return band;
    std::vector<double> levels(grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        levels[i] = normalised_level(sp, grid[i]);
        if (std::isnan(levels[i])) return band;
    }
    const auto top = static_cast<std::size_t>(std::max_element(levels.begin(), levels.end()) - levels.begin());
    if (top == 0 || top + 1 == grid.size()) return band;
    band.peak_frequency = peak_between(sp, grid[top - 1], grid[top + 1]);
    band.peak_level = normalised_level(sp, band.peak_frequency);
    if (!(band.peak_level >= levels[top])) {
        band.peak_frequency = grid[top];
        band.peak_level = levels[top];
    }
    const double threshold = band.peak_level - 3;
    std::size_t below = top, above = top;
    while (below > 0 && levels[below] >= threshold) --below;
    while (above + 1 < grid.size() && levels[above] >= threshold) ++above;
    if (levels[below] >= threshold || levels[above] >= threshold) return band;
    band.low = crossing(sp, grid[below], grid[below + 1], threshold);
    band.high = crossing(sp, grid[above - 1], grid[above], threshold);
    band.found = true;
    return band;
}
