// What a run computes with: the quantities as given on the command line,
// with those of the driver it picked beside them. The request stays as the
// arguments gave it; this is made from it once.
#pragma once

#include "cli/options.h"
#include "core/design.h"
#include "core/limits.h"
#include "drivers/driver.h"

struct Inputs {
    Design given;            // the quantities given, a typed one over the driver's; the others 0
    QuantitySet given_set;   // with a driver: its fs, Qts and Vas too
    LimitQuantities limits;  // the limits' quantities: typed, else the driver's
};

// The quantities a request gives: those typed, and with --driver the
// driver's fs, Qts and Vas, so that the task is known before the driver is
// read.
QuantitySet given_quantities(const Request& request);

// The request's values with the driver's (nullptr: none) where none was typed.
Inputs resolved_inputs(const Request& request, const Driver* driver);
