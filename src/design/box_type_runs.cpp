// A driver in a box of its own: its own vented box (a driver with Vb and
// fb) and the box types of the table, each designed by its row, with its
// speaker for the limits, charts and curves.
#include "design/box_type_runs.h"

#include <cmath>
#include <string>

#include "core/design_speaker.h"
#include "design/parameters.h"

std::optional<double> typed_number(const DesignRequest& r, const std::string& option) {
    const Parameter* p = parameter_named(option);
    if (!p) return std::nullopt;
    if (p->role == ParameterRole::number) return r.numbers.*p->number;
    if (p->role != ParameterRole::quantity || !r.given_set.has(p->quantity)) return std::nullopt;
    return r.given.*quantity_member(p->quantity);
}

bool box_type_chosen(const BoxType& type, QuantitySet given) {
    for (QuantitySet box : type.chosen_by)
        if (given == driver_quantities.joined(box)) return true;
    return false;
}

namespace {

void driver_values(DesignOutcome& out, const Inputs& in) {
    for (Quantity q : {Quantity::fs, Quantity::qts, Quantity::vas}) add_quantity(group(out.results, ""), q, in.given);
    out.design.fs = in.given.fs;
    out.design.qts = in.given.qts;
    out.design.vas = in.given.vas;
}

bool refused(DesignOutcome& out, const std::string& message) {
    out.found = false;
    out.message = "rezonatrix: " + message;
    return false;
}

bool driver_or_refusal(const Inputs& in, DesignOutcome& out, EquivalentDriver& driver) {
    const DriverBuild d = equivalent_driver_of(in);
    if (!d.built) {
        out.found = false;
        out.message = d.message;
        return false;
    }
    driver = d.driver;
    return true;
}

// The row's inputs of the request; the ports it asks for are sized, in the
// results and the outcome, as the row's design asks for them.
BoxTypeInputs box_type_inputs(const DesignRequest& r, const Inputs& in, const EquivalentDriver& driver, DesignOutcome& out,
                              MathFaults& faults) {
    BoxTypeInputs b{driver, out.drive.drive, in.losses, in.radiator, nullptr, nullptr, nullptr};
    b.number = [&r](const std::string& option) { return typed_number(r, option); };
    const BoxType& type = *r.box;
    b.port_asked = [&r](int vent) { return (vent == 0 ? r.port : r.rear_port).form != PortForm::none; };
    b.port_area = [&r, &out, &faults, &type](int vent, double volume, double tuning) {
        const bool front = vent == 0;
        const BoxVent& v = type.vents.at(static_cast<std::size_t>(vent));
        BoxPort& port = front ? out.port : out.rear_port;
        port = {add_port(front ? r.port : r.rear_port, volume, tuning, front ? "port" : "rear_port", out.results, faults),
                volume, tuning, v.volume_symbol, v.tuning_symbol, v.chamber};
        return std::isfinite(port.size.area) && port.size.area > 0 ? port.size.area : 0;
    };
    return b;
}

}  // namespace

void run_own_vented_box(const DesignRequest& r, const Inputs& in, DesignOutcome& out, MathFaults&) {
    // The design's f3 is its curve's: the -3 dB point of the driver in this
    // box behind the amplifier's Rg.
    out.design = in.given;
    out.design.f3 = 0;
    DesignSpeaker sp = design_speaker(out.design, in.driver, in.arrangement, in.losses);
    if (!sp.built()) {
        if (sp.driver_fault != DriverFault::none) {
            refused(out, driver_refusal(sp.driver_fault, in.driver));
            return;
        }
        refused(out, box_fault_refusal(sp.box_fault));
        return;
    }
    sp.speaker.drive = drive_of(in, sp.speaker.driver).drive;
    const Cutoff f3 = low_cutoff(sp.speaker);
    out.design.f3 = f3.found ? f3.frequency : NAN;
    for (int q = 0; q < quantity_count; ++q) add_quantity(group(out.results, ""), static_cast<Quantity>(q), out.design);
    out.results.box_type = alignment_box_type(*r.box_types).name;
    group(out.results, "box");  // {"type": "vented"} in JSON
}

void run_box_of_its_own(const DesignRequest& r, const Inputs& in, DesignOutcome& out, MathFaults& faults) {
    out.box_type = r.box;
    EquivalentDriver driver;
    if (!driver_or_refusal(in, out, driver)) return;
    out.drive = drive_of(in, driver);
    driver_values(out, in);
    out.results.box_type = r.box->name;
    group(out.results, "box");
    const BoxTypeDesign d = r.box->design(box_type_inputs(r, in, driver, out, faults));
    if (!d.refusal.empty()) {
        refused(out, d.refusal);
        return;
    }
    for (const BoxValue& v : d.values) group(out.results, "box").push_back({v.label, v.unit, v.key, v.value});
    out.band = d.band;
    out.reference_level = d.band.found ? d.band.peak_level : 0;
    out.speaker = Speaker{driver, d.box, out.drive.drive};
    out.marks = d.marks;
}
