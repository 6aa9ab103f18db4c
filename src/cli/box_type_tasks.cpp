// A driver in a box of its own: the options each box type takes, checked
// by its row, and its design's results, with its speaker for the limits,
// charts and curves.
#include "cli/box_type_tasks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cli/design_file.h"
#include "cli/value_names.h"
#include "core/design_speaker.h"

namespace {

constexpr QuantitySet driver_set = {Quantity::fs, Quantity::qts, Quantity::vas};

QuantitySet joined(QuantitySet set, QuantitySet more) {
    for (int q = 0; q < quantity_count; ++q)
        if (more.has(static_cast<Quantity>(q))) set.add(static_cast<Quantity>(q));
    return set;
}

// The number typed for an option (or read from the design file opened).
std::optional<double> typed_number(const Request& r, const std::string& option) {
    for (const NumberKey& k : design_numbers)
        if (option == k.option) return design_number(r, k);
    return std::nullopt;
}

// Whether the request gives an option of the box types' rows (by its name
// on the command line).
bool option_given(const Request& r, const std::string& option) {
    if (option == "--radiator") return !r.radiator_file.empty();
    if (option == "--pr-count") return r.pr_count.has_value();
    if (option.compare(0, 7, "--rear-") == 0) return r.rear_port.form != PortForm::none && r.rear_port.option == option;
    return typed_number(r, option).has_value();
}

// The options given, as a row's check reads them, named as the request's
// messages name them.
class RequestOptions final : public GivenOptions {
public:
    RequestOptions(const Request& request, ValueNames& names) : request_(request), names_(names) {}
    bool given(const std::string& option) const override { return option_given(request_, option); }
    std::string name(const std::string& option, const std::string& typed) override { return names_(option, typed); }

private:
    const Request& request_;
    ValueNames& names_;
};

// The types of the table that take the option, for the message after
// --box: "bandpass4 lub bandpass6".
std::string types_taking(const BoxTypes& types, const std::string& option) {
    std::string names;
    for (const BoxType& t : types)
        if (t.takes(option)) names += (names.empty() ? "" : " lub ") + std::string(t.name);
    return names;
}

// Each option of the rows once, in the table's order, that the request
// gives and its box type does not take.
void check_options_belong(const Request& r, ValueNames& v) {
    std::vector<std::string> seen;
    for (const BoxType& t : *r.box_types)
        for (const std::string& option : t.parameters) {
            if (std::find(seen.begin(), seen.end(), option) != seen.end()) continue;
            seen.push_back(option);
            if (option_given(r, option) && !(r.box && r.box->takes(option)))
                throw v.error(v(option) + " tylko z " + v("--box") + " " + types_taking(*r.box_types, option));
        }
}

// "--box closed", or the design file's "box.type closed".
std::string box_name(ValueNames& n, const BoxType& type) { return n("--box") + " " + type.name; }

}  // namespace

bool box_type_chosen(const BoxType& type, QuantitySet given) {
    for (QuantitySet box : type.chosen_by)
        if (given == joined(driver_set, box)) return true;
    return false;
}

void check_box_options(const Request& r) {
    ValueNames v(r);
    check_options_belong(r, v);
    if (!r.box || r.box->alignment) return;
    const BoxType& type = *r.box;
    if (r.given_set.has(Quantity::f3))
        throw v.error(v("--f3") + " nie idzie z " + box_name(v, type) + ": f3 wynika z charakterystyki obudowy");
    QuantitySet driver = r.given_set;
    if (picks_driver(r)) driver = joined(driver, driver_set);
    if (!(driver.has(Quantity::fs) && driver.has(Quantity::qts) && driver.has(Quantity::vas)))
        throw v.error(box_name(v, type) + " wymaga glosnika: " + v("--driver") + ", --fit lub " + v("--fs") + " " +
                      v("--qts") + " " + v("--vas"));
    if (!type.has_ports() && r.port.form != PortForm::none)
        throw v.error(box_name(v, type) + " nie ma kanalu: " + v(r.port.option) + " nie idzie z nia");
    if (!type.check) return;
    RequestOptions options(r, v);
    const std::string refusal = type.check(options, box_name(v, type));
    if (!refusal.empty()) throw v.error(refusal);
}

namespace {

void driver_values(TaskOutcome& out, const Inputs& in) {
    for (Quantity q : {Quantity::fs, Quantity::qts, Quantity::vas}) add_quantity(group(out.results, ""), q, in.given);
    out.design.fs = in.given.fs;
    out.design.qts = in.given.qts;
    out.design.vas = in.given.vas;
}

bool refused(TaskOutcome& out, const std::string& message) {
    out.found = false;
    out.message = "rezonatrix: " + message;
    return false;
}

bool driver_or_refusal(const Inputs& in, TaskOutcome& out, EquivalentDriver& driver) {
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
BoxTypeInputs box_type_inputs(const Request& r, const Inputs& in, const EquivalentDriver& driver, TaskOutcome& out,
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

void run_own_vented_box(const Request& r, const Inputs& in, TaskOutcome& out, MathFaults&) {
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

void run_box_of_its_own(const Request& r, const Inputs& in, TaskOutcome& out, MathFaults& faults) {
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

BoxKindFields box_kind_fields(const BoxType& type) {
    BoxKindFields f;
    f.options = type.parameters;
    for (QuantitySet box : type.chosen_by) f.quantities = joined(f.quantities, box);
    f.port = type.has_ports();
    return f;
}
