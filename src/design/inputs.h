// What a run computes with: the quantities as the request gives them, with
// those of the driver it picked beside them. The request stays as it was
// given; this is made from it once.
#pragma once

#include "core/box_types.h"
#include "core/design.h"
#include "core/equivalent_driver.h"
#include "design/design_request.h"
#include "drivers/driver.h"

struct Inputs {
    Design given;            // the quantities given, a typed one over the driver's; the others 0
    QuantitySet given_set;   // with a driver: its fs, Qts and Vas too
    DriverDatasheet driver;  // its fs, Qts and Vas as in `given`; the rest typed, else the driver's
    DriverArrangement arrangement;
    BoxLosses losses;
    double power = 0;     // [W] typed; 0: the drivers' Pe
    double voltage = 0;   // [V] typed; 0: by the power
    double series_resistance = 0;  // Rg [ohm]
    PassiveRadiator radiator;  // as typed (--pr-*) or read from --radiator; fs 0 where none
};

// The quantities a request gives: those typed, and with --driver the
// driver's fs, Qts and Vas, so that the task is known before the driver is
// read.
QuantitySet given_quantities(const DesignRequest& request);

// The request's values with the driver's (nullptr: none) where none was
// typed, and the passive radiator's file (nullptr: none) with the typed
// --pr-* over it.
Inputs resolved_inputs(const DesignRequest& request, const Driver* driver, const Driver* radiator = nullptr);
