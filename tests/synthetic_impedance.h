// Impedance curves made from a driver's physical parts, for the tests of
// the reader and the fit (and curves of them with a measuring program's
// columns amiss): the voice coil (Re, Le, and L2 in parallel with
// R2) and the mechanical resonance (Bl, Mms, Cms, Rms) seen at the coil,
//   Z = Re + s Le + s L2 R2 / (s L2 + R2) + Bl^2 / (Rms + s Mms + 1 / (s Cms)),
// a model of its own, not the fit's Q form.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "core/air.h"
#include "core/impedance_curve.h"

namespace synthetic {

constexpr long double pi = 3.141592653589793238462643383279502884L;

struct Parts {  // SI
    long double re = 0, le = 0, l2 = 0, r2 = 0;
    long double bl = 0, mms = 0, cms = 0, rms = 0;
};

// The parts of a driver of given Re, fs, Qms, Qes and Mms [kg]:
// Cms = 1 / ((2 pi fs)^2 Mms), Rms = 2 pi fs Mms / Qms, Bl^2 = 2 pi fs Mms Re / Qes.
inline Parts from_datasheet(long double re, long double fs, long double qms, long double qes, long double mms) {
    const long double ws = 2 * pi * fs;
    Parts p;
    p.re = re;
    p.mms = mms;
    p.cms = 1 / (ws * ws * mms);
    p.rms = ws * mms / qms;
    p.bl = std::sqrt(ws * mms * re / qes);
    return p;
}

// The worked example of the measurement tests: Re 6 ohm, fs 40 Hz, Qms 4.4,
// Qes 0.44, Vas 50 l with Sd 220 cm^2, so that Cms = Vas / (rho0 c^2 Sd^2)
// = 0.72931 mm/N and Mms = 1 / ((2 pi fs)^2 Cms) = 21.71 g; with a woofer's
// lossy coil, 0.3 mH in series with 0.8 mH || 4 ohm.
namespace worked {
constexpr double re = 6, fs = 40, qms = 4.4, qes = 0.44, vas = 50, sd = 220;
// The compliance of `litres` of air on the cone, Vb / (rho0 c^2 Sd^2) [m/N].
inline long double air_compliance(long double litres) {
    const long double area = sd / 1e4L;
    return (litres / 1000) / (air_density * static_cast<long double>(sound_speed) * sound_speed * area * area);
}
const long double cms = air_compliance(vas);
const long double mms = 1 / (2 * pi * fs * 2 * pi * fs * cms);

inline Parts driver() {
    Parts p = from_datasheet(re, fs, qms, qes, mms);
    p.le = 0.3e-3;
    p.l2 = 0.8e-3;
    p.r2 = 4;
    return p;
}
// Its cone heavier by `grams`.
inline Parts with_mass(double grams) {
    Parts p = driver();
    p.mms += grams / 1000;
    return p;
}
// Sealed in a box of `litres`: its air a spring beside the suspension.
inline Parts in_box(double litres) {
    Parts p = driver();
    const long double cmb = air_compliance(litres);
    p.cms = p.cms * cmb / (p.cms + cmb);
    return p;
}
}  // namespace worked

inline std::complex<long double> impedance(const Parts& p, long double f) {
    const std::complex<long double> s(0, 2 * pi * f);
    std::complex<long double> z = p.re + s * p.le + p.bl * p.bl / (p.rms + s * p.mms + 1.0L / (s * p.cms));
    if (p.l2 > 0) z += s * p.l2 * p.r2 / (s * p.l2 + p.r2);
    return z;
}

// Gaussian numbers from a fixed seed by Box and Muller's method, the same
// on every platform (std::mt19937 is; the library's distributions are not).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : bits_(seed) {}
    double next() {
        const double u1 = (static_cast<double>(bits_()) + 1) / 4294967296.0;
        const double u2 = static_cast<double>(bits_()) / 4294967296.0;
        return std::sqrt(-2 * std::log(u1)) * std::cos(2 * static_cast<double>(pi) * u2);
    }

private:
    std::mt19937 bits_;
};

struct Sampling {
    int points = 1000;
    double low = 10, high = 20000;  // [Hz], spaced evenly on log f
    bool phase = true;
    double magnitude_noise = 0;  // relative, RMS
    double phase_noise = 0;      // [degrees], RMS
    std::uint32_t seed = 1;
};

inline ImpedanceCurve curve(const Parts& parts, const Sampling& s) {
    ImpedanceCurve c;
    c.has_phase = s.phase;
    Noise noise(s.seed);
    for (int i = 0; i < s.points; ++i) {
        const long double f = s.low * std::pow(static_cast<long double>(s.high) / s.low, static_cast<long double>(i) / (s.points - 1));
        const std::complex<long double> z = impedance(parts, f);
        ImpedancePoint p;
        p.frequency = static_cast<double>(f);
        p.magnitude = static_cast<double>(std::abs(z)) * (1 + s.magnitude_noise * noise.next());
        const double phase_noise = s.phase_noise * noise.next();
        p.phase = s.phase ? static_cast<double>(std::arg(z) * 180 / pi) + phase_noise : 0;
        c.points.push_back(p);
    }
    return c;
}

// The curve with a measuring program's columns amiss, or a phase that is
// not the impedance's.
enum class Fault { none, radians, reversed, reversed_radians, kilohertz, phase_offset, phase_zero };

inline ImpedanceCurve with_fault(ImpedanceCurve c, Fault fault) {
    constexpr double radians_per_degree = static_cast<double>(pi) / 180;
    for (ImpedancePoint& p : c.points) {
        if (fault == Fault::radians || fault == Fault::reversed_radians) p.phase *= radians_per_degree;
        if (fault == Fault::reversed || fault == Fault::reversed_radians) p.phase = -p.phase;
        if (fault == Fault::kilohertz) p.frequency /= 1000;
        if (fault == Fault::phase_offset) p.phase += 30;  // a reference 30 degrees off
        if (fault == Fault::phase_zero) p.phase = 0;      // a program that writes no phase as 0
    }
    return c;
}

// A curve as a measuring program writes it: a header, then f, |Z| and the
// phase (or f and |Z|) in every digit, between the separators.
inline std::string zma_text(const ImpedanceCurve& curve, const char* separator = " ", const char* line_end = "\n") {
    std::string text = std::string("* Freq(Hz)") + separator + "Z(ohm)" + separator + "Phase(deg)" + line_end;
    for (const ImpedancePoint& p : curve.points) {
        char line[128];
        if (curve.has_phase)
            std::snprintf(line, sizeof line, "%.17g%s%.17g%s%.17g", p.frequency, separator, p.magnitude, separator,
                          p.phase);
        else
            std::snprintf(line, sizeof line, "%.17g%s%.17g", p.frequency, separator, p.magnitude);
        text += line + std::string(line_end);
    }
    return text;
}

}  // namespace synthetic
