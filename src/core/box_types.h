// The five box types, each a way of filling the box's circuit from its own
// design quantities, with the results that type is designed by. The
// program's units here (l, Hz, cm^2, g, mm); the circuit's are SI.
//
// Losses are given once for the whole box and each chamber takes them at
// its own tuning w0 (its vent's or radiators' tuning; a closed chamber's
// 2 pi fs sqrt(1 + Vas / V)):
//   QL = w0 CA RAL        a leak beside the chamber
//   QA = 1 / (w0 CA RAB)  absorption in series with its compliance
//   QP = 1 / (w0 CA RAP)  the vent's loss in series with its mass
// A vent's mass is MAP = 1 / ((2 pi fb)^2 CA); its size sets only the air's
// speed. A box whose design does not exist says why in its fault and holds
// no circuit.
//
// Each design's figures (f3, fl, fh, the peak, a closed box's Qtc) are of
// the driver at its amplifier: behind the drive's Rg, which a design takes
// as it takes the losses (Rg finite, not below 0; 0 for none). The voltage
// moves none of them.
#pragma once

#include "core/box_circuit.h"
#include "core/box_cutoffs.h"
#include "core/equivalent_driver.h"

// Each 0 for its default: QL 7 in a chamber with a vent or radiator and
// none in a closed one; no QA, no QP. Infinity: none. A QL given is the
// leak of the chambers with a vent or radiators, as its default is, and of
// a closed box's one chamber; a fourth-order bandpass's sealed chamber has
// no leak.
struct BoxLosses {
    double ql = 0;
    double qa = 0;
    double qp = 0;
};
constexpr double default_leak_losses = 7;  // QL

enum class BoxFault {
    none,
    input_not_defined,   // a quantity not finite above 0 (or a loss, an area, a mass not allowed)
    qtc_not_above_qts,   // no closed box lowers the driver's Q
    qbp_not_above_qts,   // no rear chamber gives that bandpass Q
    radiator_too_heavy,  // the radiator as made is heavier than the tuning wants
    not_representable,   // a part of the circuit beyond what a double holds
};

// A closed box: of the volume vb when it is above 0, else for qtc when it
// is above 0, else for Qtc 1/sqrt(2):  Vb = Vas / ((Qtc / Qts)^2 - 1), from
// the driver's own Qts whatever Rg (a qtc is the box's Q on an amplifier
// without Rg: behind Rg the box's Q comes out higher, never lower).
// Its Qtc is the one the box has behind Rg, of the driver's total Q there:
//   Qts' = 1 / (1/Qms + 1/Qes'),  Qes' = Qes (Re + Rg) / Re;
// its fc does not depend on Rg.
struct ClosedBoxDesign {
    BoxFault fault = BoxFault::none;
    Box box;
    double vb = 0;   // [l]
    double qtc = 0;  // Qts' sqrt(1 + Vas / Vb)
    double fc = 0;   // fs sqrt(1 + Vas / Vb) [Hz]
    Cutoff f3;
};
ClosedBoxDesign closed_box(const EquivalentDriver& driver, double vb, double qtc, const BoxLosses& losses = {},
                           const Drive& drive = {});

// A vented box of vb [l] tuned to fb [Hz], its vent's area [cm^2] where known.
struct VentedBoxDesign {
    BoxFault fault = BoxFault::none;
    Box box;
    double vb = 0, fb = 0;
    Cutoff f3;
};
VentedBoxDesign vented_box(const EquivalentDriver& driver, double vb, double fb, double vent_area = 0,
                           const BoxLosses& losses = {}, const Drive& drive = {});
// The same box without its -3 dB search (its f3 not found), for a speaker
// whose f3 is searched at its own drive, or not needed.
VentedBoxDesign vented_box_without_cutoff(double vb, double fb, double vent_area = 0, const BoxLosses& losses = {});

