// Powers and square roots that note their faults and go on.
#include "core/math_faults.h"

#include <cfloat>
#include <cmath>

std::string math_fault_line(MathFault fault) {
    return fault == MathFault::pow_overflow ? "pow: OVERFLOW error" : "sqrt: DOMAIN error";
}

long double checked_pow(long double x, int n, MathFaults& faults) {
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
    // Not-a-number passes through without a fault, so a failed square root is not noted again by a
    // later power.
    if (std::isnan(r)) return r;
    // The cast only tests the range: 1e200 squared turns infinite here, while a result that fits
    // is returned unrounded.
    double as_double = static_cast<double>(r);
    if (std::isinf(as_double)) {
        faults.push_back(MathFault::pow_overflow);
        return r < 0 ? -DBL_MAX : DBL_MAX;
    }
    if (as_double == 0) return 0;
    return r;
}

long double checked_sqrt(long double x, MathFaults& faults) {
    // Not-a-number compares false, so it goes on to std::sqrt and adds no fault.
    if (x < 0) {
        faults.push_back(MathFault::sqrt_domain);
        return NAN;
    }
    return std::sqrt(x);
}
