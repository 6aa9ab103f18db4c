// The curves of a driver in its box at a drive, each read from one
// evaluation of the box's circuit at s = j 2 pi f, and what each needs that
// the driver or the box may lack.
//
//   spl                 [dB at 1 m, half space, re 20 uPa] at the drive
//   phase               [degrees] of that pressure, in (-180, 180]
//   group_delay         [ms], -d(phase)/d(omega) = -Re(p'(s) / p(s)), p' from the circuit's slopes
//   impedance           [ohm] at the driver's terminals (without Rg), and
//   impedance_phase     [degrees]
//   excursion           [mm, peak] of the cone
//   vent_velocity       [m/s, peak] of the air in the box's first vent
//   vent_velocity_rear  [m/s, peak] in its second (a sixth-order bandpass's rear)
//   radiator_excursion  [mm, peak] of the box's first radiators
//   spl_max             [dB] at the smaller of the rated power (the power the
//                       driver receives behind Rg) and the power that takes
//                       the cone (or a radiator, where its Xmax is known) to
//                       Xmax at that frequency
//   normalised_level    [dB] relative to the driver's passband at the same
//                       drive: rho0 Sd Bl V / (2 pi 1 m (Re + Rg) Mms), the
//                       level far above the box's resonances with Le = 0.
// A drive of power P is the voltage sqrt(P Re) of the equivalent driver.
// Without a voltage the phase, the group delay and the normalised level are
// at 1 V behind the drive's Rg. A nominal driver (no Qes) runs at 1 V
// without Rg: of its curves only the phase, the group delay and the
// normalised level exist; without Re, the impedance does not.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "core/box_circuit.h"
#include "core/equivalent_driver.h"

struct Speaker {
    EquivalentDriver driver;
    Box box;
    Drive drive;
};

// The passband's pressure at the drive [Pa], the cone mass-controlled and
// Le = 0: rho0 Sd Bl V / (2 pi 1 m (Re + Rg) Mms); its level over p_ref
// [dB SPL].
long double passband_pressure(const EquivalentDriver& driver, const Drive& drive);
long double passband_level(long double passband);

// The last step of a level that is stored as a double: the logarithm taken
// in double on its argument rounded to double where the argument is a
// normal double (within about a unit of the stored result's last place: for
// a level near 0 dB, within 1e-15 dB; in 80 bits these steps took half of a
// frequency's time), else in long double.
double stored_log10(long double x);

// The drive of a power [W] into the equivalent driver's Re, behind Rg.
Drive drive_at_power(const EquivalentDriver& driver, double power, double series_resistance = 0);
// The share of the power V^2 / Re that the driver receives behind Rg, its
// coil's share of the voltage squared as at DC: (Re / (Re + Rg))^2, so that
// it receives V^2 Re / (Re + Rg)^2; exactly 1 without Rg.
long double received_share(const EquivalentDriver& driver, const Drive& drive);

enum class Curve {
    spl,
    phase,
    group_delay,
    impedance,
    impedance_phase,
    excursion,
    vent_velocity,
    vent_velocity_rear,
    radiator_excursion,
    spl_max,
    normalised_level,
};
constexpr std::size_t curve_count = 11;

// What a curve may need beyond fs, Qts, Vas and the box.
enum class Input {
    qes,          // the driver's Qes
    re,           // the driver's Re
    drive,        // a voltage finite above 0 and Rg finite, not negative
    cone_area,    // the driver's Sd
    xmax,         // the driver's Xmax
    rated_power,  // the driver's Pe
    vent,         // the box has a vent (a second one, for the rear's)
    vent_area,    // the vent's area
    radiator,     // the box has a radiator
};

class InputSet {
public:
    constexpr InputSet() = default;
    constexpr void add(Input i) { bits_ |= 1u << static_cast<unsigned>(i); }
    constexpr bool has(Input i) const { return (bits_ >> static_cast<unsigned>(i)) & 1u; }
    constexpr bool empty() const { return bits_ == 0; }

private:
    unsigned bits_ = 0;
};

// What the speaker lacks for the curve; empty when the curve exists.
InputSet missing_inputs(const Speaker& speaker, Curve curve);

// One curve's value at a frequency, or what it lacks (the value is then
// not-a-number); also not-a-number where the circuit has no solution.
struct Reading {
    double value = 0;
    InputSet missing;
    bool exists() const { return missing.empty(); }
};

// Every curve at the frequency f [Hz] from one evaluation, indexed by Curve;
// and at each of many frequencies, what they share worked out once.
using CurvePoint = std::array<Reading, curve_count>;
CurvePoint curves_at(const Speaker& speaker, double f);
std::vector<CurvePoint> curves_over(const Speaker& speaker, const std::vector<double>& frequencies);

// The curves of one speaker at any frequency, what every frequency shares
// (the drive, what each curve lacks, the levels' references) worked out
// once: for a search that reads a curve at many frequencies.
class SpeakerCurves {
public:
    explicit SpeakerCurves(const Speaker& speaker);
    const Speaker& speaker() const { return speaker_; }

    // Every curve at f, as curves_at.
    CurvePoint at(double f) const;
    // One curve at f, the same value as at(f) gives it: from an evaluation
    // without the circuit's slopes unless it is the group delay, and with
    // only what that curve needs.
    Reading at(Curve curve, double f) const;
    // The curves wanted, so, from one evaluation; the others not-a-number.
    CurvePoint at(std::initializer_list<Curve> wanted, double f) const;

private:
    template <class State>
    void fill_from(const State& st, long double omega, unsigned wanted, CurvePoint& point) const;
    bool has(Curve c) const { return missing_[static_cast<std::size_t>(c)].empty(); }

    Speaker speaker_;
    Drive drive_;  // the circuit's: the speaker's, or 1 V for a nominal driver
    std::array<InputSet, curve_count> missing_;
    long double passband_;      // [Pa]
    long double spl_offset_;    // 20 log10(passband / p_ref) [dB]
    long double rated_ratio_;   // Pe over the power the driver receives at the drive
    long double rated_offset_;  // the same in dB
};

// The normalised level alone [dB], from one evaluation without slopes: the
// searches for a curve's -3 dB points run on this.
double normalised_level(const Speaker& speaker, double f);
