// The alignment fits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "column.h"
#include "console.h"
#include "fits.h"

namespace {

// The return value of format_number marks where the text in buf ends, so the string takes just the
// characters written.
std::string printed(long double v) {
    char buf[32];
    return std::string(buf, format_number(static_cast<double>(v), buf));
}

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
    for (const Case& c : cases) {
        // The fits take no argument: they read the global qts, which has to be set before the
        // three calls.
        qts = c.q;
        EXPECT_EQ(printed(fun_a()), c.a) << c.q;
        EXPECT_EQ(printed(fun_b()), c.b) << c.q;
        EXPECT_EQ(printed(fun_c()), c.c) << c.q;
    }
    qts = 0;
}

TEST(Fits, ZeroGivesTheConstantTerm) {
    qts = 0;
    EXPECT_EQ(static_cast<double>(fun_a()), 4.05264);
    EXPECT_EQ(static_cast<double>(fun_b()), 22.7596);
    EXPECT_EQ(static_cast<double>(fun_c()), 4.80116);
    vas = 0;
    // The inverse fits work on a ratio, so the divisor is 1 and only the numerator is 0; with both
    // at 0 there would be no ratio to test.
    vb = 1;
    EXPECT_EQ(static_cast<double>(fun_bb()), 0.624887);
    f3 = 0;
    fs = 1;
    EXPECT_EQ(static_cast<double>(fun_cc()), 1.31067);
    vb = fs = 0;
}

TEST(Fits, InverseFitsComeBackNearTheirQts) {
    // Not exact inverses: within about 0.005 through vas/vb (worst near 0.27), 0.0015 through f3/fs.
    double worst_bb = 0, worst_cc = 0, worst_bb_at = 0;
    // Covers 241 values, Qts 0.26 to 0.5 in steps of 0.001.
    for (int i = 0; i <= 240; ++i) {
        double q = 0.26 + i * 0.001;
        qts = q;
        // With vb at 1, vas is itself the ratio vas/vb, so the result of fun_b goes unchanged into
        // fun_bb; fs and f3 do the same for fun_c and fun_cc.
        vb = 1;
        vas = static_cast<double>(fun_b());
        fs = 1;
        f3 = static_cast<double>(fun_c());
        double d = std::fabs(static_cast<double>(fun_bb()) - q);
        if (d > worst_bb) worst_bb = d, worst_bb_at = q;
        worst_cc = std::fmax(worst_cc, std::fabs(static_cast<double>(fun_cc()) - q));
    }
    EXPECT_LT(worst_bb, 0.0055);
    // The lower bound pins the size of the error too: coefficients that fitted better than these
    // would also fail.
    EXPECT_GT(worst_bb, 0.0045);
    EXPECT_NEAR(worst_bb_at, 0.27, 0.01);
    EXPECT_LT(worst_cc, 0.0015);
    qts = vb = vas = fs = f3 = 0;
}

TEST(Fits, InverseFitsTurnBackUpBeyondTheForwardRange) {
    vb = 1;
    vas = 5;
    EXPECT_EQ(printed(fun_bb()), "0.322661");
    fs = 1;
    f3 = -1;  // a negative ratio: every term positive, the constant alone above 0.5
    EXPECT_GT(fun_cc(), 0.5);
    vb = vas = fs = f3 = 0;
}

}  // namespace
