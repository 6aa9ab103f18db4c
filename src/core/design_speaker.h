// The speaker of a design of the alignment's tasks: the design's fs, Qts
// and Vas, with what else the driver's datasheet gives, in a vented box of
// the design's Vb tuned to its fb, with the box's default losses.
#pragma once

#include "core/box_curves.h"
#include "core/box_types.h"
#include "core/design.h"

// The design's fs, Qts, Vas, Vb and fb, each finite and greater than 0.
bool has_speaker(const Design& design);

struct DesignSpeaker {
    DriverFault driver_fault = DriverFault::none;
    BoxFault box_fault = BoxFault::none;
    Speaker speaker;
    bool built() const { return driver_fault == DriverFault::none && box_fault == BoxFault::none; }
};

// datasheet: its fs, Qts and Vas are the design's; the vent's area is the
// design's port where known.
DesignSpeaker design_speaker(const Design& design, DriverDatasheet datasheet = {},
                             const DriverArrangement& arrangement = {}, const BoxLosses& losses = {},
                             const Drive& drive = {});
