// The tasks of a run, each chosen by the set of quantities
// given and the box type: the core's box tasks, the ideal driver's search,
// the port alone, a driver in a box of its own (design/box_type_runs.cpp).
#include "design/tasks.h"

#include "core/box_tasks.h"
#include "core/design_speaker.h"
#include "core/ideal_driver_search.h"
#include "design/box_type_runs.h"
#include "text/messages.h"
#include "text/number_text.h"
#include "text/quantities.h"
#include "text/texts.h"

const char* const accepted_sets = label_text("usage.accepted_sets");

namespace {

// What chooses a task.
struct TaskChoice {
    QuantitySet given;
    const PortRequest& port;
    const BoxType* box;
    // A box type other than the vented box of the alignment's tasks.
    bool box_of_its_own() const { return box && !box->alignment; }
};

void add_design(Results& results, const Design& d) {
    for (int q = 0; q < quantity_count; ++q) add_quantity(group(results, ""), static_cast<Quantity>(q), d);
}

// "Qts = 0.6", and for a derived Qts what it was derived from:
// "Qts = 0.252634 (z Vb, f3 i fs)".
std::string refused_qts(const BoxTask& task, double qts) {
    std::string line = "rezonatrix: Qts = " + number_text(qts);
    if (task.derives_qts()) {
        const std::string first =
            std::string(quantity_text(task.given[0]).symbol) + ", " + quantity_text(task.given[1]).symbol;
        const std::string all = text("list.and", {{"list", first}, {"last", quantity_text(task.given[2]).symbol}});
        line += " " + text("task.qts_derived_from", {{"quantities", all}});
    }
    return line + " " + qts_range_text;
}

bool chooses_box_task(const TaskChoice& c) { return !c.box_of_its_own() && box_task_given(c.given) != nullptr; }

void run_box_task_command(const DesignRequest&, const Inputs& in, DesignOutcome& out, MathFaults& faults) {
    const BoxTask& task = *box_task_given(in.given_set);
    out.box_task = &task;
    BoxResult box = run_box_task(task, in.given, faults);
    if (!box.qts_in_range) {
        out.found = false;
        out.message = refused_qts(task, box.design.qts);
        return;
    }
    out.design = box.design;
    add_design(out.results, out.design);
}

bool chooses_ideal_driver(const TaskChoice& c) { return !c.box_of_its_own() && c.given == search_quantities; }

void run_ideal_driver_command(const DesignRequest&, const Inputs& in, DesignOutcome& out, MathFaults&) {
    const Design& g = in.given;
    IdealDriver best = search_ideal_driver(g.vb, g.f3, g.fb);
    if (!best.found) {
        out.found = false;
        out.message = "rezonatrix: " + text("task.no_ideal_driver");
        return;
    }
    out.design = Design{best.fs, best.qts, best.vas, g.vb, g.f3, g.fb};
    add_design(out.results, out.design);
    std::vector<ResultValue>& match = group(out.results, "match");
    match.push_back({label_text("result.vb_match"), " %", "vb", best.vb_match});
    match.push_back({label_text("result.f3_match"), " %", "f3", best.f3_match});
    match.push_back({label_text("result.fb_match"), " %", "fb", best.fb_match});
}

bool chooses_port_alone(const TaskChoice& c) {
    return !c.box_of_its_own() && c.given == port_alone_quantities && c.port.form != PortForm::none;
}

void run_port_command(const DesignRequest&, const Inputs& in, DesignOutcome& out, MathFaults&) {
    out.design.vb = in.given.vb;
    out.design.fb = in.given.fb;
    add_quantity(group(out.results, ""), Quantity::vb, out.design);
    add_quantity(group(out.results, ""), Quantity::fb, out.design);
}

bool chooses_own_vented_box(const TaskChoice& c) { return !c.box_of_its_own() && c.given == own_vented_box_set; }

bool chooses_box_of_its_own(const TaskChoice& c) { return c.box_of_its_own() && box_type_chosen(*c.box, c.given); }

// The alignment's design as a speaker: the driver as the inputs give it in
// the design's box with its port, at the drive asked for.
void attach_design_speaker(const Inputs& in, DesignOutcome& out) {
    const Design& d = out.design;
    if (!has_speaker(d)) return;
    DriverDatasheet datasheet = in.driver;
    DesignSpeaker sp = design_speaker(d, datasheet, in.arrangement, in.losses);
    if (sp.driver_fault != DriverFault::none) {
        // The design stands on the fits; its limits need a driver the model
        // can be, its response only fs, Qts and Vas.
        datasheet.fs = d.fs, datasheet.qts = d.qts, datasheet.vas = d.vas;
        out.results.warnings.push_back({"limits.skipped", "", {{"refusal", driver_refusal(sp.driver_fault, datasheet)}}});
        out.limits_skipped = true;
        sp = design_speaker(d, DriverDatasheet{}, in.arrangement, in.losses);
    }
    if (!sp.built()) return;
    out.speaker = sp.speaker;
    out.drive = drive_of(in, sp.speaker.driver);
    out.speaker->drive = out.drive.drive;
    out.marks = {{"f3", d.f3, MarkRole::cutoff}, {"fb", d.fb, MarkRole::tuning}};
}

}  // namespace

struct DesignTask {
    bool (*chosen_by)(const TaskChoice& choice);
    void (*run)(const DesignRequest& request, const Inputs& inputs, DesignOutcome& out, MathFaults& faults);
    bool box;           // gives a whole design of a driver in a box
    bool port_after;    // its port is asked for the design's Vb and fb once it is computed
};

namespace {

const DesignTask tasks[] = {
    {chooses_box_task, run_box_task_command, true, true},
    {chooses_ideal_driver, run_ideal_driver_command, true, true},
    {chooses_port_alone, run_port_command, false, true},
    {chooses_own_vented_box, run_own_vented_box, true, true},
    {chooses_box_of_its_own, run_box_of_its_own, true, false},
};

}  // namespace

const DesignTask* task_for(QuantitySet given, const PortRequest& port, const BoxType* box) {
    const TaskChoice choice{given, port, box};
    for (const DesignTask& t : tasks)
        if (t.chosen_by(choice)) return &t;
    return nullptr;
}

bool task_has_box(const DesignTask& task) { return task.box; }

DesignOutcome run_task(const DesignTask& task, const DesignRequest& request, const Inputs& inputs, MathFaults& faults) {
    DesignOutcome out;
    out.box = task.box;
    task.run(request, inputs, out, faults);
    if (!out.found || !task.port_after) return out;
    if (request.port.form != PortForm::none) {
        const PortSize size = add_port(request.port, out.design.vb, out.design.fb, "port", out.results, faults);
        out.design.port_area = size.area;
        out.design.port_length = size.length;
        out.port = {size, out.design.vb, out.design.fb};
    }
    if (task.box) attach_design_speaker(inputs, out);
    return out;
}
