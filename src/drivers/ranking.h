// The drivers of a library ranked for a required box: how close the box
// the alignment gives each driver comes to it.
#pragma once

#include <vector>

#include "core/design.h"
#include "drivers/driver.h"

struct RankedDriver {
    const Driver* driver;
    Design box;  // the driver's fs, Qts, Vas and the Vb, f3, fb they give
    double vb_match, f3_match, fb_match;  // per cent off the requirement
    double score;  // the sum of the three per-cent figures squared
};

struct Ranking {
    std::vector<RankedDriver> ranked;  // best first; equal scores keep the library's order
    int unplaced = 0;  // drivers that no box of the alignment suits (Qts outside its range)
};

// Per-cent figures as the ideal driver's search computes its own, so that a large
// box does not let the volume outweigh the frequencies.
Ranking rank_drivers(const std::vector<Driver>& drivers, double vb, double f3, double fb);
