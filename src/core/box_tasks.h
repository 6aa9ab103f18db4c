// The box tasks: a driver gives its box, or a box with two further
// quantities gives the rest of the design, through the alignment fits.
#pragma once

#include "core/design.h"
#include "core/math_faults.h"

// The Qts the alignment covers: 0.26 to 0.5, both included.
constexpr double qts_lowest = 0.26;
constexpr double qts_highest = 0.5;
bool qts_in_range(double qts);

// A task's design: the given quantities as given, the others as computed,
// each rounded to a double (and not finite where the arithmetic failed).
// When the Qts, given or derived, lies outside its range, nothing after it
// is computed: the design then holds the given quantities and a derived Qts.
struct BoxResult {
    bool qts_in_range = false;
    Design design;
};

// Computed in this order: vb, fb, f3.
BoxResult box_for_driver(double fs, double qts, double vas, MathFaults& faults);
// qts, fb, vas.
BoxResult complete_from_vb_f3_fs(double vb, double f3, double fs, MathFaults& faults);
// vas, fs, fb (fb from the fs just computed).
BoxResult complete_from_vb_f3_qts(double vb, double f3, double qts, MathFaults& faults);
// qts, fs, fb (fb from the fs just computed).
BoxResult complete_from_vb_f3_vas(double vb, double f3, double vas, MathFaults& faults);
// vas, fb, f3.
BoxResult complete_from_vb_fs_qts(double vb, double fs, double qts, MathFaults& faults);
// qts, fb, f3.
BoxResult complete_from_vb_fs_vas(double vb, double fs, double vas, MathFaults& faults);

// Every box task by the quantities it is given: the one table that the
// dialogues add their prompts to and the command line looks tasks up in.
enum class BoxTaskId { box_for_driver, vb_f3_fs, vb_f3_qts, vb_f3_vas, vb_fs_qts, vb_fs_vas };
struct BoxTask {
    BoxTaskId id;
    Quantity given[3];    // in the order they are asked for
    Quantity derived[3];  // the three others, in the order they are shown
    BoxResult (*compute)(double first, double second, double third, MathFaults& faults);
    bool derives_qts() const;  // Qts is derived, not given
    QuantitySet given_set() const;
};
extern const BoxTask box_tasks[6];

const BoxTask& box_task(BoxTaskId id);
// The task given exactly these quantities; nullptr when none is.
const BoxTask* box_task_given(QuantitySet given);
// Runs the task on the design's given quantities.
BoxResult run_box_task(const BoxTask& task, const Design& given, MathFaults& faults);
