// The page's bindings of the core: a design computed as the page asks for
// it (a JSON request, a JSON answer: the text, the values, the warnings and
// refusals with their fields, the charts, the curves, the files), on the
// page's own drivers (the bundled library, unpacked in memory, and the files
// the user opened during the visit: drivers' and passive radiators' files,
// measured curves and designs); the command line itself for scripts; the
// tables the page builds its forms from, the design's report, and a timing
// of the driver search.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/box_type_tasks.h"
#include "cli/command_line.h"
#include "cli/curve_files.h"
#include "cli/design_file.h"
#include "cli/driver_listing.h"
#include "cli/file_system.h"
#include "cli/options.h"
#include "core/box_tasks.h"
#include "core/design.h"
#include "core/ideal_driver_search.h"
#include "design/tasks.h"
#include "drivers/driver_lookup.h"
#include "drivers/impedance_reader.h"
#include "drivers/wdr_reader.h"
#include "text/design_report.h"
#include "text/json_writer.h"
#include "text/menu_texts.h"
#include "text/number_text.h"
#include "text/quantities.h"
#include "text/table.h"
#include "text/utf8.h"

namespace {

// A driver's or a passive radiator's file the user opened, kept for the visit.
struct PageFile {
    std::string name;
    std::string bytes;
    Driver driver;
    bool radiator = false;  // a radiator's file (no driver): read by --radiator, not in the library
};

std::vector<Driver> bundled;   // the library the page carries, once read
std::string bundled_packed;    // the library as packed, until it is first read
std::vector<PageFile> opened;  // the user's files
// The measured curves the user opened, by name: read by the command line's
// --fit, which says what is wrong with one that is not a curve.
std::vector<std::pair<std::string, std::string>> curves;

// A design kept under the name --open is given.
struct PageDesign {
    std::string name;
    std::string bytes;
};
std::vector<PageDesign> compared;  // the comparison's
// The driver of the design opened last, as its file has it, where that is
// not what --driver with its name gives on the page: the form's --open.
PageDesign form_design;
// A design the user opens, while the command line checks it.
PageDesign checked_design;

std::string bytes_of(const emscripten::val& array) {
    // Copied at once (vecFromJSArray would cross into JavaScript for every byte).
    const std::vector<std::uint8_t> v = emscripten::convertJSArrayToNumberVector<std::uint8_t>(array);
    return std::string(v.begin(), v.end());
}

const PageFile* opened_file(const std::string& name) {
    for (const PageFile& f : opened)
        if (f.name == name) return &f;
    return nullptr;
}

const std::string* curve_bytes(const std::string& name) {
    for (const auto& c : curves)
        if (c.first == name) return &c.second;
    return nullptr;
}

const PageDesign* kept_design(const std::string& name) {
    if (!checked_design.name.empty() && checked_design.name == name) return &checked_design;
    for (const PageDesign& d : compared)
        if (d.name == name) return &d;
    if (!form_design.name.empty() && form_design.name == name) return &form_design;
    return nullptr;
}

void read_bundled();
std::vector<Driver> page_library();

FileSystem page_drivers() {
    FileSystem source;
    source.library = [](const std::vector<std::string>&, DriverLibrary& library, std::string&) {
        library.drivers = page_library();
        return true;
    };
    source.kind = [](const std::string& path) {
        return opened_file(path) || curve_bytes(path) || kept_design(path) ? PathKind::regular_file
                                                                          : PathKind::missing;
    };
    source.read = [](const std::string& path, std::size_t limit, std::string& bytes, std::string& error) {
        const PageFile* f = opened_file(path);
        const PageDesign* d = kept_design(path);
        const std::string* kept = curve_bytes(path);
        if (!kept) kept = d ? &d->bytes : f ? &f->bytes : nullptr;
        if (!kept) {
            error = "ten plik nie zostal otwarty na tej stronie";
            return false;
        }
        bytes = kept->substr(0, limit);
        return true;
    };
    source.write = [](const std::string&, const std::string&, std::string& error) {
        error = "strona nie zapisuje plikow: wykres SVG tylko na standardowe wyjscie (--svg -)";
        return false;
    };
    // The page's files are names, with no folders nor links beneath them.
    source.same_file = [](const std::string& a, const std::string& b) {
        return std::filesystem::u8path(a).lexically_normal() == std::filesystem::u8path(b).lexically_normal();
    };
    return source;
}

std::uint32_t read_u32(const std::string& s, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3])) << 24;
}

// The bundled library from its packed form: for each file, the length of its
// name, the name, the length of its bytes and the bytes (lengths as four
// bytes, lowest first).
void read_bundled() {
    if (bundled_packed.empty()) return;
    const std::string s = std::move(bundled_packed);
    bundled_packed.clear();
    for (std::size_t at = 0; at + 4 <= s.size();) {
        const std::uint32_t name_length = read_u32(s, at);
        if (at + 4 + name_length + 4 > s.size()) break;
        const std::string name = s.substr(at + 4, name_length);
        at += 4 + name_length;
        const std::uint32_t length = read_u32(s, at);
        if (at + 4 + length > s.size()) break;
        DriverFile f = read_driver_file(s.substr(at + 4, length), name);
        at += 4 + length;
        if (f.is_driver) bundled.push_back(f.driver);
    }
}

