// The table of parameters, and what the request keeps of each row; its
// texts (the lines and prose of --help, the fields' labels) by their codes
// in the table of texts.
#include "design/parameters.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Compares two C strings in a constant expression, where strcmp cannot be used. The loop stops at
// the first difference or at the end of a, so the last characters are equal only when both strings
// ended together: "CM" against "CM2" compares a terminator with '2' and gives false. Neither
// pointer may be null.
constexpr bool same_text(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// The unit of a value, by the value's name in --help.
constexpr const char* unit_of(const char* value) {
    // The names are matched whole, so "CM2" and "CM" may stand in any order. A new value name that
    // has a unit needs a pair here, or its rows get an empty unit.
    constexpr const char* units[][2] = {{"HZ", "Hz"}, {"L", "l"},   {"CM2", "cm^2"}, {"CM", "cm"},
                                        {"AxB", "cm"}, {"MM", "mm"}, {"W", "W"},      {"V", "V"},
                                        {"OHM", "ohm"}, {"MH", "mH"}, {"G", "g"},      {"DB", "dB"}};
    // Options that take no value, such as --json, pass nullptr, which same_text would dereference.
    if (!value) return "";
    for (const auto& u : units)
        if (same_text(u[0], value)) return u[1];
    // Names that are no unit end here: Q, N, PLIK and also M/S.
    return "";
}

using Role = ParameterRole;
using Section = HelpSection;
using N = TypedNumbers;
using R = DesignRequest;

// The base of the other row builders. It starts from a value-initialised Parameter and fills what
// every row has; the wrappers below take a row by value, set their own members and return it, so
// they can be nested in the table without losing what an inner call set.
constexpr Parameter row(const char* name, const char* value, Role role, Section section, const char* help,
                        const char* label) {
    Parameter p{};
    p.name = name;
    p.value = value;
    p.unit = unit_of(value);
    p.role = role;
    p.section = section;
    p.help = help;
    p.label = label;
    return p;
}
// The basic quantities go to the unlisted section with an empty help code, so they carry only a
// label. The Quantity is what parameter_given, copy_parameter and clear_parameter use to find the
// value in the request.
constexpr Parameter quantity(const char* name, const char* value, Quantity q, const char* label) {
    Parameter p = row(name, value, Role::quantity, Section::unlisted, "", label);
    p.quantity = q;
    return p;
}
// The role tells the front port from the rear one, and the form tells which option of that port
// this row is. Both are needed, because all the options of one port share a single PortRequest.
constexpr Parameter port(const char* name, const char* value, PortForm form, Role role, Section section,
                         const char* help, const char* label) {
    Parameter p = row(name, value, role, section, help, label);
    p.port = form;
    return p;
}
// The pointer to member ties the row to its field in TypedNumbers, so a new number needs a field
// and a table row but no new case in the switches below. Unless a row says otherwise, its allowed
// values are those above zero.
constexpr Parameter number(const char* name, const char* value, std::optional<double> N::*member, Section section,
                           const char* help, const char* label, Allowed allowed = Allowed::above_zero) {
    Parameter p = row(name, value, Role::number, section, help, label);
    p.number = member;
    p.allowed = allowed;
    return p;
}
// Sets the bounds only and leaves `allowed` as it was. Thus --qes and --le both have 0 as their
// smallest, but --qes stays above_zero while --le is zero_or_above.
constexpr Parameter within(Parameter p, double smallest, double largest) {
    p.smallest = smallest;
    p.largest = largest;
    return p;
}
// Like number, but the field is an optional int of the request itself, not of its TypedNumbers.
constexpr Parameter count(const char* name, const char* value, std::optional<int> R::*member, Section section,
                          const char* help, const char* label) {
    Parameter p = row(name, value, Role::count, section, help, label);
    p.count = member;
    return p;
}
// The path is a plain string, so an empty one means that no such file was asked for.
constexpr Parameter curve_file(const char* name, std::string R::*member, const char* help, const char* label) {
    Parameter p = row(name, "PLIK", Role::curve_file, Section::curves, help, label);
    p.path = member;
    return p;
}
// The member lies in the request's FitRequest, and an empty string there counts as not given.
constexpr Parameter fit_text(const char* name, const char* value, std::string FitRequest::*member, const char* help,
                             const char* label) {
    Parameter p = row(name, value, Role::fit_text, Section::fit, help, label);
    p.fit_text = member;
    return p;
}
// Kept by a design file under the group and key, at this place among its values.
constexpr Parameter kept(Parameter p, const char* group, const char* key, int order) {
    // The key also marks the row as part of a design: rows without one are left out of
    // design_parameters and get "" from design_member_of. An empty group puts the key at the top
    // level.
    p.design = {group, key, order};
    return p;
}
// Names up to three options that this one cannot stand with; unfilled places stay nullptr. Each
// row tells only its own side, so the table writes a pair in both rows, as --vb with --qtc and
// --qtc with --vb. Keep both sides in step when changing one.
constexpr Parameter excluding(Parameter p, const char* a, const char* b = nullptr, const char* c = nullptr,
                              const char* conflict = nullptr) {
    p.excludes[0] = a;
    p.excludes[1] = b;
    p.excludes[2] = c;
    p.conflict = conflict;
    return p;
}
// `needs` is one option or several joined by ", ", of which one given is enough. needed_options
// splits on exactly that separator, and lacks_need looks each name up in the table, so each has to
// be spelled as its row's name.
constexpr Parameter needing(Parameter p, const char* needs, const char* reason = nullptr) {
    p.needs = needs;
    p.need_reason = reason;
    return p;
}
constexpr Parameter repeating(Parameter p) {
    p.repeats = true;
    return p;
}
constexpr Parameter comma_list(Parameter p) {
    p.comma_list = true;
    return p;
}
// Told as unused by --rank for an ideal driver's box, by the ranking under bounds and by --fit alone.
constexpr Parameter unused(Parameter p, UnusedTold by_rank, UnusedTold under_bounds = {}, UnusedTold by_fit = {}) {
    // Each UnusedTold holds a place in the message and, optionally, a text for a whole group.
    // Place 0, which a plain {} gives, means that the option is not told in that case; a place
    // without a text tells the option by its own name.
    p.unused_by_rank = by_rank;
    p.unused_under_bounds = under_bounds;
    p.unused_by_fit = by_fit;
    return p;
}

// The groups the rankings tell as unused.
constexpr const char* driver_values = "--qes, --sd, --xmax, --pe, --re, --le";
// Rows of one group must share both the text and the place, since unused_parameters merges only
// entries equal in both. Typing --l2 and --r2 with --rank then gives "--l2, --r2" once.
constexpr const char* lossy_coil = "--l2, --r2";
constexpr const char* drive = "--voltage, --rg";
constexpr const char* losses = "--ql, --qa, --qp";
constexpr const char* box_type = "--box, --qtc";
constexpr const char* radiators = "--pr-*";
// A word instead of option names, shared by the rear port's rows and those made by of_bandpass.
constexpr const char* bandpass = "bandpass";
constexpr const char* drivers = "--count, --wiring, --isobaric";
constexpr const char* charts = "--plot, --svg";
constexpr const char* curves = "--csv, --frd, --zma";

// A front port, told by both rankings as typed.
constexpr Parameter front_port(const char* name, const char* value, PortForm form, const char* help,
                               const char* label) {
    // The front port's forms share one key and one place in the design, because a request holds a
    // single front port whichever option gave it. The {1} has no group text, so the message names
    // the very option that was typed.
    return unused(kept(port(name, value, form, Role::port, Section::port, help, label), "", "port", 36), {1}, {1});
}
constexpr Parameter rear_port(const char* name, const char* value, PortForm form, const char* help,
                              const char* label) {
    // The empty first entry keeps a rear port out of what --rank tells for an ideal driver's box;
    // under bounds it is told as "bandpass".
    return unused(kept(port(name, value, form, Role::rear_port, Section::box, help, label), "", "rear_port", 37), {},
                  {8, bandpass});
}
// For a radiator's values, which are told as "--pr-*" under bounds and not at all in the other two
// cases.
constexpr Parameter of_radiator(Parameter p, const char* group, const char* key, int order) {
    return unused(kept(p, group, key, order), {}, {7, radiators});
}
// The key is the option's name without its two dashes, so "--vr" is kept as "vr" in the group
// "box". This suits only names that begin with "--" and have no further dash that the key should
// not contain.
constexpr Parameter of_bandpass(Parameter p, int order) {
    return unused(kept(p, "box", p.name + 2, order), {}, {8, bandpass});
}
constexpr Parameter of_ranking(Parameter p) { return needing(p, "--rank"); }
constexpr Parameter of_fit(Parameter p) { return needing(p, "--fit"); }
// A second upper limit held beside the one from within: --re has 1e6 as its largest in general and
// 10000 as its largest with --fit.
constexpr Parameter largest_with_fit(Parameter p, double largest) {
    p.largest_with_fit = largest;
    return p;
}
constexpr const char* curve_points = "--from, --to, --per-octave";

// Read an entry from the inside out: the innermost call makes the row, and the calls around it add
// design place, bounds, exclusions, needs and unused marks. The order of the rows does not set the
// order in a design; the number given to kept does, so --qes, far below --qts, still follows --vas
// with place 4. A new kept option needs a place of its own, unless it is another form of the same
// value, as the ports are. Rows are handed out by address, and the table lives for the whole run.
constexpr Parameter table[] = {
    kept(quantity("--fs", "HZ", Quantity::fs, "label.fs"), "driver/typed", "fs", 1),
    kept(quantity("--qts", "Q", Quantity::qts, "label.qts"), "driver/typed", "qts", 2),
    kept(quantity("--vas", "L", Quantity::vas, "label.vas"), "driver/typed", "vas", 3),
    excluding(kept(quantity("--vb", "L", Quantity::vb, "label.vb"), "box", "vb", 12), "--qtc"),
    kept(quantity("--f3", "HZ", Quantity::f3, "label.f3"), "box", "f3", 13),
    excluding(kept(quantity("--fb", "HZ", Quantity::fb, "label.fb"), "box", "fb", 14),
              "--pr-added", "--s", "--gain"),
    front_port("--area", "CM2", PortForm::area, "help.area", "label.area"),
    front_port("--diameter", "CM", PortForm::diameter, "help.diameter", "label.diameter"),
    front_port("--rect", "AxB", PortForm::rect, "help.rect", "label.rect"),
    front_port("--square", "CM", PortForm::square, "help.square", "label.square"),
    front_port("--length", "CM", PortForm::length, "help.length", "label.length"),
    unused(kept(row("--box", "TYP", Role::box, Section::box, "help.box", "label.box"),
                "box", "type", 40),
           {13}, {6, box_type}),
    unused(excluding(kept(number("--qtc", "Q", &N::qtc, Section::box,
                                 "help.qtc", "label.qtc"),
                          "box", "qtc", 15),
                     "--vb"),
           {}, {6, box_type}),
    unused(kept(row("--radiator", "PLIK", Role::radiator, Section::box, "help.radiator", "label.radiator"),
                "", "radiator", 39),
           {}),
    of_radiator(number("--pr-fs", "HZ", &N::pr_fs, Section::box, "help.pr_fs", "label.pr_fs"),
                "radiator/typed", "fs", 22),
    of_radiator(number("--pr-vas", "L", &N::pr_vas, Section::box, "help.pr_vas", "label.pr_vas"),
                "radiator/typed", "vas", 23),
    of_radiator(within(number("--pr-sd", "CM2", &N::pr_sd, Section::box, "help.pr_sd", "label.pr_sd"),
                       0.01, 100000),
                "radiator/typed", "sd", 24),
    of_radiator(number("--pr-qms", "Q", &N::pr_qms, Section::box, "help.pr_qms", "label.pr_qms"),
                "radiator/typed", "qms", 25),
    of_radiator(within(number("--pr-xmax", "MM", &N::pr_xmax, Section::box, "help.pr_xmax", "label.pr_xmax"),
                       0.001, 1000),
                "radiator/typed", "xmax", 26),
    of_radiator(count("--pr-count", "N", &R::pr_count, Section::box, "help.pr_count", "label.pr_count"),
                "radiator", "count", 42),
    of_radiator(excluding(number("--pr-added", "G", &N::pr_added, Section::box,
                                 "help.pr_added", "label.pr_added",
                                 Allowed::zero_or_above),
                          "--fb"),
                "radiator", "added", 27),
    of_bandpass(excluding(number("--vr", "L", &N::vr, Section::box, "help.vr", "label.vr"),
                          "--s", "--gain"),
                16),
    of_bandpass(excluding(number("--vf", "L", &N::vf, Section::box, "help.vf", "label.vf"),
                          "--s", "--gain"),
                17),
    of_bandpass(number("--fr", "HZ", &N::fr, Section::box, "help.fr", "label.fr"),
                18),
    of_bandpass(number("--ff", "HZ", &N::ff, Section::box, "help.ff", "label.ff"),
                19),
    of_bandpass(excluding(number("--s", "S", &N::s, Section::box, "help.s", "label.s"),
                          "--vr", "--vf", "--fb"),
                20),
    of_bandpass(excluding(number("--gain", "DB", &N::gain, Section::box, "help.gain", "label.gain", Allowed::any),
                          "--vr", "--vf", "--fb"),
                21),
    rear_port("--rear-area", "CM2", PortForm::area, "help.rear_area", "label.rear_area"),
    rear_port("--rear-diameter", "CM", PortForm::diameter, "help.rear_diameter", "label.rear_diameter"),
    rear_port("--rear-rect", "AxB", PortForm::rect, "help.rear_rect", "label.rear_rect"),
    rear_port("--rear-square", "CM", PortForm::square, "help.rear_square", "label.rear_square"),
    unused(kept(largest_with_fit(within(number("--re", "OHM", &N::re, Section::model, "help.re", "label.re"),
                                        1e-3, 1e6),
                                 10000),
                "driver/typed", "re", 5),
           {6}, {2, driver_values}),
    unused(kept(within(number("--le", "MH", &N::le, Section::model, "help.le", "label.le", Allowed::zero_or_above),
                       0, 1e6),
                "driver/typed", "le", 6),
           {7}, {2, driver_values}, {2}),
    unused(needing(kept(within(number("--l2", "MH", &N::l2, Section::model,
                                      "help.l2", "label.l2"),
                               0, 1e6),
                        "driver/typed", "l2", 7),
                   "--r2", "need.l2"),
           {8, lossy_coil}, {3, lossy_coil}, {3, lossy_coil}),
    unused(needing(kept(within(number("--r2", "OHM", &N::r2, Section::model,
                                      "help.r2", "label.r2"),
                               1e-3, 1e6),
                        "driver/typed", "r2", 8),
                   "--l2", "need.r2"),
           {8, lossy_coil}, {3, lossy_coil}, {3, lossy_coil}),
    unused(kept(within(number("--rg", "OHM", &N::rg, Section::model, "help.rg", "label.rg", Allowed::zero_or_above),
                       0, 1e6),
                "drive", "rg", 33),
           {11}, {4, drive}, {6}),
    unused(excluding(kept(within(number("--voltage", "V", &N::voltage, Section::model,
                                        "help.voltage", "label.voltage"),
                                 1e-6, 1e4),
                          "drive", "voltage", 32),
                     "--power", nullptr, nullptr, "conflict.voltage"),
           {10}, {4, drive}, {5}),
    unused(kept(count("--count", "N", &R::count, Section::model, "help.count", "label.count"),
                "drivers", "count", 41),
           {14, drivers}, {9, drivers}, {8, drivers}),
    unused(kept(row("--wiring", "JAK", Role::wiring, Section::model, "help.wiring", "label.wiring"),
                "drivers", "wiring", 44),
           {14, drivers}, {9, drivers}, {8, drivers}),
    unused(repeating(kept(row("--isobaric", nullptr, Role::isobaric, Section::model, "help.isobaric", "label.isobaric"),
                          "drivers", "isobaric", 45)),
           {14, drivers}, {9, drivers}, {8, drivers}),
    unused(kept(number("--ql", "Q", &N::ql, Section::model, "help.ql", "label.ql"),
                "losses", "ql", 28),
           {12, losses}, {5, losses}, {7, losses}),
    unused(kept(number("--qa", "Q", &N::qa, Section::model, "help.qa", "label.qa"), "losses",
                "qa", 29),
           {12, losses}, {5, losses}, {7, losses}),
    unused(kept(number("--qp", "Q", &N::qp, Section::model, "help.qp", "label.qp"), "losses", "qp",
                30),
           {12, losses}, {5, losses}, {7, losses}),
    unused(kept(within(number("--qes", "Q", &N::qes, Section::limits, "help.qes", "label.qes"),
                       0, 1000),
                "driver/typed", "qes", 4),
           {2}, {2, driver_values}, {1}),
    unused(kept(within(number("--sd", "CM2", &N::sd, Section::limits, "help.sd", "label.sd"),
                       0.01, 100000),
                "driver/typed", "sd", 9),
           {3}, {2, driver_values}),
    unused(kept(within(number("--xmax", "MM", &N::xmax, Section::limits, "help.xmax", "label.xmax"),
                       0.001, 1000),
                "driver/typed", "xmax", 10),
           {4}, {2, driver_values}),
    unused(kept(within(number("--pe", "W", &N::pe, Section::limits, "help.pe", "label.pe"),
                       0, 1e6),
                "driver/typed", "pe", 11),
           {5}, {2, driver_values}),
    unused(excluding(kept(within(number("--power", "W", &N::power, Section::limits,
                                        "help.power", "label.power"),
                                 0, 1e6),
                          "drive", "power", 31),
                     "--voltage", nullptr, nullptr, "conflict.power"),
           {9}, {}, {4}),
    unused(repeating(kept(row("--at", "HZ", Role::at, Section::limits,
                              "help.at", "label.at"),
                          "curves", "at", 46)),
           {15}, {}, {9}),
    unused(kept(row("--driver", "GLOSNIK", Role::driver, Section::drivers,
                    "help.driver", "label.driver"),
                "", "driver", 38),
           {}, {10}),
    repeating(row("--list-drivers", "[SLOWA]", Role::list_drivers, Section::drivers,
                  "help.list_drivers", "label.list_drivers")),
    repeating(row("--rank", nullptr, Role::rank, Section::drivers, "help.rank", "label.rank")),
    needing(row("--top", "N", Role::top, Section::drivers, "help.top", "label.top"),
            "--rank"),
    repeating(needing(row("--library", "FOLDER", Role::library, Section::drivers,
                          "help.library", "label.library"),
                      "--driver, --rank, --list-drivers")),
    of_ranking(number("--max-vb", "L", &N::max_vb, Section::ranking, "help.max_vb", "label.max_vb")),
    of_ranking(number("--max-f3", "HZ", &N::max_f3, Section::ranking, "help.max_f3", "label.max_f3")),
    of_ranking(number("--min-spl", "DB", &N::min_spl, Section::ranking, "help.min_spl", "label.min_spl", Allowed::any)),
    of_ranking(number("--max-velocity", "M/S", &N::max_velocity, Section::ranking, "help.max_velocity",
                      "label.max_velocity")),
    of_ranking(comma_list(row("--boxes", "TYPY", Role::boxes, Section::ranking,
                              "help.boxes", "label.boxes"))),
    of_ranking(row("--goal", "CEL", Role::goal, Section::ranking,
                   "help.goal", "label.goal")),
    of_ranking(repeating(row("--why", nullptr, Role::why, Section::ranking, "help.why", "label.why"))),
    fit_text("--fit", "PLIK", &FitRequest::curve, "help.fit", "label.fit"),
    of_fit(largest_with_fit(number("--added-mass", "G", &N::added_mass, Section::fit,
                                   "help.added_mass", "label.added_mass"),
                            10000)),
    of_fit(fit_text("--loaded", "PLIK", &FitRequest::loaded, "help.loaded", "label.loaded")),
    of_fit(largest_with_fit(number("--test-box", "L", &N::test_box, Section::fit, "help.test_box", "label.test_box"),
                            10000)),
    of_fit(fit_text("--boxed", "PLIK", &FitRequest::boxed, "help.boxed", "label.boxed")),
    of_fit(fit_text("--write-driver", "PLIK", &FitRequest::write_path, "help.write_driver", "label.write_driver")),
    of_fit(fit_text("--brand", "NAZWA", &FitRequest::brand, "help.brand", "label.brand")),
    of_fit(fit_text("--model", "NAZWA", &FitRequest::model, "help.model", "label.model")),
    unused(repeating(row("--plot", nullptr, Role::plot, Section::chart, "help.plot", "label.plot")),
           {16}, {11, charts}),
    unused(row("--svg", "PLIK", Role::svg, Section::chart, "help.svg", "label.svg"),
           {17}, {11, charts}),
    needing(count("--svg-width", "PX", &R::svg_width, Section::chart, "help.svg_width", "label.svg_width"),
            "--svg"),
    unused(curve_file("--csv", &R::csv_path, "help.csv", "label.csv"),
           {18, curves}, {12, curves}, {10, curves}),
    unused(curve_file("--frd", &R::frd_path, "help.frd", "label.frd"), {18, curves},
           {12, curves}, {10, curves}),
    unused(curve_file("--zma", &R::zma_path, "help.zma", "label.zma"),
           {18, curves}, {12, curves}, {10, curves}),
    unused(kept(number("--from", "HZ", &N::from, Section::curves, "help.from", "label.from"),
                "curves", "from", 34),
           {}, {}, {11, curve_points}),
    unused(kept(number("--to", "HZ", &N::to, Section::curves, "help.to", "label.to"),
                "curves", "to", 35),
           {}, {}, {11, curve_points}),
    unused(kept(count("--per-octave", "N", &R::per_octave, Section::curves, "help.per_octave", "label.per_octave"),
                "curves", "per_octave", 43),
           {}, {}, {11, curve_points}),
    repeating(row("--open", "PLIK", Role::open, Section::designs, "help.open", "label.open")),
    row("--save", "PLIK", Role::save, Section::designs, "help.save", "label.save"),
    kept(row("--title", "TEKST", Role::title, Section::designs, "help.title", "label.title"),
         "", "title", 47),
    kept(row("--note", "TEKST", Role::note, Section::designs, "help.note", "label.note"), "", "note", 48),
    repeating(row("--json", nullptr, Role::json, Section::other, "help.json", "label.json")),
    repeating(row("--help", nullptr, Role::help, Section::other, "help.help", "")),
    repeating(row("-h", nullptr, Role::help, Section::unlisted, "", "")),
    repeating(row("--version", nullptr, Role::version, Section::other, "help.version", "")),
};

// Each entry joins a section with its short name and the code of its heading.
// HelpSection::unlisted has no entry, and the last section has an empty heading code.
const HelpSectionText sections[] = {
    {HelpSection::port, "port",
     "help.heading.port"},
    {HelpSection::box, "box",
     "help.heading.box"},
    {HelpSection::model, "model",
     "help.heading.model"},
    {HelpSection::limits, "limits",
     "help.heading.limits"},
    {HelpSection::drivers, "drivers",
     "help.heading.drivers"},
    {HelpSection::ranking, "ranking",
     "help.heading.ranking"},
    {HelpSection::fit, "fit",
     "help.heading.fit"},
    {HelpSection::chart, "chart",
     "help.heading.chart"},
    {HelpSection::curves, "curves",
     "help.heading.curves"},
    {HelpSection::designs, "designs",
     "help.heading.designs"},
    {HelpSection::other, "other", ""},
};

}  // namespace

