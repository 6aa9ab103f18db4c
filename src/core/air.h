// The numbers every formula of the program shares: pi, the air it assumes,
// the reference of its levels, and why it computes in long double where it
// does.
//
// Long double (a mantissa of at least 64 bits on every host the program is
// built for) holds the intermediates of two kinds of computation:
//   - the alignment's fits and the tasks built on them (alignment,
//     box_tasks, port, ideal_driver_search, and the figures of the driver
//     and the box they share: equivalent_driver, box_types, limits): their
//     printed digits must be the interactive program's, which has always
//     summed its polynomials, powers and quotients in extended precision;
//   - the box's circuit and what is read from it (box_circuit, box_curves,
//     box_cutoffs, chamber_response, the impedance model, its fit and the
//     least squares under it): their figures are printed beside the
//     alignment's (a -3 dB point beside the fits' f3, a warning where the
//     two differ), the ranking's reduced chamber agrees with the circuit
//     far below the printed digits for every box it ranks, and a fit's
//     model is this circuit's driver: all of it in the alignment's
//     precision.
// Each result is rounded to a double once, where it is stored. Everything
// else (the charts, the texts, the grids and brackets of the limits' and
// the ranking's searches) is double, and so is a last step that no printed
// digit needs where it was measured to cost time (box_curves.cpp's
// logarithms, complex_dual.h's slopes).
#pragma once

// pi to a long double's precision, and the double nearest it, as the port
// formulas take it.
constexpr long double pi_l = 3.141592653589793238462643383279502884L;
constexpr long double two_pi = 2 * pi_l;
constexpr double pi = 3.141592653589793;
static_assert(pi == static_cast<double>(pi_l), "the double nearest pi");
constexpr double quarter_pi = pi / 4;  // a circle's area over its diameter squared
static_assert(quarter_pi == 0.7853981633974483, "the double nearest pi / 4");

// A sine's peak over its RMS value.
constexpr long double root_two = 1.414213562373095048801688724209698079L;

// The air.
constexpr double sound_speed = 343;   // m/s
constexpr double air_density = 1.204;  // kg/m^3
// rho0 c^2, the air's stiffness: a volume V is the compliance V / (rho0 c^2),
// a suspension of Cms the volume Cms rho0 c^2 Sd^2 (Vas).
constexpr long double air_stiffness = static_cast<long double>(air_density) * sound_speed * sound_speed;  // Pa

// The reference pressure of a sound pressure level (0 dB SPL), and the
// distance every pressure is taken at, in half space.
constexpr double reference_pressure = 20e-6;  // Pa
constexpr long double listening_distance = 1;  // m