// A passive radiator's values, as the command line's --radiator takes its file.
bool radiator_values(const Driver& d) { return d.fs > 0 && d.vas > 0 && d.sd > 0 && d.qms > 0; }

enum class FileKind { none, driver, radiator };

// A driver's or a radiator's file kept for the visit under its name; none,
// with the reason the reader gives, for a file that is neither. A file opened
// again under its name replaces the one before, at the end.
FileKind keep_driver_file(const std::string& name, const std::string& bytes, std::string& reason) {
    DriverFile f = read_driver_file(bytes, name);
    const bool radiator = !f.is_driver && radiator_values(f.driver);
    if (!f.is_driver && !radiator) {
        reason = f.reason;
        return FileKind::none;
    }
    opened.erase(std::remove_if(opened.begin(), opened.end(), [&](const PageFile& o) { return o.name == name; }),
                 opened.end());
    opened.push_back({name, bytes, f.driver, radiator});
    return radiator ? FileKind::radiator : FileKind::driver;
}

FileKind keep_driver_file(const std::string& name, const std::string& bytes) {
    std::string reason;
    return keep_driver_file(name, bytes, reason);
}

// The drivers of the page's library: the bundled ones and the user's.
std::vector<Driver> page_library() {
    read_bundled();
    std::vector<Driver> drivers = bundled;
    for (const PageFile& f : opened)
        if (!f.radiator) drivers.push_back(f.driver);
    return drivers;
}

bool same_values(const Driver& a, const Driver& b) {
    if (a.brand != b.brand || a.model != b.model || a.file != b.file) return false;
    for (const DriverField& f : driver_fields)
        if (a.*f.member != b.*f.member) return false;
    return true;
}

// What --driver with this argument reads on the page, as the command line
// finds it (a file opened, else the library's one driver it names), copied
// into `driver`; false where it names none.
bool driver_named(const std::string& argument, Driver& driver) {
    if (const PageFile* f = opened_file(argument)) {
        driver = f->driver;
        return !f->radiator;
    }
    if (curve_bytes(argument) || kept_design(argument)) return false;
    const std::vector<Driver> library = page_library();
    const DriverLookup lookup = look_up_driver(library, argument);
    if (lookup.found.size() != 1) return false;
    driver = *lookup.found.front();
    return true;
}

// "--diameter" -> "diameter": an option as the page's fields and address name it.
std::string bare(const std::string& option) { return option.rfind("--", 0) == 0 ? option.substr(2) : option; }

std::string port_value(const PortRequest& p) {
    return p.form == PortForm::rect ? json_number(p.a) + "x" + json_number(p.b) : json_number(p.a);
}

// An entry of the page's: [name, value].
void entry(JsonWriter& json, const std::string& name, const std::string& value) {
    json.begin_array().string(nullptr, name).string(nullptr, value).end_array();
}

// The argument of --driver that names the design's driver on the page: a
// library's driver as the page's list names it (its file's name without
// .wdr), any other by its file's name.
std::string driver_argument(const SavedDriver& d) {
    const std::string& file = d.record.file;
    const bool library_name = d.source == DriverSource::library && file.size() > 4 &&
                              file.compare(file.size() - 4, 4, ".wdr") == 0 && file.find('/') == std::string::npos;
    return library_name ? file.substr(0, file.size() - 4) : file;
}

// The record's values that `other` has not, as the options that type them
// (the design file's numbers of the group, "driver/typed" or
// "radiator/typed", by the record's keys), but those the design types
// itself (which stand over the record) and those the option refuses.
void record_values_typed(JsonWriter& json, const SavedDesign& design, const char* group, const Driver& record,
                         const Driver& other) {
    for (const NumberKey& k : design_numbers) {
        if (std::string(k.group) != group || design_number(design.request, k)) continue;
        for (const DriverField& f : driver_fields) {
            if (std::string(f.key) != k.key) continue;
            const double v = record.*f.member;
            if (v != other.*f.member && number_refusal(k.option, v).empty()) entry(json, bare(k.option), json_number(v));
        }
    }
}

// The design's driver as the page computes it: by its name where --driver
// with it reads the same record on the page; else from the design's own
// record, as the command line takes it, kept as a design of the driver alone
// under the design's name for --open ("driver_design"), with the record's
// values that the name's driver has not typed for the page's address
// ("address": a page opened again has not got the design).
void write_driver_design(JsonWriter& json, const SavedDesign& design, const std::string& name) {
    const SavedDriver& d = *design.driver;
    Driver named;
    const bool found = driver_named(driver_argument(d), named);
    if (found && same_values(named, d.record)) return;
    if (!found) named = Driver{};
    SavedDesign alone;
    alone.driver = d;
    form_design = {name, design_file_text(alone)};
    json.string("driver_design", name);
    json.begin_array("address");
    record_values_typed(json, design, "driver/typed", d.record, named);
    json.end_array();
}

