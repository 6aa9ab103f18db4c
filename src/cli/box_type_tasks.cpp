// A driver in a box of its own: the options each box type takes, and its
// design's results, with its speaker for the limits, charts and curves.
#include "cli/box_type_tasks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cli/value_names.h"
#include "core/box_types.h"
#include "core/design_speaker.h"
#include "text/number_text.h"

namespace {

constexpr QuantitySet driver_set = {Quantity::fs, Quantity::qts, Quantity::vas};

QuantitySet with(QuantitySet set, std::initializer_list<Quantity> more) {
    for (Quantity q : more) set.add(q);
    return set;
}

// The options that belong to one box type, and the types they belong to.
struct BoxOption {
    const char* name;
    bool (*given)(const Request& r);
    const char* kinds;  // for the message, after --box: "closed"
    bool closed, radiator, bandpass4, bandpass6;
};

const BoxOption box_options[] = {
    {"--qtc", [](const Request& r) { return r.numbers.qtc.has_value(); }, "closed", true, false, false, false},
    {"--radiator", [](const Request& r) { return !r.radiator_file.empty(); }, "radiator", false, true, false, false},
    {"--pr-fs", [](const Request& r) { return r.numbers.pr_fs.has_value(); }, "radiator", false, true, false, false},
    {"--pr-vas", [](const Request& r) { return r.numbers.pr_vas.has_value(); }, "radiator", false, true, false,
     false},
    {"--pr-sd", [](const Request& r) { return r.numbers.pr_sd.has_value(); }, "radiator", false, true, false, false},
    {"--pr-qms", [](const Request& r) { return r.numbers.pr_qms.has_value(); }, "radiator", false, true, false,
     false},
    {"--pr-xmax", [](const Request& r) { return r.numbers.pr_xmax.has_value(); }, "radiator", false, true, false,
     false},
    {"--pr-count", [](const Request& r) { return r.pr_count.has_value(); }, "radiator", false, true, false, false},
    {"--pr-added", [](const Request& r) { return r.numbers.pr_added.has_value(); }, "radiator", false, true, false,
     false},
    {"--vr", [](const Request& r) { return r.numbers.vr.has_value(); }, "bandpass4 lub bandpass6", false, false,
     true, true},
    {"--vf", [](const Request& r) { return r.numbers.vf.has_value(); }, "bandpass4 lub bandpass6", false, false,
     true, true},
    {"--s", [](const Request& r) { return r.numbers.s.has_value(); }, "bandpass4", false, false, true, false},
    {"--gain", [](const Request& r) { return r.numbers.gain.has_value(); }, "bandpass4", false, false, true, false},
    {"--fr", [](const Request& r) { return r.numbers.fr.has_value(); }, "bandpass6", false, false, false, true},
    {"--ff", [](const Request& r) { return r.numbers.ff.has_value(); }, "bandpass6", false, false, false, true},
    {"--rear-area, --rear-diameter, --rear-rect, --rear-square",
     [](const Request& r) { return r.rear_port.form != PortForm::none; }, "bandpass6", false, false, false, true},
};

bool belongs(const BoxOption& o, std::optional<BoxKind> kind) {
    if (!kind) return false;
    switch (*kind) {
        case BoxKind::closed: return o.closed;
        case BoxKind::radiator: return o.radiator;
        case BoxKind::bandpass4: return o.bandpass4;
        case BoxKind::bandpass6: return o.bandpass6;
        case BoxKind::vented: return false;
    }
    return false;
}

// "--box closed", or the design file's "box.type closed".
std::string box_name(ValueNames& n, BoxKind kind) { return n("--box") + " " + box_kind_name(kind); }

// A closed box and one with radiators have no port.
bool has_port(BoxKind kind) { return kind != BoxKind::closed && kind != BoxKind::radiator; }

void check_radiator(const Request& r, ValueNames& v) {
    const TypedNumbers& n = r.numbers;
    if (!r.given_set.has(Quantity::vb) || r.given_set.has(Quantity::fb) == n.pr_added.has_value())
        throw v.error(box_name(v, BoxKind::radiator) + " wymaga " + v("--vb") + " i jednej z " + v("--fb") + ", " +
                      v("--pr-added"));
    if (r.radiator_file.empty() && !(n.pr_fs && n.pr_vas && n.pr_sd && n.pr_qms))
        throw v.error(box_name(v, BoxKind::radiator) + " wymaga membrany biernej: " + v("--radiator", "--radiator PLIK") + " lub " +
                      v("--pr-fs") + ", " + v("--pr-vas") + ", " + v("--pr-sd") + ", " + v("--pr-qms"));
}

// A fourth-order bandpass is given by its chambers or designed from S, with
// the passband gain or at 0 dB: one set of the two, whole.
void check_bandpass4(const Request& r, ValueNames& v) {
    const TypedNumbers& n = r.numbers;
    const bool fb = r.given_set.has(Quantity::fb);
    const std::string sets = v("--vr") + " " + v("--vf") + " " + v("--fb") + " lub " + v("--s") + " [" + v("--gain") + "]";
    const std::string box = box_name(v, BoxKind::bandpass4);
    if ((n.vr || n.vf || fb) && (n.s || n.gain)) throw v.error(box + ": " + sets + ", nie oba zestawy");
    if (n.gain && !n.s) throw v.error(box + ": " + v("--gain") + " wymaga " + v("--s") + " (" + sets + ")");
    if (r.given_set.has(Quantity::vb) || !(n.s || (n.vr && n.vf && fb))) throw v.error(box + " wymaga " + sets);
}

void check_quantities(const Request& r, BoxKind kind, ValueNames& v) {
    const TypedNumbers& n = r.numbers;
    const bool vb = r.given_set.has(Quantity::vb), fb = r.given_set.has(Quantity::fb);
    switch (kind) {
        case BoxKind::closed:
            if (fb) throw v.error(box_name(v, kind) + " nie ma strojenia: " + v("--fb") + " nie idzie z nia");
            if (vb && n.qtc) throw v.error(box_name(v, kind) + ": " + v("--vb") + " i " + v("--qtc") + " wykluczaja sie");
            break;
        case BoxKind::radiator: check_radiator(r, v); break;
        case BoxKind::bandpass4: check_bandpass4(r, v); break;
        case BoxKind::bandpass6:
            if (vb || fb || !(n.vr && n.fr && n.vf && n.ff))
                throw v.error(box_name(v, kind) + " wymaga " + v("--vr") + " " + v("--fr") + " " + v("--vf") + " " +
                              v("--ff"));
            break;
        case BoxKind::vented: break;
    }
}

}  // namespace

