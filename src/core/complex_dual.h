// Complex numbers in long double, and a complex number carried with its
// derivative by the complex frequency s: a circuit evaluated on these gives
// its value and its exact slope d/ds in one pass, with no difference taken.
//
// The slope is carried in double: it serves the group delay alone, which it
// gives to the slope's own rounding (about 1e-16 of it), while the values
// stay in long double. The x87's 80-bit arithmetic is what an evaluation
// spends its time on; slopes in 80 bits too doubled it.
#pragma once

#include <complex>

using Complex = std::complex<long double>;
using ComplexSlope = std::complex<double>;

// The plain products, without the general product's recovery of infinite
// and not-a-number parts (a finite model has none).
inline Complex product(const Complex& a, const Complex& b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}
inline ComplexSlope product(const ComplexSlope& a, const ComplexSlope& b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// 1 / z through its squared magnitude: no scaling for operands near the
// ends of the range, which long double's exponent keeps far from any value
// of the model (built from doubles), and so much quicker than the general
// division.
inline Complex reciprocal(const Complex& z) {
    const long double scale = 1 / std::norm(z);
    return {z.real() * scale, -z.imag() * scale};
}

inline ComplexSlope rounded(const Complex& z) {
    return {static_cast<double>(z.real()), static_cast<double>(z.imag())};
}
inline Complex widened(const ComplexSlope& z) { return {z.real(), z.imag()}; }

struct ComplexDual {
    Complex value;       // f(s)
    ComplexSlope slope;  // df/ds

    ComplexDual() = default;
    // A constant: its slope is 0.
    ComplexDual(long double v) : value(v), slope(0) {}  // NOLINT: constants mix in freely
    ComplexDual(Complex v, ComplexSlope d) : value(v), slope(d) {}
    // The variable s itself at the point s0: its slope is 1.
    static ComplexDual variable(Complex s0) { return {s0, ComplexSlope(1)}; }

    ComplexDual& operator+=(const ComplexDual& o) {
        value += o.value;
        slope += o.slope;
        return *this;
    }
    ComplexDual& operator-=(const ComplexDual& o) {
        value -= o.value;
        slope -= o.slope;
        return *this;
    }
};

inline ComplexDual operator+(ComplexDual a, const ComplexDual& b) { return a += b; }
inline ComplexDual operator-(ComplexDual a, const ComplexDual& b) { return a -= b; }
inline ComplexDual operator-(const ComplexDual& a) { return {-a.value, -a.slope}; }
inline ComplexDual operator*(const ComplexDual& a, const ComplexDual& b) {
    return {product(a.value, b.value), product(a.slope, rounded(b.value)) + product(rounded(a.value), b.slope)};
}
inline ComplexDual operator*(const ComplexDual& a, long double k) {
    return {a.value * k, a.slope * static_cast<double>(k)};
}
inline ComplexDual operator*(long double k, const ComplexDual& a) { return a * k; }
// (1/z)' = -z' / z^2
inline ComplexDual reciprocal(const ComplexDual& z) {
    const Complex inverse = reciprocal(z.value);
    const ComplexSlope i = rounded(inverse);
    return {inverse, -product(z.slope, product(i, i))};
}

// The value of either kind, for choosing pivots and reading results.
inline const Complex& value_of(const Complex& z) { return z; }
inline const Complex& value_of(const ComplexDual& z) { return z.value; }
