// The limits of a speaker, read from its box's circuit: the driver's
// efficiency and sensitivity, the cone's excursion and the port's air
// velocity at a drive, the loudest level it can play before it reaches Xmax
// or its rated power, the smallest port that keeps the air quiet, and the
// port's first pipe resonance.
//
//   Pmax(f) = min(Pe, P (Xmax / x(f))^2)   the most power at f, x(f) the excursion at the drive P
// P the power at the amplifier, V^2 / Re; behind Rg the driver receives
// P Re^2 / (Re + Rg)^2 of it, and Pe is what it may receive.
//   SPLmax(f) = the level at Pmax(f)
// c = 343 m/s, rho0 = 1.204 kg/m^3, p_ref = 20 uPa; SI units inside, the
// program's (l, cm^2, mm, Hz, W, dB) outside.
#pragma once

#include <cmath>

#include "core/air.h"
#include "core/box_curves.h"

// The port's air is commonly held to be heard above this speed (5 % of c).
constexpr double audible_port_velocity = 17;  // m/s

// The rule of the most power, for every reader of it (the limits, the
// curves' SPL max, the ranking's chamber): the smaller of the rated power
// and the power that takes the cone (or a radiator) to its Xmax. The
// excursion x at a drive's power P grows as the voltage, so that Xmax is
// reached at P (Xmax / x)^2; in any unit that grows as the power (watts,
// a share of P, a level as a power ratio). An Xmax power that is not a
// number (an excursion not known) bounds nothing, as std::fmin has it;
// inline, for the searches that take it for every candidate.
inline long double power_at_xmax(long double power, long double xmax, long double x) {
    return power * (xmax / x) * (xmax / x);
}
inline long double most_power(long double rated, long double at_xmax) {
    if (std::isnan(at_xmax)) return rated;
    return at_xmax < rated || std::isnan(rated) ? at_xmax : rated;
}

// The driver's reference efficiency eta0 = 4 pi^2 fs^3 Vas / (c^3 Qes) [%]
// (fs in Hz, Vas in l), and the level it gives with 1 W at 1 m in half
// space, 10 log10(rho0 c eta0 / (2 pi p_ref^2)) [dB].
double reference_efficiency(double fs, double vas, double qes);
double half_space_sensitivity(double efficiency);

// The port of one of the speaker's vents, where its size is known: its
// cross-section [cm^2] and its length [cm]; 0 when unknown.
struct PortSize {
    double area = 0;
    double length = 0;
};

// A port's first standing wave, with the length formula's end correction:
// c / (2 (l + 0.5 sqrt(pi F))) [Hz].
double pipe_resonance(const PortSize& port);

// The vents whose ports the limits read: the first (the front or only one)
// and a sixth-order bandpass's rear one, each with its own velocity curve.
enum class PortVent { front = 0, rear = 1 };

class SpeakerLimits {
public:
    // The speaker at the drive of its own Drive, which means the power
    // `drive_power` [W] (V^2 / Re of the equivalent driver); the port's
    // figures are those of the vent `vent`, whose port is `port`.
    SpeakerLimits(const Speaker& speaker, double drive_power, const PortSize& port, PortVent vent = PortVent::front);

    // What can be computed.
    bool has_displaced_volume() const;  // Sd, Xmax
    bool has_efficiency() const;        // Qes
    bool has_level() const;             // Qes and a drive
    bool has_excursion() const;         // the level's, and Sd
    bool has_port_velocity() const;     // the excursion's, and a port above 0
    bool has_maximum_level() const;     // the excursion's, Xmax and Pe
    bool has_vent() const;              // the box has the vent
    bool has_port() const;              // the vent, its port's cross-section and length above 0
    PortVent vent() const { return vent_; }
    Curve vent_velocity_curve() const;  // the vent's own curve in the speaker's curves

    double displaced_volume() const;  // Sd Xmax [cm^3] of all the drivers
    double efficiency() const;        // eta0 [%]
    double sensitivity() const;       // [dB at 1 W, 1 m, half space]
    double drive() const { return drive_power_; }  // [W]
    double received_drive() const;  // [W] of it the driver receives: V^2 Re / (Re + Rg)^2
    double xmax() const;              // [mm], 0 when unknown

    double level(double f) const;          // [dB] at the drive
    double excursion(double f) const;      // peak [mm] at the drive
    double port_velocity(double f) const;  // peak [m/s] at the drive
    double maximum_power(double f) const;  // Pmax(f) [W] at the amplifier
    double maximum_level(double f) const;  // [dB]

    // The highest port velocity over fb/10 to 10 fb (fb the vent's
    // chamber's tuning) with the driver at Pmax(f), and where it is: the
    // volume velocity, the velocity in the design's port, and the smallest
    // area that keeps it at 17 m/s.
    struct Peak {
        double frequency;          // [Hz]
        double volume_velocity;    // [m^3/s]
        double port_velocity;      // [m/s] in the design's port (0 without one)
        double port_area_min;      // [cm^2]
        double port_diameter_min;  // [cm]
    };
    Peak loudest_port_air() const;

    // The largest cone excursion at the drive between two frequencies, and
    // where it is.
    struct Largest {
        double frequency;  // [Hz]
        double value;      // peak [mm]
    };
    Largest largest_excursion(double f_low, double f_high) const;

    // The first radiators' excursion at the drive, where the box has them
    // and the level is known, and their Xmax [mm] (0 when unknown).
    bool has_radiator_excursion() const;
    double radiator_xmax() const;
    double radiator_excursion(double f) const;  // peak [mm]
    Largest largest_radiator_excursion(double f_low, double f_high) const;

    // The design's port's first standing wave.
    double pipe_resonance() const;  // [Hz]

private:
    Reading reading(Curve curve, double f) const;
    long double vent_volume_velocity(double f) const;  // peak [m^3/s] at the drive
    double maximum_power_at(long double x) const;  // Pmax [W] where the excursion at the drive is x [mm]
    const Speaker& speaker() const { return curves_.speaker(); }
    SpeakerCurves curves_;
    SpeakerCurves unit_vent_;  // the same with a vent of 1 m^2: its velocity is its volume velocity
    // The unit vent's circuit is the speaker's (a vent's area sets only its
    // air's speed): its evaluation gives the cone's excursion too.
    bool unit_vent_same_circuit_;
    double drive_power_;
    PortSize port_;
    PortVent vent_;
};
