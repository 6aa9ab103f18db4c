// What a run of a design computes: its results as named values with their
// units, the port's, the speaker of a driver in a box for its limits,
// charts and curves, its marks, band and diagnostics; and the values every
// task adds to its results.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/box_cutoffs.h"
#include "core/box_tasks.h"
#include "core/design.h"
#include "core/math_faults.h"
#include "core/port.h"
#include "design/box_types.h"
#include "design/design_curves.h"
#include "design/design_request.h"
#include "design/inputs.h"
#include "design/results.h"
#include "design/speakers.h"
#include "text/texts.h"

// A vent's port asked for, in the chamber it tunes.
struct BoxPort {
    PortSize size;       // 0 where no port was asked for
    double volume = 0;  // the chamber's [l]
    double tuning = 0;  // [Hz]
    const char* volume_symbol = "Vb";
    const char* tuning_symbol = "fb";
    const char* chamber = label_text("chamber.box");  // where it is built: "w obudowie", "w komorze przedniej", ...
    bool asked() const { return volume > 0; }
    bool built() const { return asked() && size.area > 0 && size.length > 0; }  // a port of positive size
};

struct DesignOutcome {
    bool found = true;    // false: no result, for the reason in message
    std::string message;  // the whole line, the program's name included
    Design design;        // the design computed; its port where a port was asked for
    bool box = false;     // a design of a driver in a box: a chart can be drawn
    const BoxTask* box_task = nullptr;  // the box task that computed it, if one did
    Results results;

    // The speaker of a driver in a box, for its limits, charts and curves
    // (built by the task for a box type, after the port for the alignment's
    // tasks), at its drive.
    const BoxType* box_type = nullptr;  // a box type of its own; nullptr: the alignment's vented box
    std::optional<Speaker> speaker;
    DriveBuild drive;
    BoxPort port;       // the front (or only) vent where its size is known
    BoxPort rear_port;  // a sixth-order bandpass's rear vent
    // What the charts mark on the frequency axis and must show.
    std::vector<BoxMark> marks;
    double reference_level = 0;  // the normalised level its -3 dB points are measured from: a bandpass's peak
    Band band;                   // a bandpass's fl, fh and dip; not found for the other boxes
    bool limits_skipped = false;  // the driver's quantities make no driver: a warning says so

    // The curves at the run's frequencies where the request asks for their
    // files and the outcome has a speaker: its grid, and the curves where
    // the grid has frequencies (not too many of them).
    CurveGrid curve_grid;
    DesignCurves curves;

    // What it was computed with, and the faults of its arithmetic met on the way.
    Inputs inputs;
    MathFaults faults;
    // The option typed that needs the driver's Re where the driver's is not
    // known ("--voltage", "--rg", "--le", "--l2"), or "": its limits are not
    // computed.
    std::string lacking_re;
};

// The port for a box of vb [l] tuned to fb [Hz]: the length for a
// cross-section, or the cross-section for a length; its results in the
// group of this key.
PortSize add_port(const PortRequest& port, double vb, double fb, const char* key, Results& results,
                  MathFaults& faults);
void add_quantity(std::vector<ResultValue>& values, Quantity q, const Design& d);
