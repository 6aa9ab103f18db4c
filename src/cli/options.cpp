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

bool has_range(const Parameter& o) { return o.smallest > 0 || o.largest < HUGE_VAL; }

// The range of an option's value where it has one: "od 0.001 do 1000000 ohm",
// "najwyzej 1000000 mH".
std::string range_text(const Parameter& o) {
    const std::string unit = *o.unit ? std::string(" ") + o.unit : "";
    if (o.smallest == 0) return "najwyzej " + json_number(o.largest) + unit;
    return "od " + json_number(o.smallest) + " do " + json_number(o.largest) + unit;
}

// Outside the option's range, where it has one (0 of an option that may be
// 0 is inside).
bool outside_range(const Parameter& o, double value) {
    return has_range(o) && (value > o.largest || (value < o.smallest && !(value == 0 && o.allowed != Allowed::above_zero)));
}

UsageError given_twice(const std::string& option) { return UsageError{"opcja " + option + " podana drugi raz"}; }

bool whole_number(const std::string& text) {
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
        for (char& c : point)
            if (c == ',') c = '.';
        if (point != text && whole_number(point))
            throw UsageError{option + ": to nie jest liczba: " + text + " (z kropka dziesietna: " + point + ")"};
        throw UsageError{option + ": to nie jest liczba: " + text};
    }
    if (n.range == NumberRange::too_large || (n.range == NumberRange::too_small && allowed == Allowed::above_zero))
        throw UsageError{option + ": liczba poza zakresem: " + text};
    if (allowed == Allowed::any) return n.value;
    if (n.value == 0 && allowed == Allowed::above_zero) throw UsageError{option + ": wartosc 0 nie jest dozwolona"};
    if (n.value < 0)
        throw UsageError{option + ": oczekiwano liczby " +
                         (allowed == Allowed::above_zero ? "wiekszej od 0: " : "nie mniejszej od 0: ") + text};
    return n.value;
}

void take_quantity(Request& r, const Parameter& o, const std::string& value) {
    r.given_set.add(o.quantity);
    r.given.*quantity_member(o.quantity) = number_value(o.name, value);
}

void take_port(PortRequest& port, const Parameter& o, const std::string& value) {
    if (port.form != PortForm::none) throw UsageError{"najwyzej jedna opcja kanalu: " + port.option + " i " + o.name};
    port.form = o.port;
    port.option = o.name;
    if (o.port != PortForm::rect) {
        port.a = number_value(o.name, value);
        return;
    }
    // Two numbers around one x: their own faults are told once both are numbers.
    const std::size_t x = value.find_first_of("xX");
    if (x == std::string::npos || !whole_number(value.substr(0, x)) || !whole_number(value.substr(x + 1)))
        throw UsageError{std::string(o.name) + ": oczekiwano AxB, np. 5x12.5: " + value};
    port.a = number_value(o.name, value.substr(0, x));
    port.b = number_value(o.name, value.substr(x + 1));
}

// A value of a list of names, as typed: its place in the list.
std::size_t choice_value(const Parameter& o, const std::string& value, const std::vector<const char*>& names) {
    std::size_t i = 0;
    std::string all;
    for (const char* name : names) {
        if (value == name) return i;
        all += (i++ ? ", " : "") + std::string(name);
    }
    throw UsageError{std::string(o.name) + ": oczekiwano jednej z: " + all + ": " + value};
}

void take_path(std::string& path, const Parameter& o, const std::string& value) {
    if (value.empty()) throw UsageError{std::string(o.name) + ": brak nazwy pliku"};
    path = value;
}

// A count above 0, in decimal digits.
int count_value(const std::string& option, const std::string& text) {
    int n = 0;
    bool digits = !text.empty() && text.size() <= 9;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (digits) n = std::stoi(text);
    if (n <= 0) throw UsageError{option + ": oczekiwano liczby calkowitej wiekszej od 0: " + text};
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
    for (std::size_t i = 0; i <= ranked.size() && start <= value.size(); ++i) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const BoxType& type = *ranked[choice_value(o, value.substr(start, comma - start), names)];
        bool* kinds[] = {&b.closed, &b.vented, &b.radiator};  // by the ranking's box type
        bool& kind = *kinds[static_cast<int>(*type.ranked)];
        if (kind) throw UsageError{std::string(o.name) + ": typ podany drugi raz: " + value};
        kind = true;
        start = comma + 1;
    }
    if (start <= value.size()) throw UsageError{std::string(o.name) + ": oczekiwano typow po przecinku: " + value};
    return b;
}

