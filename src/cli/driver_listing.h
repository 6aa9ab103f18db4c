// --list-drivers: the library's drivers with the box key 1 gives each, as an
// aligned table or as JSON.
#pragma once

#include <string>
#include <vector>

#include "drivers/driver.h"

// The width the text listing keeps within.
constexpr std::size_t listing_columns = 80;
// The most characters a ranking's table gives a driver's file name and its
// brand and model, each (those of the shipped library are all shorter): a
// name of any length pads no column of every row.
constexpr std::size_t ranking_name_columns = 48;

// The drivers' table (text) or {"drivers": [...]} (JSON); the drivers are
// of the library, in which a shortened name names one file.
std::string driver_listing(const std::vector<const Driver*>& drivers, const std::vector<Driver>& library, bool json);
