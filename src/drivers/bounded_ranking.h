// The drivers of a library ranked under a builder's own bounds: for each
// driver and each box type allowed, the best box within the bounds for the
// goal, and the drivers ordered by their best box of any type.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "core/box_types.h"
#include "core/limits.h"
#include "drivers/driver.h"

// What the ranking looks for: the lowest f3, the highest maximum level at
// the bounds' frequency, the smallest box.
enum class RankingGoal { deep, loud, small };

enum class RankedBoxType { closed, vented, radiator };
constexpr int ranked_box_types = 3;

// The bounds: each a hard limit; infinite (or NaN for the level) where not given.
struct RankingBounds {
    double max_vb = INFINITY;   // [l]
    double max_f3 = INFINITY;   // [Hz]
    double min_spl = NAN;       // [dB], the maximum level at `at`
    double at = 0;              // [Hz] the frequency of the maximum level; 0: none
    double max_velocity = audible_port_velocity;  // [m/s] in the port, where one is sized
    double power = 0;           // [W] the most power of the maximum level and the port; 0: the driver's Pe
    std::array<bool, ranked_box_types> boxes = {true, true, false};  // the types allowed
    PassiveRadiator radiator;   // of RankedBoxType::radiator
};

// Why a box type gives a driver no box within the bounds, in the order the
// bounds are tried.
enum class BrokenBound {
    none,
    no_box,     // the type gives the driver no box (its Qts, the radiator's mass)
    max_vb,     // the closed box of Qtc up to 1.0 is larger
    max_f3,
    no_limits,  // the maximum level needs the driver's Qes, Sd, Xmax and Pe (or --power)
    min_spl,
    port,       // the port that keeps the velocity does not fit in the box
};

// The best box of one type for a driver. The closed box's fb and the
// others' Qtc are 0; the port's area and length 0 where none was sized
// (a closed box, a radiator box, a driver without its limits).
struct BoundedBox {
    RankedBoxType type = RankedBoxType::closed;
    double vb = 0, f3 = 0, fb = 0, qtc = 0;
    double port_area = 0, port_length = 0;  // [cm^2], [cm]
    double spl_max = NAN;  // [dB] at the bounds' frequency, where known
    double goal = 0;       // the value the goal orders by: f3, spl_max or vb
};

struct BoxSearch {
    BrokenBound broken = BrokenBound::none;
    BoundedBox box;  // meaningful only where no bound is broken
};

// The best box of a type for one driver's record.
BoxSearch best_box(const Driver& driver, RankedBoxType type, const RankingBounds& bounds, RankingGoal goal);

struct BoundedEntry {
    const Driver* driver;
    BoundedBox box;  // the best of its types
};

// A driver that no type allowed fits, with each type's broken bound
// (none for the types not allowed).
struct UnfitDriver {
    const Driver* driver;
    std::array<BrokenBound, ranked_box_types> broken;
};

struct BoundedRanking {
    std::vector<BoundedEntry> ranked;  // best first; equal values keep the library's order
    std::vector<UnfitDriver> unfit;    // in the library's order
};

BoundedRanking rank_under_bounds(const std::vector<Driver>& drivers, const RankingBounds& bounds, RankingGoal goal);

// Whether a goal's value a is better than b.
bool better_for(RankingGoal goal, double a, double b);