// This and help_closing are codes in the table of texts, not the prose itself.
const char* const help_opening =
    "help.opening";

const char* const help_closing =
    "help.closing";

// The range points into the static table, so it stays valid for the whole run and nothing is
// copied.
ParameterRows parameters() { return {std::begin(table), std::end(table)}; }

// The name must match exactly, dashes included: "--fs" is found, "fs" is not. An unknown name
// gives nullptr, which the caller has to check unless the name is known to be in the table.
const Parameter* parameter_named(const std::string& name) {
    for (const Parameter& p : table)
        if (name == p.name) return &p;
    return nullptr;
}

// Tells from the request's values alone whether this row's option is in use. What counts as given
// depends on the kind of field: a set holds the quantity, an optional has a value, a string or
// list is not empty, a flag is true. clear_parameter must bring a field back to the state that
// reads as not given here.
bool parameter_given(const DesignRequest& r, const Parameter& p) {
    switch (p.role) {
        case Role::quantity: return r.given_set.has(p.quantity);
        // The front port's rows all look at the same r.port, so the form decides which one was
        // used: after --diameter only that row is given, not --area. The test against none keeps
        // an empty request from matching a row without a form.
        case Role::port: return r.port.form != PortForm::none && r.port.form == p.port;
        case Role::rear_port: return r.rear_port.form != PortForm::none && r.rear_port.form == p.port;
        case Role::number: return (r.numbers.*p.number).has_value();
        case Role::count: return (r.*p.count).has_value();
        case Role::box: return r.box != nullptr;
        case Role::wiring: return r.wiring.has_value();
        case Role::isobaric: return r.isobaric;
        case Role::radiator: return !r.radiator_file.empty();
        case Role::curve_file: return !(r.*p.path).empty();
        case Role::at: return !r.at.empty();
        case Role::driver: return r.driver;
        case Role::list_drivers: return r.list_drivers;
        case Role::rank: return r.rank;
        // top has a default of 10, so its value cannot tell whether it was typed; the separate
        // flag does.
        case Role::top: return r.top_given;
        case Role::library: return !r.libraries.empty();
        case Role::fit_text: return !(r.fit.*p.fit_text).empty();
        case Role::svg: return r.svg;
        case Role::json: return r.json;
        case Role::plot: return r.plot;
        // Both --help and -h have this role, so either of them typed makes both rows count as
        // given.
        case Role::help: return r.help;
        case Role::version: return r.version;
        case Role::open: return !r.open_paths.empty();
        case Role::save: return !r.save_path.empty();
        // The title and the note are optionals, so an empty text still counts as given, unlike an
        // empty path above.
        case Role::title: return r.title.has_value();
        case Role::note: return r.note.has_value();
        case Role::goal: return r.goal.has_value();
        case Role::boxes: return r.boxes.has_value();
        case Role::why: return r.why;
    }
    // Reached by a role with no case above, which then reads as not given: copy_parameter would
    // skip it and unused_parameters would not tell it. A new role therefore needs its case here
    // first.
    return false;
}

