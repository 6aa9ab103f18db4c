// The electrical impedance of a driver as the fit models it: the voice
// coil's resistance Re, its inductance Le in series with a lossy inductance
// (L2 in parallel with R2, the eddy currents of the pole piece), and the
// motional impedance of the cone's resonance:
//   Z(s) = Re + s Le + s L2 R2 / (s L2 + R2) + Res / (1 + Qms (s/ws + ws/s))
//   Res = Re Qms / Qes,  ws = 2 pi fs,  s = j 2 pi f.
// The same model holds for the driver in free air, with an added mass or in
// a sealed box: each has its own fs and Q.
#pragma once

#include <complex>

struct ImpedanceModel {
    double re = 0;   // [ohm]
    double fs = 0;   // [Hz]
    double qms = 0;
    double qes = 0;
    double le = 0;   // [mH]
    double l2 = 0;   // [mH], 0 without the lossy inductance
    double r2 = 0;   // [ohm], 0 without the lossy inductance
};

// Z at the frequency f [Hz].
std::complex<double> model_impedance(const ImpedanceModel& model, double f);

// The model's parameters in SI units (henries), by index, as the fit varies them.
enum ModelParameter { model_re, model_fs, model_qms, model_qes, model_le, model_l2, model_r2, model_parameter_count };

// Z at an angular frequency omega [rad/s] and its derivatives with respect
// to the natural logarithm of each parameter, for the parameters p (fs in
// Hz, the inductances in henries, each above 0; L2 and R2 both 0 for a coil
// without the lossy inductance), in plain real arithmetic.
struct ImpedanceSlopes {
    long double re = 0, im = 0;
    long double d_re[model_parameter_count] = {}, d_im[model_parameter_count] = {};
};

class ImpedanceSlopesOf {
public:
    explicit ImpedanceSlopesOf(const long double (&p)[model_parameter_count]);
    // At omega, with 1 / omega (one division saved at every point of a curve).
    ImpedanceSlopes at(long double omega, long double inverse_omega) const;

private:
    long double re_, ws_, inverse_ws_, qms_, res_, le_, l2_, r2_;
};
