// Reading the command line's options into a request, and --help, from the
// table of parameters.
#include "cli/options.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "design/parameters.h"
#include "text/number_text.h"

namespace {

using Role = ParameterRole;

// Turns the argument list into a Request by the table of parameters, and makes the help and the
// option lists from that same table. read_options splits each argument into a name and a value and
// looks the name up; take then refuses a forbidden repeat and passes the value to four takers,
// where the option's role decides which one stores it. The first fault met ends the reading as a
// thrown UsageError with a code, a field and a message. number_refusal puts the sign and range
// rules to a number that is already a double, and returns the reason instead of throwing.
bool has_range(const Parameter& o) { return o.smallest > 0 || o.largest < HUGE_VAL; }

// The range of an option's value where it has one: "od 0.001 do 1000000 ohm",
// "najwyzej 1000000 mH".
std::string range_text(const Parameter& o) {
    const std::string unit = *o.unit ? std::string(" ") + o.unit : "";
    // With a lower end of 0 only the upper end is worth telling.
    if (o.smallest == 0) return text("range.at_most", {{"largest", json_number(o.largest)}}) + unit;
    return text("range.from_to", {{"smallest", json_number(o.smallest)}, {"largest", json_number(o.largest)}}) + unit;
}

// Outside the option's range, where it has one (0 of an option that may be
// 0 is inside).
bool outside_range(const Parameter& o, double value) {
    // With a range of 0.001 to 1000000, 0.0005 is outside, and 0 is inside unless the option must
    // be above zero.
    return has_range(o) && (value > o.largest || (value < o.smallest && !(value == 0 && o.allowed != Allowed::above_zero)));
}

UsageError given_twice(const std::string& option) {
    return coded_usage_error("usage.given_twice", option, {{"option", option}});
}


bool whole_number(const std::string& text) {
    // The scan has to reach the last character, so a number with other text behind it is refused
    // as a whole.
    return !text.empty() && scan_decimal(text.data(), text.size()).length == text.size();
}

// A whole argument by the program's own number rules, within the range of
// a double, and what the option allows: greater than 0 (every quantity of
// a box or a driver), 0 too (an inductance, a resistance, a mass added), or
// any (a gain in dB).
double number_value(const std::string& option, const std::string& text, Allowed allowed = Allowed::above_zero) {
    ScannedNumber n = scan_decimal(text.data(), text.size());
    if (!whole_number(text)) {
        std::string point = text;
        // A decimal comma gets its own message: "3,5" becomes "3.5", which is a number, and both
        // are shown. "1,000,5" becomes "1.000.5", which is not, so it falls to the general
        // message.
        for (char& c : point)
            if (c == ',') c = '.';
        if (point != text && whole_number(point))
            throw option_value_error("number.decimal_comma", option, {{"value", text}, {"point", point}});
        throw option_value_error("number.not_a_number", option, {{"value", text}});
    }
    // A number too small for a double would count as 0, so it is refused where 0 is not allowed;
    // elsewhere it goes on to the checks below.
    if (n.range == NumberRange::too_large || (n.range == NumberRange::too_small && allowed == Allowed::above_zero))
        throw option_value_error("number.out_of_range", option, {{"value", text}});
    if (allowed == Allowed::any) return n.value;
    if (n.value == 0 && allowed == Allowed::above_zero) throw option_value_error("number.zero_not_allowed", option);
    if (n.value < 0)
        throw option_value_error(allowed == Allowed::above_zero ? "number.above_zero_expected" : "number.not_negative_expected",
                          option, {{"value", text}});
    return n.value;
}

void take_quantity(Request& r, const Parameter& o, const std::string& value) {
    // The set records that the quantity was typed; resolved_inputs goes by it when it keeps a
    // typed value over the driver's.
    r.given_set.add(o.quantity);
    r.given.*quantity_member(o.quantity) = number_value(o.name, value);
}

void take_port(PortRequest& port, const Parameter& o, const std::string& value) {
    // All port options of one vent share this request, so a second form is refused too, and the
    // message names the option that came first.
    if (port.form != PortForm::none)
        throw coded_usage_error("usage.one_port_option", o.name, {{"first", port.option}, {"option", o.name}});
    port.form = o.port;
    port.option = o.name;
    if (o.port != PortForm::rect) {
        port.a = number_value(o.name, value);
        return;
    }
    // Two numbers around one x: their own faults are told once both are numbers.
    const std::size_t x = value.find_first_of("xX");
    // "5x10" splits at index 1 into "5" and "10"; "5x" leaves an empty second side and is refused.
    if (x == std::string::npos || !whole_number(value.substr(0, x)) || !whole_number(value.substr(x + 1)))
        throw option_value_error("usage.sides_expected", o.name, {{"value", value}});
    port.a = number_value(o.name, value.substr(0, x));
    port.b = number_value(o.name, value.substr(x + 1));
}

// A value of a list of names, as typed: its place in the list.
std::size_t choice_value(const Parameter& o, const std::string& value, const std::vector<const char*>& names) {
    // For "series" in the list parallel, series: the first name does not match and makes i 1, the
    // second matches and returns 1. Callers turn this index into an enum value or a box type, so
    // the order of the names matters. The match is exact, case included.
    std::size_t i = 0;
    std::string all;
    for (const char* name : names) {
        if (value == name) return i;
        all += (i++ ? ", " : "") + std::string(name);
    }
    throw option_value_error("usage.one_of_expected", o.name, {{"names", all}, {"value", value}});
}

void take_path(std::string& path, const Parameter& o, const std::string& value) {
    if (value.empty()) throw option_value_error("usage.no_file_name", o.name);
    path = value;
}

// A count above 0, in decimal digits.
int count_value(const std::string& option, const std::string& text) {
    int n = 0;
    // Nine digits at most keep std::stoi within a 32-bit int, 999999999 being the largest. A sign
    // is no digit, so "-3" leaves n at 0 and is refused below, as "0" is.
    bool digits = !text.empty() && text.size() <= 9;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (digits) n = std::stoi(text);
    if (n <= 0) throw option_value_error("number.count_expected", option, {{"value", text}});
    return n;
}

// closed,vented,radiator: each at most once, at least one.
RankBoxes box_list(const Parameter& o, const std::string& value, const BoxTypes& types) {
    RankBoxes b;
    const std::vector<const BoxType*> ranked = types_ranked(types);
    std::vector<const char*> names;
    names.reserve(ranked.size());
    for (const BoxType* t : ranked) names.push_back(t->name);
    std::size_t start = 0;
    // Each pass takes one name. In "closed,vented" the commas are found at 6 and then at the end,
    // 13, so start becomes 7 and then 14, past the end, and the loop stops. After a trailing
    // comma, or with an empty value, one pass still runs on an empty name, which choice_value
    // refuses.
    for (std::size_t i = 0; i <= ranked.size() && start <= value.size(); ++i) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const BoxType& type = *ranked[choice_value(o, value.substr(start, comma - start), names)];
        // The order must follow the enum of the ranking's box types, whose value is the index
        // below.
        bool* kinds[] = {&b.closed, &b.vented, &b.radiator};  // by the ranking's box type
        bool& kind = *kinds[static_cast<int>(*type.ranked)];
        if (kind) throw option_value_error("usage.box_type_twice", o.name, {{"value", value}});
        kind = true;
        start = comma + 1;
    }
    if (start <= value.size()) throw option_value_error("usage.box_types_after_comma", o.name, {{"value", value}});
    return b;
}