namespace {

// Takes one quantity out by building the set again from the others: fs, vb and fb without vb
// becomes fs and fb. The loop relies on the Quantity values running from 0 to quantity_count - 1.
void clear_quantity(DesignRequest& r, Quantity gone) {
    QuantitySet kept_set;
    for (int q = 0; q < quantity_count; ++q)
        if (static_cast<Quantity>(q) != gone && r.given_set.has(static_cast<Quantity>(q)))
            kept_set.add(static_cast<Quantity>(q));
    r.given_set = kept_set;
    // The value goes back to 0 along with the set, because a request keeps 0 for the quantities
    // that are not given.
    r.given.*quantity_member(gone) = 0;
}

// The values of the roles a design keeps, put from one request in another.
void copy_kept(const DesignRequest& from, DesignRequest& to, const Parameter& p) {
    // Expects that p is given in `from`, which copy_parameter checks. The cases for --isobaric and
    // --driver rely on it, as they write true without reading the source's flag.
    switch (p.role) {
        case Role::quantity:
            // The set and the value have to change together: parameter_given looks only at the
            // set, so a value copied alone would read as not given.
            to.given_set.add(p.quantity);
            to.given.*quantity_member(p.quantity) = from.given.*quantity_member(p.quantity);
            break;
        // The whole PortRequest is taken, with its form, both sides and the option that gave it,
        // and it replaces a port of another form in `to`. The warnings name that option as their
        // field.
        case Role::port: to.port = from.port; break;
        case Role::rear_port: to.rear_port = from.rear_port; break;
        case Role::number: to.numbers.*p.number = from.numbers.*p.number; break;
        case Role::count: to.*p.count = from.*p.count; break;
        case Role::box: to.box = from.box; break;
        case Role::wiring: to.wiring = from.wiring; break;
        case Role::isobaric: to.isobaric = true; break;
        case Role::radiator: to.radiator_file = from.radiator_file; break;
        case Role::at: to.at = from.at; break;
        case Role::driver:
            to.driver = true;
            to.driver_argument = from.driver_argument;
            break;
        case Role::title: to.title = from.title; break;
        case Role::note: to.note = from.note; break;
        // The remaining roles concern a run and not its design, such as --json, --rank or the
        // curves' files, so nothing is copied for them.
        default: break;
    }
}

}  // namespace

