// A library of drivers as it was read: the drivers, the files that are not
// drivers, and what was left out. Where it comes from (a disk, the page's
// memory) is the front end's.
#pragma once

#include <string>
#include <vector>

#include "drivers/driver.h"

struct RejectedFile {
    std::string path;
    std::string reason;
};

struct DriverLibrary {
    std::vector<Driver> drivers;  // the folders in their order; within one, the paths in byte order
    std::vector<RejectedFile> rejected;  // the files that are not drivers
    std::vector<std::string> warnings;   // what was left out, and why: a folder that cannot be read
};

