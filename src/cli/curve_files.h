// The curves of a design as text files: a CSV of every curve that applies,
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

#include "design/design_curves.h"

enum class CurveFile { csv, frd, zma };

// The curves of the CSV, in its order: those the speaker has of these.
std::vector<const DesignCurve*> csv_columns(const DesignCurves& curves);

// The file's text; `comments` the FRD's and ZMA's lines after "* ".
std::string curve_file_text(const DesignCurves& curves, CurveFile kind, const std::vector<std::string>& comments);

// Several designs' curves at the same frequencies in one CSV: "f", then for
// each curve in the CSV's order the columns of the designs that have it,
// side by side, named "spl: name" (quoted as CSV quotes, where the name
// needs it).
std::string compared_csv_text(const std::vector<DesignCurves>& designs, const std::vector<std::string>& names);
