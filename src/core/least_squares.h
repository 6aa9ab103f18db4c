// Nonlinear least squares by Levenberg-Marquardt within bounds: the sum of
// squared residuals r(x) made small from a start near its minimum, in a
// bounded number of evaluations.
#pragma once

#include <functional>
#include <vector>

// The residuals r(x) (m of them) and their Jacobian, m rows of n columns
// column after column (the derivatives by x[k] at jacobian[k m + i]), at x
// (n parameters); both vectors are sized by the caller.
using ResidualFunction =
    std::function<void(const std::vector<long double>& x, std::vector<long double>& r, std::vector<long double>& jacobian)>;

struct LeastSquaresResult {
    std::vector<long double> x;
    long double sum_of_squares = 0;
    int evaluations = 0;
    bool converged = false;  // it stopped at a minimum, not at the evaluation budget
};

// From x0, each step solved from (J^T J + lambda diag(J^T J)) dx = -J^T r
// and kept within [lower, upper] coordinate by coordinate; a step that does
// not lower the sum is taken back and lambda raised. It stops when the
// gradient, measured against the residuals, vanishes, when a step lowers
// the sum by less than 1e-10 of it or no longer moves x, or after
// max_steps steps tried (each at most one evaluation of r).
LeastSquaresResult levenberg_marquardt(const ResidualFunction& f, std::size_t residual_count, std::vector<long double> x0,
                                       const std::vector<long double>& lower, const std::vector<long double>& upper,
                                       int max_steps);
