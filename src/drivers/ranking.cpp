// Ranking real drivers: each driver's box by the alignment, scored by its
// squared per-cent deviations from the required box.
#include "drivers/ranking.h"

#include <algorithm>
#include <cmath>

#include "core/box_tasks.h"
#include "core/ideal_driver_search.h"

Ranking rank_drivers(const std::vector<Driver>& drivers, double vb, double f3, double fb) {
    Ranking r;
    for (const Driver& d : drivers) {
        MathFaults faults;
        BoxResult box = box_for_driver(d.fs, d.qts, d.vas, faults);
        if (!box.qts_in_range) {
            ++r.unplaced;
            continue;
        }
        RankedDriver entry{&d, box.design, per_cent_off(box.design.vb, vb), per_cent_off(box.design.f3, f3),
                           per_cent_off(box.design.fb, fb), 0};
        entry.score = score_of(entry.vb_match, entry.f3_match, entry.fb_match);
        if (!std::isfinite(entry.score)) {
            ++r.unplaced;  // a box no number can describe suits nothing
            continue;
        }
        r.ranked.push_back(entry);
    }
    std::stable_sort(r.ranked.begin(), r.ranked.end(),
                     [](const RankedDriver& a, const RankedDriver& b) { return a.score < b.score; });
    return r;
}