// The value of a number, a count or a port.
void take_number(Request& r, const Parameter& o, const std::string& value) {
    switch (o.role) {
        case Role::quantity: take_quantity(r, o, value); break;
        case Role::port: take_port(r.port, o, value); break;
        case Role::rear_port: take_port(r.rear_port, o, value); break;
        case Role::number:
            // The value is stored before its range is checked; a throw gives up the whole request,
            // so no caller gets the one outside.
            r.numbers.*o.number = number_value(o.name, value, o.allowed);
            if (outside_range(o, *(r.numbers.*o.number)))
                throw option_value_error("number.outside_range", o.name, {{"value", value}, {"range", range_text(o)}});
            break;
        case Role::count: r.*o.count = count_value(o.name, value); break;
        case Role::at:
            // Checked before the new one is added, so the list holds most_at_frequencies at the
            // most.
            if (r.at.size() == most_at_frequencies)
                throw option_value_error("usage.too_many_frequencies", o.name, {{"most", std::to_string(most_at_frequencies)}});
            r.at.push_back(number_value(o.name, value));
            break;
        case Role::top:
            r.top_given = true;
            r.top = count_value(o.name, value);
            break;
        default: break;
    }
}

// The value of one of a list of names.
void take_choice(Request& r, const Parameter& o, const std::string& value) {
    switch (o.role) {
        // The request keeps a pointer into the caller's box types, so these must outlive it. The
        // names must come in the order of the types, as the index found in one is used in the
        // other.
        case Role::box: r.box = &(*r.box_types)[choice_value(o, value, box_type_names(*r.box_types))]; break;
        // The cast relies on the names standing in the order of the enum's values; a new choice
        // has to be added to both at the same place.
        case Role::wiring: r.wiring = static_cast<WiringChoice>(choice_value(o, value, {"parallel", "series"})); break;
        case Role::goal: r.goal = static_cast<RankGoal>(choice_value(o, value, {"deep", "loud", "small"})); break;
        case Role::boxes: r.boxes = box_list(o, value, *r.box_types); break;
        default: break;
    }
}