// The value of a number, a count or a port.
void take_number(Request& r, const Parameter& o, const std::string& value) {
    switch (o.role) {
        case Role::quantity: take_quantity(r, o, value); break;
        case Role::port: take_port(r.port, o, value); break;
        case Role::rear_port: take_port(r.rear_port, o, value); break;
        case Role::number:
            r.numbers.*o.number = number_value(o.name, value, o.allowed);
            if (outside_range(o, *(r.numbers.*o.number)))
                throw UsageError{std::string(o.name) + ": liczba poza zakresem: " + value + " (" + range_text(o) + ")"};
            break;
        case Role::count: r.*o.count = count_value(o.name, value); break;
        case Role::at:
            if (r.at.size() == most_at_frequencies) throw UsageError{"--at: " + too_many_at_frequencies()};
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
        case Role::box: r.box = &(*r.box_types)[choice_value(o, value, box_type_names(*r.box_types))]; break;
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
            take_path(r.svg_path, o, value);
            r.svg = true;
            break;
        case Role::driver:
            if (value.find_first_not_of(" \t") == std::string::npos) throw UsageError{"--driver: brak nazwy glosnika"};
            r.driver = true;
            r.driver_argument = value;
            break;
        case Role::library:
            if (value.empty()) throw UsageError{"--library: brak nazwy folderu"};
            r.libraries.push_back(value);
            break;
        case Role::fit_text:
            if (value.empty())
                throw UsageError{std::string(o.name) + (o.value[0] == 'P' ? ": brak nazwy pliku" : ": pusta nazwa")};
            r.fit.*o.fit_text = value;
            break;
        case Role::open:
            if (value.empty()) throw UsageError{"--open: brak nazwy pliku"};
            if (r.open_paths.size() == 4) throw UsageError{"--open: najwyzej cztery projekty"};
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
    if (!o.repeats && parameter_given(r, o)) throw given_twice(o.name);
    take_number(r, o, value);
    take_choice(r, o, value);
    take_text(r, o, value);
    take_flag(r, o, value);
}

}  // namespace

Request read_options(const std::vector<std::string>& args, const BoxTypes& box_types) {
    Request r;
    r.box_types = &box_types;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg, value;
        std::size_t eq = arg.find('=');
        const bool inline_value = arg.compare(0, 2, "--") == 0 && eq != std::string::npos;
        if (inline_value) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const Parameter* o = parameter_named(name);
        if (o && !o->value && inline_value) throw UsageError{"opcja " + name + " nie przyjmuje wartosci: " + arg};
        const bool value_optional = o && o->value && o->value[0] == '[';
        if (!o) {
            if (arg.size() > 1 && arg[0] == '-') throw UsageError{"nieznana opcja: " + name};
            throw UsageError{"nieoczekiwany argument: " + arg};
        }
        if (o->value && !inline_value) {
            // A value that looks like an option is the next option: this one has none.
            const bool next_is_value = i + 1 < args.size() && args[i + 1].compare(0, 2, "--") != 0;
            if (next_is_value)
                value = args[++i];
            else if (!value_optional)
                throw UsageError{"brak wartosci opcji " + name};
        }
        take(r, *o, value);
    }
    return r;
}

std::string too_many_at_frequencies() {
    return "najwyzej " + std::to_string(most_at_frequencies) + " czestotliwosci";
}

std::string number_refusal(const std::string& option, double value) {
    const Parameter* o = parameter_named(option);
    const Allowed allowed = o ? o->allowed : Allowed::above_zero;
    if (!std::isfinite(value)) return "liczba poza zakresem";
    if (allowed == Allowed::any) return "";
    if (value == 0 && allowed == Allowed::above_zero) return "wartosc 0 nie jest dozwolona";
    if (value < 0)
        return std::string("oczekiwano liczby ") + (allowed == Allowed::above_zero ? "wiekszej od 0: " : "nie mniejszej od 0: ") +
               json_number(value);
    if (o && outside_range(*o, value)) return "liczba poza zakresem: " + json_number(value) + " (" + range_text(*o) + ")";
    return "";
}

std::string usage_text() {
    // An option's help begins two columns after the widest name and value.
    std::size_t help_column = 0;
    for (const Parameter& o : parameters())
        if (o.section != HelpSection::unlisted)
            help_column = std::max(help_column, std::string(o.name).size() + (o.value ? std::strlen(o.value) + 1 : 0) + 2);
    std::string text = help_opening;
    for (const HelpSectionText& s : help_sections()) {
        text += s.heading;
        for (const Parameter& o : parameters()) {
            if (o.section != s.section) continue;
            std::string left = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
            left.resize(help_column, ' ');
            text += "  " + left + o.help + "\n";
        }
        text += "\n";
    }
    return text + help_closing;
}

namespace {

const char* section_name(HelpSection section) {
    for (const HelpSectionText& s : help_sections())
        if (s.section == section) return s.name;
    return "";
}

}  // namespace

std::vector<OptionText> option_table() {
    std::vector<OptionText> table;
    for (const Parameter& o : parameters())
        table.push_back({o.name, o.value, o.unit, o.help, section_name(o.section), o.label, design_member_of(o)});
    return table;
}

std::vector<OptionSectionText> option_sections() {
    std::vector<OptionSectionText> list;
    for (const HelpSectionText& s : help_sections()) list.push_back({s.name, s.heading});
    return list;
}
