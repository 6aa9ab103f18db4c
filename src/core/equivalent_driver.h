// The equivalent driver: the drivers of one chamber (their count, their
// wiring and isobaric pairs) as the one driver of the lumped model, in SI
// units, made once from the driver's datasheet.
//
// From fs, Qes, Qms, Vas, Re, Sd (Qms from Qts and Qes where Qts is given,
// Qms = Qts Qes / (Qes - Qts), so that the total Q is the record's):
//   Cms = Vas / (rho0 c^2 Sd^2),  Mms = 1 / ((2 pi fs)^2 Cms)
//   Rms = 2 pi fs Mms / Qms,      Bl = sqrt(2 pi fs Mms Re / Qes)
// The coil's lossy inductance, L2 in parallel with R2 (the eddy currents
// of the pole piece, as a fit of the impedance finds them), is in series
// with Le where the record gives both (with Re, as Le).
// N drivers in parallel: Re/N, Le/N, L2/N, R2/N, Bl; in series: N Re, N Le,
// N L2, N R2, N Bl; in either N Sd, N Mms, Cms/N, N Rms. An isobaric pair (face to back) is one
// driver of Sd, 2 Mms, Cms/2, 2 Rms, wired within itself as the drivers are.
//
// A datasheet without Qes gives a nominal driver: all of Qts electrical,
// Re = 1 ohm, Le = L2 = R2 = 0, and Sd = 100 cm^2 where it is unknown. Its curves
// relative to the passband are right (they depend on fs, Qts and Vas alone);
// its absolute levels are not, and `qes_known` says so. With Qes but no
// Re, Re is the nominal 1 ohm and Le, L2 and R2 0: at a given power the levels, the
// excursion and the air's speed are the real driver's (Re cancels out of
// them), its impedance is not, and `re_known` says so.
#pragma once

// A driver's datasheet as the model takes it, in the program's units; 0 is
// unknown. (A driver file's record gives one: drivers/driver.h.)
struct DriverDatasheet {
    double fs = 0;    // [Hz]
    double qts = 0;
    double qes = 0;
    double qms = 0;
    double vas = 0;   // [l]
    double re = 0;    // [ohm]
    double le = 0;    // [mH]
    double l2 = 0;    // [mH] the lossy inductance's, with R2
    double r2 = 0;    // [ohm] in parallel with L2
    double sd = 0;    // [cm^2]
    double xmax = 0;  // [mm]
    double pe = 0;    // [W]
};

enum class Wiring { parallel, series };

struct DriverArrangement {
    int count = 1;  // drivers, or isobaric pairs of drivers
    Wiring wiring = Wiring::parallel;
    bool isobaric = false;  // each of `count` a pair, its two drivers wired as `wiring`
};

struct EquivalentDriver {
    double fs = 0;   // resonance [Hz], the same for every arrangement
    double qts = 0;  // total Q, the same for every arrangement
    double vas = 0;  // [m^3]
    double re = 0;   // [ohm]
    double le = 0;   // [H]
    double l2 = 0;   // [H] the lossy inductance's; 0 (and R2 0): none
    double r2 = 0;   // [ohm] in parallel with L2
    double bl = 0;   // [T m]
    double sd = 0;   // [m^2]
    double mms = 0;  // [kg]
    double cms = 0;  // [m/N]
    double rms = 0;  // [N s/m]
    double xmax = 0;  // peak excursion [m] of each driver; 0: unknown
    double pe = 0;    // rated power of all the drivers together [W]; 0: unknown
    bool qes_known = false;   // Qes is the datasheet's: the levels, excursion and air speeds at a power exist
    bool re_known = false;    // so is Re: the impedance, Le, and a drive by voltage or through Rg exist
    bool cone_area = false;   // Sd is the record's: the cone's excursion exists
};

enum class DriverFault {
    none,
    no_resonance,          // fs not finite above 0
    no_compliance,         // Vas not finite above 0
    no_total_q,            // neither Qts nor Qes with Qms
    qes_not_above_qts,     // no driver has Qes <= Qts
    qms_not_above_qts,     // no driver has Qms <= Qts
    no_count,              // a count below 1
    not_representable,     // a derived quantity beyond what a double holds
};

struct DriverOutcome {
    DriverFault fault = DriverFault::none;
    EquivalentDriver driver;  // meaningful only without a fault
};

DriverOutcome equivalent_driver(const DriverDatasheet& datasheet, const DriverArrangement& arrangement = {});