// The design's radiator: its file kept for the visit (--radiator reads it),
// and the record's values that the file has not typed (--pr-fs ...), as the
// command line takes the record; without a file kept, the record's values alone.
void radiator_entries(JsonWriter& json, const SavedDesign& design) {
    const Driver& record = design.radiator->record;
    const bool kept = keep_driver_file(record.file, design.radiator->contents) != FileKind::none;
    const Driver file = kept ? opened_file(record.file)->driver : Driver{};
    record_values_typed(json, design, "radiator/typed", record, file);
    if (kept) entry(json, "radiator", record.file);
}

// The design's options as the page's entries, [name, value] in the order
// the command line reads them; its driver's and radiator's own files kept
// for the visit, the driver's record where the page has not got it.
void write_design_entries(JsonWriter& json, const SavedDesign& design, const std::string& name) {
    const Request& r = design.request;
    json.begin_array("entries");
    if (design.driver) {
        if (design.driver->source == DriverSource::file) keep_driver_file(design.driver->record.file, design.driver->contents);
        entry(json, "driver", driver_argument(*design.driver));
    }
    bool box_quantity = false;
    for (const NumberKey& k : design_numbers) {
        const std::optional<double> v = design_number(r, k);
        if (!v) continue;
        entry(json, bare(k.option), json_number(*v));
        if (k.member == nullptr && (k.quantity == Quantity::vb || k.quantity == Quantity::fb)) box_quantity = true;
    }
    // A driver's box of its own Vb and fb is the vented box, as the page chooses it.
    const bool driver = design.driver || r.given_set.has(Quantity::fs);
    if (r.box) entry(json, "box", r.box->name);
    else if (driver && box_quantity) entry(json, "box", alignment_box_type(*r.box_types).name);
    if (r.count) entry(json, "count", std::to_string(*r.count));
    if (r.pr_count) entry(json, "pr-count", std::to_string(*r.pr_count));
    if (r.per_octave) entry(json, "per-octave", std::to_string(*r.per_octave));
    if (r.wiring) entry(json, "wiring", *r.wiring == WiringChoice::series ? "series" : "parallel");
    if (r.isobaric) entry(json, "isobaric", "1");
    if (r.port.form != PortForm::none) entry(json, bare(r.port.option), port_value(r.port));
    if (r.rear_port.form != PortForm::none) entry(json, bare(r.rear_port.option), port_value(r.rear_port));
    if (design.radiator) radiator_entries(json, design);
    if (!r.at.empty()) {
        std::string at;
        for (double f : r.at) at += (at.empty() ? "" : " ") + json_number(f);
        entry(json, "at", at);
    }
    json.end_array();
    if (design.driver) write_driver_design(json, design, name);
    if (r.title) json.string("title", *r.title);
    if (r.note) json.string("note", *r.note);
}

// The quantities' keys: a box task's in the order it asks for them, a set's in their own order.
void quantity_keys(JsonWriter& json, const char* key, const MenuTask& t, QuantitySet set) {
    json.begin_array(key);
    if (t.kind == MenuTaskKind::box_task) {
        for (Quantity q : box_task(t.box_task).given) json.string(nullptr, quantity_text(q).key);
    } else {
        for (int q = 0; q < quantity_count; ++q)
            if (set.has(static_cast<Quantity>(q))) json.string(nullptr, quantity_text(static_cast<Quantity>(q)).key);
    }
    json.end_array();
}

const char* menu_task_kind_name(MenuTaskKind kind) {
    switch (kind) {
        case MenuTaskKind::box_task: return "box_task";
        case MenuTaskKind::ideal_driver: return "ideal_driver";
        case MenuTaskKind::port: return "port";
        case MenuTaskKind::report: return "report";
    }
    return "";
}

// The quantities that choose a task of the menu.
QuantitySet quantities_of(const MenuTask& t) {
    switch (t.kind) {
        case MenuTaskKind::box_task: return box_task(t.box_task).given_set();
        case MenuTaskKind::ideal_driver: return search_quantities;
        case MenuTaskKind::port: return port_alone_quantities;
        case MenuTaskKind::report: break;
    }
    return {};
}

// A task's heading: its group's, or for a key of a group without one the
// menu's line after its key ("Obliczenie kanalu.").
std::string heading_of(const MenuTask& t) {
    const MenuGroup* g = menu_group_of(t.key);
    if (g && g->heading[0]) return g->heading;
    const std::string line = menu_line_of(t.key);
    return line.size() > 4 ? line.substr(4) : line;
}

