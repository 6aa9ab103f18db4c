// The table of the box types: each row's options, vents and checks, and its
// design from the core's box types.
#include "design/box_types.h"

#include <algorithm>
#include <cmath>

#include "text/number_text.h"
#include "text/texts.h"

// Turns a driver and a user's options into a finished box, one table row for each box type. A
// row's check looks at which options were given and returns an empty Diagnostic when they form a
// usable set; its design then reads their numbers, calls the core and fills a BoxTypeDesign. The
// designs take a complete set for granted, so the check has to run first. A design ends either
// with a refusal text or with values, box and marks, and the caller must look at the refusal
// before the rest. The vented row carries neither function, so its null pointers must not be
// called.
bool BoxType::takes(const std::string& option) const {
    return std::find(parameters.begin(), parameters.end(), option) != parameters.end();
}

namespace {

// A cutoff that was not found becomes not-a-number, so the values and marks do not show a leftover
// frequency as if it were a result.
double cutoff_of(const Cutoff& c) { return c.found ? c.frequency : NAN; }

// A design the core refuses, with the reason a user reads; false where it has none.
bool refused(BoxFault fault, BoxTypeDesign& out) {
    // Faults whose message needs numbers of the design have to be handled before this call: it
    // turns whatever is left into a general text and leaves `out` untouched when there is no
    // fault.
    if (fault == BoxFault::none) return false;
    out.refusal = box_fault_refusal(fault);
    return true;
}

// ---- the checks (each refusal begins with the box type: it concerns --box)

Diagnostic radiator_check(GivenOptions& o, const std::string& box) {
    // The equality is true when both or neither of --fb and --pr-added are given, so exactly one
    // must be there: the tuning fixes the added mass, or the added mass fixes the tuning.
    if (!o.given("--vb") || o.given("--fb") == o.given("--pr-added"))
        return {"usage.radiator_volume_and_tuning", "--box",
                {{"box", box}, {"vb", o.name("--vb")}, {"fb", o.name("--fb")}, {"added", o.name("--pr-added")}}};
    // --radiator is enough by itself; without it all four membrane options are needed. --pr-xmax
    // and --pr-count are not demanded.
    if (!o.given("--radiator") && !(o.given("--pr-fs") && o.given("--pr-vas") && o.given("--pr-sd") && o.given("--pr-qms")))
        return {"usage.radiator_membrane",
                "--box",
                {{"box", box},
                 {"radiator", o.name("--radiator", "--radiator PLIK")},
                 {"fs", o.name("--pr-fs")},
                 {"vas", o.name("--pr-vas")},
                 {"sd", o.name("--pr-sd")},
                 {"qms", o.name("--pr-qms")}}};
    return {};
}

// A fourth-order bandpass is given by its chambers or designed from S, with
// the passband gain or at 0 dB: one set of the two, whole.
Diagnostic bandpass4_check(GivenOptions& o, const std::string& box) {
    // --gain is kept apart from --s because S alone is a whole set, while a gain alone is not.
    const bool vr = o.given("--vr"), vf = o.given("--vf"), fb = o.given("--fb"), s = o.given("--s"),
               gain = o.given("--gain");
    const std::string sets = text("usage.bandpass4_sets", {{"vr", o.name("--vr")},
                                                           {"vf", o.name("--vf")},
                                                           {"fb", o.name("--fb")},
                                                           {"s", o.name("--s")},
                                                           {"gain", o.name("--gain")}});
    // Mixed sets are refused first, so that the later tests see options of one set at most and can
    // name the narrower mistake.
    if ((vr || vf || fb) && (s || gain)) return {"usage.bandpass4_both_sets", "--box", {{"box", box}, {"sets", sets}}};
    if (gain && !s)
        return {"usage.bandpass4_gain_needs_s",
                "--box",
                {{"box", box}, {"gain", o.name("--gain")}, {"s", o.name("--s")}, {"sets", sets}}};
    // Catches what is left: no set at all, or a chamber set with a gap. With --vr and --vf but no
    // --fb, neither side of the || holds and the message lists both sets.
    if (o.given("--vb") || !(s || (vr && vf && fb)))
        return {"usage.box_needs", "--box", {{"box", box}, {"needed", sets}}};
    return {};
}

Diagnostic bandpass6_check(GivenOptions& o, const std::string& box) {
    // Each chamber has its own volume and tuning here, so the single-box options --vb and --fb are
    // refused even when the four needed ones are complete.
    if (o.given("--vb") || o.given("--fb") ||
        !(o.given("--vr") && o.given("--fr") && o.given("--vf") && o.given("--ff")))
        return {"usage.box_needs", "--box",
                {{"box", box},
                 {"needed", text("usage.bandpass6_set", {{"vr", o.name("--vr")},
                                                         {"fr", o.name("--fr")},
                                                         {"vf", o.name("--vf")},
                                                         {"ff", o.name("--ff")}})}}};
    return {};
}

// ---- the designs

BoxTypeDesign radiator_box_design(const BoxTypeInputs& in) {
    BoxTypeDesign out;
    // The presence of the option chooses the core's function, not its value: an added mass of 0
    // still means that the tuning follows from the mass.
    const std::optional<double> added = in.number("--pr-added");
    const double vb = in.value("--vb");
    const RadiatorBoxDesign d =
        added ? radiator_box_with_added_mass(in.driver, vb, *added, in.radiator, in.losses, in.drive)
              : radiator_box(in.driver, vb, in.value("--fb"), in.radiator, in.losses, in.drive);
    // This fault and the next have texts of their own, so they must come before refused(), which
    // would give them the general one.
    if (d.fault == BoxFault::radiator_too_heavy) {
        out.refusal = text("box.radiator_too_heavy", {{"fb", number_text(d.fb)},
                                                      {"needed", number_text(d.moving_mass)},
                                                      {"mass", number_text(d.mass_as_made)}});
        return out;
    }
    if (d.fault == BoxFault::input_not_defined) {
        out.refusal = text("box.radiator_lacks_quantities");
        return out;
    }
    if (refused(d.fault, out)) return out;
    out.values = {{"Vb", " l", "vb", d.vb},
                  {"fb", " Hz", "fb", d.fb},
                  {"f3", " Hz", "f3", cutoff_of(d.f3)},
                  {"Mmp", " g", "moving_mass", d.moving_mass},
                  {"Mmp0", " g", "mass_as_made", d.mass_as_made},
                  {label_text("result.added_mass"), " g", "added_mass", d.added_mass},
                  {"fp", " Hz", "notch", d.notch}};
    out.box = d.box;
    out.marks = {{"f3", cutoff_of(d.f3), MarkRole::cutoff},
                 {"fb", d.fb, MarkRole::tuning},
                 {"fp", d.notch, MarkRole::notch}};
    return out;
}

void add_band(BoxTypeDesign& out, const Band& band) {
    // The band is stored even when it was not found, since the caller tests its `found` before
    // taking the reference level; the three values then read not-a-number.
    out.band = band;
    out.values.push_back({"fl", " Hz", "fl", band.found ? band.low : NAN});
    out.values.push_back({"fh", " Hz", "fh", band.found ? band.high : NAN});
    out.values.push_back({label_text("result.peak_level"), " dB", "peak", band.found ? band.peak_level : NAN});
}

// Designed without its port first: the port asked for is sized for the
// front chamber and tuning that design has, and the box designed again
// with the port's area.
BoxTypeDesign bandpass4_design(const BoxTypeInputs& in) {
    BoxTypeDesign out;
    const std::optional<double> s = in.number("--s");
    // Both passes go through this one lambda, so they differ in the port's area alone; 0 stands
    // for no port.
    auto design = [&](double area) {
        return s ? bandpass4_for_gain(in.driver, *s, in.value("--gain"), area, in.losses, in.drive)
                 : bandpass4_box(in.driver, in.value("--vr"), in.value("--vf"), in.value("--fb"), area, in.losses,
                                 in.drive);
    };
    Bandpass4Design d = design(0);
    if (d.fault == BoxFault::qbp_not_above_qts) {
        out.refusal =
            text("box.qbp_not_above_qts", {{"qbp", number_text(d.qbp)}, {"qts", number_text(in.driver.qts)}});
        return out;
    }
    if (refused(d.fault, out)) return out;
    // Taken from the first pass, before any port is sized; the band, box and marks below come from
    // the second pass when there is one.
    out.values = {{"Vr", " l", "vr", d.vr}, {"Vf", " l", "vf", d.vf}, {"fb", " Hz", "fb", d.fb}};
    if (s) out.values.push_back({"Qbp", "", "qbp", d.qbp});
    // port_area also adds the port to the results, so it is called once and only when a port was
    // asked for. It gives 0 for an area that is not finite and positive, which designs the box
    // without a port again.
    if (in.port_asked(0)) d = design(in.port_area(0, d.vf, d.fb));
    add_band(out, d.band);
    out.box = d.box;
    out.marks = {{"fl", d.band.low, MarkRole::cutoff},
                 {"fh", d.band.high, MarkRole::cutoff},
                 {"fb", d.fb, MarkRole::tuning}};
    return out;
}

BoxTypeDesign bandpass6_design(const BoxTypeInputs& in) {
    BoxTypeDesign out;
    const double vr = in.value("--vr"), fr = in.value("--fr"), vf = in.value("--vf"), ff = in.value("--ff");
    out.values = {{"Vr", " l", "vr", vr}, {"fr", " Hz", "fr", fr}, {"Vf", " l", "vf", vf}, {"ff", " Hz", "ff", ff}};
    // Volumes and tunings are typed here, so the ports can be sized before the only design pass.
    // Vent 0 is the front and vent 1 the rear, as in the row's vents, yet bandpass6_box takes the
    // rear area first: swapping the two would compile unnoticed.
    const double front = in.port_asked(0) ? in.port_area(0, vf, ff) : 0;
    const double rear = in.port_asked(1) ? in.port_area(1, vr, fr) : 0;
    const Bandpass6Design d = bandpass6_box(in.driver, vr, fr, vf, ff, rear, front, in.losses, in.drive);
    if (refused(d.fault, out)) return out;
    add_band(out, d.band);
    out.box = d.box;
    out.marks = {{"fl", d.band.low, MarkRole::cutoff},
                 {"fh", d.band.high, MarkRole::cutoff},
                 {"fr", d.fr, MarkRole::tuning},
                 {"ff", d.ff, MarkRole::tuning}};
    return out;
}

// Only the box's own quantities: box_type_chosen joins each set to the driver's and asks for
// equality, so an extra quantity prevents a match.
const QuantitySet vb_set{Quantity::vb}, fb_set{Quantity::fb}, vb_fb_set{Quantity::vb, Quantity::fb};

BoxTypes standard_rows() {
    BoxTypes t;
    // The empty set means the driver's quantities alone: Qtc is no member of the sets, so a closed
    // box given by --qtc matches it, and one given by --vb matches vb_set.
    t.push_back({"closed", {"--qtc"}, {{}, vb_set}, {}, false, RankedBoxType::closed, {"vb", "qtc"}, closed_box_check,
                 closed_box_design});
    // Designed by the alignment's tasks: its row has no design of its own.
    t.push_back({"vented", {}, {vb_fb_set}, {{"Vb", "fb", label_text("chamber.box")}}, true, RankedBoxType::vented, {},
                 nullptr, nullptr});
    // Vb alone goes with --pr-added, Vb and fb with a typed tuning, the two cases radiator_check
    // lets through.
    t.push_back({"radiator",
                 {"--radiator", "--pr-fs", "--pr-vas", "--pr-sd", "--pr-qms", "--pr-xmax", "--pr-count", "--pr-added"},
                 {vb_set, vb_fb_set}, {}, false, RankedBoxType::radiator, {"vb", "fb"}, radiator_check,
                 radiator_box_design});
    // The empty set serves a design from S; fb_set serves the chambers, whose --fb is a quantity
    // while --vr and --vf are not.
    t.push_back({"bandpass4", {"--vr", "--vf", "--s", "--gain"}, {{}, fb_set},
                 {{"Vf", "fb", label_text("chamber.front")}}, false, std::nullopt, {"vr", "vf", "fb"}, bandpass4_check, bandpass4_design});
    t.push_back({"bandpass6",
                 {"--vr", "--vf", "--fr", "--ff", "--rear-area", "--rear-diameter", "--rear-rect", "--rear-square"},
                 {{}},
                 {{"Vf", "ff", label_text("chamber.front")}, {"Vr", "fr", label_text("chamber.rear")}},
                 false, std::nullopt, {"vr", "fr", "vf", "ff"}, bandpass6_check, bandpass6_design});
    return t;
}

}  // namespace

