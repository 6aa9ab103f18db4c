// The alignment fits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "text/number_text.h"
#include "core/alignment.h"

namespace {

// Expected values are text of six significant digits, so a difference beyond the digits
// number_text prints does not fail the test.
TEST(Fits, ForwardFitsOverTheAdmissibleRange) {
    struct Case {
        double q;
        const char *a, *b, *c;
    };
    const Case cases[] = {
        {0.26, "1.50267", "4.12243", "1.87316"},
        {0.3, "1.31688", "2.87528", "1.57806"},
        {0.4, "1.00779", "1.10148", "1.02057"},
        {0.5, "0.799614", "0.445887", "0.714809"},
    };
    // One collector serves all twelve evaluations, so the single check after the loop covers every
    // case.
    MathFaults faults;
    for (const Case& c : cases) {
        EXPECT_EQ(number_text(static_cast<double>(tuning_ratio(c.q, faults))), c.a) << c.q;
        EXPECT_EQ(number_text(static_cast<double>(compliance_ratio(c.q, faults))), c.b) << c.q;
        EXPECT_EQ(number_text(static_cast<double>(cutoff_ratio(c.q, faults))), c.c) << c.q;
    }
    EXPECT_TRUE(faults.empty());
}

// Zero lies below the 0.26 where the range starts: clamping the argument would break these
// equalities, since only the constant is left once the powers vanish.
TEST(Fits, ZeroGivesTheConstantTerm) {
    MathFaults faults;
    EXPECT_EQ(static_cast<double>(tuning_ratio(0, faults)), 4.05264);
    EXPECT_EQ(static_cast<double>(compliance_ratio(0, faults)), 22.7596);
    EXPECT_EQ(static_cast<double>(cutoff_ratio(0, faults)), 4.80116);
    // With 1 as the second argument, the first is the ratio itself.
    EXPECT_EQ(static_cast<double>(qts_for_compliance(0, 1, faults)), 0.624887);
    EXPECT_EQ(static_cast<double>(qts_for_cutoff(0, 1, faults)), 1.31067);
}

TEST(Fits, InverseFitsComeBackNearTheirQts) {
    // Not exact inverses: within about 0.005 through vas/vb (worst near 0.27), 0.0015 through f3/fs.
    MathFaults faults;
    double worst_bb = 0, worst_cc = 0, worst_bb_at = 0;
    // Counting in integers keeps rounding from building up: 241 points, the last at 0.26 + 240 *
    // 0.001 = 0.5.
    for (int i = 0; i <= 240; ++i) {
        double q = 0.26 + i * 0.001;
        double vas = static_cast<double>(compliance_ratio(q, faults));
        double f3 = static_cast<double>(cutoff_ratio(q, faults));
        double d = std::fabs(static_cast<double>(qts_for_compliance(vas, 1, faults)) - q);
        if (d > worst_bb) worst_bb = d, worst_bb_at = q;
        worst_cc = std::fmax(worst_cc, std::fabs(static_cast<double>(qts_for_cutoff(f3, 1, faults)) - q));
    }
    EXPECT_LT(worst_bb, 0.0055);
    // The lower bound pins the fit's known error, so changed coefficients fail even if they come
    // closer.
    EXPECT_GT(worst_bb, 0.0045);
    EXPECT_NEAR(worst_bb_at, 0.27, 0.01);
    EXPECT_LT(worst_cc, 0.0015);
}

TEST(Fits, InverseFitsTurnBackUpBeyondTheForwardRange) {
    MathFaults faults;
    // The forward fit reaches 4.12243 at 0.26, so a falling inverse would put 5 below 0.26.
    EXPECT_EQ(number_text(static_cast<double>(qts_for_compliance(5, 1, faults))), "0.322661");
    // A negative ratio: every term positive, the constant alone above 0.5.
    EXPECT_GT(qts_for_cutoff(-1, 1, faults), 0.5);
}

TEST(Fits, ARatioTooLargeForItsPowersIsAFault) {
    MathFaults faults;
    long double q = qts_for_compliance(1e300, 1, faults);
    // Repeated faults are kept, one entry per overflow.
    EXPECT_EQ(faults, (MathFaults{MathFault::pow_overflow, MathFault::pow_overflow, MathFault::pow_overflow}));
    // Infinite terms of opposite sign would add up to NaN.
    EXPECT_FALSE(std::isnan(q));
}

}  // namespace
