// The driver's impedance model and its derivatives, written out in real
// arithmetic (no library complex products, whose checks for infinities
// would cost more than the products themselves).
#include "core/impedance_model.h"

namespace {

constexpr long double two_pi = 6.283185307179586476925286766559005768L;

struct Complex {
    long double re, im;
};
Complex operator+(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }
Complex operator*(Complex a, Complex b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
Complex operator*(long double k, Complex a) { return {k * a.re, k * a.im}; }
Complex inverse(Complex a) {
    const long double n = a.re * a.re + a.im * a.im;
    return {a.re / n, -a.im / n};
}

void set_slope(ImpedanceSlopes& z, ModelParameter p, Complex d) {
    z.d_re[p] = d.re;
    z.d_im[p] = d.im;
}

}  // namespace

ImpedanceSlopes impedance_slopes(const long double (&p)[model_parameter_count], long double omega) {
    const long double re = p[model_re], ws = two_pi * p[model_fs], qms = p[model_qms];
    const long double res = re * qms / p[model_qes];
    // The motional part Res / D, D = 1 + j Qms x with x = w/ws - ws/w.
    const long double x = omega / ws - ws / omega;
    const Complex inv_d = inverse({1, qms * x});
    const Complex zm = res * inv_d;
    const Complex zm_over_d = zm * inv_d;
    // The coil: j w Le, and j w L2 || R2 = j A R / (R + j A) with A = w L2.
    const Complex coil = {0, omega * p[model_le]};
    const long double a = omega * p[model_l2], r2 = p[model_r2];
    const Complex over = a == 0 && r2 == 0 ? Complex{0, 0} : inverse({r2, a});  // none: no lossy inductance
    const Complex zp = Complex{0, a * r2} * over;
    const Complex z = Complex{re, 0} + coil + zp + zm;

    ImpedanceSlopes s;
    s.re = z.re;
    s.im = z.im;
    set_slope(s, model_re, Complex{re, 0} + zm);  // Res grows with Re
    // d/d ln ws of Res / D: -Res Qms (j dx/d ln ws) / D^2, dx/d ln ws = -(w/ws + ws/w).
    const long double y = omega / ws + ws / omega;
    set_slope(s, model_fs, Complex{0, qms * y} * zm_over_d);
    set_slope(s, model_qms, zm_over_d);  // Res/D - Res Qms j x / D^2 = Res / D^2
    set_slope(s, model_qes, -1 * zm);
    set_slope(s, model_le, coil);
    set_slope(s, model_l2, Complex{r2, 0} * over * zp);  // zp R / (R + j A)
    set_slope(s, model_r2, Complex{0, a} * over * zp);   // zp j A / (R + j A)
    return s;
}

std::complex<double> model_impedance(const ImpedanceModel& m, double f) {
    const long double p[model_parameter_count] = {m.re, m.fs, m.qms, m.qes, m.le / 1000.0L, m.l2 / 1000.0L, m.r2};
    const ImpedanceSlopes s = impedance_slopes(p, two_pi * f);
    return {static_cast<double>(s.re), static_cast<double>(s.im)};
}
