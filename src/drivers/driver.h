// A real driver: its names, the file it came from, and its datasheet
// quantities in the program's units. A quantity of 0 is unknown.
#pragma once

#include <string>

#include "core/equivalent_driver.h"

struct Driver {
    std::string brand;
    std::string model;
    std::string file;  // the file's name, as the library lists it

    double fs = 0;    // resonance frequency [Hz]
    double qts = 0;   // total quality factor
    double vas = 0;   // equivalent compliance volume [l]
    double qes = 0;   // electrical quality factor
    double qms = 0;   // mechanical quality factor
    double re = 0;    // voice coil's resistance [ohm]
    double le = 0;    // voice coil's inductance [mH]
    double l2 = 0;    // its lossy inductance [mH], in parallel with R2 (a fit's)
    double r2 = 0;    // the resistance in parallel with L2 [ohm]
    double bl = 0;    // force factor [T·m]
    double sd = 0;    // cone area [cm^2]
    double xmax = 0;  // linear excursion, one way [mm]
    double mms = 0;   // moving mass [g]
    double cms = 0;   // suspension's compliance [mm/N]
    double pe = 0;    // rated power [W]
    double spl = 0;   // its maker's sensitivity [dB at 1 W, 1 m]
    double znom = 0;  // nominal impedance [ohm]
};

// The quantities of a driver beyond its names, one table for the driver
// file's reader and writer and for the record's text and JSON: each with
// its key in the file's [Driver] section, its key in JSON, its unit in text,
// and how many decimal places its value moves from the file's SI unit to
// the record's (3: m^3 to l).
struct DriverField {
    const char* file_key;  // "Fs", "Vas", ...: the file's spelling (read in any case)
    const char* key;       // "fs", "vas", ...: in JSON
    const char* unit;      // " Hz", "" for none: after a value in text
    int shift;
    double Driver::*member;
};
constexpr int driver_field_count = 17;
extern const DriverField driver_fields[driver_field_count];

// The field of a member of the record.
const DriverField& driver_field(double Driver::*member);

// The record's quantities the box model takes.
DriverDatasheet datasheet_of(const Driver& d);

// "Brand Model" as written; the file's name when both are empty.
std::string driver_name(const Driver& d);
