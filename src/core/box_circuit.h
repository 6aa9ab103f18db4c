// The box as a lumped acoustic circuit, and the one evaluator of a driver
// in it at a complex frequency s.
//
// The nodes are the chambers; the outside air is the reference (pressure
// 0). Each chamber is its compliance CA = V / (rho0 c^2), with an
// absorption RAB in series, to the reference, and a leak RAL to the outside
// (held as its conductance 1 / RAL, 0 for none). A vent is an acoustic mass
// MAP with a loss RAP in series, from its chamber to the outside; passive
// radiators a mass, resistance and compliance in series, the same. The cone
// is a branch from its back node to its front node (a chamber or the
// outside): the electrical side and the moving system seen as an acoustic
// source, a pressure Bl V / (Sd Ze) behind the impedance
//   Za = (Bl^2 / Ze + Zm) / Sd^2,  Zm = s Mms + Rms + 1 / (s Cms),
//   Ze = Rg + Re + s Le + s L2 R2 / (s L2 + R2)  (the last term where the coil has L2 and R2).
// Nodal analysis gives the chambers' pressures, and every flow follows.
//
// The volume velocity that leaves the box, U0, is the sum of the flows into
// the outside (vents, radiators, leaks, and the cone's face where it meets
// the outside); by the flows at every node it is also the air the chambers
// give up, -sum of Yc p (Yc a compliance's admittance with its absorption),
// which is how it is computed: no difference of the cone's and the vents'
// nearly opposite flows below the tuning. The pressure at 1 m, half space:
//   p = s rho0 U0 / (2 pi 1 m).
// SI units throughout; the voltage is RMS, so every flow and pressure is RMS.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "core/complex_dual.h"
#include "core/equivalent_driver.h"

// The node of the outside air.
constexpr int outside = -1;

struct Chamber {
    double compliance = 0;  // CA [m^5/N]
    double leak = 0;        // 1 / RAL [m^5/(N s)]; 0: none
    double absorption = 0;  // RAB [N s/m^5]; 0: none
    double tuning = 0;      // [Hz] the frequency its losses are given at
};

// A vent from its chamber to the outside.
struct Vent {
    int chamber = 0;
    double mass = 0;        // MAP [kg/m^4]
    double resistance = 0;  // RAP [N s/m^5]
    double area = 0;        // [m^2]; 0: unknown (it sets only the air's speed)
};

// Passive radiators of one chamber, all alike, together: their acoustic
// mass, resistance and compliance, and their moving area.
struct Radiator {
    int chamber = 0;
    double mass = 0;        // [kg/m^4]
    double resistance = 0;  // [N s/m^5]
    double compliance = 0;  // [m^5/N]
    double area = 0;        // of all of them [m^2]
    double xmax = 0;        // peak excursion [m] of each; 0: unknown
};

struct Box {
    std::vector<Chamber> chambers;
    std::vector<Vent> vents;
    std::vector<Radiator> radiators;
    int cone_back = 0;  // the nodes the cone's back and front face
    int cone_front = outside;
};

// The sizes the evaluator solves, as many as the box types use: beyond them
// a box has no solution. (Larger sizes cost every evaluation the clearing
// of its arrays.)
constexpr std::size_t max_chambers = 2, max_vents = 2, max_radiators = 2;

// Its nodes exist, no more parts than the evaluator holds, and every value
// of a part finite and not negative, compliances and masses above 0.
bool box_well_formed(const Box& box);

// Where a radiator's mass and compliance resonate, 1 / (2 pi sqrt(MA CA))
// [Hz]: the notch of the box's level, where its phase turns sharply.
double radiator_notch(const Radiator& radiator);

// The amplifier: an open-circuit voltage (RMS) behind a series resistance.
struct Drive {
    double voltage = 1;            // [V]
    double series_resistance = 0;  // Rg [ohm]
};

// Every quantity of the circuit at one s: the flows are volume velocities
// [m^3/s] out of their chamber (the cone's out of its front), pressures
// [Pa]. Evaluated on ComplexDual, the radiated flow and the pressure carry
// their slopes d/ds too.
template <class Scalar>
struct CircuitState {
    bool solved = false;  // false: no solution (a malformed box, a singular circuit)
    std::array<Complex, max_chambers> chamber_pressure{};
    std::array<Complex, max_chambers> leak_flow{};
    std::array<Complex, max_vents> vent_flow{};
    std::array<Complex, max_radiators> radiator_flow{};
    Complex cone_flow{};
    Complex current{};       // into the driver's terminals [A]
    Scalar radiated_flow{};  // U0
    Scalar pressure{};       // at 1 m, half space
};

template <class Scalar>
CircuitState<Scalar> evaluate_circuit(const EquivalentDriver& driver, const Box& box, const Drive& drive,
                                      const Scalar& s);

extern template CircuitState<Complex> evaluate_circuit(const EquivalentDriver&, const Box&, const Drive&,
                                                       const Complex&);
extern template CircuitState<ComplexDual> evaluate_circuit(const EquivalentDriver&, const Box&, const Drive&,
                                                           const ComplexDual&);