// The counterpart of copy_kept: the same roles, each put back to its empty state. Clearing what
// was not given changes nothing. A role added to one of the two switches belongs in the other as
// well.
void clear_parameter(DesignRequest& r, const Parameter& p) {
    switch (p.role) {
        case Role::quantity: clear_quantity(r, p.quantity); break;
        // This empties the port whatever its form, so clearing by the row of --area also drops a
        // port given by --diameter.
        case Role::port: r.port = PortRequest{}; break;
        case Role::rear_port: r.rear_port = PortRequest{}; break;
        case Role::number: (r.numbers.*p.number).reset(); break;
        case Role::count: (r.*p.count).reset(); break;
        case Role::box: r.box = nullptr; break;
        case Role::wiring: r.wiring.reset(); break;
        case Role::isobaric: r.isobaric = false; break;
        case Role::radiator: r.radiator_file.clear(); break;
        case Role::at: r.at.clear(); break;
        case Role::driver:
            // The flag and the argument are reset together, so that no name of an earlier driver
            // stays behind in the request.
            r.driver = false;
            r.driver_argument.clear();
            break;
        case Role::title: r.title.reset(); break;
        case Role::note: r.note.reset(); break;
        default: break;
    }
}

void copy_parameter(const DesignRequest& from, DesignRequest& to, const Parameter& p) {
    // Without this check an absent quantity would enter the set of `to` with the value 0, and an
    // absent port would wipe the one already there. A value not given in `from` thus leaves that
    // of `to` as it was.
    if (parameter_given(from, p)) copy_kept(from, to, p);
}

