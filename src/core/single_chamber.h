// A box of one chamber behind the cone (closed, vented or with passive
// radiators), its circuit solved by hand: the same circuit as
// box_circuit.h's, for the searches that measure thousands of boxes in the
// time the general evaluator takes for a few hundred.
//
// With the cone's back on the one chamber and its face outside, the
// chamber's nodal equation is (Y + Yb) p = -J, the cone a Norton source J
// beside its admittance Y (box_circuit.cpp), Yb the chamber's own parts
// (its compliance, leak, vent and radiators). Then
//   Ud = J + Y p (the cone's flow),  U0 = -Yc p (the air the compliance gives up),
//   p1m = s rho0 U0 / (2 pi 1 m),    the vent's flow p / (s MAP + RAP).
// The levels, the excursion and the most power are read as box_curves.h
// reads them from the general evaluator.
#pragma once

#include "core/box_circuit.h"
#include "core/box_cutoffs.h"
#include "core/complex_dual.h"

class SingleChamber {
public:
    // A well-formed box of one chamber that the cone's back faces, its face
    // outside, with at most one vent and one group of radiators.
    static bool fits(const Box& box);

    // The driver in the box at the drive (its voltage into Re + Rg); a
    // box that does not fit gives not-a-number everywhere.
    SingleChamber(const EquivalentDriver& driver, const Box& box, const Drive& drive);
    // The same of the parts themselves (no vent, no radiators where
    // nullptr), so that a search builds no box of its own.
    SingleChamber(const EquivalentDriver& driver, const Chamber& chamber, const Vent* vent, const Radiator* radiator,
                  const Drive& drive);

    struct Point {
        long double normalised;  // |p|^2 / passband^2: the level over the passband's, as a power ratio
        long double excursion;   // the cone's, peak [m]
        long double vent_flow;   // the vent's volume velocity, peak [m^3/s]; 0 without a vent
        long double radiator_excursion;  // peak [m]; 0 without radiators
    };
    Point at(double f) const;

    double normalised_level(double f) const;  // [dB], as box_curves.h's
    // The level [dB SPL at 1 m] at the drive, and at the most power up to
    // `power` [W] that keeps the cone (and a radiator of known Xmax) within
    // Xmax: the smaller of `power` and the drive's power (Xmax / x)^2.
    double level(double f) const;
    double maximum_level(double f, double power) const;
    // The most power up to `power` at f, over the drive's power.
    long double power_ratio(const Point& point, double power) const;

    // The highest peak volume velocity [m^3/s] of the vent from fb / 10 to
    // 10 fb at the most power up to `power` at each frequency: a logarithmic
    // grid and golden sections about its largest point. 0 without a vent.
    long double loudest_vent_flow(double power) const;

private:
    bool fits_ = false;
    EquivalentDriver driver_;
    Chamber chamber_;
    bool has_vent_ = false, has_radiator_ = false;
    Vent vent_;
    Radiator radiator_;
    Drive drive_;
    long double passband_ = 0;    // [Pa]
    long double spl_offset_ = 0;  // 20 log10(passband / p_ref) [dB]
    long double drive_power_ = 0;  // V^2 / Re [W]
};

// The normalised level of a closed or vented chamber without absorption
// and vent loss (the boxes of the ranking), the same circuit as one
// rational function of s, its coefficients worked out once for a box:
//   H(s) = s^3 Cab Cms Re Mms R(s) / (s Cms Sd^2 Ze R(s) + P(s) Q(s)),
//   Ze = Re + s Le,  Q(s) = s Cms Bl^2 + Ze (1 + s Rms Cms + s^2 Mms Cms),
// the chamber's admittance Yb = P / R: closed, P = GL + s Cab and R = 1;
// vented, P = 1 + s GL Map + s^2 Cab Map and R = s Map. |H(j w)|^2 is the
// normalised level as a power ratio: a few real products at each frequency
// in place of the circuit's complex ones, so that a search can take the
// -3 dB point of every candidate it tries.
class ChamberResponse {
public:
    // Rg = 0; a chamber with absorption or a vent with a loss is not this
    // box (`exists` false).
    ChamberResponse(const EquivalentDriver& driver, const Chamber& chamber, const Vent* vent);
    bool exists() const { return exists_; }
    long double normalised(double f) const;  // |H(j 2 pi f)|^2
    // The -3 dB point near a guess: from it outwards in steps of 2 % to
    // where |H|^2 crosses 10^-0.3, then regula falsi (Illinois) on w^2 to a
    // part in 1e13 of it.
    Cutoff cutoff_near(double guess) const;

private:
    long double excess(long double u) const;  // |N|^2 - 10^-0.3 |D|^2 at w^2 = u
    bool exists_ = false;
    long double numerator_ = 0;  // N(s) = numerator_ s^power_
    int power_ = 0;
    long double d_[6] = {};  // D(s) = sum d_k s^k
};
