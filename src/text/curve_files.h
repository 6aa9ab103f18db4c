// The curves of a speaker as text files: a CSV of every curve that applies,
// an FRD of the level and its phase, a ZMA of the impedance and its phase.
//   CSV  "f,spl,phase,..." and a line per frequency, a value left empty
//        where the circuit has none at that frequency
//   FRD  "* ..." comment lines, then "f spl phase" per frequency
//   ZMA  "* ..." comment lines, then "f impedance impedance_phase"
// Numbers as the program writes them (six significant digits); frequencies
// in Hz, levels in dB, phases in degrees, delays in ms, excursions in mm,
// velocities in m/s, impedances in ohm.
#pragma once

#include <string>
#include <vector>

#include "core/box_curves.h"

enum class CurveFile { csv, frd, zma };

// n = ceil(per_octave log2(to / from)) equal steps of ratio (to/from)^(1/n)
// from `from` to `to`: n + 1 frequencies (one where to == from). Empty where
// from and to are not finite above 0 with from <= to, or per_octave < 1.
std::vector<double> curve_frequencies(double from, double to, int per_octave);
// How many frequencies that gives, without making them (0 as above).
double curve_frequency_count(double from, double to, int per_octave);

struct CurveTable {
    std::vector<double> frequencies;
    std::vector<CurvePoint> points;
    std::vector<Curve> columns;  // the CSV's, in its order: those the speaker has
    bool absolute_level = false;  // spl exists; else the FRD has the level relative to the passband
    bool impedance = false;       // the ZMA exists
};
CurveTable curve_table(const Speaker& speaker, const std::vector<double>& frequencies);

// The column's name in the CSV's header: "spl", "vent_velocity_rear", ...
const char* curve_column_name(Curve curve);

// The file's text; `comments` the FRD's and ZMA's lines after "* ".
std::string curve_file_text(const CurveTable& table, CurveFile kind, const std::vector<std::string>& comments);

// Several designs' tables at the same frequencies in one CSV: "f", then for
// each curve in the CSV's order the columns of the designs that have it,
// side by side, named "spl: name" (quoted as CSV quotes, where the name
// needs it).
std::string compared_csv_text(const std::vector<CurveTable>& tables, const std::vector<std::string>& names);