// The value of a file's, a folder's or a driver's name, or of a text.
void take_text(Request& r, const Parameter& o, const std::string& value) {
    switch (o.role) {
        case Role::radiator: take_path(r.radiator_file, o, value); break;
        case Role::curve_file: take_path(r.*o.path, o, value); break;
        case Role::save: take_path(r.save_path, o, value); break;
        case Role::svg:
            // An empty name throws here, before the flag is set.
            take_path(r.svg_path, o, value);
            r.svg = true;
            break;
        case Role::driver:
            // A name of blanks and tabs alone counts as none.
            if (value.find_first_not_of(" \t") == std::string::npos) throw option_value_error("usage.no_driver_name", o.name);
            r.driver = true;
            r.driver_argument = value;
            break;
        case Role::library:
            if (value.empty()) throw option_value_error("usage.no_folder_name", o.name);
            r.libraries.push_back(value);
            break;
        case Role::fit_text:
            if (value.empty())
                throw option_value_error(o.value[0] == 'P' ? "usage.no_file_name" : "usage.empty_name", o.name);
            r.fit.*o.fit_text = value;
            break;
        case Role::open:
            if (value.empty()) throw option_value_error("usage.no_file_name", o.name);
            if (r.open_paths.size() == 4) throw option_value_error("usage.too_many_designs", o.name);
            r.open_paths.push_back(value);
            break;
        case Role::title: r.title = value; break;
        case Role::note: r.note = value; break;
        default: break;
    }
}

// A flag, or the words --list-drivers looks for.
void take_flag(Request& r, const Parameter& o, const std::string& value) {
    switch (o.role) {
        case Role::isobaric: r.isobaric = true; break;
        case Role::list_drivers:
            r.list_drivers = true;
            r.list_words = value;
            break;
        case Role::rank: r.rank = true; break;
        case Role::json: r.json = true; break;
        case Role::plot: r.plot = true; break;
        case Role::help: r.help = true; break;
        case Role::version: r.version = true; break;
        case Role::why: r.why = true; break;
        default: break;
    }
}

// An option's value, where the option may be given once: a second refused.
void take(Request& r, const Parameter& o, const std::string& value) {
    // This has to come before the takers, since they fill in the request that it looks at. The
    // takers' roles do not overlap, so one value is stored by one of them and the other three do
    // nothing; a new role belongs in a single taker.
    if (!o.repeats && parameter_given(r, o)) throw given_twice(o.name);
    take_number(r, o, value);
    take_choice(r, o, value);
    take_text(r, o, value);
    take_flag(r, o, value);
}

}  // namespace

