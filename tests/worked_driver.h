// The driver of the box model's worked figures: fs 40 Hz, Qes 0.44, Qms 4.4
// (Qts 0.4), Vas 50 l, Re 6 ohm, Le 0, Sd 220 cm^2; no Xmax, no Pe.
#pragma once

#include "core/equivalent_driver.h"

inline DriverDatasheet worked_driver() {
    DriverDatasheet r;
    r.fs = 40;
    r.qes = 0.44;
    r.qms = 4.4;
    r.vas = 50;
    r.re = 6;
    r.sd = 220;
    return r;
}
