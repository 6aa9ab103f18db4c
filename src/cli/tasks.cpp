// The tasks of the command line, each chosen by the set of quantities
// given: the core's box tasks, the ideal driver's search, and the port alone.
#include "cli/tasks.h"

#include "core/box_tasks.h"
#include "core/ideal_driver_search.h"
#include "core/port.h"
#include "text/messages.h"
#include "text/number_text.h"
#include "text/quantities.h"

// Nothing derives this text from the task table below, so a change to what a chosen_by test
// accepts has to be made here too.
const char* const accepted_sets =
    "dozwolone zestawy: --fs --qts --vas; --vb --f3 --fb; --vb --f3 z --fs, --qts lub --vas; "
    "--vb --fs z --qts lub --vas; --vb --fb z opcja kanalu";

namespace {

// The quantity picks a pointer to a member of Design, so one line reads whichever value is asked
// for.
void add_quantity(std::vector<ResultValue>& values, Quantity q, const Design& d) {
    const QuantityText& t = quantity_text(q);
    values.push_back({t.symbol, t.unit, t.key, d.*quantity_member(q)});
}

void add_design(Results& results, const Design& d) {
    // The cast relies on the Quantity enumerators running from 0 to quantity_count - 1 without
    // gaps, and their order becomes the order of the results.
    for (int q = 0; q < quantity_count; ++q) add_quantity(group(results, ""), static_cast<Quantity>(q), d);
}

// "Qts = 0.6", and for a derived Qts what it was derived from:
// "Qts = 0.252634 (z Vb, f3 i fs)".
std::string refused_qts(const BoxTask& task, double qts) {
    std::string text = "rezonatrix: Qts = " + number_text(qts);
    // A task that derives Qts must have three given quantities, since given[0] to given[2] are
    // read without a check.
    if (task.derives_qts()) {
        text += std::string(" (z ") + quantity_text(task.given[0]).symbol + ", " + quantity_text(task.given[1]).symbol +
                " i " + quantity_text(task.given[2]).symbol + ")";
    }
    return text + " " + qts_range_text;
}

// run_box_task_command dereferences the same lookup untested, so it may run only for a set that
// passed here.
bool chooses_box_task(QuantitySet given, const PortRequest&) { return box_task_given(given) != nullptr; }

void run_box_task_command(const Inputs& in, TaskOutcome& out, MathFaults& faults) {
    const BoxTask& task = *box_task_given(in.given_set);
    out.box_task = &task;
    BoxResult box = run_box_task(task, in.given, faults);
    // On a refusal the computed Qts is still read for the message, but the design is not copied:
    // out.design keeps its defaults, no results are added, and box_task stays set.
    if (!box.qts_in_range) {
        out.found = false;
        out.message = refused_qts(task, box.design.qts);
        return;
    }
    out.design = box.design;
    add_design(out.results, out.design);
}

// The sets must be equal, so one quantity more or fewer than vb, f3 and fb declines the search.
bool chooses_ideal_driver(QuantitySet given, const PortRequest&) { return given == search_quantities; }

void run_ideal_driver_command(const Inputs& in, TaskOutcome& out, MathFaults&) {
    const Design& g = in.given;
    IdealDriver best = search_ideal_driver(g.vb, g.f3, g.fb);
    if (!best.found) {
        out.found = false;
        out.message = "rezonatrix: zaden glosnik z przedzialu fs 10-150 Hz, Qts 0.26-0.5, Vas 1-1000 l "
                      "nie pasuje do tej obudowy";
        return;
    }
    // The initialiser is positional: fs, qts and vas come from the driver found, while vb, f3 and
    // fb stay as entered. How well the two agree is told only by the match percentages below.
    out.design = Design{best.fs, best.qts, best.vas, g.vb, g.f3, g.fb};
    add_design(out.results, out.design);
    std::vector<ResultValue>& match = group(out.results, "match");
    match.push_back({"dopasowanie Vb", " %", "vb", best.vb_match});
    match.push_back({"dopasowanie f3", " %", "f3", best.f3_match});
    match.push_back({"dopasowanie fb", " %", "fb", best.fb_match});
}

const QuantitySet port_box_set = {Quantity::vb, Quantity::fb};

// vb and fb without a port form choose nothing here, as there would be no port to compute.
bool chooses_port_alone(QuantitySet given, const PortRequest& port) {
    return given == port_box_set && port.form != PortForm::none;
}

// Only the box is copied and listed here; the port itself comes from add_port, which reads vb and
// fb from out.design.
void run_port_command(const Inputs& in, TaskOutcome& out, MathFaults&) {
    out.design.vb = in.given.vb;
    out.design.fb = in.given.fb;
    add_quantity(group(out.results, ""), Quantity::vb, out.design);
    add_quantity(group(out.results, ""), Quantity::fb, out.design);
}

// The port for the design's box: the length for a cross-section, or the
// cross-section for a length.
void add_port(const PortRequest& port, TaskOutcome& out, MathFaults& faults) {
    // A reference, so the port's area and length end up in the outcome's own design.
    Design& d = out.design;
    double match = 0;
    // A given length is the inverse case: the area is looked for, and its match is reported as an
    // extra last value.
    if (port.form == PortForm::length) {
        d.port_length = port.a;
        PortArea found = port_area_for_length(d.port_length, d.fb, d.vb, faults);
        d.port_area = found.area;
        match = found.match;
    } else {
        // At most one of these four tests holds, and each sets the area that the length is then
        // computed from. PortForm::none would pass them all, so the caller excludes it.
        if (port.form == PortForm::area) d.port_area = port.a;
        if (port.form == PortForm::diameter) d.port_area = circle_area(port.a, faults);
        if (port.form == PortForm::rect) d.port_area = rectangle_area(port.a, port.b);
        if (port.form == PortForm::square) d.port_area = square_area(port.a);
        d.port_length = port_length(d.port_area, d.fb, d.vb, faults);
    }
    std::vector<ResultValue>& values = group(out.results, "port");
    values.push_back({"F", " cm^2", "area", d.port_area});
    // The circle and the square are worked back from the area whatever form was asked for, so each
    // port is listed in both shapes.
    values.push_back({"srednica kola", " cm", "diameter", circle_diameter(d.port_area, faults)});
    values.push_back({"bok kwadratu", " cm", "square_side", square_side(d.port_area, faults)});
    values.push_back({"l", " cm", "length", d.port_length});
    if (port.form == PortForm::length) values.push_back({"dopasowanie l", " %", "match", match});
}

}  // namespace

