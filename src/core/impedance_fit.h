// The driver's resonance parameters from its measured impedance curve:
// first the classic estimate from the peak, then the least-squares fit of
// the impedance model (core/impedance_model.h) to the whole curve.
#pragma once

#include <string>

#include "core/impedance_curve.h"
#include "core/impedance_model.h"

// The classic estimate: the peak Zmax at fs, r0 = Zmax / Re, f1 < fs < f2
// where |Z| = Re sqrt(r0), Qms = fs sqrt(r0) / (f2 - f1), Qes = Qms / (r0 - 1).
// The peak is the highest point of the curve that falls to Re sqrt(r0) on
// both sides (so a coil's rise at the top of the curve is not taken for
// it), its frequency and height refined by the parabola through it and its
// neighbours over log f; f1 and f2 interpolated over log f.
struct ClassicEstimate {
    double re = 0;    // [ohm]
    double fs = 0;    // [Hz]
    double zmax = 0;  // [ohm]
    double r0 = 0;
    double f1 = 0;    // [Hz]
    double f2 = 0;    // [Hz]
    double qms = 0;
    double qes = 0;
    double qts = 0;
};

// The voice coil's part of the model the fit kept: Le alone (l2 and r2 0),
// or Le with the lossy inductance L2 || R2, kept only where it lowers the
// residual by a tenth and by at least 0.01 percentage points.
enum class CoilModel { inductance, lossy_inductance };

// The least inductance the fit gives Le and L2 [mH]: an Le at it is one
// the curve does not show.
constexpr double least_fitted_inductance = 1e-9;

struct ImpedanceFit {
    bool fitted = false;
    std::string reason;          // why there is no result (the curve has no resonance, or no physical fit)
    bool re_from_curve = false;  // Re was not given: estimated from the curve and then fitted
    bool used_phase = false;     // the fit matched the complex impedance, not the magnitude alone
    ClassicEstimate classic;
    ImpedanceModel model;        // the fit's result
    double qts = 0;              // Qms Qes / (Qms + Qes) of the fit
    CoilModel coil = CoilModel::inductance;
    double residual = 0;         // RMS of |Z model - Z measured| / |Z measured| over the points [%]
    int evaluations = 0;         // of the model over the whole curve, by both fits
};

// The fit of a curve (its frequencies finite, above 0 and rising, its
// magnitudes finite and above 0, at least fewest_impedance_points points)
// with the voice coil's measured DC resistance re [ohm], held fixed; re not
// finite or not above 0: unknown, then the classic estimate takes the
// lowest magnitude below the peak and the fit varies it. The magnitude is
// matched by its relative error, the phase (where the curve has it) with it
// as the complex relative error. The result never holds a Q not above 0 or
// an fs outside the curve: it gives the reason instead. A second curve of
// the same driver (added mass, test box) is fitted with the first's Re.
ImpedanceFit fit_impedance(const ImpedanceCurve& curve, double re);