namespace {

// Collects pointers to the table's own rows, so parameter_named and this list give the same
// addresses.
std::vector<const Parameter*> rows_in_design_order() {
    std::vector<const Parameter*> rows;
    for (const Parameter& p : table)
        if (p.design.key) rows.push_back(&p);
    // The sort is stable because rows can share a place: the front port's forms all have 36 and
    // keep the table's order among themselves.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Parameter* a, const Parameter* b) { return a->design.order < b->design.order; });
    return rows;
}

}  // namespace

const std::vector<const Parameter*>& design_parameters() {
    // Built at the first call and kept, so the returned reference and the pointers in it hold for
    // the whole run.
    static const std::vector<const Parameter*> rows = rows_in_design_order();
    return rows;
}

// Gives the dotted path of the row's member: group "driver/typed" with key "fs" becomes
// "driver.typed.fs", and "title", whose group is empty, stays "title". A row that no design keeps
// gives "".
std::string design_member_of(const Parameter& p) {
    if (!p.design.key) return "";
    std::string group = p.design.group;
    for (char& c : group)
        if (c == '/') c = '.';
    return group.empty() ? p.design.key : group + "." + p.design.key;
}

std::vector<HelpSectionText> help_sections() { return {std::begin(sections), std::end(sections)}; }

// `by` chooses which of a row's three marks is read, so one function serves both rankings and
// --fit. With unused_by_rank and --count, --isobaric and --sd given, the entries are {14, drivers}
// twice and {3, "--sd"}; the repeat is dropped and sorting gives "--sd, --count, --wiring,
// --isobaric". The result is "" when nothing given is unused.
std::string unused_parameters(const DesignRequest& r, UnusedTold Parameter::*by) {
    std::vector<std::pair<int, std::string>> told;
    for (const Parameter& p : table) {
        const UnusedTold& u = p.*by;
        if (u.order == 0 || !parameter_given(r, p)) continue;
        // A group is told as a whole even if only one of its options was typed, as --wiring is
        // named in the example above.
        const std::pair<int, std::string> group{u.order, u.told ? u.told : p.name};
        if (std::find(told.begin(), told.end(), group) == told.end()) told.push_back(group);
    }
    // Sorting by the place alone, and stably, leaves entries of equal place in the table's order.
    std::stable_sort(told.begin(), told.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string names;
    for (const auto& group : told) names += (names.empty() ? "" : ", ") + group.second;
    return names;
}

// Splits the list at ", ": "--driver, --rank, --list-drivers" gives three names, and "--rank"
// gives one. A row that needs nothing gives an empty list.
std::vector<std::string> needed_options(const Parameter& p) {
    std::vector<std::string> options;
    if (!p.needs) return options;
    const std::string needs = p.needs;
    for (std::size_t at = 0; at <= needs.size();) {
        // For the last name find returns npos, and min turns that into the end of the text.
        const std::size_t end = std::min(needs.find(", ", at), needs.size());
        options.push_back(needs.substr(at, end - at));
        // Steps over the two characters of the separator. After the last name this lands beyond
        // the size and ends the loop: for "--rank", of size 6, `at` becomes 8.
        at = end + 2;
    }
    return options;
}

// True when the option is given but none of those it needs is. One is enough: --library with
// --rank alone lacks nothing.
bool lacks_need(const DesignRequest& r, const Parameter& p) {
    if (!p.needs || !parameter_given(r, p)) return false;
    // The lookup is dereferenced unchecked, so every name passed to needing must have a row in the
    // table; a misspelt one would be a null pointer here.
    for (const std::string& option : needed_options(p))
        if (parameter_given(r, *parameter_named(option))) return false;
    return true;
}