// The parts of the two boxes alone, without the -3 dB search, for the
// searches that measure many boxes: the chamber of a closed box of vb [l],
// and the chamber of a vented box of vb tuned to fb with its vent, each as
// closed_box and vented_box fill them (vb and fb finite above 0 and the
// losses allowed, else parts that are not well formed).
Chamber closed_chamber(const EquivalentDriver& driver, double vb, const BoxLosses& losses = {});
Chamber vented_chamber(double vb, double fb, const BoxLosses& losses = {});
Vent tuning_vent(const Chamber& chamber, double fb, double vent_area = 0, const BoxLosses& losses = {});

// Passive radiators as made, all alike. Their mass as made is the one of
// their fs and Vas; their mechanical resistance 2 pi fs Mmp0 / Qms stays
// when mass is added. Qms may be infinite (lossless); xmax 0 when unknown.
struct PassiveRadiator {
    double fs = 0;    // [Hz]
    double vas = 0;   // [l]
    double sd = 0;    // [cm^2]
    double qms = 0;
    double xmax = 0;  // [mm]
    int count = 1;
};

// A box of vb with radiators: tuned to fb, the resonance of their mass with
// the box's and their own compliance together,
//   (2 pi fb)^2 = (1/CAB + 1/CAP) / MAP  (MAP, CAP of all the radiators),
// or given the mass added to each and the tuning that gives.
struct RadiatorBoxDesign {
    BoxFault fault = BoxFault::none;
    Box box;
    double vb = 0, fb = 0;
    double moving_mass = 0;   // of each radiator [g]
    double mass_as_made = 0;  // [g]
    double added_mass = 0;    // [g]
    double notch = 0;         // 1 / (2 pi sqrt(Mmp Cmp)) [Hz]
    Cutoff f3;
};
RadiatorBoxDesign radiator_box(const EquivalentDriver& driver, double vb, double fb, const PassiveRadiator& radiator,
                               const BoxLosses& losses = {}, const Drive& drive = {});
RadiatorBoxDesign radiator_box_with_added_mass(const EquivalentDriver& driver, double vb, double added_mass,
                                               const PassiveRadiator& radiator, const BoxLosses& losses = {},
                                               const Drive& drive = {});

// A fourth-order bandpass: the cone between a closed rear chamber vr and a
// front chamber vf vented to the outside at fb; only the front vent and the
// leaks radiate.
struct Bandpass4Design {
    BoxFault fault = BoxFault::none;
    Box box;
    double vr = 0, vf = 0, fb = 0;
    double qbp = 0;  // the design's bandpass Q; 0 when the volumes were given
    Band band;       // fl, fh: 3 dB below the peak
};
Bandpass4Design bandpass4_box(const EquivalentDriver& driver, double vr, double vf, double fb, double vent_area = 0,
                              const BoxLosses& losses = {}, const Drive& drive = {});
// From S and the passband gain Pa [dB]:
//   Qbp = 1 / (10^(-Pa/40) 2 S),  Vr = Vas / ((Qbp/Qts)^2 - 1),
//   fb = Qbp fs / Qts,             Vf = (2 S Qts)^2 Vas.
Bandpass4Design bandpass4_for_gain(const EquivalentDriver& driver, double s, double gain_db, double vent_area = 0,
                                   const BoxLosses& losses = {}, const Drive& drive = {});

// A sixth-order bandpass: both chambers vented to the outside, the rear
// vr at fr and the front vf at ff; the front vent is the box's first vent,
// the rear its second.
struct Bandpass6Design {
    BoxFault fault = BoxFault::none;
    Box box;
    double vr = 0, fr = 0, vf = 0, ff = 0;
    Band band;
};
Bandpass6Design bandpass6_box(const EquivalentDriver& driver, double vr, double fr, double vf, double ff,
                              double rear_vent_area = 0, double front_vent_area = 0, const BoxLosses& losses = {},
                              const Drive& drive = {});