bool box_type_chosen(BoxKind kind, QuantitySet given) {
    switch (kind) {
        case BoxKind::closed: return given == driver_set || given == with(driver_set, {Quantity::vb});
        case BoxKind::radiator:
            return given == with(driver_set, {Quantity::vb}) || given == with(driver_set, {Quantity::vb, Quantity::fb});
        case BoxKind::bandpass4: return given == driver_set || given == with(driver_set, {Quantity::fb});
        case BoxKind::bandpass6: return given == driver_set;
        case BoxKind::vented: return false;
    }
    return false;
}

void check_box_options(const Request& r) {
    ValueNames v(r);
    for (const BoxOption& o : box_options)
        if (o.given(r) && !belongs(o, r.box)) throw v.error(v(o.name) + " tylko z " + v("--box") + " " + o.kinds);
    if (!r.box || *r.box == BoxKind::vented) return;
    const BoxKind kind = *r.box;
    if (r.given_set.has(Quantity::f3))
        throw v.error(v("--f3") + " nie idzie z " + box_name(v, kind) + ": f3 wynika z charakterystyki obudowy");
    QuantitySet driver = r.given_set;
    if (picks_driver(r))
        for (Quantity q : {Quantity::fs, Quantity::qts, Quantity::vas}) driver.add(q);
    if (!(driver.has(Quantity::fs) && driver.has(Quantity::qts) && driver.has(Quantity::vas)))
        throw v.error(box_name(v, kind) + " wymaga glosnika: " + v("--driver") + ", --fit lub " + v("--fs") + " " +
                      v("--qts") + " " + v("--vas"));
    if (!has_port(kind) && r.port.form != PortForm::none)
        throw v.error(box_name(v, kind) + " nie ma kanalu: " + v(r.port.option) + " nie idzie z nia");
    check_quantities(r, kind, v);
}