void write_options(JsonWriter& json) {
    json.begin_array("options");
    for (const OptionText& o : option_table()) {
        json.begin_object().string("name", o.name);
        if (o.value) json.string("value", o.value);
        json.string("unit", o.unit).string("help", o.help).string("section", o.section).end_object();
    }
    json.end_array();
    json.begin_array("sections");
    for (const OptionSectionText& s : option_sections())
        json.begin_object().string("name", s.name).string("heading", s.heading).end_object();
    json.end_array();
}

void write_quantities(JsonWriter& json) {
    json.begin_array("quantities");
    for (int q = 0; q < quantity_count; ++q) {
        const QuantityText& t = quantity_text(static_cast<Quantity>(q));
        json.begin_object()
            .string("symbol", t.symbol)
            .string("unit", t.unit)
            .string("key", t.key)
            .string("help", t.help)
            .end_object();
    }
    json.end_array();
}

void write_menu(JsonWriter& json) {
    json.begin_object("menu").string("title", menu_title).begin_array("groups");
    for (const MenuGroup& g : menu_groups) {
        json.begin_object().string("heading", g.heading).begin_array("lines");
        for (const char* line : g.lines)
            if (line) json.string(nullptr, line);
        json.end_array().end_object();
    }
    json.end_array().end_object();
    json.begin_array("tasks");
    for (const MenuTask& t : menu_tasks) {
        json.begin_object()
            .string("key", std::string(1, t.key))
            .string("kind", menu_task_kind_name(t.kind))
            .string("line", menu_line_of(t.key))
            .string("heading", heading_of(t));
        quantity_keys(json, "given", t, quantities_of(t));
        json.end_object();
    }
    json.end_array();
}

}  // namespace

// The tables the page builds its forms, its address and its task choice
// from, as one JSON text: the options with their help lines and groups,
// the quantities, the menu's groups and tasks with the quantities that
// choose each, the box types, the report's answer for a design not
// complete, and the largest design, driver and impedance files the core
// reads.
std::string tables() {
    JsonWriter json;
    json.begin_object();
    write_options(json);
    write_quantities(json);
    write_menu(json);
    json.begin_array("box_kinds");
    for (const BoxType& k : standard_box_types()) {
        const BoxKindFields f = box_kind_fields(k);
        json.begin_object().string("name", k.name).begin_array("options");
        for (const std::string& o : f.options) json.string(nullptr, o);
        json.end_array();
        json.begin_array("quantities");
        for (Quantity q : {Quantity::vb, Quantity::fb})
            if (f.quantities.has(q)) json.string(nullptr, quantity_text(q).key);
        json.end_array().integer("port", f.port ? 1 : 0).end_object();
    }
    json.end_array();
    json.string("not_complete", design_not_complete);
    json.integer("largest_design_file", static_cast<long long>(largest_design_file));
    json.integer("largest_driver_file", static_cast<long long>(largest_driver_file));
    json.integer("largest_impedance_file", static_cast<long long>(largest_impedance_file));
    json.end_object();
    return json.text();
}

// The report of a design (key 9), from its eight values: fs, qts, vas, vb,
// f3, fb, the port's area and length; the answer for a design not complete.
std::string report(const std::vector<double>& values) {
    Design d;
    if (values.size() == 8) d = {values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]};
    return design_complete(d) ? design_report(d) : design_not_complete;
}

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// A result of the command line as the page reads it.
RunResult run_result(const CommandResult& r) { return {r.status, r.out, r.err}; }

// The command line with these arguments: the page's interface for scripts.
RunResult run(const std::vector<std::string>& args) {
    return run_result(run_command_line(args, page_drivers()));
}

