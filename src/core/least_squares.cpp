// Levenberg-Marquardt with Marquardt's scaling: the damped normal equations
// of a handful of parameters solved by a Cholesky factorisation, a
// parameter pressed against its bound held there for the step. (A system
// of at most seven unknowns needs no linear-algebra library, which the web
// page's and the Windows build's toolchains would each have to find.)
#include "core/least_squares.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr long double first_damping = 1e-3L;
constexpr long double least_damping = 1e-12L;
constexpr long double largest_damping = 1e16L;
constexpr long double gradient_tolerance = 1e-12L;  // cosine between r and a column of J
constexpr long double step_tolerance = 1e-12L;      // in the units of x
constexpr long double decrease_tolerance = 1e-10L;  // of the sum of squares

// Solves the symmetric n-by-n system a x = b in place of b; false when a
// is not positive definite.
bool cholesky_solve(std::vector<long double> a, std::vector<long double>& b, std::size_t n) {
    for (std::size_t j = 0; j < n; ++j) {
        long double d = a[j * n + j];
        for (std::size_t k = 0; k < j; ++k) d -= a[j * n + k] * a[j * n + k];
        if (!(d > 0) || !std::isfinite(d)) return false;
        a[j * n + j] = std::sqrt(d);
        for (std::size_t i = j + 1; i < n; ++i) {
            long double s = a[i * n + j];
            for (std::size_t k = 0; k < j; ++k) s -= a[i * n + k] * a[j * n + k];
            a[i * n + j] = s / a[j * n + j];
        }
    }
    for (std::size_t i = 0; i < n; ++i) {  // L y = b
        for (std::size_t k = 0; k < i; ++k) b[i] -= a[i * n + k] * b[k];
        b[i] /= a[i * n + i];
    }
    for (std::size_t i = n; i-- > 0;) {  // L^T x = y
        for (std::size_t k = i + 1; k < n; ++k) b[i] -= a[k * n + i] * b[k];
        b[i] /= a[i * n + i];
    }
    return true;
}

// The sum of a[i] b[i], in four running sums (four additions under way at
// once instead of one after the other).
long double dot(const long double* a, const long double* b, std::size_t count) {
    long double s[4] = {0, 0, 0, 0};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
        for (std::size_t k = 0; k < 4; ++k) s[k] += a[i + k] * b[i + k];
    for (; i < count; ++i) s[0] += a[i] * b[i];
    return (s[0] + s[1]) + (s[2] + s[3]);
}

// One point of the search: x, its residuals and Jacobian, and the normal
// equations J^T J and J^T r made of them.
struct Point {
    std::vector<long double> x, r, jacobian, jtj, jtr;
    long double cost = 0;  // sum of squares

    Point(std::size_t m, std::size_t n) : x(n), r(m), jacobian(m * n), jtj(n * n), jtr(n) {}
    void evaluate(const ResidualFunction& f) {
        const std::size_t m = r.size(), n = x.size();
        f(x, r, jacobian);
        cost = 0;
        for (long double v : r) cost += v * v;
        for (std::size_t a = 0; a < n; ++a) {
            const long double* column = &jacobian[a * m];
            for (std::size_t b = 0; b <= a; ++b) jtj[a * n + b] = jtj[b * n + a] = dot(column, &jacobian[b * m], m);
            jtr[a] = dot(column, r.data(), m);
        }
    }
};

struct Bounds {
    const std::vector<long double>& lower;
    const std::vector<long double>& upper;

    // At its bound with the descent pointing out of the range.
    bool pressed(const Point& p, std::size_t a) const {
        return (p.x[a] <= lower[a] && p.jtr[a] > 0) || (p.x[a] >= upper[a] && p.jtr[a] < 0);
    }
    // No column of J has a part of r left that a step within the bounds could remove.
    bool stationary(const Point& p) const {
        const std::size_t n = p.x.size();
        for (std::size_t a = 0; a < n; ++a)
            if (!pressed(p, a) && std::fabs(p.jtr[a]) > gradient_tolerance * std::sqrt(p.jtj[a * n + a] * p.cost))
                return false;
        return true;
    }
    // The damped step from p, x + step kept within the bounds, in trial;
    // false when the damped system cannot be solved.
    bool step(const Point& p, long double damping, std::vector<long double>& trial) const {
        const std::size_t n = p.x.size();
        long double largest_diagonal = 0;
        for (std::size_t a = 0; a < n; ++a) largest_diagonal = std::max(largest_diagonal, p.jtj[a * n + a]);
        std::vector<long double> damped = p.jtj, dx(n);
        for (std::size_t a = 0; a < n; ++a) {
            // Marquardt's scaling, with a floor for a parameter r hardly depends on.
            damped[a * n + a] += damping * std::max(p.jtj[a * n + a], 1e-12L * largest_diagonal);
            dx[a] = -p.jtr[a];
        }
        for (std::size_t a = 0; a < n; ++a)
            if (pressed(p, a)) {
                for (std::size_t b = 0; b < n; ++b) damped[a * n + b] = damped[b * n + a] = 0;
                damped[a * n + a] = 1;
                dx[a] = 0;
            }
        if (!cholesky_solve(damped, dx, n)) return false;
        for (std::size_t a = 0; a < n; ++a) trial[a] = std::clamp(p.x[a] + dx[a], lower[a], upper[a]);
        return true;
    }
};

long double largest_move(const std::vector<long double>& a, const std::vector<long double>& b) {
    long double moved = 0;
    for (std::size_t i = 0; i < a.size(); ++i) moved = std::max(moved, std::fabs(a[i] - b[i]));
    return moved;
}

}  // namespace

LeastSquaresResult levenberg_marquardt(const ResidualFunction& f, std::size_t residual_count, std::vector<long double> x0,
                                       const std::vector<long double>& lower, const std::vector<long double>& upper,
                                       int max_steps) {
    const std::size_t m = residual_count, n = x0.size();
    const Bounds bounds{lower, upper};
    Point at(m, n), trial(m, n);
    for (std::size_t a = 0; a < n; ++a) at.x[a] = std::clamp(x0[a], lower[a], upper[a]);
    at.evaluate(f);
    LeastSquaresResult result;
    result.evaluations = 1;
    long double damping = first_damping;
    for (int steps = 0; steps < max_steps && !result.converged && std::isfinite(at.cost); ++steps) {
        if (at.cost == 0 || bounds.stationary(at)) {
            result.converged = true;
            break;
        }
        if (!bounds.step(at, damping, trial.x)) {
            damping *= 10;
        } else if (largest_move(trial.x, at.x) <= step_tolerance) {
            result.converged = true;
            break;
        } else {
            trial.evaluate(f);
            ++result.evaluations;
            if (trial.cost < at.cost) {
                // A step that gains next to nothing ends the search: the
                // rest of the way is below what the data tells.
                result.converged = at.cost - trial.cost <= decrease_tolerance * at.cost;
                std::swap(at, trial);
                damping = std::max(damping / 3, least_damping);
                continue;
            }
            damping *= 4;
        }
        if (damping > largest_damping) {  // no step lowers the sum any more
            result.converged = true;
            break;
        }
    }
    result.x = at.x;
    result.sum_of_squares = at.cost;
    return result;
}
