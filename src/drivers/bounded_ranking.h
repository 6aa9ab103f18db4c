// The drivers of a library ranked under a builder's own bounds: for each
// driver and each box type allowed, the best box within the bounds for the
// goal, and the drivers ordered by their best box of any type. Whether a
// type has a box within the bounds does not depend on the goal: every goal
// ranks the same drivers, only in its own order.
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
// bounds are tried: where the type's candidates break different bounds, the
// one reported is the latest that any of them reaches.
enum class BrokenBound {
    none,
    no_driver,       // the record makes no driver (Qes or Qms not above Qts)
    closed_qts,      // a Qts so high that no closed box of Qtc up to 1.0 lowers it
    alignment_qts,   // the vented box's alignment (and so the radiators') needs Qts from 0.26 to 0.5
    max_vb,          // the closed box of Qtc up to 1.0 is larger
    no_box,          // the box's circuit is beyond what a double holds
    radiator_heavy,  // the radiator as made is heavier than every tuning wants
    radiator_mass,   // the mass to add is more than twice the radiator's own
    max_f3,
    no_limits,       // the maximum level needs the driver's Qes, Sd, Xmax and Pe (or --power)
    min_spl,
    port,            // the port that keeps the velocity does not fit in the box
    radiator_xmax,   // the radiator's excursion at the drive above its Xmax, from its notch up
};

// A vented box's port is sized for its loudest flow and a part in 1e5
// more: more than the design's own search for the loudest flow and the
// rounding of a printed row's six digits of fb and Vb can add, so that the
// box copied from the table into --driver keeps the port's velocity too.
constexpr double port_flow_margin = 1e-5;

// The most mass a radiator is given, as a multiple of its own moving mass:
// beyond it the weight is more than the radiator's suspension was made to
// carry (it sags, and its excursion grows as the tuning falls).
constexpr double most_added_radiator_mass = 2;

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
