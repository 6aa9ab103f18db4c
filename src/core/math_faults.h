// Powers and square roots that note a fault instead of failing: a power too
// large for a double, a square root of a negative number. The computation
// goes on with a substitute value; whoever shows the results shows the
// faults too, in the order they arose.
#pragma once

#include <string>
#include <vector>

enum class MathFault { pow_overflow, sqrt_domain };
using MathFaults = std::vector<MathFault>;

// The line that tells of a fault: "pow: OVERFLOW error", "sqrt: DOMAIN error".
std::string math_fault_line(MathFault fault);

// x to the whole power n; 2 to 4 are plain products (x², x²·x, (x²)²).
// A result too large for a double: the fault, and the largest double with the
// result's sign. A result too small for a double: 0, without a fault.
long double checked_pow(long double x, int n, MathFaults& faults);

// Square root; of a negative number: the fault and not-a-number.
long double checked_sqrt(long double x, MathFaults& faults);
