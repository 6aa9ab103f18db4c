// The searches within a bracket, each shared by every caller of its kind.
// Of a function's extremum:
//   - golden sections, for a largest value found where the printed digits
//     of the limits, of the -3 dB band's peak and dip and of the charts'
//     notches have always put it: each step drops the part of the bracket
//     beyond the inner point of the smaller value;
//   - Brent's search, for a smallest value reached in fewer evaluations
//     where each one is dear (the ranking's candidates, the vent's loudest
//     flow): each step fits a parabola through the three best points and
//     takes its vertex where it falls inside the bracket and shrinks it
//     fast enough, else a golden section of the larger side; a smooth
//     minimum is reached in a few steps, a kink or a wall (an infinite
//     value: a point outside a search's bounds) at the golden sections'
//     pace.
// Of a root: Illinois' regula falsi (the ranking's bounds, the reduced
// chamber's -3 dB point). Each is bounded by a count of steps. (Brent's
// search in the place of the golden sections finds the same extremum to a
// part in 1e6, but not the same last digits of its frequency: the printed
// outputs would change.)
#pragma once

#include <cmath>

// (sqrt(5) - 1) / 2: the part of the bracket a golden section keeps.
constexpr long double golden_section = 0.6180339887498948482045868343656381177L;
static_assert(static_cast<double>(golden_section) == 0.6180339887498949, "the double nearest it");

// The bracket [a, b] about a largest value of `value` narrowed by golden
// sections while `wide(a, b)`, at most `steps` times: of its two inner
// points, the bracket keeps the side of the larger (the lower side on a
// tie, or where either is not a number). In the caller's type T, the
// section too.
template <class T, class Wide, class Value>
void golden_sections_to_largest(T& a, T& b, int steps, const Wide& wide, const Value& value) {
    constexpr auto section = static_cast<T>(golden_section);
    for (int i = 0; i < steps && wide(a, b); ++i) {
        const T m1 = b - section * (b - a), m2 = a + section * (b - a);
        if (value(m1) < value(m2))
            a = m1;
        else
            b = m2;
    }
}

// The point of the smallest value found from x (its value fx, inside
// [a, b]) to a part `precision` of x.
template <class Function>
double brent_minimum(double a, double b, double x, double fx, double precision, int steps, const Function& f) {
    constexpr double golden_part = 0.3819660112501051;  // 1 - golden_section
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

// One step of Illinois' regula falsi on a bracket whose a side is within
// (f >= 0 or f < 0, as the caller keeps it) and b side beyond: the point
// taken replaces the side it falls on, and where the same side is
// replaced twice, the other side's value is halved. In the caller's type T.
template <class T>
struct RegulaFalsi {
    T a, fa, b, fb;
    int side = 0;
    T next() const { return (a * fb - b * fa) / (fb - fa); }
    void take(T c, T fc, bool on_a) {
        if (on_a) {
            a = c, fa = fc;
            if (side == -1) fb /= 2;
            side = -1;
        } else {
            b = c, fb = fc;
            if (side == 1) fa /= 2;
            side = 1;
        }
    }
};
