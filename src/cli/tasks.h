// The command line's tasks: the set of quantities given chooses one, as the
// menu's keys do, and running it gives the results or the reason for none.
#pragma once

#include <string>

#include <optional>
#include <vector>

#include "chart/frequency_chart.h"
#include "cli/inputs.h"
#include "cli/options.h"
#include "cli/results.h"
#include "cli/speakers.h"
#include "core/box_curves.h"
#include "core/box_cutoffs.h"
#include "core/box_tasks.h"
#include "core/design.h"
#include "core/limits.h"
#include "core/math_faults.h"

// A vent's port asked for, in the chamber it tunes.
struct BoxPort {
    PortSize size;       // 0 where no port was asked for
    double volume = 0;  // the chamber's [l]
    double tuning = 0;  // [Hz]
    const char* volume_symbol = "Vb";
    const char* tuning_symbol = "fb";
    const char* chamber = "obudowie";  // where it is built: "w obudowie", "w komorze przedniej", ...
    bool asked() const { return volume > 0; }
    bool built() const { return asked() && size.area > 0 && size.length > 0; }  // a port of positive size
};

struct TaskOutcome {
    bool found = true;    // false: no result, for the reason in message
    std::string message;  // the whole line, the program's name included
    Design design;        // the design computed; its port where a port was asked for
    bool box = false;     // a design of a driver in a box: a chart can be drawn
    const BoxTask* box_task = nullptr;  // the box task that computed it, if one did
    Results results;

    // The speaker of a driver in a box, for its limits, charts and curves
    // (built by the task for a box type, after the port for the alignment's
    // tasks), at its drive.
    BoxKind kind = BoxKind::vented;
    std::optional<Speaker> speaker;
    DriveBuild drive;
    BoxPort port;       // the front (or only) vent where its size is known
    BoxPort rear_port;  // a sixth-order bandpass's rear vent
    // What the charts mark on the frequency axis and must show, and their caption.
    std::vector<ChartMark> marks;
    std::string caption;
    double reference_level = 0;  // the normalised level its -3 dB points are measured from: a bandpass's peak
    Band band;                   // a bandpass's fl, fh and dip; not found for the other boxes
    bool limits_skipped = false;  // the driver's quantities make no driver: a warning says so
};

// The quantities that choose the ideal driver's search, and that --rank ranks the
// library's drivers for.
constexpr QuantitySet search_quantities = {Quantity::vb, Quantity::f3, Quantity::fb};

// The quantities that, with a port, choose the port alone for a box (key 8).
constexpr QuantitySet port_alone_quantities = {Quantity::vb, Quantity::fb};

struct CommandTask;

// The task the quantities given, the port and the box type choose; nullptr
// when they choose none.
const CommandTask* task_for(QuantitySet given, const PortRequest& port, std::optional<BoxKind> box);
bool task_has_box(const CommandTask& task);

// The task's results, then the port's where one is asked for, then its
// speaker where it has a driver in a box (or the reason it has none).
TaskOutcome run_task(const CommandTask& task, const Request& request, const Inputs& inputs, MathFaults& faults);

// The port for a box of vb [l] tuned to fb [Hz]: the length for a
// cross-section, or the cross-section for a length; its results in the
// group of this key.
PortSize add_port(const PortRequest& port, double vb, double fb, const char* key, Results& results,
                  MathFaults& faults);
void add_quantity(std::vector<ResultValue>& values, Quantity q, const Design& d);

// The sets of quantities that choose a task, for the usage message.
extern const char* const accepted_sets;
