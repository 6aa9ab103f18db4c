// The driver's parameters from its measured impedance curves: the free-air
// fit, and Vas from a second curve, either with a mass added to the cone or
// with the driver sealed in a test box; with Vas or the cone's area, the
// moving mass, the compliance, the force factor, the reference efficiency
// and the sensitivity. SI units inside (c = 343 m/s, rho0 = 1.204 kg/m^3):
//   added mass M:  Mms = M / ((fs / fs')^2 - 1),  Cms = 1 / ((2 pi fs)^2 Mms),
//                  Vas = rho0 c^2 Sd^2 Cms
//   test box Vt:   Vas = Vt (fct Qect / (fs Qes) - 1),  Cms = Vas / (rho0 c^2 Sd^2),
//                  Mms = 1 / ((2 pi fs)^2 Cms)
//   Bl = sqrt(2 pi fs Mms Re / Qes); eta0 and the sensitivity as core/limits.h.
// The program's units outside (g, mm/N, l, cm^2).
#pragma once

#include <string>
#include <vector>

#include "core/impedance_fit.h"

enum class SecondCurve { none, added_mass, test_box };

struct SecondMeasurement {
    SecondCurve curve = SecondCurve::none;
    ImpedanceFit fit;   // of the second curve, made with the free-air fit's Re
    double mass = 0;    // the added mass [g]
    double volume = 0;  // the test box's net volume [l]
};

struct MeasuredDriver {
    bool measured = false;
    std::string reason;  // why there is no result: the free-air fit's, or the second curve's
    ImpedanceModel free_air;  // re, fs, qms, qes and the coil of the free-air fit
    double qts = 0;
    // 0 where unknown, with a line in `unknown` that says why.
    double vas = 0;          // [l]
    double mms = 0;          // [g]
    double cms = 0;          // [mm/N]
    double bl = 0;           // [T*m]
    double efficiency = 0;   // eta0 [%]
    double sensitivity = 0;  // [dB at 1 W, 1 m, half space]
    std::vector<std::string> unknown;
};

// The parameters from the free-air fit, the second measurement and the
// cone's area sd [cm^2] (0, or not a finite number above 0: unknown). A
// second curve whose resonance moves the wrong way (not down with the mass,
// not up in the box, where fct Qect must also rise over fs Qes) gives a
// reason, not numbers.
MeasuredDriver measured_driver(const ImpedanceFit& free_air, const SecondMeasurement& second, double sd);
