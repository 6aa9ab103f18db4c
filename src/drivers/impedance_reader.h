// Reading a measured impedance curve (a .zma file, or the same columns from
// any measuring program) from its bytes: pure, no file system, safe on any
// bytes.
#pragma once

#include <cstddef>
#include <string>

#include "core/impedance_curve.h"

constexpr std::size_t largest_impedance_file = std::size_t{16} << 20;  // 16 MiB

struct ImpedanceFile {
    bool is_curve = false;
    std::string reason;  // why it is not a curve, naming the line where one is at fault
    ImpedanceCurve curve;
};

// Lines of frequency [Hz], magnitude [ohm] and optionally phase [degrees];
// further columns are ignored. Fields are separated by blanks, tabs, commas
// or semicolons (a run of them counts as one); on a line whose fields are
// separated by blanks, tabs or semicolons a comma between two digits is a
// decimal point. Blank lines, lines that begin with *, ;, # or " and lines
// whose first field is not a number (headers) are skipped; LF or CRLF line
// ends. A curve has at least 20 points, its frequencies finite, above 0 and
// rising, or falling throughout (the points are then turned round into
// rising order), its magnitudes finite and above 0, and its phases, where a
// line gives a number there, from -360 to 360 degrees. The phase is the
// curve's only when every point gives it.
ImpedanceFile read_impedance_file(const std::string& bytes);
