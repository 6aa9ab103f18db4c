// Reading a driver file (.wdr, the INI format of widespread box-design
// programs) from its bytes: pure, no file system, safe on any bytes.
#pragma once

#include <cstddef>
#include <string>

#include "drivers/driver.h"

constexpr std::size_t largest_driver_file = 1 << 20;  // 1 MiB

struct DriverFile {
    bool is_driver = false;
    std::string reason;  // why it is not a driver
    Driver driver;
};

// The [Driver] section's Brand, Model and datasheet quantities, in SI units
// in the file (a decimal point or comma) and in the program's units in the
// record; Qts and Vas derived where the file gives their parts. A file is a
// driver when it has fs, Qts and Vas finite and above 0; any other value
// that is not is unknown. file_name: the name the record keeps.
DriverFile read_driver_file(const std::string& bytes, const std::string& file_name);
