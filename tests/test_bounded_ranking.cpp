// The ranking under bounds: one chamber's circuit solved by hand against
// the general evaluator, a small library's order under each goal worked by
// hand, each bound excluding the driver it should, the searches' best boxes
// against plain scans of their candidates, and the command line's options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/library_on_disk.h"
#include "core/air.h"
#include "core/box_curves.h"
#include "core/box_types.h"
#include "core/limits.h"
#include "core/chamber_response.h"
#include "core/design_checks.h"
#include "core/port.h"
#include "drivers/bounded_ranking.h"
#include "test_files.h"
#include "text/json_writer.h"

namespace {

constexpr double pi = 3.141592653589793;

Driver driver_of(const char* file, double fs, double qts, double vas, double sd, double xmax, double le = 0,
                 double pe = 40) {
    Driver d;
    d.file = file;
    d.brand = file;
    d.fs = fs;
    d.qts = qts;
    d.qes = qts * 1.1;
    d.vas = vas;
    d.re = 6;
    d.le = le;
    d.sd = sd;
    d.xmax = xmax;
    d.pe = pe;
    return d;
}

EquivalentDriver equivalent(const Driver& d) { return equivalent_driver(datasheet_of(d)).driver; }

// The closed and vented boxes of a driver as rational functions against
// the general circuit: the level, the excursion, the most power, the -3 dB
// point from guesses on either side, the vent's loudest flow.
void expect_the_box_circuit(const EquivalentDriver& d) {
    const BoxLosses leaky{4, 0, 0};
    const Box boxes[] = {closed_box(d, 25, 0).box, closed_box(d, 60, 0, leaky).box, vented_box(d, 60, 30, 50).box,
                         vented_box(d, 20, 45, 50, leaky).box};
    const ChamberDrive drive = chamber_drive(d, 50);
    for (const Box& box : boxes) {
        const Speaker sp{d, box, drive_at_power(d, 50)};
        const ChamberResponse response(d, box.chambers[0], box.vents.empty() ? nullptr : &box.vents[0]);
        ASSERT_TRUE(response.exists());
        for (double f : {3.0, 20.0, 31.0, 80.0, 2000.0}) {
            const CurvePoint p = curves_at(sp, f);
            const ChamberResponse::Point at = response.at(f, drive);
            EXPECT_NEAR(10 * std::log10(static_cast<double>(at.normalised)),
                        p[static_cast<int>(Curve::normalised_level)].value, 1e-9) << f;
            const double x = p[static_cast<int>(Curve::excursion)].value;
            EXPECT_NEAR(static_cast<double>(at.excursion) * 1000, x, 1e-9 * x) << f;
            EXPECT_NEAR(response.maximum_level(f, d.pe, drive), p[static_cast<int>(Curve::spl_max)].value, 1e-9) << f;
            if (!box.vents.empty()) {
                const double v = p[static_cast<int>(Curve::vent_velocity)].value * box.vents[0].area;
                EXPECT_NEAR(static_cast<double>(at.vent_flow), v, 1e-9 * v) << f;
            }
        }
        const Cutoff general = low_cutoff(sp);
        ASSERT_TRUE(general.found);
        for (double guess : {0.5, 1.0, 1.7}) {
            const Cutoff near = response.cutoff_near(general.frequency * guess);
            ASSERT_TRUE(near.found);
            EXPECT_NEAR(near.frequency, general.frequency, 1e-10 * general.frequency) << guess;
        }
        if (!box.vents.empty()) {
            const SpeakerLimits limits(sp, 50, PortSize{50, 10});
            const double peak = limits.loudest_port_air().volume_velocity;
            EXPECT_NEAR(static_cast<double>(response.loudest_vent_flow(d.pe, drive)), peak, 1e-5 * peak);
        }
    }
}

// Of a coil with Le alone and of one with its lossy inductance, 1.2 mH || 8 ohm.
TEST(ChamberResponse, IsTheBoxCircuitOfOneChamber) {
    const EquivalentDriver d = equivalent(driver_of("a", 33, 0.38, 70, 300, 6, 1.5, 80));
    expect_the_box_circuit(d);
    EquivalentDriver lossy = d;
    lossy.l2 = 1.2e-3;
    lossy.r2 = 8;
    SCOPED_TRACE("L2 || R2");
    expect_the_box_circuit(lossy);
    // Absorption and a vent's loss are no part of it.
    const Box absorbing = vented_box(d, 60, 30, 0, BoxLosses{0, 10, 0}).box,
              lossy_vent = vented_box(d, 60, 30, 0, BoxLosses{0, 0, 20}).box;
    EXPECT_FALSE(ChamberResponse(d, absorbing.chambers[0], &absorbing.vents[0]).exists());
    EXPECT_FALSE(ChamberResponse(d, lossy_vent.chambers[0], &lossy_vent.vents[0]).exists());
}

// The vent's loudest flow where it has two humps of nearly one height, the
// loudest between two points of the chamber's grid away from the grid's
// loudest (a 12-inch woofer in 30 l tuned to 45.8 Hz: 29 and 50 Hz), is
// the limits' own (both searches refined to a millionth of the frequency),
// as it is in boxes of one hump.
TEST(ChamberResponse, TheVentsLoudestFlowIsTheLimitsOwnOverTwoHumps) {
    DriverLibrary library;
    std::string why;
    ASSERT_TRUE(read_library({REZ_DRIVER_LIBRARY}, false, library, why)) << why;
    struct Case {
        const char* file;
        double vb, fb;
    };
    const Case cases[] = {{"00 Vifa NE316W-8.wdr", 30, 45.776}, {"Dayton SD215-88.wdr", 50, 34.0436},
                          {"00 Eminence Beta-10CX.wdr", 50, 46.98}};
    for (const Case& c : cases) {
        const auto d = std::find_if(library.drivers.begin(), library.drivers.end(),
                                    [&](const Driver& x) { return x.file == c.file; });
        ASSERT_NE(d, library.drivers.end()) << c.file;
        const EquivalentDriver e = equivalent(*d);
        const VentedBoxDesign v = vented_box(e, c.vb, c.fb, 50);
        const Speaker sp{e, v.box, drive_at_power(e, e.pe)};
        const double limits = SpeakerLimits(sp, e.pe, PortSize{50, 10}).loudest_port_air().volume_velocity;
        const ChamberResponse response(e, v.box.chambers[0], &v.box.vents[0]);
        const double chamber = static_cast<double>(response.loudest_vent_flow(e.pe, chamber_drive(e, e.pe)));
        EXPECT_NEAR(chamber, limits, 1e-6 * limits) << c.file;  // a millionth of the frequency, at a kink
    }
}

// Three closed boxes without Le, whose figures follow by hand: the lowest
// f3 of a closed box is at Qtc = 1/sqrt(2), where |H(fc)|^2 = 1/2 and so
// f3 = fc = fs Qtc / Qts (the -3 dB of 10^-0.3 = 0.5012 lies 0.12 % above);
// the smallest at Qtc = 1, Vb = Vas / (1 / Qts^2 - 1); far below fc the
// cone's Xmax bounds the level at any Qtc, p = w^2 rho0 Sd Xmax / (2 pi sqrt 2).
struct HandWorked {
    Driver driver;
    double f3_deepest, vb_smallest, spl_at_10_hz;
};

std::vector<HandWorked> hand_worked() {
    auto level = [](double sd_cm2, double xmax_mm) {
        const double w = 2 * pi * 10;
        return 20 * std::log10(w * w * air_density * sd_cm2 / 1e4 * xmax_mm / 1000 / (2 * pi * std::sqrt(2.0)) / 20e-6);
    };
    // Their Pe so high that the cone's Xmax bounds every level below fc.
    return {
        {driver_of("one.wdr", 30, 0.35, 60, 300, 8, 0, 1e5), 30 * std::sqrt(0.5) / 0.35, 60 / (1 / (0.35 * 0.35) - 1), level(300, 8)},
        {driver_of("two.wdr", 40, 0.4, 40, 200, 5, 0, 1e5), 40 * std::sqrt(0.5) / 0.4, 40 / (1 / (0.4 * 0.4) - 1), level(200, 5)},
        {driver_of("three.wdr", 25, 0.5, 100, 500, 10, 0, 1e5), 25 * std::sqrt(0.5) / 0.5, 100 / (1 / (0.5 * 0.5) - 1),
         level(500, 10)},
    };
}

TEST(BoundedRanking, ASmallLibrarysOrderUnderEachGoalWorkedByHand) {
    const std::vector<HandWorked> worked = hand_worked();
    std::vector<Driver> library;
    library.reserve(worked.size());
    for (const HandWorked& w : worked) library.push_back(w.driver);
    RankingBounds bounds;
    bounds.boxes = {true, false, false};
    bounds.at = 10;
    struct Case {
        RankingGoal goal;
        std::vector<std::size_t> order;
        double HandWorked::*figure;
    };
    const Case cases[] = {
        {RankingGoal::deep, {2, 0, 1}, &HandWorked::f3_deepest},     // 35.36, 60.61, 70.71 Hz
        {RankingGoal::small, {1, 0, 2}, &HandWorked::vb_smallest},   // 7.62, 8.38, 33.3 l
        {RankingGoal::loud, {2, 0, 1}, &HandWorked::spl_at_10_hz},  // Sd Xmax 5000, 2400, 1000
    };
    for (const Case& c : cases) {
        const BoundedRanking r = rank_under_bounds(library, bounds, c.goal);
        ASSERT_EQ(r.ranked.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const HandWorked& w = worked[c.order[i]];
            EXPECT_EQ(r.ranked[i].driver->file, w.driver.file) << static_cast<int>(c.goal);
            const double within = c.goal == RankingGoal::deep ? 2e-3 : 1e-6;
            EXPECT_NEAR(r.ranked[i].box.goal, w.*c.figure, within * std::fabs(w.*c.figure)) << w.driver.file;
        }
    }
    // The deepest closed box is the Butterworth one, the smallest that of Qtc 1.
    EXPECT_NEAR(rank_under_bounds(library, bounds, RankingGoal::deep).ranked[0].box.qtc, std::sqrt(0.5), 2e-3);
    EXPECT_EQ(rank_under_bounds(library, bounds, RankingGoal::small).ranked[0].box.qtc, 1.0);
}

TEST(BoundedRanking, EachBoundExcludesTheDriverItShould) {
    const Driver two = driver_of("two.wdr", 40, 0.4, 40, 200, 5);
    Driver no_xmax = two, no_driver = two;
    no_xmax.xmax = 0;
    no_driver.qes = 0.3;  // not above Qts
    struct Case {
        const char* what;
        Driver driver;
        RankedBoxType type;
        RankingBounds bounds;
        RankingGoal goal;
        BrokenBound broken;
    };
    RankingBounds small_box, low_f3, loud, slow_port, none;
    small_box.max_vb = 5;  // Qtc 0.4 sqrt(1 + 40 / 5) = 1.2
    low_f3.max_f3 = 50;    // its closed box's f3 is 70.7 Hz at best, its vented box's 41
    loud.min_spl = 150;
    loud.at = 40;
    slow_port.max_velocity = 0.5;
    const Case cases[] = {
        {"Vb", two, RankedBoxType::closed, small_box, RankingGoal::deep, BrokenBound::max_vb},
        {"f3", two, RankedBoxType::closed, low_f3, RankingGoal::deep, BrokenBound::max_f3},
        {"f3 vented", two, RankedBoxType::vented, low_f3, RankingGoal::deep, BrokenBound::none},
        {"level", two, RankedBoxType::closed, loud, RankingGoal::deep, BrokenBound::min_spl},
        {"level vented", two, RankedBoxType::vented, loud, RankingGoal::deep, BrokenBound::min_spl},
        {"no Xmax", no_xmax, RankedBoxType::closed, loud, RankingGoal::deep, BrokenBound::no_limits},
        {"port", two, RankedBoxType::vented, slow_port, RankingGoal::deep, BrokenBound::port},
        // Qts sqrt(1.1) above 1.0: no closed box of Qtc up to 1.0; Qts beyond key 1's 0.26 to 0.5.
        {"closed Qts", driver_of("q.wdr", 30, 0.97, 50, 200, 5), RankedBoxType::closed, none, RankingGoal::deep,
         BrokenBound::closed_qts},
        {"vented Qts", driver_of("q.wdr", 30, 0.6, 50, 200, 5), RankedBoxType::vented, none, RankingGoal::deep,
         BrokenBound::alignment_qts},
        {"no driver", no_driver, RankedBoxType::closed, none, RankingGoal::deep, BrokenBound::no_driver},
    };
    for (const Case& c : cases) {
        const BoxSearch s = best_box(c.driver, c.type, c.bounds, c.goal);
        EXPECT_EQ(s.broken, c.broken) << c.what;
        if (s.broken == BrokenBound::none) {
            EXPECT_LE(s.box.f3, c.bounds.max_f3) << c.what;
        }
    }
    // A driver that no type fits is counted with each type's bound.
    RankingBounds both = low_f3;
    both.max_vb = 5;
    const BoundedRanking r = rank_under_bounds({two}, both, RankingGoal::deep);
    ASSERT_EQ(r.unfit.size(), 1u);
    EXPECT_EQ(r.unfit[0].broken[0], BrokenBound::max_vb);
    EXPECT_EQ(r.unfit[0].broken[1], BrokenBound::max_f3);
    EXPECT_EQ(r.unfit[0].broken[2], BrokenBound::none);
}

// Each driver ranks with the best of its types' own searches (the earlier
// type on a tie), and an unfit one with each type's broken bound: the
// ranking searches no type it may leave out.
TEST(BoundedRanking, EachDriverRanksWithTheBestOfItsTypesOwnBoxes) {
    const std::vector<Driver> library = {
        driver_of("two.wdr", 40, 0.4, 40, 200, 5),       driver_of("one.wdr", 30, 0.35, 60, 300, 8, 0, 1e5),
        driver_of("w.wdr", 28, 0.36, 60, 220, 7, 1.2),   driver_of("low.wdr", 45, 0.25, 30, 200, 6, 0.8, 100),
        driver_of("big.wdr", 20, 0.3, 200, 800, 12, 2, 500),
    };
    RankingBounds none, f3, vb, level;
    f3.max_f3 = 72;
    vb.max_vb = 20;
    level.min_spl = 95;
    level.at = 40;
    int closed_best = 0, vented_best = 0, radiator_best = 0, unfit = 0;
    for (const RankingGoal goal : {RankingGoal::deep, RankingGoal::loud, RankingGoal::small})
        for (RankingBounds bounds : {none, f3, vb, level}) {
            if (goal == RankingGoal::loud) bounds.at = 40;
            // The radiator boxes too: a radiator light enough for every driver's tuning.
            bounds.boxes = {true, true, true};
            bounds.radiator.fs = 14, bounds.radiator.vas = 120, bounds.radiator.sd = 500, bounds.radiator.qms = 6;
            const BoundedRanking r = rank_under_bounds(library, bounds, goal);
            for (const Driver& d : library) {
                const std::array<BoxSearch, ranked_box_types> own = {
                    best_box(d, RankedBoxType::closed, bounds, goal), best_box(d, RankedBoxType::vented, bounds, goal),
                    best_box(d, RankedBoxType::radiator, bounds, goal)};
                // The first type's box of the best goal (a tie goes to the type before).
                const BoxSearch* best = nullptr;
                for (const BoxSearch& b : own)
                    if (b.broken == BrokenBound::none && (!best || better_for(goal, b.box.goal, best->box.goal))) best = &b;
                const std::string what = d.file + " goal " + std::to_string(static_cast<int>(goal));
                const auto ranked = std::find_if(r.ranked.begin(), r.ranked.end(),
                                                 [&](const BoundedEntry& e) { return e.driver->file == d.file; });
                if (!best) {
                    ASSERT_EQ(ranked, r.ranked.end()) << what;
                    const auto u = std::find_if(r.unfit.begin(), r.unfit.end(),
                                                [&](const UnfitDriver& e) { return e.driver->file == d.file; });
                    ASSERT_NE(u, r.unfit.end()) << what;
                    for (std::size_t t = 0; t < ranked_box_types; ++t) EXPECT_EQ(u->broken[t], own[t].broken) << what << t;
                    ++unfit;
                    continue;
                }
                ASSERT_NE(ranked, r.ranked.end()) << what;
                EXPECT_EQ(ranked->box.type, best->box.type) << what;
                EXPECT_EQ(ranked->box.vb, best->box.vb) << what;
                EXPECT_EQ(ranked->box.f3, best->box.f3) << what;
                EXPECT_EQ(ranked->box.fb, best->box.fb) << what;
                EXPECT_EQ(ranked->box.port_area, best->box.port_area) << what;
                EXPECT_EQ(ranked->box.goal, best->box.goal) << what;
                ++(best == &own[0] ? closed_best : best == &own[1] ? vented_best : radiator_best);
            }
        }
    // Each way of ranking is met.
    EXPECT_GT(closed_best, 0);
    EXPECT_GT(vented_best, 0);
    EXPECT_GT(radiator_best, 0);
    EXPECT_GT(unfit, 0);
}

// A closed box is at its loudest, at a frequency far below fc, where the
// cone reaches Xmax: the same level in every box; at the rated power, at
// the peak of Qtc 1.0, |H|^2 = Qtc^4 / (Qtc^2 - 1/4) = 4/3 at sqrt(2) fc,
// above the passband's level p^2 = rho0 c eta0 P / (2 pi) (half space, 1 m),
// eta0 = 4 pi^2 fs^3 Vas / (c^3 Qes). A bound on the level just below
// either is met, just above it not.
TEST(BoundedRanking, TheClosedBoxsLoudestIsItsConesXmaxOrItsPeak) {
    const double w = 2 * pi * 10, c3 = sound_speed * sound_speed * sound_speed;
    const double at_xmax = 20 * std::log10(w * w * air_density * 0.03 * 0.008 / (2 * pi * std::sqrt(2.0)) / 20e-6);
    const double eta0 = 4 * pi * pi * 40 * 40 * 40 * 0.04 / (c3 * 0.44);
    const double passband = 10 * std::log10(air_density * sound_speed * eta0 * 50 / (2 * pi) / (20e-6 * 20e-6));
    struct Case {
        const char* what;
        Driver driver;
        double at, loudest;
    };
    const Case cases[] = {
        {"Xmax", driver_of("x.wdr", 30, 0.35, 60, 300, 8, 0, 1e5), 10, at_xmax},
        {"peak", driver_of("p.wdr", 40, 0.4, 40, 200, 1000, 0, 50), 40 / 0.4 * std::sqrt(2.0),
         passband + 10 * std::log10(4.0 / 3)},
    };
    for (const Case& c : cases) {
        RankingBounds bounds;
        bounds.at = c.at;
        bounds.min_spl = c.loudest - 0.01;
        const BoxSearch met = best_box(c.driver, RankedBoxType::closed, bounds, RankingGoal::deep);
        ASSERT_EQ(met.broken, BrokenBound::none) << c.what;
        EXPECT_GE(met.box.spl_max, bounds.min_spl) << c.what;
        EXPECT_LE(met.box.spl_max, c.loudest + 1e-6) << c.what;
        bounds.min_spl = c.loudest + 0.01;
        EXPECT_EQ(best_box(c.driver, RankedBoxType::closed, bounds, RankingGoal::deep).broken, BrokenBound::min_spl)
            << c.what;
    }
}

// The searches' best boxes, with Le, against plain scans of their
// candidates on the general circuit.
TEST(BoundedRanking, TheBestBoxesAreThoseOfAPlainScan) {
    const Driver d = driver_of("w.wdr", 28, 0.36, 60, 220, 7, 1.2);
    const EquivalentDriver e = equivalent(d);
    RankingBounds bounds;
    bounds.max_vb = 20;
    bounds.at = 40;
    bounds.min_spl = 90;
    bounds.max_velocity = 40;  // a port that fits the small box
    // Closed, the deepest: Qtc from the one of 20 l up to 1.0.
    const BoxSearch closed = best_box(d, RankedBoxType::closed, bounds, RankingGoal::deep);
    ASSERT_EQ(closed.broken, BrokenBound::none);
    double best_f3 = INFINITY, best_qtc = 0;
    const double q_lo = 0.36 * std::sqrt(1 + 60 / 20.0);
    for (int i = 0; i <= 400; ++i) {
        const ClosedBoxDesign c = closed_box(e, 0, q_lo + (1 - q_lo) * i / 400);
        if (c.f3.frequency < best_f3) best_f3 = c.f3.frequency, best_qtc = c.qtc;
    }
    EXPECT_LE(closed.box.f3, best_f3 * (1 + 1e-7));
    EXPECT_NEAR(closed.box.qtc, best_qtc, 2e-3);  // the scan's step, and a minimum flat to its square
    EXPECT_LE(closed.box.vb, 20);
    // Vented, cut to 20 l: the deepest tuning within the level's bound.
    const BoxSearch vented = best_box(d, RankedBoxType::vented, bounds, RankingGoal::deep);
    ASSERT_EQ(vented.broken, BrokenBound::none);
    EXPECT_EQ(vented.box.vb, 20);
    double scan_f3 = INFINITY;
    for (int i = 0; i <= 500; ++i) {
        const double fb = 28 * 0.5 * std::pow(6.0, i / 500.0);
        const VentedBoxDesign v = vented_box(e, 20, fb);
        const Speaker sp{e, v.box, drive_at_power(e, d.pe)};
        if (curves_at(sp, 40)[static_cast<int>(Curve::spl_max)].value >= 90) scan_f3 = std::fmin(scan_f3, v.f3.frequency);
    }
    EXPECT_LE(vented.box.f3, scan_f3 * (1 + 1e-6));
    EXPECT_GE(vented.box.f3, scan_f3 * (1 - 1e-4));
    // The smallest closed box within an f3 bound: Qtc where f3 meets the bound.
    RankingBounds f3_bound;
    f3_bound.max_f3 = 60;
    const BoxSearch small = best_box(d, RankedBoxType::closed, f3_bound, RankingGoal::small);
    ASSERT_EQ(small.broken, BrokenBound::none);
    // The smallest of the closed boxes of Qtc 0.6 to 1.0 in `steps` that keep a condition.
    auto smallest_closed = [&](int steps, auto keeps) {
        double smallest = INFINITY;
        for (int i = 0; i <= steps; ++i) {
            const ClosedBoxDesign c = closed_box(e, 0, 0.6 + 0.4 * i / steps);
            if (keeps(c)) smallest = std::fmin(smallest, c.vb);
        }
        return smallest;
    };
    const double scan_vb = smallest_closed(2000, [](const ClosedBoxDesign& c) { return c.f3.frequency <= 60; });
    EXPECT_NEAR(small.box.vb, scan_vb, 1e-3 * scan_vb);
    EXPECT_LE(small.box.f3, 60);
    // The smallest closed box that keeps a level: Qtc where the circuit's
    // level, Le's 0.2 dB below the level without it, meets the bound.
    RankingBounds level_bound;
    level_bound.at = 40;
    level_bound.min_spl = 95;
    const BoxSearch kept = best_box(d, RankedBoxType::closed, level_bound, RankingGoal::small);
    ASSERT_EQ(kept.broken, BrokenBound::none);
    const double scan_level_vb = smallest_closed(800, [&](const ClosedBoxDesign& c) {
        const Speaker sp{e, c.box, drive_at_power(e, d.pe)};
        return curves_at(sp, 40)[static_cast<int>(Curve::spl_max)].value >= 95;
    });
    EXPECT_LE(kept.box.vb, scan_level_vb * (1 + 1e-6));
    EXPECT_NEAR(kept.box.vb, scan_level_vb, 2e-3 * scan_level_vb);  // the scan's step
    EXPECT_GE(kept.box.spl_max, 95);
}

// The vented box's port keeps the velocity bound at the general circuit's
// loudest flow (and a part in 1e5 more) and fits in the box: where the
// deepest tuning's port is too large, the box is the deepest whose port
// fits, as a plain scan of the tunings finds it, and none where none fits.
TEST(BoundedRanking, TheVentedBoxsPortKeepsTheLoudestFlowAndFits) {
    const Driver d = driver_of("w.wdr", 28, 0.36, 60, 220, 7, 1.2);
    const EquivalentDriver e = equivalent(d);
    RankingBounds bounds;
    bounds.max_vb = 20;
    bounds.max_velocity = 40;
    const BoxSearch free = best_box(d, RankedBoxType::vented, bounds, RankingGoal::deep);
    ASSERT_EQ(free.broken, BrokenBound::none);
    // Whether a port of this area fits a tuning.
    auto fits = [&](double fb, double area) {
        MathFaults faults;
        Design port;
        port.vb = 20;
        port.port_area = area;
        port.port_length = port_length(area, fb, 20, faults);
        const PortFit fit = port_fit(port);
        return faults.empty() && port.port_length > 0 && fit.volume_fits && fit.length_fits;
    };
    // The port of a tuning for a velocity, as the design sizes it (its
    // cross-section [cm^2] for the loudest flow), and whether it fits.
    struct Port {
        double area;
        bool fits;
    };
    auto port_of = [&](double fb, double velocity) {
        const VentedBoxDesign v = vented_box(e, 20, fb);
        const Speaker sp{e, v.box, drive_at_power(e, d.pe)};
        const double flow = SpeakerLimits(sp, d.pe, PortSize{}).loudest_port_air().volume_velocity;  // [m^3/s]
        const double area = flow / velocity * 1e4;
        return Port{area, fits(fb, area * (1 + port_flow_margin))};
    };
    // The slowest velocity whose port fits at the free box's tuning.
    double slow = 0.1, fast = 40;
    ASSERT_TRUE(port_of(free.box.fb, fast).fits);
    ASSERT_FALSE(port_of(free.box.fb, slow).fits);
    for (int i = 0; i < 60; ++i) {
        const double middle = std::sqrt(slow * fast);
        (port_of(free.box.fb, middle).fits ? fast : slow) = middle;
    }
    for (const double velocity : {fast * 1.001, fast * 0.97, fast / 4}) {
        bounds.max_velocity = velocity;
        const BoxSearch s = best_box(d, RankedBoxType::vented, bounds, RankingGoal::deep);
        double scan_f3 = INFINITY;  // the deepest of 400 tunings from fs/2 to 3 fs whose port fits
        for (int i = 0; i <= 400; ++i) {
            const double fb = 14 * std::pow(6.0, i / 400.0);
            if (port_of(fb, velocity).fits) scan_f3 = std::fmin(scan_f3, vented_box(e, 20, fb).f3.frequency);
        }
        if (std::isinf(scan_f3)) {
            EXPECT_EQ(s.broken, BrokenBound::port) << velocity;
            continue;
        }
        ASSERT_EQ(s.broken, BrokenBound::none) << velocity;
        // Its port keeps the velocity of the design's loudest flow, with no
        // more to spare than the part in 1e5, and fits.
        const double needed = port_of(s.box.fb, velocity).area;
        EXPECT_GE(s.box.port_area, needed) << velocity;
        EXPECT_LE(s.box.port_area, needed * (1 + 2 * port_flow_margin)) << velocity;
        EXPECT_TRUE(fits(s.box.fb, s.box.port_area)) << velocity;
        EXPECT_LE(s.box.f3, scan_f3 * (1 + 1e-6)) << velocity;
        EXPECT_GE(s.box.f3, free.box.f3 * (1 - 1e-9)) << velocity;  // a bound costs, never gains
        if (port_of(free.box.fb, velocity).fits) {
            EXPECT_NEAR(s.box.f3, free.box.f3, 1e-6 * free.box.f3) << velocity;
        }
    }
}

// The radiators: where key 1's box is within the bound on Vb, its volume
// and tuning, the tuning by the radiators' mass, the figures the general
// circuit's; where the bound cuts the box, its deepest tuning whose
// radiator needs at most twice its own mass added and stays within its
// Xmax from its notch up at the drive, as a plain scan finds it; no box
// where no tuning keeps them.
TEST(BoundedRanking, TheRadiatorBoxKeepsTheRadiatorsMassAndExcursion) {
    const Driver d = driver_of("w.wdr", 28, 0.36, 60, 220, 7, 1.2);  // key 1's box 37.13 l
    const EquivalentDriver e = equivalent(d);
    RankingBounds bounds;
    bounds.at = 30;
    bounds.max_vb = 40;
    bounds.boxes = {false, true, true};
    PassiveRadiator pr;
    pr.fs = 18, pr.vas = 80, pr.sd = 500, pr.qms = 6, pr.xmax = 12;
    bounds.radiator = pr;
    const BoxSearch vented = best_box(d, RankedBoxType::vented, bounds, RankingGoal::deep);
    const BoxSearch radiator = best_box(d, RankedBoxType::radiator, bounds, RankingGoal::deep);
    ASSERT_EQ(radiator.broken, BrokenBound::none);
    EXPECT_EQ(radiator.box.vb, vented.box.vb);
    EXPECT_EQ(radiator.box.fb, vented.box.fb);
    const RadiatorBoxDesign design = radiator_box(e, vented.box.vb, vented.box.fb, pr);
    EXPECT_EQ(radiator.box.f3, design.f3.frequency);
    const Speaker sp{e, design.box, drive_at_power(e, d.pe)};
    EXPECT_EQ(radiator.box.spl_max, curves_at(sp, 30)[static_cast<int>(Curve::spl_max)].value);
    EXPECT_EQ(radiator.box.port_area, 0);
    // The rules of one tuning of a box of vb.
    auto keeps_rules = [&](double vb, double fb, const PassiveRadiator& r) {
        const RadiatorBoxDesign b = radiator_box(e, vb, fb, r);
        if (b.fault != BoxFault::none || !(b.added_mass <= 2 * b.mass_as_made)) return false;
        const Speaker at_drive{e, b.box, drive_at_power(e, d.pe)};
        return SpeakerLimits(at_drive, d.pe, PortSize{}).largest_radiator_excursion(b.notch, 10 * fb).value <= r.xmax;
    };
    bounds.max_vb = 20;
    const BoxSearch cut = best_box(d, RankedBoxType::radiator, bounds, RankingGoal::deep);
    double scan_f3 = INFINITY;  // the deepest of 200 tunings from fs/2 to 3 fs that keep the rules
    for (int i = 0; i <= 200; ++i) {
        const double fb = 14 * std::pow(6.0, i / 200.0);
        if (keeps_rules(20, fb, pr)) scan_f3 = std::fmin(scan_f3, radiator_box(e, 20, fb, pr).f3.frequency);
    }
    ASSERT_TRUE(std::isfinite(scan_f3));
    ASSERT_EQ(cut.broken, BrokenBound::none);
    EXPECT_TRUE(keeps_rules(20, cut.box.fb, pr));
    EXPECT_LE(cut.box.f3, scan_f3 * (1 + 1e-6));
    // Radiators no tuning suits: heavier as made than any tuning wants
    // (Mmp0 1.5 kg); so light (5 g) that every tuning wants more than three
    // times their mass; with 0.5 mm of Xmax.
    struct Case {
        const char* what;
        double fs, vas, xmax;
        BrokenBound broken;
    };
    const Case cases[] = {
        {"heavy", 5, 10, 12, BrokenBound::radiator_heavy},
        {"light", 150, 80, 12, BrokenBound::radiator_mass},
        {"short", 18, 80, 0.5, BrokenBound::radiator_xmax},
    };
    for (const Case& c : cases) {
        PassiveRadiator r = pr;
        r.fs = c.fs, r.vas = c.vas, r.xmax = c.xmax;
        bounds.radiator = r;
        for (const double max_vb : {40.0, 20.0}) {
            bounds.max_vb = max_vb;
            EXPECT_EQ(best_box(d, RankedBoxType::radiator, bounds, RankingGoal::deep).broken, c.broken) << c.what;
        }
    }
}

TEST(BoundedRanking, TheCommandLineTakesTheBoundsAndTellsWhy) {
    TemporaryFolder dir;
    write_bytes(dir / "one.wdr", "[Driver]\nBrand=One\nFs=30\nQts=0.35\nQes=0.385\nVas=0.06\nRe=6\nSd=0.03\nXmax=0.008\nPe=100000\n");
    write_bytes(dir / "two.wdr", "[Driver]\nBrand=Two\nFs=40\nQts=0.4\nQes=0.44\nVas=0.04\nRe=6\nSd=0.02\nXmax=0.005\nPe=100000\n");
    write_bytes(dir / "three.wdr", "[Driver]\nBrand=Three\nFs=25\nQts=0.5\nQes=0.55\nVas=0.1\nRe=6\nSd=0.05\nXmax=0.01\nPe=100000\n");
    const CommandResult r = run_command_line(
        {"--rank", "--boxes", "closed", "--goal", "small", "--max-vb", "30", "--why", "--library", dir.path()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t two = r.out.find("\n 1  two.wdr"), one = r.out.find("\n 2  one.wdr");
    EXPECT_NE(two, std::string::npos) << r.out;
    EXPECT_NE(one, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("uszeregowane glosniki: 2, bez obudowy w granicach: 1\nthree.wdr: closed: Vb dla Qtc do 1.0 "
                         "ponad --max-vb\n"),
              std::string::npos)
        << r.out;
    const CommandResult json =
        run_command_line({"--rank", "--boxes", "closed", "--goal", "small", "--max-vb", "30", "--json", "--library", dir.path()});
    EXPECT_NE(json.out.find("\"unfit_drivers\":[{\"file\":\"three.wdr\",\"brand\":\"Three\",\"model\":\"\",\"broken\":{"
                            "\"closed\":\"max_vb\"}}]"),
              std::string::npos)
        << json.out;
    const std::pair<std::vector<std::string>, std::string> usage[] = {
        {{"--rank", "--goal", "loud"}, "wymagaja dokladnie jednej --at"},
        {{"--rank", "--min-spl", "100", "--at", "40", "--at", "50"}, "wymagaja dokladnie jednej --at"},
        {{"--rank", "--vb", "50", "--f3", "40", "--fb", "35", "--max-vb", "40"}, "wykluczaja sie"},
        {{"--max-f3", "40"}, "tylko z --rank"},
        {{"--rank", "--boxes", "radiator"}, "--boxes radiator wymaga --radiator"},
        {{"--rank", "--boxes", "closed,closed"}, "typ podany drugi raz"},
        {{"--rank", "--goal", "deepest"}, "--goal: oczekiwano jednej z: deep, loud, small"},
        {{"--rank", "--goal", "deep", "--qtc", "0.7"}, "nie uzywa: --box, --qtc"},
    };
    for (const auto& u : usage) {
        const CommandResult e = run_command_line(u.first);
        EXPECT_EQ(e.status, 2) << u.second;
        EXPECT_NE(e.err.find(u.second), std::string::npos) << e.err;
    }
}

// Every goal ranks the same drivers of the shipped library under the same
// bounds, only in its own order, and leaves out the same drivers with the
// same broken bounds: under 50 l and 105 dB at 40 Hz (where Eminence
// Beta-10CX and Dayton PA380-8 fit), a small box with f3 and the level, a
// slow port, and radiators of 100 g with 10 mm of Xmax.
TEST(BoundedRanking, EveryGoalRanksTheSameDriversOfTheLibrary) {
    DriverLibrary library;
    std::string why;
    ASSERT_TRUE(read_library({REZ_DRIVER_LIBRARY}, false, library, why)) << why;
    struct Case {
        const char* what;
        double max_vb, max_f3, min_spl, at, max_velocity;
        bool radiator;
        std::vector<std::string> among;  // drivers ranked
    };
    const Case cases[] = {
        {"50 l, 105 dB", 50, INFINITY, 105, 40, 17, false, {"00 Eminence Beta-10CX.wdr", "Dayton PA380-8.wdr"}},
        {"20 l, 60 Hz, 95 dB", 20, 60, 95, 50, 17, false, {}},
        {"30 l, 100 dB, 10 m/s", 30, INFINITY, 100, 30, 10, false, {}},
        {"radiators", 40, INFINITY, 100, 35, 17, true, {}},
    };
    for (const Case& c : cases) {
        RankingBounds bounds;
        bounds.max_vb = c.max_vb, bounds.max_f3 = c.max_f3, bounds.min_spl = c.min_spl, bounds.at = c.at;
        bounds.max_velocity = c.max_velocity;
        if (c.radiator) {
            bounds.boxes = {true, true, true};
            bounds.radiator.fs = 33.5, bounds.radiator.vas = 80, bounds.radiator.sd = 500, bounds.radiator.qms = 6;
            bounds.radiator.xmax = 10;
        }
        std::vector<std::string> ranked[3], unfit[3];
        for (const RankingGoal goal : {RankingGoal::deep, RankingGoal::loud, RankingGoal::small}) {
            const auto g = static_cast<std::size_t>(goal);
            const BoundedRanking r = rank_under_bounds(library.drivers, bounds, goal);
            for (const BoundedEntry& e : r.ranked) ranked[g].push_back(e.driver->file);
            std::sort(ranked[g].begin(), ranked[g].end());
            for (const UnfitDriver& u : r.unfit) {
                std::string line = u.driver->file;
                for (const BrokenBound b : u.broken) line += " " + std::to_string(static_cast<int>(b));
                unfit[g].push_back(line);
            }
        }
        EXPECT_GT(ranked[0].size(), 20u) << c.what;
        EXPECT_EQ(ranked[1], ranked[0]) << c.what << ": loud";
        EXPECT_EQ(ranked[2], ranked[0]) << c.what << ": small";
        EXPECT_EQ(unfit[1], unfit[0]) << c.what << ": loud";
        EXPECT_EQ(unfit[2], unfit[0]) << c.what << ": small";
        for (const std::string& file : c.among)
            EXPECT_TRUE(std::binary_search(ranked[0].begin(), ranked[0].end(), file)) << c.what << ": " << file;
    }
}

// A row of the ranking's table copied into --driver, --vb, --fb and --area
// is a box whose port keeps the velocity (no warning that it is too fast),
// as is a row's box from JSON with its exact values, under each goal.
TEST(BoundedRanking, ARankedPortCopiedIntoTheDesignKeepsItsVelocity) {
    const std::vector<std::string> library = {"--library", REZ_DRIVER_LIBRARY};
    const std::vector<std::vector<std::string>> rankings = {
        {"--max-vb", "50", "--min-spl", "105", "--at", "40", "--goal", "deep"},
        {"--max-vb", "50", "--min-spl", "105", "--at", "40", "--goal", "loud"},
        {"--max-vb", "30", "--goal", "small"},
    };
    int rows = 0;
    for (const std::vector<std::string>& bounds : rankings) {
        std::vector<std::string> args = {"--rank", "--boxes", "vented", "--top", "25"};
        args.insert(args.end(), bounds.begin(), bounds.end());
        args.insert(args.end(), library.begin(), library.end());
        const CommandResult text = run_command_line(args);
        args.push_back("--json");
        const CommandResult json = run_command_line(args);
        ASSERT_EQ(text.status, 0) << text.err;
        // Each row's figures after its box type: Vb, f3, fb, Qtc, F, L.
        std::size_t at = text.out.find('\n') + 1;
        std::size_t from = json.out.find("\"ranking\":[");
        while (text.out.compare(at, 3, "usz") != 0) {
            const std::size_t end = text.out.find('\n', at);
            const std::string line = text.out.substr(at, end - at);
            at = end + 1;
            const std::size_t type = line.find("  vented  ");
            ASSERT_NE(type, std::string::npos) << line;
            std::vector<std::string> cells;
            for (std::size_t i = type + 10; i < line.size();) {
                const std::size_t start = line.find_first_not_of(' ', i);
                if (start == std::string::npos) break;
                i = line.find(' ', start);
                cells.push_back(line.substr(start, i == std::string::npos ? std::string::npos : i - start));
            }
            from = json.out.find("\"file\":\"", from) + 8;
            const std::string file = json.out.substr(from, json.out.find('"', from) - from);
            auto member = [&](const char* key) {
                const std::size_t k = json.out.find(std::string("\"") + key + "\":", from) + std::strlen(key) + 3;
                return json.out.substr(k, json.out.find_first_of(",}", k) - k);
            };
            if (cells[4] == "-") continue;  // a driver without its limits: no port sized
            const std::vector<std::string> printed = {cells[0], cells[2], cells[4]}, exact = {member("vb"), member("fb"),
                                                                                            member("port_area")};
            for (const std::vector<std::string>* box : {&printed, &exact}) {
                const CommandResult design = run_command_line({"--driver", file, "--vb", (*box)[0], "--fb", (*box)[1],
                                                               "--area", (*box)[2], "--library", REZ_DRIVER_LIBRARY});
                ASSERT_EQ(design.status, 0) << design.err;
                EXPECT_EQ(design.out.find("uwaga: predkosc powietrza w kanale"), std::string::npos)
                    << file << " " << (*box)[0] << " " << (*box)[1] << " " << (*box)[2] << "\n" << design.out;
            }
            ++rows;
        }
    }
    EXPECT_GT(rows, 50);
}

// --why names each type's own reason: a Qts too high for a closed box and
// outside key 1's range, a box larger than the bound, a record that makes
// no driver, the radiators' mass; as text and as JSON keys.
TEST(BoundedRanking, WhyNamesEachTypesRealReason) {
    TemporaryFolder dir;
    const std::string head = "[Driver]\nRe=6\nSd=0.02\nXmax=0.005\nPe=100\n";
    write_bytes(dir / "high.wdr", head + "Fs=30\nQts=0.97\nQes=1.2\nVas=0.05\n");
    write_bytes(dir / "large.wdr", head + "Fs=20\nQts=0.6\nQes=0.7\nVas=0.2\n");
    write_bytes(dir / "none.wdr", head + "Fs=40\nQts=0.4\nQes=0.3\nVas=0.04\n");
    write_bytes(dir / "fits.wdr", head + "Fs=40\nQts=0.4\nQes=0.44\nVas=0.04\n");
    TemporaryFolder radiators;
    write_bytes(radiators / "light.wdr", "[Driver]\nBrand=Light\nFs=150\nVas=0.08\nSd=0.05\nQms=6\nXmax=0.012\n");
    const std::string qts_closed = "Qts ponad 0.953: obudowa o Qtc do 1.0 (Vb do 10 x Vas) go nie obniza",
                      qts_vented = "Qts poza przedzialem od 0.26 do 0.5 (obudowa klawisza 1)";
    struct Case {
        std::vector<std::string> args;
        std::string reasons, json;
    };
    const Case cases[] = {
        {{"--rank", "--max-vb", "30", "--why"},
         "high.wdr: closed: " + qts_closed + "; vented: " + qts_vented + "\n" +
             "large.wdr: closed: Vb dla Qtc do 1.0 ponad --max-vb; vented: " + qts_vented + "\n" +
             "none.wdr: Qes = 0.3 nie jest wieksze od Qts = 0.4: nie ma takiego glosnika\n",
         "{\"file\":\"high.wdr\",\"brand\":\"\",\"model\":\"\",\"broken\":{\"closed\":\"qts\",\"vented\":\"qts\"}},"
         "{\"file\":\"large.wdr\",\"brand\":\"\",\"model\":\"\",\"broken\":{\"closed\":\"max_vb\",\"vented\":\"qts\"}},"},
        {{"--rank", "--boxes", "radiator", "--radiator", radiators / "light.wdr", "--why"},
         "fits.wdr: radiator: masa do dodania ponad 2 x masa membrany biernej\n"
         "high.wdr: radiator: Qts poza przedzialem od 0.26 do 0.5 (objetosc klawisza 1)\n"
         "large.wdr: radiator: Qts poza przedzialem od 0.26 do 0.5 (objetosc klawisza 1)\n"
         "none.wdr: Qes = 0.3 nie jest wieksze od Qts = 0.4: nie ma takiego glosnika\n",
         "{\"file\":\"fits.wdr\",\"brand\":\"\",\"model\":\"\",\"broken\":{\"radiator\":\"radiator_mass\"}}"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--library", dir.path()});
        const CommandResult r = run_command_line(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::size_t counts = r.out.find("bez obudowy w granicach: ");
        ASSERT_NE(counts, std::string::npos) << r.out;
        EXPECT_EQ(r.out.substr(r.out.find('\n', counts) + 1), c.reasons);
        args.push_back("--json");
        EXPECT_NE(run_command_line(args).out.find(c.json), std::string::npos) << run_command_line(args).out;
    }
}

}  // namespace
