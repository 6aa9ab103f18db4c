// The driver's impedance model and its derivatives, written out in real
// arithmetic (no library complex products, whose checks for infinities
// would cost more than the products themselves).
#include "core/impedance_model.h"

#include "core/air.h"

namespace {

struct Complex {
    long double re, im;
};
Complex operator+(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }
Complex operator*(Complex a, Complex b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
Complex operator*(long double k, Complex a) { return {k * a.re, k * a.im}; }
// 1 / (a.re + j a.im); 0 for 0, the parallel of nothing.
Complex inverse(Complex a) {
    const long double n = a.re * a.re + a.im * a.im;
    if (n == 0) return {0, 0};
    const long double k = 1 / n;
    return {a.re * k, -a.im * k};
}

void set_slope(ImpedanceSlopes& z, ModelParameter p, Complex d) {
    z.d_re[p] = d.re;
    z.d_im[p] = d.im;
}

}  // namespace

ImpedanceSlopesOf::ImpedanceSlopesOf(const long double (&p)[model_parameter_count])
    : re_(p[model_re]), ws_(two_pi * p[model_fs]), inverse_ws_(1 / ws_), qms_(p[model_qms]),
      res_(p[model_re] * p[model_qms] / p[model_qes]), le_(p[model_le]), l2_(p[model_l2]), r2_(p[model_r2]) {}

ImpedanceSlopes ImpedanceSlopesOf::at(long double omega, long double inverse_omega) const {
    // The motional part Res / D, D = 1 + j Qms x with x = w/ws - ws/w.
    const long double w_ws = omega * inverse_ws_, ws_w = ws_ * inverse_omega;
    const Complex inv_d = inverse({1, qms_ * (w_ws - ws_w)});
    const Complex zm = res_ * inv_d;
    const Complex zm_over_d = zm * inv_d;
    // The coil: j w Le, and j w L2 || R2 = j A R / (R + j A) with A = w L2.
    const Complex coil = {0, omega * le_};
    const long double a = omega * l2_;
    const Complex over = inverse({r2_, a});
    const Complex zp = Complex{0, a * r2_} * over;
    const Complex z = Complex{re_, 0} + coil + zp + zm;

    ImpedanceSlopes s;
    s.re = z.re;
    s.im = z.im;
    set_slope(s, model_re, Complex{re_, 0} + zm);  // Res grows with Re
    // d/d ln ws of Res / D: -Res Qms (j dx/d ln ws) / D^2, dx/d ln ws = -(w/ws + ws/w).
    set_slope(s, model_fs, Complex{0, qms_ * (w_ws + ws_w)} * zm_over_d);
    set_slope(s, model_qms, zm_over_d);  // Res/D - Res Qms j x / D^2 = Res / D^2
    set_slope(s, model_qes, -1 * zm);
    set_slope(s, model_le, coil);
    set_slope(s, model_l2, Complex{r2_, 0} * over * zp);  // zp R / (R + j A)
    set_slope(s, model_r2, Complex{0, a} * over * zp);    // zp j A / (R + j A)
    return s;
}

std::complex<double> model_impedance(const ImpedanceModel& m, double f) {
    const long double p[model_parameter_count] = {m.re, m.fs, m.qms, m.qes, m.le / 1000.0L, m.l2 / 1000.0L, m.r2};
    const long double omega = two_pi * f;
    const ImpedanceSlopes s = ImpedanceSlopesOf(p).at(omega, 1 / omega);
    return {static_cast<double>(s.re), static_cast<double>(s.im)};
}