namespace {

// A request of the page's: its design by the options' names, in the order
// the page gives them (as the command line reads them), and what it wants.
using PageRequest = nlohmann::ordered_json;

// The options whose value the page gives as a word of its own (--driver NAME).
bool separate_value(const std::string& name) { return name == "driver" || name == "open" || name == "list-drivers"; }

const OptionText* option_named(const std::string& name) {
    for (const OptionText& o : option_table())
        if (o.name == "--" + name) return &o;
    return nullptr;
}

// A JSON text read, or null where it is none.
PageRequest parsed(const std::string& text) {
    try {
        return PageRequest::parse(text);
    } catch (const PageRequest::exception&) {
        return nullptr;
    }
}

// An entry's value as the command line takes it: a text as it is, a number
// in its shortest digits.
std::string value_text(const PageRequest& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.is_number() ? json_number(value.get<double>()) : "";
}

// One entry of the design as the command line's words: a list as the option
// repeated (--at=40 --at=50), true as the option alone (--rank, and an
// option of an optional value without it: --list-drivers), false as none.
void add_option(std::vector<std::string>& args, const std::string& name, const PageRequest& value) {
    if (value.is_array()) {
        for (const PageRequest& v : value) add_option(args, name, v);
        return;
    }
    if (value.is_boolean() || value.is_null()) {
        if (value.is_boolean() && value.get<bool>()) args.push_back("--" + name);
        return;
    }
    const OptionText* option = option_named(name);
    if (option && !option->value) args.push_back("--" + name);
    else if (separate_value(name)) args.insert(args.end(), {"--" + name, value_text(value)});
    else args.push_back("--" + name + "=" + value_text(value));
}

std::vector<std::string> arguments_of(const PageRequest& design) {
    std::vector<std::string> args;
    if (!design.is_object()) return args;
    for (const auto& [name, value] : design.items()) add_option(args, name, value);
    return args;
}

// The arguments followed by --svg - and, for a width other than 0, --svg-width=W.
std::vector<std::string> chart_arguments(std::vector<std::string> args, int svg_width) {
    args.insert(args.end(), {"--svg", "-"});
    if (svg_width) args.push_back("--svg-width=" + std::to_string(svg_width));
    return args;
}

const std::string program_prefix = "rezonatrix: ";
const std::string help_pointer = " (rezonatrix --help)";
const std::string warning_prefix = "uwaga: ";

bool starts_with(const std::string& s, const std::string& start) { return s.rfind(start, 0) == 0; }

// An output of the core's as a JSON string, carried whole: every byte as it
// is but the quote, the backslash and the control characters, escaped (a
// chart's SVG is long, and JSON needs no more).
std::string carried(const std::string& text) {
    std::string s;
    s.reserve(text.size() + text.size() / 8 + 2);
    s += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (c == '\n') {
            s += "\\n";
        } else if (byte < 0x20) {
            static const char digits[] = "0123456789abcdef";
            s += "\\u00";
            s += digits[byte >> 4];
            s += digits[byte & 15];
        } else {
            s += c;
        }
    }
    return s + '"';
}

// The error output's lines without the program's name before them.
std::string without_program(const std::string& err) {
    std::string text;
    std::size_t at = 0;
    while (at < err.size()) {
        std::size_t end = err.find('\n', at);
        end = end == std::string::npos ? err.size() : end + 1;
        const std::string line = err.substr(at, end - at);
        text += starts_with(line, program_prefix) ? line.substr(program_prefix.size()) : line;
        at = end;
    }
    return text;
}

std::string trimmed(const std::string& s) {
    const char* space = " \t\n\r\f\v";
    const std::size_t first = s.find_first_not_of(space);
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(space) - first + 1);
}

// A message without the pointer to --help at its end.
std::string without_help_pointer(std::string message) {
    const std::size_t n = help_pointer.size();
    if (message.size() >= n && message.compare(message.size() - n, n, help_pointer) == 0) message.erase(message.size() - n);
    return message;
}

// A refusal's message as the page shows it: without the program's name and
// the pointer to --help.
std::string message_of(const std::string& err) { return without_help_pointer(trimmed(without_program(err))); }

bool option_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// The first option a message names ("--pr-xmax" -> "pr-xmax"), or "".
std::string option_named_in(const std::string& message) {
    for (std::size_t at = message.find("--"); at != std::string::npos; at = message.find("--", at + 1)) {
        std::size_t end = at + 2;
        while (end < message.size() && option_letter(message[end])) ++end;
        if (end > at + 2) return message.substr(at + 2, end - at - 2);
    }
    return "";
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) lines.push_back(text.substr(at, end - at));
    lines.push_back(text.substr(at));
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

// The columns' headings of an aligned table's heading line: its words apart
// by two spaces or more.
std::vector<std::string> headings_of(const std::string& line) {
    std::vector<std::string> headings;
    const std::string s = trimmed(line);
    std::size_t at = 0;
    while (at < s.size()) {
        std::size_t end = at;
        while (end < s.size() && !(std::isspace(static_cast<unsigned char>(s[end])) && end + 1 < s.size() &&
                                   std::isspace(static_cast<unsigned char>(s[end + 1]))))
            ++end;
        headings.push_back(s.substr(at, end - at));
        at = s.find_first_not_of(" \t\n\r\f\v", end);
        if (at == std::string::npos) break;
    }
    return headings;
}

// Where the ranking's table stands in the text's lines (its heading line;
// its rows follow it), or -1: the ranking under bounds begins with it; the
// library's ranking by Vb, f3 and fb ends with it, before the line of its
// counts and the warnings' lines.
long table_line(const PageRequest& values, const std::vector<std::string>& lines) {
    const long rows = static_cast<long>(values["ranking"].size());
    if (values.contains("goal")) return rows > 0 ? 0 : -1;
    const long warnings = values.contains("warnings") ? static_cast<long>(values["warnings"].size()) : 0;
    const long at = static_cast<long>(lines.size()) - 1 - warnings - 1 - rows - 1;
    return at >= 0 ? at : -1;
}

