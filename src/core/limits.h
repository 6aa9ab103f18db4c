// The limits of a design: the driver's efficiency and sensitivity, its cone
// excursion and the port's air velocity at a drive, the loudest level it can
// play before it reaches Xmax or its rated power, the smallest port that
// keeps the air quiet, and the port's first pipe resonance.
//
// The model is the response's: the fourth-order vented box with box losses
// QL = 7, with c = 343 m/s, rho0 = 1.204 kg/m^3 and p_ref = 20 uPa. With
// s = j 2 pi f, T0 = 1 / (2 pi sqrt(fs fb)) and TB = 1 / (2 pi fb):
//   D(s) = (sT0)^4 + a1 (sT0)^3 + a2 (sT0)^2 + a3 sT0 + 1,  G(s) = (sT0)^4 / D(s)
//   x0(P) = sqrt(P Vas / (ws Qes rho0 c^2 Sd^2))                static displacement [m rms]
//   x(f)  = sqrt(2) x0(P) |(sTB)^2 + sTB / QL + 1| / |D(s)|     peak excursion
//   U(f)  = sqrt(2) w Sd x0(P) / |D(s)|                        the port's volume velocity
//   Pmax(f) = min(Pe, P (Xmax / x(f))^2)
//   SPLmax(f) = sensitivity + 10 log10 Pmax(f) + 20 log10 |G|
// SI units inside; the program's units (l, cm^2, mm, Hz, W, dB) outside.
#pragma once

#include "core/design.h"
#include "core/response.h"

// The port's air is commonly held to be heard above this speed (5 % of c).
constexpr double audible_port_velocity = 17;  // m/s
constexpr double reference_pressure = 20e-6;  // Pa

// The driver's reference efficiency eta0 = 4 pi^2 fs^3 Vas / (c^3 Qes) [%]
// (fs in Hz, Vas in l), and the level it gives with 1 W at 1 m in half
// space, 10 log10(rho0 c eta0 / (2 pi p_ref^2)) [dB].
double reference_efficiency(double fs, double vas, double qes);
double half_space_sensitivity(double efficiency);

// What the limits need beyond fs, Qts, Vas and the box; 0 is unknown.
struct LimitQuantities {
    double qes = 0;
    double sd = 0;     // cm^2
    double xmax = 0;   // mm
    double pe = 0;     // W
    double power = 0;  // W: the drive of the excursion and the velocity; Pe when 0
};

class DesignLimits {
public:
    // The design's six quantities and, where known, its port.
    DesignLimits(const Design& design, const LimitQuantities& driver);

    // What can be computed: each needs its quantities finite and above 0.
    bool has_displaced_volume() const;  // Sd, Xmax
    bool has_efficiency() const;        // fs, Vas, Qes
    bool has_model() const;             // fs, Qts, Vas, Vb, fb
    bool has_excursion() const;         // the model, Qes, Sd and a drive
    bool has_port_velocity() const;     // the excursion and a port
    bool has_maximum_level() const;     // the model, Qes, Sd, Xmax, Pe
    bool has_port() const;              // the port's area and a length above 0

    double displaced_volume() const;   // Sd Xmax [cm^3]
    double efficiency() const;         // eta0 [%]
    double sensitivity() const;        // [dB at 1 W, 1 m, half space]
    double drive() const;              // the power of the excursion and velocity [W]
    double xmax() const { return driver_.xmax; }  // [mm], 0 when unknown

    double level(double f) const;          // [dB] at the drive
    double excursion(double f) const;      // peak [mm] at the drive
    double port_velocity(double f) const;  // peak [m/s] at the drive
    double maximum_power(double f) const;  // Pmax(f) [W]
    double maximum_level(double f) const;  // [dB]

    // The highest port velocity over fb/10 to 10 fb with the driver at
    // Pmax(f), and where it is: the volume velocity, the velocity in the
    // design's port, and the smallest area that keeps it at 17 m/s.
    struct Peak {
        double frequency;          // [Hz]
        double volume_velocity;    // [m^3/s]
        double port_velocity;      // [m/s] in the design's port (0 without one)
        double port_area_min;      // [cm^2]
        double port_diameter_min;  // [cm]
    };
    Peak loudest_port_air() const;

    // The largest cone excursion at the drive between two frequencies, and
    // where it is (a grid refined as the port air's peak is).
    struct Largest {
        double frequency;  // [Hz]
        double value;      // peak [mm]
    };
    Largest largest_excursion(double f_low, double f_high) const;

    // The port's first standing wave, with the length formula's end correction.
    double pipe_resonance() const;  // [Hz]

private:
    long double magnitude_d(long double f) const;  // |D(j 2 pi f)|
    long double static_displacement(long double power) const;  // x0 [m rms]
    long double excursion_m(long double f, long double power) const;  // peak [m]
    long double level_at(long double f, long double power) const;  // [dB]
    long double volume_velocity(long double f, long double power) const;  // the port's, peak [m^3/s]
    Design d_;
    LimitQuantities driver_;
    VentedBoxResponse response_;
};
