// Designs opened from files, the command line's options over them, and
// what goes beside them.
#include "cli/designs.h"

#include <algorithm>
#include <cstring>

#include "drivers/driver_lookup.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace {

// A name of at most 40 characters, cut at a character's boundary.
std::string legend_name(const std::string& text) {
    const std::string shown = printable(text);
    std::size_t at = 0;
    for (int n = 0; n < 40 && at < shown.size(); ++n) {
        const std::size_t length = utf8_length(shown, at);
        at += length ? length : 1;
    }
    return at < shown.size() ? shown.substr(0, at) + "..." : shown;
}

// The file's name without its ".rzx.json" (or ".json").
std::string design_file_stem(const std::string& path) {
    std::string name = file_name(path);
    for (const char* end : {".rzx.json", ".json"}) {
        const std::size_t n = std::strlen(end);
        if (name.size() > n && name.compare(name.size() - n, n, end) == 0) return name.substr(0, name.size() - n);
    }
    return name;
}

const NumberKey* number_key(const char* option) {
    for (const NumberKey& k : design_numbers)
        if (std::strcmp(k.option, option) == 0) return &k;
    return nullptr;
}

bool given(const Request& r, const char* option) {
    const NumberKey* k = number_key(option);
    return k && design_number(r, *k).has_value();
}

// The design's values of these options taken out.
void drop(Request& r, std::initializer_list<const char*> options) {
    for (const char* option : options) {
        const NumberKey* k = number_key(option);
        if (!k) continue;
        if (k->member) {
            (r.numbers.*(k->member)).reset();
            continue;
        }
        QuantitySet kept;
        for (int q = 0; q < quantity_count; ++q)
            if (static_cast<Quantity>(q) != k->quantity && r.given_set.has(static_cast<Quantity>(q)))
                kept.add(static_cast<Quantity>(q));
        r.given_set = kept;
        r.given.*quantity_member(k->quantity) = 0;
    }
}

bool given_any(const Request& r, std::initializer_list<const char*> options) {
    for (const char* o : options)
        if (given(r, o)) return true;
    return false;
}

// The options beside several designs that are not outputs, for the message.
std::string design_options_of(const Request& r) {
    std::string names;
    auto add = [&](bool is_given, const std::string& name) {
        if (is_given) names += (names.empty() ? "" : ", ") + name;
    };
    for (const std::string& option : design_values_of(r)) add(true, option);
    add(r.title.has_value(), "--title");
    add(r.note.has_value(), "--note");
    add(!r.save_path.empty(), "--save");
    add(!r.frd_path.empty(), "--frd");
    add(!r.zma_path.empty(), "--zma");
    add(!r.libraries.empty(), "--library");
    return names;
}

bool contains(const std::vector<std::string>& options, const std::string& option) {
    return std::find(options.begin(), options.end(), option) != options.end();
}

// Where the values of a design with the command line's over it came from:
// those the command line does not give are the design file's.
ValueOrigins origins_of(const Request& r, const std::string& design_file, const Request& command_line) {
    ValueOrigins o;
    o.design_file = design_file;
    const std::vector<std::string> typed = design_values_of(command_line);
    o.typed = !typed.empty();
    for (const std::string& option : design_values_of(r))
        if (!contains(typed, option)) o.from_file.push_back(option);
    return o;
}

}  // namespace

std::vector<std::string> design_values_of(const Request& r) {
    std::vector<std::string> options;
    auto add = [&](bool is_given, const std::string& option) {
        if (is_given) options.push_back(option);
    };
    for (const NumberKey& k : design_numbers) add(design_number(r, k).has_value(), k.option);
    add(r.port.form != PortForm::none, r.port.option);
    add(r.rear_port.form != PortForm::none, r.rear_port.option);
    add(r.driver, "--driver");
    add(!r.radiator_file.empty(), "--radiator");
    add(r.box != nullptr, "--box");
    add(r.count.has_value(), "--count");
    add(r.pr_count.has_value(), "--pr-count");
    add(r.per_octave.has_value(), "--per-octave");
    add(r.wiring.has_value(), "--wiring");
    add(r.isobaric, "--isobaric");
    add(!r.at.empty(), "--at");
    return options;
}

