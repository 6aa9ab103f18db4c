// The mathematics functions of the program: a power with a whole exponent and
// a square root that report a fault by one line on the error output
// ("pow: OVERFLOW error", "sqrt: DOMAIN error") and give a substitute value.
#pragma once

// x to the whole power n; 2 to 4 are plain products (x², x²·x, (x²)²).
// A result too large for a double: the message and the largest double with
// the result's sign. A result too small for a double: 0, without a message.
long double m_pow(long double x, int n);

// Square root; of a negative number: the message and not-a-number.
long double m_sqrt(long double x);
