// The warnings that follow a design's results ("uwaga: ..." in text, the
// "warnings" array in JSON): what the design does beyond the driver's or the
// box's limits, what the alignment's fits do not cover, a driver file's
// values no real driver has, and what the limits asked for still need.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/inputs.h"
#include "cli/options.h"
#include "cli/tasks.h"
#include "core/limits.h"
#include "drivers/driver.h"

// A driver file's quantities outside the ranges of real drivers.
std::vector<std::string> driver_file_warnings(const Driver& driver);

// The design's warnings, in the order of the results they concern: the
// port, the fits, the drive, the port's air, the cone's excursion, the
// port in its box, and the limits that could not be given.
std::vector<std::string> design_warnings(const Request& request, const Inputs& inputs, const DesignLimits& limits,
                                         const std::optional<DesignLimits::Peak>& peak, const TaskOutcome& outcome);
