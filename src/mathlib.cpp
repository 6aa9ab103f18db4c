/*
 * Powers and square roots in long double; a power is nevertheless held to the range of a double.
 */
#include "mathlib.h"

#include <cfloat>
#include <cmath>

#include "console.h"

long double m_pow(long double x, int n) {
    long double r;
    if (n == 2) {
        r = x * x;
    } else if (n == 3) {
        r = x * x * x;
    } else if (n == 4) {
        long double x2 = x * x;
        r = x2 * x2;
    } else {
        r = std::pow(x, static_cast<long double>(n));
    }
    if (std::isnan(r)) return r;
    // The range is judged on the double, since a wider long double can still be finite: 1e200
    // squared is 1e400.
    double as_double = static_cast<double>(r);
    if (std::isinf(as_double)) {
        print_error("pow", "OVERFLOW");
        return r < 0 ? -DBL_MAX : DBL_MAX;
    }
    if (as_double == 0) return 0;
    return r;
}

long double m_sqrt(long double x) {
    if (x < 0) {
        print_error("sqrt", "DOMAIN");
        return NAN;
    }
    return std::sqrt(x);
}
