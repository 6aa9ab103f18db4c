// Complex numbers in long double, and a complex number carried with its
// derivative by the complex frequency s: a circuit evaluated on these gives
// its value and its exact slope d/ds in one pass, with no difference taken.
#pragma once

#include <complex>

using Complex = std::complex<long double>;

struct ComplexDual {
    Complex value;  // f(s)
    Complex slope;  // df/ds

    ComplexDual() = default;
    // A constant: its slope is 0.
    ComplexDual(long double v) : value(v), slope(0) {}  // NOLINT: constants mix in freely
    ComplexDual(Complex v, Complex d) : value(v), slope(d) {}
    // The variable s itself at the point s0: its slope is 1.
    static ComplexDual variable(Complex s0) { return {s0, Complex(1)}; }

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
    return {a.value * b.value, a.slope * b.value + a.value * b.slope};
}
inline ComplexDual operator*(const ComplexDual& a, long double k) { return {a.value * k, a.slope * k}; }
inline ComplexDual operator*(long double k, const ComplexDual& a) { return a * k; }
inline ComplexDual operator/(const ComplexDual& a, const ComplexDual& b) {
    // (a/b)' = (a' - (a/b) b') / b
    const Complex inverse = Complex(1) / b.value;
    const Complex q = a.value * inverse;
    return {q, (a.slope - q * b.slope) * inverse};
}

// The value of either kind, for choosing pivots and reading results.
inline const Complex& value_of(const Complex& z) { return z; }
inline const Complex& value_of(const ComplexDual& z) { return z.value; }