bool open_designs(const Request& r, const FileSystem& files, std::vector<OpenedDesign>& designs, std::string& error) {
    designs.clear();
    for (const std::string& path : r.open_paths) {
        std::string bytes, why;
        if (files.kind(path) == PathKind::other) why = not_a_regular_file;
        if (!why.empty() || !files.read(path, largest_design_file + 1, bytes, why)) {
            error = "rezonatrix: nie mozna odczytac pliku " + printable(path) + ": " + printable(why);
            return false;
        }
        DesignRead read = read_design_file(bytes);
        if (!read.is_design) {
            error = "rezonatrix: nie mozna otworzyc projektu " + printable(path) + ": " + printable(read.reason);
            return false;
        }
        read.design.request.origins.design_file = path;
        const Request& d = read.design.request;
        designs.push_back({path, legend_name(d.title && !d.title->empty() ? *d.title : design_file_stem(path)),
                           std::move(read.design)});
    }
    return true;
}

SavedDesign with_options_over(const SavedDesign& design, const Request& c) {
    SavedDesign m = design;
    Request& r = m.request;
    // The run's own: what it writes, where it looks, what it opened.
    r.json = c.json, r.plot = c.plot, r.svg = c.svg, r.svg_path = c.svg_path, r.svg_width = c.svg_width;
    r.csv_path = c.csv_path, r.frd_path = c.frd_path, r.zma_path = c.zma_path;
    r.libraries = c.libraries, r.open_paths = c.open_paths, r.save_path = c.save_path;
    r.help = c.help, r.version = c.version;
    // No --box is the alignment's vented box.
    auto type_of = [](const Request& q) { return q.box ? q.box : &alignment_box_type(*q.box_types); };
    if (c.box && type_of(c) != type_of(r)) {
        drop(r, {"--vb", "--f3", "--fb"});
        for (const BoxType& t : *r.box_types)
            for (const std::string& option : t.parameters) drop(r, {option.c_str()});
        r.pr_count.reset();
        r.port = PortRequest{};
        r.rear_port = PortRequest{};
        r.radiator_file.clear();
        m.radiator.reset();
    }
    if (c.box) r.box = c.box;
    if (c.driver) {
        m.driver.reset();
        r.driver = true;
        r.driver_argument = c.driver_argument;
        drop(r, {"--fs", "--qts", "--vas", "--qes", "--re", "--le", "--l2", "--r2", "--sd", "--xmax", "--pe"});
    }
    if (!c.radiator_file.empty()) {
        m.radiator.reset();
        r.radiator_file = c.radiator_file;
        drop(r, {"--pr-fs", "--pr-vas", "--pr-sd", "--pr-qms", "--pr-xmax"});
    }
    // The values that exclude others.
    if (given(c, "--vb")) drop(r, {"--qtc"});
    if (given(c, "--qtc")) drop(r, {"--vb"});
    if (given(c, "--fb")) drop(r, {"--pr-added", "--s", "--gain"});
    if (given(c, "--pr-added")) drop(r, {"--fb"});
    if (given_any(c, {"--s", "--gain"})) drop(r, {"--vr", "--vf", "--fb"});
    if (given_any(c, {"--vr", "--vf"})) drop(r, {"--s", "--gain"});
    if (given(c, "--power")) drop(r, {"--voltage"});
    if (given(c, "--voltage")) drop(r, {"--power"});
    // The values given.
    for (const NumberKey& k : design_numbers)
        if (const std::optional<double> v = design_number(c, k)) set_design_number(r, k, *v);
    if (c.port.form != PortForm::none) r.port = c.port;
    if (c.rear_port.form != PortForm::none) r.rear_port = c.rear_port;
    if (c.count) r.count = c.count;
    if (c.pr_count) r.pr_count = c.pr_count;
    if (c.per_octave) r.per_octave = c.per_octave;
    if (c.wiring) r.wiring = c.wiring;
    r.isobaric = r.isobaric || c.isobaric;
    if (!c.at.empty()) r.at = c.at;
    if (c.title) r.title = c.title;
    if (c.note) r.note = c.note;
    r.origins = origins_of(r, design.request.origins.design_file, c);
    return m;
}

void check_designs(const Request& r) {
    if ((!r.open_paths.empty() || !r.save_path.empty()) && (r.rank || r.list_drivers))
        throw UsageError{std::string(r.rank ? "--rank" : "--list-drivers") + " nie idzie z --open ani z --save: "
                                                                              "to nie projekt"};
    if (r.open_paths.size() < 2) return;
    const std::string beside = design_options_of(r);
    if (!beside.empty())
        throw UsageError{"obok kilku --open tylko wyjscia (--plot, --svg, --csv, --json); podane: " + beside};
}
