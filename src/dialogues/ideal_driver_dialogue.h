// Menu key 2: the driver whose box comes closest to a given box volume,
// -3 dB frequency and tuning frequency, with the best so far on the screen.
#pragma once

#include "core/ideal_driver_search.h"
#include "dialogues/session.h"

void ideal_driver_dialogue(Session& session);

// One search for the requirements vb, f3 and fb of the design, with the
// result display drawn again at every strict improvement. Leaves the best
// driver in fs, qts and vas (0, 0, 0 when no candidate counts) and returns
// the number of redraws.
using IdealDriverSearch = IdealDriver (*)(double vb, double f3, double fb, const SearchProgress& progress);
int show_ideal_driver_search(Design& design, IdealDriverSearch search = search_ideal_driver);