std::string box_fault_refusal(BoxFault fault) {
    return text(fault == BoxFault::not_representable ? "box.not_representable" : "box.no_box");
}

Diagnostic closed_box_check(GivenOptions& o, const std::string& box) {
    if (o.given("--fb")) return {"usage.box_without_tuning", "--box", {{"box", box}, {"fb", o.name("--fb")}}};
    if (o.given("--vb") && o.given("--qtc"))
        return {"usage.box_options_exclude",
                "--box",
                {{"box", box}, {"first", o.name("--vb")}, {"second", o.name("--qtc")}}};
    return {};
}

BoxTypeDesign closed_box_design(const BoxTypeInputs& in) {
    BoxTypeDesign out;
    const std::optional<double> qtc = in.number("--qtc");
    // An absent --qtc is passed as 0; the refusal below then names 0.7071, 1 / sqrt(2), as the Qtc
    // compared with Qts.
    const ClosedBoxDesign c = closed_box(in.driver, in.value("--vb"), qtc.value_or(0), in.losses, in.drive);
    if (c.fault == BoxFault::qtc_not_above_qts) {
        out.refusal = text("box.qtc_not_above_qts",
                           {{"qtc", number_text(qtc.value_or(0.7071067811865476))}, {"qts", number_text(in.driver.qts)}});
        return out;
    }
    if (refused(c.fault, out)) return out;
    out.values = {{"Vb", " l", "vb", c.vb}, {"Qtc", "", "qtc", c.qtc}, {"fc", " Hz", "fc", c.fc},
                  {"f3", " Hz", "f3", cutoff_of(c.f3)}};
    out.box = c.box;
    out.marks = {{"f3", cutoff_of(c.f3), MarkRole::cutoff}, {"fc", c.fc, MarkRole::tuning}};
    return out;
}

const BoxTypes& standard_box_types() {
    // Built at the first call and kept to the program's end, so pointers to its rows stay valid.
    static const BoxTypes types = standard_rows();
    return types;
}

const BoxType* box_type_named(const BoxTypes& types, const std::string& name) {
    for (const BoxType& t : types)
        if (name == t.name) return &t;
    return nullptr;
}

std::vector<const char*> box_type_names(const BoxTypes& types) {
    std::vector<const char*> names;
    names.reserve(types.size());
    for (const BoxType& t : types) names.push_back(t.name);
    return names;
}

std::vector<const BoxType*> types_ranked(const BoxTypes& types) {
    std::vector<const BoxType*> ranked;
    for (const BoxType& t : types)
        if (t.ranked) ranked.push_back(&t);
    return ranked;
}

const BoxType& alignment_box_type(const BoxTypes& types) {
    for (const BoxType& t : types)
        if (t.alignment) return t;
    // A table without the alignment's row keeps the program's.
    for (const BoxType& t : standard_box_types())
        if (t.alignment) return t;
    // Not reached while the standard table keeps its vented row, which has the flag set; front()
    // would need a table that is not empty.
    return types.front();
}
