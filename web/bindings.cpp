// The page's bindings of the core: the command line run on the page's own
// drivers (the bundled library, unpacked in memory, and the files the user
// opened during the visit: drivers' files and measured curves), the tables the page builds its forms from, the
// design's report, and a timing of the driver search.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cli/box_type_tasks.h"
#include "cli/command_line.h"
#include "cli/design_file.h"
#include "cli/driver_listing.h"
#include "cli/file_system.h"
#include "cli/options.h"
#include "cli/tasks.h"
#include "core/box_tasks.h"
#include "core/design.h"
#include "core/ideal_driver_search.h"
#include "drivers/wdr_reader.h"
#include "text/design_report.h"
#include "text/json_writer.h"
#include "text/menu_texts.h"
#include "text/number_text.h"
#include "text/quantities.h"
#include "text/table.h"
#include "text/utf8.h"

namespace {

// A driver file the user opened, kept for the visit.
struct PageFile {
    std::string name;
    std::string bytes;
    Driver driver;
};

std::vector<Driver> bundled;   // the library the page carries, once read
std::string bundled_packed;    // the library as packed, until it is first read
std::vector<PageFile> opened;  // the user's files
// The measured curves the user opened, by name: read by the command line's
// --fit, which says what is wrong with one that is not a curve.
std::vector<std::pair<std::string, std::string>> curves;

// A design kept for the page's comparison, under the name --open is given.
struct PageDesign {
    std::string name;
    std::string bytes;
};
std::vector<PageDesign> compared;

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

const PageDesign* compared_design(const std::string& name) {
    for (const PageDesign& d : compared)
        if (d.name == name) return &d;
    return nullptr;
}

void read_bundled();

FileSystem page_drivers() {
    FileSystem source;
    source.library = [](const std::vector<std::string>&, DriverLibrary& library, std::string&) {
        read_bundled();
        library.drivers = bundled;
        for (const PageFile& f : opened) library.drivers.push_back(f.driver);
        return true;
    };
    source.kind = [](const std::string& path) {
        return opened_file(path) || curve_bytes(path) || compared_design(path) ? PathKind::regular_file
                                                                              : PathKind::missing;
    };
    source.read = [](const std::string& path, std::string& bytes, std::string& error) {
        if (const std::string* curve = curve_bytes(path)) {
            bytes = *curve;
            return true;
        }
        if (const PageDesign* d = compared_design(path)) {
            bytes = d->bytes;
            return true;
        }
        const PageFile* f = opened_file(path);
        if (!f) {
            error = "ten plik nie zostal otwarty na tej stronie";
            return false;
        }
        bytes = f->bytes;
        return true;
    };
    source.write = [](const std::string&, const std::string&, std::string& error) {
        error = "strona nie zapisuje plikow: wykres SVG tylko na standardowe wyjscie (--svg -)";
        return false;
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

// A driver file's contents kept for the visit under its name; "" when it is
// a driver, else why not. A file opened again under its name replaces the
// one before, at the end.
std::string keep_driver_file(const std::string& name, const std::string& bytes) {
    DriverFile f = read_driver_file(bytes, name);
    if (!f.is_driver) return f.reason;
    opened.erase(std::remove_if(opened.begin(), opened.end(), [&](const PageFile& o) { return o.name == name; }),
                 opened.end());
    opened.push_back({name, bytes, f.driver});
    return "";
}

// "--diameter" -> "diameter": an option as the page's fields and address name it.
std::string bare(const std::string& option) { return option.rfind("--", 0) == 0 ? option.substr(2) : option; }

std::string port_value(const PortRequest& p) {
    return p.form == PortForm::rect ? json_number(p.a) + "x" + json_number(p.b) : json_number(p.a);
}

// The design's options as the page's entries, [name, value] in the order
// the command line reads them; its driver's and radiator's own files kept
// for the visit.
void write_design_entries(JsonWriter& json, const SavedDesign& design) {
    const Request& r = design.request;
    json.begin_array("entries");
    auto entry = [&](const std::string& name, const std::string& value) {
        json.begin_array().string(nullptr, name).string(nullptr, value).end_array();
    };
    if (design.driver) {
        const SavedDriver& d = *design.driver;
        if (d.source == DriverSource::file) keep_driver_file(d.record.file, d.contents);
        // A library's driver as the page's list names it: its file's name without .wdr.
        const std::string& file = d.record.file;
        const bool library_name = d.source == DriverSource::library && file.size() > 4 &&
                                  file.compare(file.size() - 4, 4, ".wdr") == 0 && file.find('/') == std::string::npos;
        entry("driver", library_name ? file.substr(0, file.size() - 4) : file);
    }
    bool box_quantity = false;
    for (const NumberKey& k : design_numbers) {
        const std::optional<double> v = design_number(r, k);
        if (!v) continue;
        entry(bare(k.option), json_number(*v));
        if (k.member == nullptr && (k.quantity == Quantity::vb || k.quantity == Quantity::fb)) box_quantity = true;
    }
    // A driver's box of its own Vb and fb is the vented box, as the page chooses it.
    const bool driver = design.driver || r.given_set.has(Quantity::fs);
    if (r.box) entry("box", box_kind_name(*r.box));
    else if (driver && box_quantity) entry("box", box_kind_name(BoxKind::vented));
    if (r.count) entry("count", std::to_string(*r.count));
    if (r.pr_count) entry("pr-count", std::to_string(*r.pr_count));
    if (r.per_octave) entry("per-octave", std::to_string(*r.per_octave));
    if (r.wiring) entry("wiring", *r.wiring == WiringChoice::series ? "series" : "parallel");
    if (r.isobaric) entry("isobaric", "1");
    if (r.port.form != PortForm::none) entry(bare(r.port.option), port_value(r.port));
    if (r.rear_port.form != PortForm::none) entry(bare(r.rear_port.option), port_value(r.rear_port));
    if (design.radiator) {
        keep_driver_file(design.radiator->record.file, design.radiator->contents);
        entry("radiator", design.radiator->record.file);
    }
    if (!r.at.empty()) {
        std::string at;
        for (double f : r.at) at += (at.empty() ? "" : " ") + json_number(f);
        entry("at", at);
    }
    json.end_array();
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
// choose each, the box types, and the report's answer for a design not
// complete.
std::string tables() {
    JsonWriter json;
    json.begin_object();
    write_options(json);
    write_quantities(json);
    write_menu(json);
    json.begin_array("box_kinds");
    for (BoxKind k : {BoxKind::closed, BoxKind::vented, BoxKind::radiator, BoxKind::bandpass4, BoxKind::bandpass6}) {
        const BoxKindFields f = box_kind_fields(k);
        json.begin_object().string("name", box_kind_name(k)).begin_array("options");
        for (const std::string& o : f.options) json.string(nullptr, o);
        json.end_array();
        json.begin_array("quantities");
        for (Quantity q : {Quantity::vb, Quantity::fb})
            if (f.quantities.has(q)) json.string(nullptr, quantity_text(q).key);
        json.end_array().integer("port", f.port ? 1 : 0).end_object();
    }
    json.end_array();
    json.string("not_complete", design_not_complete);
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

// The command line with these arguments.
RunResult run(const std::vector<std::string>& args) {
    return run_result(run_command_line(args, page_drivers()));
}

struct TextAndChartResult {
    RunResult text;
    RunResult chart;
};

// The command line's text and, computed once for both, its charts drawn for
// the width: what the page's two runs (the arguments, and the arguments with
// --svg - --svg-width=W, or --svg - alone for a width of 0) give.
TextAndChartResult run_with_chart(const std::vector<std::string>& args, int width) {
    TextAndChart r = run_text_and_chart(args, width, page_drivers());
    return {run_result(r.text), run_result(r.chart)};
}

// The charts alone, drawn for the width, as the page's second run gives them
// wherever its text has results (computed without the results' limits).
RunResult run_charts(const std::vector<std::string>& args, int width) {
    return run_result(run_charts_alone(args, width, page_drivers()));
}

// The bundled library, kept packed until a command line first asks for it
// (a page whose first result needs no driver does not wait for the files to
// be read). Returns the number of bytes packed.
int load_library(const emscripten::val& packed) {
    bundled_packed = bytes_of(packed);
    bundled.clear();
    return static_cast<int>(bundled_packed.size());
}

// A user's driver file, kept for the visit: "" when it is a driver, else why not.
std::string open_driver_file(const std::string& name, const emscripten::val& bytes) {
    return keep_driver_file(name, bytes_of(bytes));
}

// A user's design file (.rzx.json) as the page's entries, as JSON: "entries"
// ([name, value] by the command line's options), "title" and "note" where it
// has them; or "reason", why it is not a design the page opens. The files of
// its driver and radiator kept in it are kept for the visit, under their names.
std::string open_design_file(const emscripten::val& bytes) {
    const DesignRead read = read_design_file(bytes_of(bytes));
    JsonWriter json;
    json.begin_object();
    if (!read.is_design) {
        json.string("reason", read.reason);
    } else if (read.design.driver && read.design.driver->source == DriverSource::fit) {
        // Its record needs the measured curves' fit, which the page does not make.
        json.string("reason", "glosnik dopasowany z pomiaru impedancji: ten projekt otwiera program (--open)");
    } else {
        write_design_entries(json, read.design);
    }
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
    emscripten::value_object<TextAndChartResult>("TextAndChartResult")
        .field("text", &TextAndChartResult::text)
        .field("chart", &TextAndChartResult::chart);
    emscripten::function("run", &run);
    emscripten::function("runWithChart", &run_with_chart);
    emscripten::function("runChartsAlone", &run_charts);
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
