// The ranges real drivers' datasheet quantities lie in: from a tiny full
// range or tweeter to the largest subwoofers made. A value of a driver file
// beyond them is most likely written in another unit than the file's SI
// units (an Sd of 507 meant in cm^2 and read as m^2).
#pragma once

#include <vector>

#include "drivers/driver.h"

struct PlausibleRange {
    const char* name;  // as the results name the quantity
    double Driver::*member;
    double low, high;  // in the record's units
    const char* unit;  // in the record, after a value
    const char* file_unit;  // in the driver file
};

// The quantities checked, each once.
extern const PlausibleRange plausible_ranges[4];

// The known quantities of the driver outside their range, in the order of
// the table.
std::vector<const PlausibleRange*> implausible_quantities(const Driver& driver);