Request read_options(const std::vector<std::string>& args, const BoxTypes& box_types) {
    Request r;
    // Set before the loop, because the box options read the types through the request.
    r.box_types = &box_types;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg, value;
        std::size_t eq = arg.find('=');
        // The first = divides: "--svg=a=b.svg" gives the name --svg and the value "a=b.svg". An
        // argument without the two leading dashes is looked up whole.
        const bool inline_value = arg.compare(0, 2, "--") == 0 && eq != std::string::npos;
        if (inline_value) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const Parameter* o = parameter_named(name);
        // A flag refuses even an empty value after its =.
        if (o && !o->value && inline_value)
            throw coded_usage_error("usage.takes_no_value", name, {{"option", name}, {"argument", arg}});
        // A placeholder that opens with a square bracket marks a value that may be left out.
        const bool value_optional = o && o->value && o->value[0] == '[';
        if (!o) {
            // A lone "-" is told as an unexpected argument, not as an option.
            if (arg.size() > 1 && arg[0] == '-') throw coded_usage_error("usage.unknown_option", "", {{"option", name}});
            throw coded_usage_error("usage.unexpected_argument", "", {{"argument", arg}});
        }
        if (o->value && !inline_value) {
            // A value that looks like an option is the next option: this one has none.
            const bool next_is_value = i + 1 < args.size() && args[i + 1].compare(0, 2, "--") != 0;
            if (next_is_value)
                value = args[++i];
            else if (!value_optional)
                throw coded_usage_error("usage.missing_value", name, {{"option", name}});
        }
        take(r, *o, value);
    }
    return r;
}

UsageError coded_usage_error(const char* code, const std::string& field, const TextValues& values) {
    UsageError e;
    e.message = text(code, values);
    e.code = code;
    e.field = field;
    return e;
}

UsageError option_value_error(const char* code, const std::string& option, const TextValues& values) {
    // Code and field stay those of the fault itself; only the message is wrapped, with the option
    // named before the reason.
    UsageError e = coded_usage_error(code, option, values);
    e.message = text("usage.of_option", {{"option", option}, {"reason", e.message}});
    return e;
}

std::string too_many_at_frequencies() {
    return text("usage.too_many_frequencies", {{"most", std::to_string(most_at_frequencies)}});
}

std::string number_refusal(const std::string& option, double value) {
    const Parameter* o = parameter_named(option);
    // A name not in the table is held to the strictest rule, above zero, and has no range to
    // check.
    const Allowed allowed = o ? o->allowed : Allowed::above_zero;
    // This comes first because a NaN compares false with everything and would pass the tests
    // below.
    if (!std::isfinite(value)) return text("number.not_finite");
    if (allowed == Allowed::any) return "";
    if (value == 0 && allowed == Allowed::above_zero) return text("number.zero_not_allowed");
    if (value < 0)
        return text(allowed == Allowed::above_zero ? "number.above_zero_expected" : "number.not_negative_expected",
                    {{"value", json_number(value)}});
    if (o && outside_range(*o, value))
        return text("number.outside_range", {{"value", json_number(value)}, {"range", range_text(*o)}});
    // An empty text means the value is accepted.
    return "";
}

std::string usage_text() {
    // An option's help begins two columns after the widest name and value.
    std::size_t help_column = 0;
    // A name of 6 characters with a value of 4 needs 6 + 1 + 4 + 2 = 13 columns. Unlisted options
    // are not printed, so they must not widen the column.
    for (const Parameter& o : parameters())
        if (o.section != HelpSection::unlisted)
            help_column = std::max(help_column, std::string(o.name).size() + (o.value ? std::strlen(o.value) + 1 : 0) + 2);
    std::string usage = text(help_opening);
    for (const HelpSectionText& s : help_sections()) {
        usage += text(s.heading);
        // The whole table is walked once for each section, so options keep the table's order
        // within their section.
        for (const Parameter& o : parameters()) {
            if (o.section != s.section) continue;
            std::string left = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
            // The column is at least two wider than any listed option, so this pads and does not
            // cut.
            left.resize(help_column, ' ');
            usage += "  " + left + text(o.help) + "\n";
        }
        usage += "\n";
    }
    return usage + text(help_closing);
}

namespace {

const char* section_name(HelpSection section) {
    for (const HelpSectionText& s : help_sections())
        if (s.section == section) return s.name;
    // A section without an entry among the help's sections has an empty name.
    return "";
}

}  // namespace

std::vector<OptionText> option_table() {
    std::vector<OptionText> table;
    // Unlisted options are in this table too, unlike in the help.
    for (const Parameter& o : parameters())
        table.push_back({o.name, o.value, o.unit, label_text(o.help), section_name(o.section), label_text(o.label),
                         design_member_of(o)});
    return table;
}

std::vector<OptionSectionText> option_sections() {
    std::vector<OptionSectionText> list;
    // The names are those section_name gives in option_table, so an option can be matched to its
    // heading.
    for (const HelpSectionText& s : help_sections()) list.push_back({s.name, label_text(s.heading)});
    return list;
}
