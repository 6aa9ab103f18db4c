// A closed or a vented box (one chamber behind the cone, a leak, no
// absorption and no vent loss: the boxes of the ranking) as rational
// functions of s: the same circuit as box_circuit.h's, reduced by hand, so
// that a search can measure every candidate it tries in a few real
// products a frequency. On the general circuit a frequency costs eight
// times as much, and a candidate's figures with the circuit's own searches
// (low_cutoff, loudest_port_air) over a hundred times
// (bench/chamber_bench.cpp): the ranking, which takes its budget of 2 ms
// for the library with this one, could not keep it. Tested against the
// circuit (tests/test_bounded_ranking.cpp) for every figure it gives.
//
// The cone a Norton source J = s Cms Bl V Sd / Q(s) beside its admittance
// Y = s Cms Sd^2 Ze / Q(s) (box_circuit.cpp), the chamber's admittance
// Yb = P(s) / R(s), its compliance's s Cab:
//   Ze = E(s) / C(s) = Re + s Le + s L2 R2 / (s L2 + R2),  C = 1 + s L2 / R2
//   (C = 1 without L2 and R2),
//   Q(s) = s Cms Bl^2 C + E (1 + s Rms Cms + s^2 Mms Cms),
//   closed: P = GL + s Cab, R = 1;  vented: P = 1 + s GL Map + s^2 Cab Map, R = s Map;
//   D(s) = s Cms Sd^2 E R + P Q.
// Then, with p the chamber's pressure and U0 the air it gives up,
//   the normalised pressure  H = s U0 Re Mms / (Sd Bl V) = s^3 Cab Cms Re Mms R C / D,
//   the cone's flow          Ud = J + Y p = s Cms Bl V Sd P C / D,
//   the vent's flow          p / (s Map) = -s Cms Bl V Sd C / D.
// |H(j w)|^2 is the normalised level as a power ratio; the levels, the
// excursion and the most power follow as box_curves.h reads them.
#pragma once

#include "core/box_circuit.h"
#include "core/box_cutoffs.h"

// The drive of the levels: a power into the driver's Re (no Rg), and what
// its levels share.
struct ChamberDrive {
    long double voltage = 1;     // [V RMS]
    long double power = 0;       // V^2 / Re [W]
    long double spl_offset = 0;  // 20 log10(passband / p_ref) [dB], the passband's pressure at the voltage
};
ChamberDrive chamber_drive(const EquivalentDriver& driver, double power);

class ChamberResponse {
public:
    // A chamber with absorption or a vent with a loss is not this box:
    // exists() is then false, and every figure not-a-number.
    ChamberResponse(const EquivalentDriver& driver, const Chamber& chamber, const Vent* vent);
    bool exists() const { return exists_; }

    struct Point {
        long double normalised;  // |H|^2
        long double excursion;   // the cone's, peak [m]
        long double vent_flow;   // peak [m^3/s]; 0 without a vent
    };
    Point at(double f, const ChamberDrive& drive) const;
    long double normalised(double f) const;

    // The level [dB SPL at 1 m, half space] at the most power up to
    // `power` [W] that keeps the cone within Xmax: the smaller of `power`
    // and the drive's power (Xmax / x)^2.
    double maximum_level(double f, double power, const ChamberDrive& drive) const;
    // The same in two steps: its power ratio over the drive's passband
    // level, |H|^2 at the most power over the drive's power (a search may
    // compare it with a bound's), then the level in dB.
    long double maximum_level_ratio(double f, double power, const ChamberDrive& drive) const;
    static double level_of_ratio(long double ratio, const ChamberDrive& drive);

    // The -3 dB point near a guess: Newton's steps on w^2 from it; where
    // they stray, from the guess outwards in steps of 10 % to where |H|^2
    // crosses 10^-0.3 and regula falsi (Illinois) on w^2; to a part in 1e13.
    Cutoff cutoff_near(double guess) const;

    // The vent's highest peak flow [m^3/s] from fb / 10 to 10 fb at the most
    // power up to `power` at each frequency (SpeakerLimits::loudest_port_air's
    // search, limits.h); 0 without a vent.
    long double loudest_vent_flow(double power, const ChamberDrive& drive) const;
    // The same in two steps: the grid's loudest point, its flow no more
    // than the loudest (where that already decides, the refinement may be
    // left out), then refined from it, and from the grid's next loudest
    // point where that is within 5 % of it (a second hump of the flow, the
    // loudest of the two may lie between that point and its neighbour).
    struct VentPeak {
        double frequency;          // [Hz]
        long double flow_squared;  // [m^6/s^2]
        double next_frequency = 0;  // [Hz] of the next loudest within 5 %; 0: none
    };
    VentPeak vent_peak_on_grid(double power, const ChamberDrive& drive) const;
    long double loudest_vent_flow(const VentPeak& on_grid, double power, const ChamberDrive& drive) const;
    // The refinement from one point of the grid alone (a search that a
    // flow already too large decides may leave the other out): the
    // largest peak flow between its neighbours [m^3/s].
    long double vent_hump_flow(double grid_frequency, double power, const ChamberDrive& drive) const;

private:
    // |N|^2 - 10^-0.3 |D|^2 at w^2 = u, and its slope d/du where asked.
    long double excess(long double u, long double* slope = nullptr) const;
    long double denominator(long double u) const;  // |D(j w)|^2 / |C(j w)|^2
    Point point_at(double f, const ChamberDrive& drive) const;  // at(), inline where the levels take it
    long double power_ratio(const Point& point, double power, const ChamberDrive& drive) const;
    // The vent's peak flow squared at the most power up to `power` [m^6/s^2].
    long double vent_flow_squared(double f, double power, const ChamberDrive& drive) const;

    // The long doubles are set once, by the constructor (0 where the box
    // does not exist): stored as 0 first and then replaced, they took a
    // quarter of its time.
    bool exists_ = false;
    bool vented_ = false;
    long double numerator_;  // H's numerator: numerator_ s^power_ C(s)
    int power_ = 0;
    long double d_[7];       // D(s) = sum d_k s^k
    long double tau_squared_;  // (L2 / R2)^2: |C(j w)|^2 = 1 + w^2 tau_squared_
    long double p_[3];       // P(s)
    long double cms_bl_, sd_, xmax_;
    double tuning_ = 0;  // the chamber's [Hz]
};
