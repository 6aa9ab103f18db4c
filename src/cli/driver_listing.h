// --list-drivers: the library's drivers with the box key 1 gives each, as an
// aligned table or as JSON.
#pragma once

#include <string>
#include <vector>

#include "drivers/driver.h"

// The drivers' table (text) or {"drivers": [...]} (JSON).
std::string driver_listing(const std::vector<const Driver*>& drivers, bool json);
