// The driver's resonance parameters from its measured impedance curve:
// first the classic estimate from the peak, then the least-squares fit of
// the impedance model (core/impedance_model.h) to the whole curve.
#pragma once

#include <cstddef>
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

// The most points a curve is fitted on: a longer one is thinned to at most
// this many, evenly spaced over log f, with the resonance peak's points.
constexpr std::size_t largest_fitted_curve = 5000;
// The RMS residual [%] above which a fit does not match its curve.
constexpr double poor_fit_residual = 5;

// How the curve's columns were taken where they are not what a driver's
// curve in Hz, ohm and degrees shows: the frequencies in kHz (the resonance
// below 1 Hz: taken times 1000), the phase in radians (none beyond +-pi,
// though the magnitude's resonance needs more than twice pi degrees:
// converted to degrees), the phase's sign reversed (negative just below the
// resonance, where a driver's impedance is inductive: turned).
struct CurveReading {
    bool frequencies_in_khz = false;
    bool phase_in_radians = false;
    bool phase_reversed = false;
};

// Where the curve falls short of a driver's measurement: its first
// frequency above 100 Hz, its last below 1 kHz, the resonance's peak at its
// end (the curve reaching less than a sixth of an octave below f1 or above
// f2).
struct CurveSpan {
    double first = 0, last = 0;  // [Hz], as fitted
    bool starts_high = false, ends_low = false;
    bool peak_at_start = false, peak_at_end = false;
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
    // The curve had a phase that the fit with it matched to more than
    // poor_fit_residual, while the magnitude alone fitted closer (its
    // residual below nine tenths of that fit's error of the magnitude, as
    // the lossy coil must gain): fitted without it.
    bool phase_set_aside = false;
    double phase_residual = 0;   // the fit with the phase's residual, where it was set aside [%]
    CurveReading reading;
    CurveSpan span;
    std::size_t points = 0;         // the curve's
    std::size_t points_fitted = 0;  // of them: all, or thinned to largest_fitted_curve
    ClassicEstimate classic;
    ImpedanceModel model;        // the fit's result
    double qts = 0;              // Qms Qes / (Qms + Qes) of the fit
    CoilModel coil = CoilModel::inductance;
    double residual = 0;         // RMS of |Z model - Z measured| / |Z measured| over the points fitted [%]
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
// The curve is read as CurveReading says and thinned as
// largest_fitted_curve says; the result tells how.
ImpedanceFit fit_impedance(const ImpedanceCurve& curve, double re);

// The curve as the fit read it: in Hz and degrees, of an impedance's sign.
void read_as_fitted(ImpedanceCurve& curve, const CurveReading& reading);
