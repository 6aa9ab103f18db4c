// The table of parameters: one row for each thing a user may say of a
// design or a run, with its name on the command line, its value's name and
// unit, its range, where the request keeps it, its key in a design file,
// what it excludes and what it needs, whether it repeats, its line and
// group of --help and its field's label. The command line's parser and
// --help, the design files' reader and writer, an opened design's merging
// with the options beside it, the checks of what the rankings and a fit
// alone use and the page's fields are all made from it.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "design/design_request.h"

// What a parameter's value is, and so how it is read and kept.
enum class ParameterRole {
    quantity, port, rear_port, number, count, box, wiring, isobaric, radiator, curve_file, at,
    driver, list_drivers, rank, top, library, fit_text, svg, json, plot, help, version, open, save, title, note,
    goal, boxes, why
};

// The groups of --help, each under its heading.
enum class HelpSection { unlisted, port, box, model, limits, drivers, ranking, fit, chart, curves, designs, other };

// The values a number may take.
enum class Allowed { above_zero, zero_or_above, any };

// Where a design file keeps a value: the group of members ("driver/typed":
// "typed" in "driver"; "" the file's top) and the key, and its place among
// the design's values (the order of a design file's numbers, of its
// members' reading and of the messages that list them). No group and no
// key: no design keeps it.
struct DesignKey {
    const char* group = nullptr;
    const char* key = nullptr;
    int order = 0;
};

// How a task that does not use a parameter tells it (a ranking, a fit
// alone): the place of its group in the message and the group's words
// (nullptr: the option as typed); 0: not told.
struct UnusedTold {
    int order = 0;
    const char* told = nullptr;
};

struct Parameter {
    const char* name;   // "--area"
    const char* value;  // the value's name in --help ("CM2"); nullptr: none; "[NAME]": it may take one
    const char* unit;   // of the value ("cm^2"); "" none
    ParameterRole role;
    HelpSection section;
    // The codes in the table of texts of its line in --help and of its
    // field's label on the page (in words with its unit); "" none.
    const char* help;   // "help.area"
    const char* label;  // "label.area"
    Quantity quantity = Quantity::fs;  // of ParameterRole::quantity
    PortForm port = PortForm::none;    // of ParameterRole::port and rear_port
    std::optional<double> TypedNumbers::*number = nullptr;  // of ParameterRole::number
    Allowed allowed = Allowed::above_zero;
    // Where a product of the value with others could leave the range of a
    // double (the power V^2/Re, the coil's impedance), or where a value far
    // beyond any driver's gives figures beyond sense (a level of thousands
    // of dB, an excursion of kilometres): its range in its unit.
    double smallest = 0, largest = HUGE_VAL;
    // The largest value of a measurement where it is smaller in a fit of
    // measured curves (--fit), still within every result's range; 0: none.
    double largest_with_fit = 0;
    std::optional<int> DesignRequest::*count = nullptr;  // of ParameterRole::count
    std::string DesignRequest::*path = nullptr;          // of ParameterRole::curve_file
    std::string FitRequest::*fit_text = nullptr;         // of ParameterRole::fit_text
    DesignKey design;
    // The values it replaces where it is given over an opened design (--vb
    // the closed box's --qtc); with `conflict` (the code of its reason in
    // the table of texts), the command line refuses them beside it too.
    const char* excludes[3] = {nullptr, nullptr, nullptr};
    const char* conflict = nullptr;
    // The option it goes with alone ("--rank"; "--driver, --rank" any of
    // them); with `need_reason` a value of the design it needs, and the code of why.
    const char* needs = nullptr;
    const char* need_reason = nullptr;
    // Given more than once: each value kept (a list), or the flag once.
    bool repeats = false;
    // Its value a list of names, comma-separated.
    bool comma_list = false;
    // Told unused by --rank for an ideal driver's box, by the ranking under
    // bounds, by --fit alone.
    UnusedTold unused_by_rank, unused_under_bounds, unused_by_fit;
};

// The rows in the order of --help.
struct ParameterRows {
    const Parameter* first;
    const Parameter* last;
    const Parameter* begin() const { return first; }
    const Parameter* end() const { return last; }
};
ParameterRows parameters();
// The row of an option's name ("--fb", "-h"), or nullptr.
const Parameter* parameter_named(const std::string& name);

// The request gives the parameter's value (a flag set, a list not empty,
// a port of the row's form).
bool parameter_given(const DesignRequest& request, const Parameter& p);
// The value of a parameter a design keeps taken out of the request (a
// port's row: the port, of whatever form).
void clear_parameter(DesignRequest& request, const Parameter& p);
// The value of a parameter a design keeps put from `from` in `to`, where
// `from` gives one.
void copy_parameter(const DesignRequest& from, DesignRequest& to, const Parameter& p);

// Kept by a design file: the rows with a key, in the order of their places.
const std::vector<const Parameter*>& design_parameters();
// The design file's member that keeps it ("box.fb", "driver.typed.fs", "port"); "" none.
std::string design_member_of(const Parameter& p);

// The groups of --help in their order: each one's name and its heading's
// code in the table of texts ("" none).
struct HelpSectionText {
    HelpSection section;
    const char* name;
    const char* heading;
};
std::vector<HelpSectionText> help_sections();
// The codes in the table of texts of the prose of --help before the groups
// of options, and after them with its examples.
extern const char* const help_opening;
extern const char* const help_closing;

// The options the request gives that a task does not use, as it tells
// them (`by`: &Parameter::unused_by_rank, unused_under_bounds or
// unused_by_fit): in the order of their groups, each group once; "" none.
std::string unused_parameters(const DesignRequest& request, UnusedTold Parameter::*by);

// The options a parameter needs, of which any one will do ("--driver, --rank": two).
std::vector<std::string> needed_options(const Parameter& p);
// The request gives the parameter without any of the options it needs.
bool lacks_need(const DesignRequest& request, const Parameter& p);
