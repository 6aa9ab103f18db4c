// Levenberg-Marquardt on problems whose answers are known: a straight line
// through exact points, Rosenbrock's valley, a minimum beyond a bound, and
// a budget too small to reach the minimum.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/least_squares.h"

namespace {

using Vector = std::vector<long double>;

// Rosenbrock's function as residuals: 10 (y - x^2) and 1 - x; its only
// minimum, 0, at (1, 1) at the end of a long curved valley.
void rosenbrock(const Vector& x, Vector& r, Vector& j) {
    r[0] = 10 * (x[1] - x[0] * x[0]);
    r[1] = 1 - x[0];
    j[0] = -20 * x[0];  // column of x
    j[1] = -1;
    j[2] = 10;  // column of y
    j[3] = 0;
}

const Vector unbounded_low = {-1e9L, -1e9L}, unbounded_high = {1e9L, 1e9L};

TEST(LeastSquares, AStraightLineThroughExactPoints) {
    // y = 2.5 - 0.75 t at t = 0..9: one Gauss-Newton step lands on it.
    auto line = [](const Vector& x, Vector& r, Vector& j) {
        for (std::size_t i = 0; i < 10; ++i) {
            const long double t = static_cast<long double>(i);
            r[i] = x[0] + x[1] * t - (2.5L - 0.75L * t);
            j[i] = 1;
            j[10 + i] = t;
        }
    };
    const LeastSquaresResult fit = levenberg_marquardt(line, 10, {0, 0}, unbounded_low, unbounded_high, 50);
    EXPECT_TRUE(fit.converged);
    EXPECT_NEAR(static_cast<double>(fit.x[0]), 2.5, 1e-12);
    EXPECT_NEAR(static_cast<double>(fit.x[1]), -0.75, 1e-12);
    EXPECT_LT(fit.sum_of_squares, 1e-24L);
}

TEST(LeastSquares, RosenbrocksValley) {
    const LeastSquaresResult fit = levenberg_marquardt(rosenbrock, 2, {-1.2L, 1}, unbounded_low, unbounded_high, 200);
    EXPECT_TRUE(fit.converged);
    EXPECT_NEAR(static_cast<double>(fit.x[0]), 1, 1e-9);
    EXPECT_NEAR(static_cast<double>(fit.x[1]), 1, 1e-9);
    EXPECT_LE(fit.evaluations, 201);
}

TEST(LeastSquares, AMinimumBeyondABoundStopsAtTheBound) {
    // (x - 3)^2 + (y - 1)^2 with x at most 2: the minimum within is (2, 1).
    auto bowl = [](const Vector& x, Vector& r, Vector& j) {
        r[0] = x[0] - 3;
        r[1] = x[1] - 1;
        j[0] = 1;
        j[1] = 0;
        j[2] = 0;
        j[3] = 1;
    };
    const LeastSquaresResult fit = levenberg_marquardt(bowl, 2, {0, -5}, {-10, -10}, {2, 10}, 100);
    EXPECT_TRUE(fit.converged);
    EXPECT_EQ(fit.x[0], 2);
    // It stops where a step gains under 1e-10 of the sum (1, from x): y
    // then lies within about sqrt(1e-10) of its best.
    EXPECT_NEAR(static_cast<double>(fit.x[1]), 1, 1e-5);
    EXPECT_NEAR(static_cast<double>(fit.sum_of_squares), 1, 1e-12);
    // A start beyond the bound is brought within it.
    EXPECT_EQ(levenberg_marquardt(bowl, 2, {7, 1}, {-10, -10}, {2, 10}, 100).x[0], 2);
}

TEST(LeastSquares, TheBudgetBoundsTheSearch) {
    const LeastSquaresResult fit = levenberg_marquardt(rosenbrock, 2, {-1.2L, 1}, unbounded_low, unbounded_high, 3);
    EXPECT_FALSE(fit.converged);
    EXPECT_LE(fit.evaluations, 4);
    EXPECT_GT(fit.sum_of_squares, 1e-6L);
    EXPECT_LT(fit.sum_of_squares, 24.2L);  // below the start's, 4.4^2 + 2.2^2
}

}  // namespace
