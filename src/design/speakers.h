// A run's speakers: the driver its inputs give, in the box of its task, at
// its drive; or the message of why there is none.
#pragma once

#include <string>

#include "core/box_curves.h"
#include "core/limits.h"
#include "design/inputs.h"

struct DriverBuild {
    bool built = false;
    std::string message;  // the whole line, the program's name included
    EquivalentDriver driver;
};
// The equivalent driver of the inputs' datasheet and arrangement.
DriverBuild equivalent_driver_of(const Inputs& inputs);
// Why a datasheet gives no driver: "Qes = 0.3 nie jest wieksze od Qts = 0.4: ...".
std::string driver_refusal(DriverFault fault, const DriverDatasheet& datasheet);

// The drive the inputs ask for, for this driver: the voltage given, or the
// voltage of the power given, or of the drivers' Pe. `known`: there is one.
struct DriveBuild {
    bool known = false;
    Drive drive;
    double power = 0;  // [W] the drive means: V^2 / Re of the equivalent driver
    std::string text;  // "80 W", "2.83 V"
};
DriveBuild drive_of(const Inputs& inputs, const EquivalentDriver& driver);

// The option of a drive that needs the driver's Re where it is not known
// ("--voltage", "--rg"), or "".
std::string option_needing_re(const Inputs& inputs, const EquivalentDriver& driver);