// Defined outside the unnamed namespace because the header declares this type for its callers.
struct CommandTask {
    bool (*chosen_by)(QuantitySet given, const PortRequest& port);
    void (*run)(const Inputs& inputs, TaskOutcome& out, MathFaults& faults);
    bool box;  // gives a whole design of a driver in a box
};

namespace {

const CommandTask tasks[] = {
    {chooses_box_task, run_box_task_command, true},
    {chooses_ideal_driver, run_ideal_driver_command, true},
    {chooses_port_alone, run_port_command, false},
};

}  // namespace

const CommandTask* task_for(QuantitySet given, const PortRequest& port) {
    // The first entry that accepts wins, so the table's order decides if two tests ever accept the
    // same set. The pointer returned stays valid, as the table is static.
    for (const CommandTask& t : tasks)
        if (t.chosen_by(given, port)) return &t;
    return nullptr;
}

bool task_has_box(const CommandTask& task) { return task.box; }

TaskOutcome run_task(const CommandTask& task, const Inputs& inputs, const PortRequest& port, MathFaults& faults) {
    TaskOutcome out;
    out.box = task.box;
    task.run(inputs, out, faults);
    // The port comes after the task because it needs the vb and fb that the task has put in
    // out.design; a refused task gets no port.
    if (out.found && port.form != PortForm::none) add_port(port, out, faults);
    return out;
}
