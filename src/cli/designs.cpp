// Designs opened from files, the command line's options over them, and
// what goes beside them.
#include "cli/designs.h"

#include <algorithm>
#include <cstring>

#include "design/parameters.h"
#include "drivers/driver_lookup.h"
#include "text/messages.h"
#include "text/texts.h"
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

const Parameter& row_of(const char* option) { return *parameter_named(option); }

// The values a design keeps (its title and note aside).
bool design_value(const Parameter& p) { return p.role != ParameterRole::title && p.role != ParameterRole::note; }

// The design's values in a group of its file's members taken out.
void drop_group(Request& r, const std::string& group) {
    for (const Parameter* p : design_parameters())
        if (p->design.group == group) clear_parameter(r, *p);
}

// The design's box, its type aside: the members of its file's box, ports and radiator.
bool of_box(const Parameter& p) {
    const std::string member = design_member_of(p);
    const std::string top = member.substr(0, member.find('.'));
    return p.role != ParameterRole::box && (top == "box" || top == "port" || top == "rear_port" || top == "radiator");
}

void drop_box(Request& r) {
    for (const Parameter* p : design_parameters())
        if (of_box(*p)) clear_parameter(r, *p);
}

// The design's values that those the command line gives exclude, taken out.
void drop_excluded(Request& r, const Request& command_line) {
    for (const Parameter* p : design_parameters())
        if (parameter_given(command_line, *p))
            for (const char* excluded : p->excludes)
                if (excluded) clear_parameter(r, row_of(excluded));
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
    for (const Parameter* p : design_parameters())
        if (design_value(*p) && parameter_given(r, *p)) options.push_back(p->name);
    return options;
}

bool open_designs(const Request& r, const FileSystem& files, std::vector<OpenedDesign>& designs, std::string& error) {
    designs.clear();
    for (const std::string& path : r.open_paths) {
        std::string bytes, why;
        if (files.kind(path) == PathKind::other) why = not_a_regular_file;
        if (!why.empty() || !files.read(path, largest_design_file + 1, bytes, why)) {
            error = "rezonatrix: " + text("file.unreadable", {{"path", printable(path)}, {"reason", printable(why)}});
            return false;
        }
        DesignRead read = read_design_file(bytes);
        if (!read.is_design) {
            error = "rezonatrix: " + text("design.unopenable", {{"path", printable(path)}, {"reason", printable(read.reason)}});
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
        drop_box(r);
        m.radiator.reset();
    }
    if (c.driver) {
        m.driver.reset();
        drop_group(r, "driver/typed");
    }
    if (!c.radiator_file.empty()) {
        m.radiator.reset();
        drop_group(r, "radiator/typed");
    }
    drop_excluded(r, c);
    // The values given.
    for (const Parameter* p : design_parameters()) copy_parameter(c, r, *p);
    r.origins = origins_of(r, design.request.origins.design_file, c);
    return m;
}

void check_designs(const Request& r) {
    if ((!r.open_paths.empty() || !r.save_path.empty()) && (r.rank || r.list_drivers))
        throw coded_usage_error("usage.not_a_design", r.rank ? "--rank" : "--list-drivers",
                                {{"option", r.rank ? "--rank" : "--list-drivers"}});
    if (r.open_paths.size() < 2) return;
    const std::string beside = design_options_of(r);
    if (!beside.empty())
        throw coded_usage_error("usage.only_outputs_beside_designs", "--open", {{"options", beside}});
}
