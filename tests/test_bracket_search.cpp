// The searches within a bracket that the limits, the -3 dB points, the
// charts and the ranking share: golden sections to a largest value (a
// smooth peak, a kink, a plateau), Brent's search to a smallest (a smooth
// minimum, one against a wall), and Illinois' regula falsi to a root.
#include <gtest/gtest.h>

#include <cmath>

#include "core/bracket_search.h"

namespace {

TEST(BracketSearch, GoldenSectionsReachALargestValueAndKeepTheLowerSideOfATie) {
    struct Case {
        const char* what;
        double (*value)(double);
        double largest_at;  // where the bracket [1, 4] closes
    };
    const Case cases[] = {
        {"a smooth peak", [](double x) { return -(x - 2.5) * (x - 2.5); }, 2.5},
        {"a kink", [](double x) { return std::fmin(x - 1, 2 * (3.7 - x)); }, 2.8},
        {"a plateau: every tie keeps the lower side", [](double) { return 1.0; }, 1},
        {"no number anywhere: the same", [](double) { return std::nan(""); }, 1},
        {"rising to the bracket's end", [](double x) { return x; }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double a = 1, b = 4;
        golden_sections_to_largest(a, b, 200, [](double lo, double hi) { return hi - lo > 1e-9; }, c.value);
        EXPECT_LE(b - a, 1e-9);
        EXPECT_NEAR(a + (b - a) / 2, c.largest_at, 1e-9);
    }
    // In long double, to a bracket narrower than a double's step there.
    long double a = 1, b = 4;
    golden_sections_to_largest(a, b, 200, [](long double lo, long double hi) { return hi - lo > 1e-18L; },
                               [](long double x) { return -(x - 2.5L) * (x - 2.5L); });
    EXPECT_LT(std::fabs(a + (b - a) / 2 - 2.5L), 1e-9L);
    // A bound on the steps stops it however wide the bracket still is.
    double lo = 1, hi = 4;
    golden_sections_to_largest(lo, hi, 3, [](double, double) { return true; }, [](double x) { return -x; });
    EXPECT_NEAR(hi - lo, 3 * std::pow(0.6180339887498949, 3), 1e-14);
}

TEST(BracketSearch, BrentsSearchReachesASmoothMinimumAndOneAgainstAWall) {
    const auto smooth = [](double x) { return (x - 2.5) * (x - 2.5) + 1; };
    EXPECT_NEAR(brent_minimum(1, 4, 1.5, smooth(1.5), 1e-9, 100, smooth), 2.5, 1e-7);
    // Beyond 2 every point is outside the bounds: the best is at the wall.
    const auto walled = [](double x) { return x > 2 ? INFINITY : (x - 3) * (x - 3); };
    EXPECT_NEAR(brent_minimum(1, 4, 1.5, walled(1.5), 1e-9, 100, walled), 2, 1e-6);
    // A bound on the steps: from 1.5, one step cannot reach 2.5.
    EXPECT_GT(std::fabs(brent_minimum(1, 4, 1.5, smooth(1.5), 1e-9, 1, smooth) - 2.5), 1e-3);
}

TEST(BracketSearch, RegulaFalsiReachesARootFromEitherSide) {
    // x^3 - 2 from [1, 2]: the a side within (above 0), the b side below.
    const auto f = [](long double x) { return x * x * x - 2; };
    RegulaFalsi<long double> within_above{2, f(2), 1, f(1)};
    for (int i = 0; i < 60 && std::fabs(within_above.a - within_above.b) > 1e-15L; ++i) {
        const long double c = within_above.next(), fc = f(c);
        within_above.take(c, fc, fc >= 0);
    }
    EXPECT_LT(std::fabs(within_above.a - std::cbrt(2.0L)), 1e-15L);
    // The same root with the sides the other way about, in double.
    const auto g = [](double x) { return 2 - x * x * x; };
    RegulaFalsi<double> within_below{1, g(1), 2, g(2)};
    for (int i = 0; i < 60 && std::fabs(within_below.a - within_below.b) > 1e-12; ++i) {
        const double c = within_below.next(), gc = g(c);
        within_below.take(c, gc, gc >= 0);
    }
    EXPECT_NEAR(within_below.a, std::cbrt(2.0), 1e-12);
}

}  // namespace