// The text without the ranking's table (the page shows it as a table of its
// own), the table's headings in `headings`.
std::string without_table(const std::string& out, const PageRequest& values, std::vector<std::string>& headings) {
    std::vector<std::string> lines = lines_of(out);
    const long at = table_line(values, lines);
    if (at < 0) return out;
    headings = headings_of(lines[static_cast<std::size_t>(at)]);
    const auto first = lines.begin() + at;
    lines.erase(first, first + static_cast<long>(values["ranking"].size()) + 1);
    return joined(lines);
}

// An option's field on the page: "--diameter" is the field "diameter".
std::string field_named(const std::string& option) {
    return option.rfind("--", 0) == 0 ? option.substr(2) : option;
}

// The field of a message (a warning's, without its word; a refusal's): its
// diagnostic's option where the values' JSON has one of its text, else the
// option it names, or "".
std::string field_of(const std::string& text, const PageRequest& values) {
    if (values.is_object() && values.contains("diagnostics") && values["diagnostics"].is_array())
        for (const PageRequest& d : values["diagnostics"])
            if (d.is_object() && d.value("text", "") == text && d.contains("field") && d["field"].is_string())
                return field_named(d["field"].get<std::string>());
    return option_named_in(text);
}

// The part of a result the page shows as text: the results and their
// messages (the warnings' lines marked, each with its field); for no
// result, the messages without the program's name.
void write_text(JsonWriter& json, const CommandResult& r, const PageRequest& values) {
    std::string out = r.out;
    std::vector<std::string> headings;
    if (r.status == 0 && values.is_object() && values.contains("ranking") && values["ranking"].is_array())
        out = without_table(r.out, values, headings);
    const std::string text = r.status == 0 ? out + r.err : without_program(r.err);
    json.literal("text", carried(text));
    if (!headings.empty()) {
        json.begin_array("table_headings");
        for (const std::string& h : headings) json.string(nullptr, h);
        json.end_array();
    }
    json.begin_array("warnings");
    const std::vector<std::string> lines = lines_of(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (starts_with(lines[i], warning_prefix))
            json.begin_object().integer("line", static_cast<long long>(i)).string("text", lines[i])
                .string("field", field_of(lines[i].substr(warning_prefix.size()), values)).end_object();
    json.end_array();
}

// A value of the curves as the CSV's digits give it: six significant
// digits, read back (null where the circuit has none).
void write_curve_value(JsonWriter& json, double value) {
    if (std::isfinite(value)) json.number(nullptr, std::strtod(number_text(value).c_str(), nullptr));
    else json.literal(nullptr, "null");
}

// A design's curves as numbers: the CSV's columns ("f", then each curve the
// speaker has, in the CSV's order), each with its name and its values.
void write_curves(JsonWriter& json, const DesignCurves& table) {
    json.begin_object("curves").begin_array("columns");
    json.begin_object().string("name", "f").begin_array("values");
    for (double f : table.frequencies) write_curve_value(json, f);
    json.end_array().end_object();
    for (const DesignCurve* c : csv_columns(table)) {
        json.begin_object().string("name", c->name).begin_array("values");
        for (double v : c->values) write_curve_value(json, v);
        json.end_array().end_object();
    }
    json.end_array().end_object();
}

// A curves' file (CSV) as numbers: its columns' names and each column's
// values (null where a row has none). Several designs compared give their
// curves as this file alone.
void write_curves(JsonWriter& json, const std::string& csv) {
    std::vector<std::string> lines = lines_of(csv);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::vector<std::vector<std::string>> cells;
    for (const std::string& line : lines) {
        std::vector<std::string> row;
        for (std::size_t at = 0;;) {
            const std::size_t end = line.find(',', at);
            row.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
            if (end == std::string::npos) break;
            at = end + 1;
        }
        cells.push_back(row);
    }
    json.begin_object("curves").begin_array("columns");
    for (std::size_t c = 0; !cells.empty() && c < cells[0].size(); ++c) {
        json.begin_object().string("name", cells[0][c]).begin_array("values");
        for (std::size_t r = 1; r < cells.size(); ++r) {
            const std::string cell = c < cells[r].size() ? cells[r][c] : "";
            char* end = nullptr;
            const double v = std::strtod(cell.c_str(), &end);
            if (cell.empty() || *end != '\0') json.literal(nullptr, "null");
            else json.number(nullptr, v);
        }
        json.end_array().end_object();
    }
    json.end_array().end_object();
}

}  // namespace

