// The smallest value of a function of one variable within a bracket, from
// its best point known: Brent's search. Each step fits a parabola through
// the three best points and takes its vertex where it falls inside the
// bracket and shrinks it fast enough, else a golden section of the larger
// side; a smooth minimum is reached in a few steps, a kink or a wall (an
// infinite value: a point outside a search's bounds) at the golden
// sections' pace. Bounded by a count of steps.
#pragma once

#include <cmath>

// The point of the smallest value found from x (its value fx, inside
// [a, b]) to a part `precision` of x.
template <class Function>
double brent_minimum(double a, double b, double x, double fx, double precision, int steps, const Function& f) {
    constexpr double golden_part = 0.3819660112501051;  // 1 - 0.618...
    double w = x, v = x, fw = fx, fv = fx, d = 0, e = 0;
    for (int i = 0; i < steps; ++i) {
        const double middle = a + (b - a) / 2, tol = precision * std::fabs(x);
        if (std::fabs(x - middle) <= 2 * tol - (b - a) / 2) break;
        bool parabolic = false;
        if (std::fabs(e) > tol && std::isfinite(fx) && std::isfinite(fw) && std::isfinite(fv)) {
            const double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw), p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0) p = -p;
            q = std::fabs(q);
            const double last = e;
            e = d;
            if (std::fabs(p) < std::fabs(q * last / 2) && p > q * (a - x) && p < q * (b - x)) {
                d = p / q;
                parabolic = true;
                if (x + d - a < 2 * tol || b - (x + d) < 2 * tol) d = middle > x ? tol : -tol;
            }
        }
        if (!parabolic) {
            e = x >= middle ? a - x : b - x;
            d = golden_part * e;
        }
        const double u = std::fabs(d) >= tol ? x + d : x + (d > 0 ? tol : -tol);
        const double fu = f(u);
        if (fu <= fx) {
            (u >= x ? a : b) = x;
            v = w, fv = fw, w = x, fw = fx, x = u, fx = fu;
        } else {
            (u < x ? a : b) = u;
            if (fu <= fw || w == x) {
                v = w, fv = fw, w = u, fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u, fv = fu;
            }
        }
    }
    return x;
}
