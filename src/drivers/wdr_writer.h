// Writing a driver record as a driver file (.wdr): the [Driver] section the
// reader (drivers/wdr_reader.h) takes, its quantities in SI units.
#pragma once

#include <string>

#include "drivers/driver.h"

// The [Driver] section with Brand and Model (a line break in them written
// as a blank) and each quantity the record knows (above 0 and finite), in
// the shortest digits that read back as the record's value, as a plain
// decimal (no exponent); CRLF line ends.
std::string wdr_text(const Driver& driver);