namespace {

// What a request asks for beside its design.
struct Wanted {
    bool text = false;
    bool values = false;
    bool charts = false;
    bool charts_alone = false;  // without the results' limits, which no chart draws
    int width = 0;
    bool curves = false;
    std::string file;  // "save", "csv", "frd", "zma": the file's text
    bool json = false;  // the values' text, as --json prints it
};

Wanted wanted_of(const PageRequest& request) {
    Wanted w;
    if (!request.is_object()) return w;
    w.text = request.value("text", false);
    w.values = request.value("values", false);
    w.curves = request.value("curves", false);
    w.file = request.value("file", "");
    w.json = request.value("json", false);
    if (request.contains("charts") && request["charts"].is_object()) {
        const PageRequest& c = request["charts"];
        w.charts = true;
        w.charts_alone = c.value("alone", false);
        w.width = c.value("width", 0);
    }
    return w;
}

std::vector<std::string> followed_by(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The runs of the command line a request asks for, each once.
struct Runs {
    std::optional<CommandResult> text, values, chart, file, curves;
};

Runs runs_of(const std::vector<std::string>& args, const Wanted& w, const FileSystem& files) {
    Runs runs;
    if (w.values || w.json) runs.values = run_command_line(followed_by(args, {"--json"}), files);
    if (w.text && w.charts && !w.charts_alone) {
        TextAndChart both = run_text_and_chart(args, w.width, files);
        runs.text = std::move(both.text);
        runs.chart = std::move(both.chart);
    } else {
        if (w.text) runs.text = run_command_line(args, files);
        if (w.charts)
            runs.chart = w.charts_alone ? run_charts_alone(args, w.width, files)
                                        : run_command_line(chart_arguments(args, w.width), files);
    }
    if (!w.file.empty()) runs.file = run_command_line(followed_by(args, {"--" + w.file, "-"}), files);
    if (w.curves) runs.curves = run_command_line(followed_by(args, {"--csv", "-"}), files);
    return runs;
}

// The result the request's status and errors are of: its text's, else its
// values', its file's or its charts'.
const CommandResult* main_result(const Runs& runs) {
    for (const std::optional<CommandResult>* r : {&runs.text, &runs.values, &runs.file, &runs.chart, &runs.curves})
        if (*r) return &**r;
    return nullptr;
}

void write_errors(JsonWriter& json, const CommandResult& r, const PageRequest& values) {
    json.integer("status", r.status).begin_array("errors");
    if (r.status != 0) {
        const std::string message = message_of(r.err);
        // A usage error's own option, else the field its message names.
        const std::string field = r.usage_field.empty() ? field_of(message, values) : field_named(r.usage_field);
        json.begin_object().string("text", message).string("field", field).end_object();
    }
    json.end_array();
}

}  // namespace

// A design computed as the page asks for it, in one JSON request and its
// JSON answer. The request: "design", the entries by the options' names
// ({"fs": "40", "box": "vented", "at": ["40", "50"], "rank": true}, in the
// command line's order); "text", "values" (what --json gives), "json" (its
// text, as --json prints it), "charts" ({"width": W, "alone": true}: drawn
// without the results' limits), "curves" (what --csv gives, as numbers),
// "file" ("save", "csv", "frd", "zma": the file's text). The answer:
// "status" and "errors" ({text, field}: the refusal's message and the
// option it names) of the first part asked for; "text" with its "warnings"
// ({line, text, field}) and, for a ranking, its table's "table_headings"
// (the table itself is not in the text: its rows are the values'
// "ranking"); "values"; "json"; "charts" (SVG); "curves" ({columns:
// [{name, values}]}); "file". A part that is no result is left out.
std::string compute(const std::string& request_text) {
    const PageRequest request = parsed(request_text);
    const Wanted w = wanted_of(request);
    const PageRequest none;
    const std::vector<std::string> args = arguments_of(request.is_object() ? request.value("design", none) : none);
    const Runs runs = runs_of(args, w, page_drivers());
    JsonWriter json;
    json.begin_object();
    const CommandResult* main = main_result(runs);
    if (!main) return json.integer("status", 2).end_object().text();
    const bool has_values = runs.values && runs.values->status == 0;
    // The values' JSON, and where the core refuses in JSON, its diagnostics.
    const PageRequest values = runs.values ? parsed(runs.values->out) : none;
    write_errors(json, *main, values);
    if (runs.text) write_text(json, *runs.text, values);
    if (has_values && w.values) json.literal("values", trimmed(runs.values->out));
    if (has_values && w.json) json.literal("json", carried(runs.values->out));
    if (runs.chart && runs.chart->status == 0) json.literal("charts", carried(runs.chart->out));
    if (runs.curves && runs.curves->status == 0) {
        if (runs.curves->curves) write_curves(json, *runs.curves->curves);
        else write_curves(json, runs.curves->out);
    }
    if (runs.file && runs.file->status == 0) json.literal("file", carried(runs.file->out));
    json.end_object();
    return json.text();
}

// The bundled library, kept packed until a command line first asks for it
// (a page whose first result needs no driver does not wait for the files to
// be read). Returns the number of bytes packed.
int load_library(const emscripten::val& packed) {
    bundled_packed = bytes_of(packed);
    bundled.clear();
    return static_cast<int>(bundled_packed.size());
}

// A user's driver's or passive radiator's file, kept for the visit, as
// JSON: "kind" ("driver" or "radiator"), or "reason", why it is neither.
std::string open_driver_file(const std::string& name, const emscripten::val& bytes) {
    std::string reason;
    const FileKind kind = keep_driver_file(name, bytes_of(bytes), reason);
    JsonWriter json;
    json.begin_object();
    if (kind == FileKind::none) json.string("reason", reason);
    else json.string("kind", kind == FileKind::driver ? "driver" : "radiator");
    json.end_object();
    return json.text();
}

// The command line's refusal of a design (its message, without the
// program's name, the file's name and the pointer to --help), or "": what
// `--open` of it refuses as a usage error.
std::string refusal_of_design(const std::string& name, const std::string& bytes) {
    checked_design = {name, bytes};
    const CommandResult r = run_command_line({"--open", name}, page_drivers());
    checked_design = {};
    if (!r.refused) return "";
    std::string message = r.err.substr(0, r.err.find('\n'));
    for (const std::string& before : {program_prefix, name + ": "})
        if (starts_with(message, before)) message.erase(0, before.size());
    return without_help_pointer(message);
}

// A user's design file (.rzx.json), opened under its name, as the page's
// entries, as JSON: "entries" ([name, value] by the command line's options),
// "title" and "note" where it has them, "driver_design" and "address" where
// its driver's record is not the page's (write_driver_design); or "reason",
// why the command line does not open it (checked by its --open where
// `check`). The files of its driver and radiator kept in it are kept for
// the visit, under their names.
std::string open_design_file(const std::string& name, const emscripten::val& bytes, bool check) {
    const std::string text = bytes_of(bytes);
    const DesignRead read = read_design_file(text);
    JsonWriter json;
    json.begin_object();
    const std::string refused = !read.is_design ? read.reason : check ? refusal_of_design(name, text) : "";
    if (!refused.empty())
        json.string("reason", refused);
    else
        write_design_entries(json, read.design, name);
    json.end_object();
    return json.text();
}

// A design for the comparison, kept under its name (--open NAME) until it
// is forgotten: "" when it is a design, else why not.
std::string keep_design(const std::string& name, const std::string& bytes) {
    const DesignRead read = read_design_file(bytes);
    if (!read.is_design) return read.reason;
    compared.erase(std::remove_if(compared.begin(), compared.end(), [&](const PageDesign& d) { return d.name == name; }),
                   compared.end());
    compared.push_back({name, bytes});
    return "";
}

// A measured impedance curve's file, kept for the visit under its name (a
// file opened again under its name replaces the one before); --fit reads it.
// Returns the number of bytes kept.
int open_curve_file(const std::string& name, const emscripten::val& bytes) {
    std::string file_bytes = bytes_of(bytes);
    curves.erase(std::remove_if(curves.begin(), curves.end(), [&](const auto& c) { return c.first == name; }),
                 curves.end());
    const int size = static_cast<int>(file_bytes.size());
    curves.emplace_back(name, std::move(file_bytes));
    return size;
}

void forget_design(const std::string& name) {
    compared.erase(std::remove_if(compared.begin(), compared.end(), [&](const PageDesign& d) { return d.name == name; }),
                   compared.end());
}

// The time of one driver search, over `times` searches, in milliseconds.
double time_search(double vb, double f3, double fb, int times) {
    search_ideal_driver(vb, f3, fb);  // the grid is built at the first search
    const double start = emscripten_get_now();
    for (int i = 0; i < times; ++i) search_ideal_driver(vb, f3, fb);
    return (emscripten_get_now() - start) / times;
}

// A driver's brand and model as the bounded ranking's table shows them.
std::string ranking_name(const std::string& name) { return cut_to_width(printable(name), ranking_name_columns); }

EMSCRIPTEN_BINDINGS(rezonatrix) {
    emscripten::register_vector<std::string>("Arguments");
    emscripten::register_vector<double>("Values");
    emscripten::value_object<RunResult>("RunResult")
        .field("status", &RunResult::status)
        .field("out", &RunResult::out)
        .field("err", &RunResult::err);
    emscripten::function("run", &run);
    emscripten::function("compute", &compute);
    emscripten::function("loadLibrary", &load_library);
    emscripten::function("openDriverFile", &open_driver_file);
    emscripten::function("openCurveFile", &open_curve_file);
    emscripten::function("openDesignFile", &open_design_file);
    emscripten::function("keepDesign", &keep_design);
    emscripten::function("forgetDesign", &forget_design);
    emscripten::function("timeSearch", &time_search);
    emscripten::function("printable", &printable);
    emscripten::function("tables", &tables);
    emscripten::function("report", &report);
    emscripten::function("numberText", &number_text);
    emscripten::function("numberTextRoundedUp", &number_text_rounded_up);
    emscripten::function("rankingName", &ranking_name);
    emscripten::function("fixedText", &fixed_text);
}
