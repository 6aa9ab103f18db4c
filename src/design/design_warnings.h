// The warnings that follow a design's results ("uwaga: ..." in text, the
// "warnings" and "diagnostics" arrays in JSON), each a code with its
// values: what the design does beyond the driver's or the box's limits,
// what the alignment's fits do not cover, a driver file's values no real
// driver has, and what the limits asked for still need.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/limits.h"
#include "design/design_outcome.h"
#include "design/design_request.h"
#include "design/inputs.h"
#include "drivers/driver.h"
#include "text/texts.h"

// Whose file a driver's record came from: the driver's (--driver), a
// passive radiator's (--radiator).
enum class DriverFileRole { driver, radiator };

// A driver file's quantities outside the ranges of real drivers, and L2 or
// R2 of the coil without the other.
std::vector<Diagnostic> driver_file_warnings(const Driver& driver, DriverFileRole role = DriverFileRole::driver);

// The loudest air of one vent's port at the driver's limits (Pe, Xmax), and
// whether the port's size is known (the velocity in it).
struct PortAirPeak {
    PortVent vent;
    bool has_port;
    SpeakerLimits::Peak peak;
};

// The design's warnings, in the order of the results they concern: the
// port, the fits, the drive, the ports' air, the cone's and the radiator's
// excursion, the ports in their box, the bandpass's S and the dip in its
// band, and the limits that could not be given. `limits` is nullptr where
// the outcome has no speaker; `peaks` the ports' (the front's, then the
// rear's) where they are known.
std::vector<Diagnostic> design_warnings(const DesignRequest& request, const Inputs& inputs, const SpeakerLimits* limits,
                                        const std::vector<PortAirPeak>& peaks, const DesignOutcome& outcome);
