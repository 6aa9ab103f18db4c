// The predicted response of a vented design, read from the box model with
// the alignment's losses (QL = 7): levels worked out by hand from the
// fourth-order formula, its -3 dB point, its slopes and its range.
#include <gtest/gtest.h>

#include <cmath>

#include "core/box_cutoffs.h"
#include "core/box_tasks.h"
#include "core/design_speaker.h"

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

Speaker speaker_of(const Design& d) {
    const DesignSpeaker sp = design_speaker(d);
    EXPECT_TRUE(sp.built());
    return sp.speaker;
}

TEST(Response, LevelsWorkedOutByHand) {
    // fs = fb = 40 Hz, Vas = Vb, Qts 0.4: h = 1, alpha = 1, QL Qts = 2.8, so
    // a1 = a3 = 7.4 / 2.8 and a2 = 9.4 / 2.8. At f = fb (x = 1) the imaginary
    // part cancels: |H|^2 = 1 / (2 - 9.4 / 2.8)^2.
    const Speaker sp = speaker_of(design(40, 0.4, 50, 50, 40));
    const std::pair<double, double> cases[] = {
        {40, 20 * std::log10(1 / (9.4 / 2.8 - 2))},  // -2.65251 dB
        {20, -24.219395},
        {80, -0.136996},
        {400, -0.011426},
    };
    for (const auto& c : cases) EXPECT_NEAR(normalised_level(sp, c.first), c.second, 1e-6) << c.first;
}

TEST(Response, TheMinus3dBPointMeetsTheFitsF3OverTheWholeQtsRange) {
    for (int i = 0; i <= 24; ++i) {
        double qts = 0.26 + i * 0.01;
        MathFaults faults;
        BoxResult box = box_for_driver(40, qts, 50, faults);
        ASSERT_TRUE(has_speaker(box.design));
        const Speaker sp = speaker_of(box.design);
        const Cutoff f3 = low_cutoff(sp);
        ASSERT_TRUE(f3.found) << qts;
        EXPECT_NEAR(normalised_level(sp, f3.frequency), -3, 1e-9) << qts;
        EXPECT_LT(std::fabs(f3.frequency / box.design.f3 - 1), 0.01) << "Qts " << qts << ": " << f3.frequency << " Hz";
        // No more than 0.15 dB above the passband anywhere.
        for (double f = f3.frequency / 4; f < f3.frequency * 64; f *= 1.01)
            EXPECT_LT(normalised_level(sp, f), 0.15) << qts << " at " << f;
    }
}

// The level depends on f / sqrt(fs fb) alone: scaling both frequencies
// scales the -3 dB point, as far as the circuit's parts (the mass grows as
// 1 / fs^2) stay within a double; beyond, there is no speaker or no point.
TEST(Response, TheMinus3dBPointScalesWithTheFrequenciesOverTheRangeOfADouble) {
    const Cutoff f3 = low_cutoff(speaker_of(design(40, 0.4, 50, 45.3934, 40.3114)));
    ASSERT_TRUE(f3.found);
    for (double scale : {1e-120, 1e-60, 1e60, 1e120}) {
        const Cutoff scaled = low_cutoff(speaker_of(design(40 * scale, 0.4, 50, 45.3934, 40.3114 * scale)));
        ASSERT_TRUE(scaled.found) << scale;
        EXPECT_NEAR(scaled.frequency / scale / f3.frequency, 1, 1e-12) << scale;
    }
    for (double fs : {5e-324, 1e-321}) {
        const DesignSpeaker sp = design_speaker(design(fs, 0.4, 50, 45.3934, fs));
        EXPECT_TRUE(!sp.built() || !low_cutoff(sp.speaker).found) << fs;
    }
}

TEST(Response, FlatWellAboveTheTuningAndTwentyFourDBAnOctaveWellBelow) {
    const Design d = design(29, 0.33, 108.186, 50, 35);
    const Speaker sp = speaker_of(d);
    EXPECT_NEAR(normalised_level(sp, d.fb * 100), 0, 0.001);
    EXPECT_NEAR(normalised_level(sp, d.fb * 1000), 0, 0.00001);
    for (double f : {d.fb / 50, d.fb / 200})
        EXPECT_NEAR(normalised_level(sp, f / 2) - normalised_level(sp, f), -24.08, 0.05) << f;
}

TEST(Response, OnlyADesignOfFiveQuantitiesAboveZeroHasOne) {
    const Design good = design(40, 0.4, 50, 45, 40);
    EXPECT_TRUE(has_speaker(good));
    for (double Design::*q : {&Design::fs, &Design::qts, &Design::vas, &Design::vb, &Design::fb})
        for (double bad : {0.0, -1.0, double(NAN), double(INFINITY)}) {
            Design d = good;
            d.*q = bad;
            EXPECT_FALSE(has_speaker(d)) << bad;
        }
}

}  // namespace