namespace {

// The results of a box's design, in the group "box".
void box_value(TaskOutcome& out, const char* label, const char* unit, const char* key, double value) {
    group(out.results, "box").push_back({label, unit, key, value});
}

double cutoff_of(const Cutoff& c) { return c.found ? c.frequency : NAN; }

void driver_values(TaskOutcome& out, const Inputs& in) {
    for (Quantity q : {Quantity::fs, Quantity::qts, Quantity::vas}) add_quantity(group(out.results, ""), q, in.given);
    out.design.fs = in.given.fs;
    out.design.qts = in.given.qts;
    out.design.vas = in.given.vas;
}

std::string driver_caption(const Inputs& in) {
    return "fs = " + number_text(in.given.fs) + " Hz, Qts = " + number_text(in.given.qts) +
           ", Vas = " + number_text(in.given.vas) + " l";
}

bool refused(TaskOutcome& out, const std::string& message) {
    out.found = false;
    out.message = "rezonatrix: " + message;
    return false;
}

// The task's speaker: the driver in the box designed, at the drive (the
// outcome's, which the design's figures are of).
void take_speaker(TaskOutcome& out, const EquivalentDriver& driver, const Box& box) {
    out.speaker = Speaker{driver, box, out.drive.drive};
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

bool box_refusal(BoxFault fault, TaskOutcome& out) {
    switch (fault) {
        case BoxFault::none: return true;
        case BoxFault::not_representable:
            return refused(out, "obudowa wychodzi poza zakres liczb podwojnej precyzji");
        default: return refused(out, "wielkosci obudowy nie daja obudowy");
    }
}

void run_closed(const Inputs& in, const Request& r, TaskOutcome& out, const EquivalentDriver& driver) {
    const ClosedBoxDesign c = closed_box(driver, in.given.vb, r.numbers.qtc.value_or(0), in.losses, out.drive.drive);
    if (c.fault == BoxFault::qtc_not_above_qts) {
        refused(out, "Qtc = " + number_text(r.numbers.qtc.value_or(0.7071067811865476)) + " nie jest wieksze od Qts = " +
                         number_text(driver.qts) + ": obudowa zamknieta nie obniza dobroci");
        return;
    }
    if (!box_refusal(c.fault, out)) return;
    box_value(out, "Vb", " l", "vb", c.vb);
    box_value(out, "Qtc", "", "qtc", c.qtc);
    box_value(out, "fc", " Hz", "fc", c.fc);
    box_value(out, "f3", " Hz", "f3", cutoff_of(c.f3));
    take_speaker(out, driver, c.box);
    out.marks = {{"f3", cutoff_of(c.f3), "#c03000", true}, {"fc", c.fc, "#0050c0"}};
    out.caption = driver_caption(in) + ", Vb = " + number_text(c.vb) + " l, Qtc = " + number_text(c.qtc);
}

void run_radiator(const Inputs& in, const Request& r, TaskOutcome& out, const EquivalentDriver& driver) {
    const PassiveRadiator& pr = in.radiator;
    const Drive& drive = out.drive.drive;
    const RadiatorBoxDesign d =
        r.numbers.pr_added ? radiator_box_with_added_mass(driver, in.given.vb, *r.numbers.pr_added, pr, in.losses, drive)
                           : radiator_box(driver, in.given.vb, in.given.fb, pr, in.losses, drive);
    if (d.fault == BoxFault::radiator_too_heavy) {
        refused(out, "membrana bierna jest za ciezka dla strojenia fb = " + number_text(d.fb) + " Hz: potrzeba Mmp = " +
                         number_text(d.moving_mass) + " g, a ma ona " + number_text(d.mass_as_made) + " g");
        return;
    }
    if (d.fault == BoxFault::input_not_defined)
        return void(refused(out, "membrana bierna wymaga fs, Vas, Sd i Qms wiekszych od 0"));
    if (!box_refusal(d.fault, out)) return;
    box_value(out, "Vb", " l", "vb", d.vb);
    box_value(out, "fb", " Hz", "fb", d.fb);
    box_value(out, "f3", " Hz", "f3", cutoff_of(d.f3));
    box_value(out, "Mmp", " g", "moving_mass", d.moving_mass);
    box_value(out, "Mmp0", " g", "mass_as_made", d.mass_as_made);
    box_value(out, "masa dodana", " g", "added_mass", d.added_mass);
    box_value(out, "fp", " Hz", "notch", d.notch);
    take_speaker(out, driver, d.box);
    out.marks = {{"f3", cutoff_of(d.f3), "#c03000", true}, {"fb", d.fb, "#0050c0"}, {"fp", d.notch, "#008000"}};
    out.caption = driver_caption(in) + ", Vb = " + number_text(d.vb) + " l, fb = " + number_text(d.fb) + " Hz";
}

void band_values(TaskOutcome& out, const Band& band) {
    out.band = band;
    out.reference_level = band.found ? band.peak_level : 0;
    box_value(out, "fl", " Hz", "fl", band.found ? band.low : NAN);
    box_value(out, "fh", " Hz", "fh", band.found ? band.high : NAN);
    box_value(out, "poziom szczytu", " dB", "peak", band.found ? band.peak_level : NAN);
}

void run_bandpass4(const Inputs& in, const Request& r, TaskOutcome& out, const EquivalentDriver& driver,
                   MathFaults& faults) {
    const TypedNumbers& n = r.numbers;
    auto design = [&](double area) {
        return n.s ? bandpass4_for_gain(driver, *n.s, n.gain.value_or(0), area, in.losses, out.drive.drive)
                   : bandpass4_box(driver, *n.vr, *n.vf, in.given.fb, area, in.losses, out.drive.drive);
    };
    Bandpass4Design d = design(0);
    if (d.fault == BoxFault::qbp_not_above_qts) {
        refused(out, "Qbp = " + number_text(d.qbp) + " (z S i Pa) nie jest wieksze od Qts = " + number_text(driver.qts) +
                         ": nie ma takiej obudowy pasmowej");
        return;
    }
    if (!box_refusal(d.fault, out)) return;
    box_value(out, "Vr", " l", "vr", d.vr);
    box_value(out, "Vf", " l", "vf", d.vf);
    box_value(out, "fb", " Hz", "fb", d.fb);
    if (n.s) box_value(out, "Qbp", "", "qbp", d.qbp);
    if (r.port.form != PortForm::none) {
        out.port = {add_port(r.port, d.vf, d.fb, "port", out.results, faults), d.vf, d.fb, "Vf", "fb", "komorze przedniej"};
        d = design(std::isfinite(out.port.size.area) && out.port.size.area > 0 ? out.port.size.area : 0);
    }
    band_values(out, d.band);
    take_speaker(out, driver, d.box);
    out.marks = {{"fl", d.band.low, "#c03000", true}, {"fh", d.band.high, "#c03000", true}, {"fb", d.fb, "#0050c0"}};
    out.caption = driver_caption(in) + ", Vr = " + number_text(d.vr) + " l, Vf = " + number_text(d.vf) +
                  " l, fb = " + number_text(d.fb) + " Hz";
}

void run_bandpass6(const Inputs& in, const Request& r, TaskOutcome& out, const EquivalentDriver& driver,
                   MathFaults& faults) {
    const TypedNumbers& n = r.numbers;
    box_value(out, "Vr", " l", "vr", *n.vr);
    box_value(out, "fr", " Hz", "fr", *n.fr);
    box_value(out, "Vf", " l", "vf", *n.vf);
    box_value(out, "ff", " Hz", "ff", *n.ff);
    auto usable = [](double area) { return std::isfinite(area) && area > 0 ? area : 0; };
    if (r.port.form != PortForm::none) out.port = {add_port(r.port, *n.vf, *n.ff, "port", out.results, faults), *n.vf, *n.ff, "Vf", "ff", "komorze przedniej"};
    if (r.rear_port.form != PortForm::none)
        out.rear_port = {add_port(r.rear_port, *n.vr, *n.fr, "rear_port", out.results, faults), *n.vr, *n.fr, "Vr", "fr", "komorze tylnej"};
    const Bandpass6Design d = bandpass6_box(driver, *n.vr, *n.fr, *n.vf, *n.ff, usable(out.rear_port.size.area),
                                            usable(out.port.size.area), in.losses, out.drive.drive);
    if (!box_refusal(d.fault, out)) return;
    band_values(out, d.band);
    take_speaker(out, driver, d.box);
    out.marks = {{"fl", d.band.low, "#c03000", true}, {"fh", d.band.high, "#c03000", true}, {"fr", d.fr, "#0050c0"},
                 {"ff", d.ff, "#0050c0"}};
    out.caption = driver_caption(in) + ", Vr = " + number_text(d.vr) + " l, fr = " + number_text(d.fr) +
                  " Hz, Vf = " + number_text(d.vf) + " l, ff = " + number_text(d.ff) + " Hz";
}

}  // namespace

void run_own_vented_box(const Request&, const Inputs& in, TaskOutcome& out, MathFaults&) {
    // The design's f3 is its curve's: the -3 dB point of the driver in this
    // box behind the amplifier's Rg.
    out.kind = BoxKind::vented;
    out.design = in.given;
    out.design.f3 = 0;
    DesignSpeaker sp = design_speaker(out.design, in.driver, in.arrangement, in.losses);
    if (!sp.built()) {
        if (sp.driver_fault != DriverFault::none) {
            refused(out, driver_refusal(sp.driver_fault, in.driver));
            return;
        }
        box_refusal(sp.box_fault, out);
        return;
    }
    sp.speaker.drive = drive_of(in, sp.speaker.driver).drive;
    out.design.f3 = cutoff_of(low_cutoff(sp.speaker));
    for (int q = 0; q < quantity_count; ++q) add_quantity(group(out.results, ""), static_cast<Quantity>(q), out.design);
    out.results.box_type = box_kind_name(BoxKind::vented);
    group(out.results, "box");  // {"type": "vented"} in JSON
}

void run_box_of_its_own(const Request& r, const Inputs& in, TaskOutcome& out, MathFaults& faults) {
    out.kind = *r.box;
    EquivalentDriver driver;
    if (!driver_or_refusal(in, out, driver)) return;
    out.drive = drive_of(in, driver);
    driver_values(out, in);
    out.results.box_type = box_kind_name(out.kind);
    group(out.results, "box");
    switch (out.kind) {
        case BoxKind::closed: run_closed(in, r, out, driver); break;
        case BoxKind::radiator: run_radiator(in, r, out, driver); break;
        case BoxKind::bandpass4: run_bandpass4(in, r, out, driver, faults); break;
        case BoxKind::bandpass6: run_bandpass6(in, r, out, driver, faults); break;
        case BoxKind::vented: break;
    }
}

BoxKindFields box_kind_fields(BoxKind kind) {
    BoxKindFields f;
    for (const BoxOption& o : box_options) {
        if (!belongs(o, kind)) continue;
        // An entry may name several options: "--rear-area, --rear-diameter".
        const std::string names = o.name;
        for (std::size_t at = 0; at < names.size();) {
            const std::size_t end = std::min(names.find(", ", at), names.size());
            f.options.push_back(names.substr(at, end - at));
            at = end + 2;
        }
    }
    if (kind == BoxKind::vented) {
        f.quantities = {Quantity::vb, Quantity::fb};
    } else {
        const bool both = box_type_chosen(kind, with(driver_set, {Quantity::vb, Quantity::fb}));
        for (Quantity q : {Quantity::vb, Quantity::fb})
            if (both || box_type_chosen(kind, with(driver_set, {q}))) f.quantities.add(q);
    }
    f.port = has_port(kind);
    return f;
}
