// The predicted response of a vented box.
#include <gtest/gtest.h>

#include <cmath>

#include "core/box_tasks.h"
#include "core/response.h"

namespace {

Design design(double fs, double qts, double vas, double vb, double fb) {
    Design d;
    d.fs = fs;
    d.qts = qts;
    d.vas = vas;
    d.vb = vb;
    d.fb = fb;
    return d;
}

TEST(Response, LevelsWorkedOutByHand) {
    // fs = fb = 40 Hz, Vas = Vb, Qts 0.4: h = 1, alpha = 1, QL Qts = 2.8, so
    // a1 = a3 = 7.4 / 2.8 and a2 = 9.4 / 2.8. At f = fb (x = 1) the imaginary
    // part cancels: |H|^2 = 1 / (2 - 9.4 / 2.8)^2.
    const VentedBoxResponse r(design(40, 0.4, 50, 50, 40));
    const std::pair<double, double> cases[] = {
        {40, 20 * std::log10(1 / (9.4 / 2.8 - 2))},  // -2.65251 dB
        {20, -24.219395},
        {80, -0.136996},
        {400, -0.011426},
    };
    for (const auto& c : cases) EXPECT_NEAR(r.level_db(c.first), c.second, 1e-6) << c.first;
}

TEST(Response, TheMinus3dBPointMeetsTheFitsF3OverTheWholeQtsRange) {
    for (int i = 0; i <= 24; ++i) {
        double qts = 0.26 + i * 0.01;
        MathFaults faults;
        BoxResult box = box_for_driver(40, qts, 50, faults);
        ASSERT_TRUE(VentedBoxResponse::defined_for(box.design));
        VentedBoxResponse r(box.design);
        double f3 = r.minus_3db_frequency();
        EXPECT_NEAR(r.level_db(f3), -3, 1e-9) << qts;
        EXPECT_LT(std::fabs(f3 / box.design.f3 - 1), 0.01) << "Qts " << qts << ": " << f3 << " Hz";
        // No more than 0.15 dB above the passband anywhere.
        for (double f = f3 / 4; f < f3 * 64; f *= 1.01) EXPECT_LT(r.level_db(f), 0.15) << qts << " at " << f;
    }
}

// The level depends on f / sqrt(fs fb) alone: scaling both frequencies
// scales the -3 dB point, down to where the frequencies are no normal
// doubles (then there is no point to give).
TEST(Response, TheMinus3dBPointScalesWithTheFrequenciesOverTheRangeOfADouble) {
    const double f3 = VentedBoxResponse(design(40, 0.4, 50, 45.3934, 40.3114)).minus_3db_frequency();
    for (double scale : {1e-300, 1e-250, 1e250, 1e300}) {
        const VentedBoxResponse scaled(design(40 * scale, 0.4, 50, 45.3934, 40.3114 * scale));
        EXPECT_NEAR(scaled.minus_3db_frequency() / scale / f3, 1, 1e-12) << scale;
    }
    for (double fs : {5e-324, 1e-321})
        EXPECT_TRUE(std::isnan(VentedBoxResponse(design(fs, 0.4, 50, 45.3934, fs)).minus_3db_frequency())) << fs;
}

TEST(Response, FlatWellAboveTheTuningAndTwentyFourDBAnOctaveWellBelow) {
    const Design d = design(29, 0.33, 108.186, 50, 35);
    const VentedBoxResponse r(d);
    EXPECT_NEAR(r.level_db(d.fb * 100), 0, 0.001);
    EXPECT_NEAR(r.level_db(d.fb * 1000), 0, 0.00001);
    for (double f : {d.fb / 50, d.fb / 200}) EXPECT_NEAR(r.level_db(f / 2) - r.level_db(f), -24.08, 0.05) << f;
}

TEST(Response, OnlyADesignOfFiveQuantitiesAboveZeroHasOne) {
    const Design good = design(40, 0.4, 50, 45, 40);
    EXPECT_TRUE(VentedBoxResponse::defined_for(good));
    for (double Design::*q : {&Design::fs, &Design::qts, &Design::vas, &Design::vb, &Design::fb})
        for (double bad : {0.0, -1.0, double(NAN), double(INFINITY)}) {
            Design d = good;
            d.*q = bad;
            EXPECT_FALSE(VentedBoxResponse::defined_for(d)) << bad;
        }
}

}  // namespace
