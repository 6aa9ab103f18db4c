// The table of parameters and what is made of it, row by row against each
// other: the command line's parser, --help, the design file, the merging of
// an opened design with the options beside it, the rankings' checks, the
// rules of what excludes and needs what, and the page's table of options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/design_file.h"
#include "cli/designs.h"
#include "cli/options.h"
#include "design/parameters.h"
#include "text/number_text.h"

namespace {

// A value each row takes, told apart from the other rows' (a number of
// few decimals, exactly a double), as typed.
std::string typed_value(const Parameter& p) {
    const auto place = static_cast<double>(&p - parameters().begin());
    const std::string number = std::to_string(1 + place / 64);
    switch (p.role) {
        case ParameterRole::quantity:
        case ParameterRole::number:
        case ParameterRole::at:
        case ParameterRole::port:
        case ParameterRole::rear_port: return p.port == PortForm::rect ? number + "x" + std::to_string(2 + place / 64) : number;
        case ParameterRole::count:
        case ParameterRole::top: return std::to_string(200 + static_cast<int>(place));
        case ParameterRole::box: return "closed";
        case ParameterRole::wiring: return "series";
        case ParameterRole::goal: return "loud";
        case ParameterRole::boxes: return "closed,vented";
        case ParameterRole::svg:
        case ParameterRole::curve_file:
        case ParameterRole::save: return "-";  // an output to the standard output: no file left behind
        default: return std::string(p.name).substr(2) + ".x";
    }
}

// The row on the command line: its name and the value it takes.
std::vector<std::string> typed(const Parameter& p) {
    if (!p.value || p.value[0] == '[') return {p.name};
    return {p.name, typed_value(p)};
}

// The request's value of a row as text, to compare one request with another.
std::string value_of(const Request& r, const Parameter& p) {
    if (!parameter_given(r, p)) return "(none)";
    switch (p.role) {
        case ParameterRole::quantity: return json_number(r.given.*quantity_member(p.quantity));
        case ParameterRole::number: return json_number(*(r.numbers.*p.number));
        case ParameterRole::count: return std::to_string(*(r.*p.count));
        case ParameterRole::port: return r.port.option + " " + json_number(r.port.a) + " " + json_number(r.port.b);
        case ParameterRole::rear_port:
            return r.rear_port.option + " " + json_number(r.rear_port.a) + " " + json_number(r.rear_port.b);
        case ParameterRole::box: return r.box->name;
        case ParameterRole::wiring: return std::to_string(static_cast<int>(*r.wiring));
        case ParameterRole::at: return json_number(r.at.front()) + " of " + std::to_string(r.at.size());
        case ParameterRole::driver: return r.driver_argument;
        case ParameterRole::radiator: return r.radiator_file;
        case ParameterRole::title: return *r.title;
        case ParameterRole::note: return *r.note;
        default: return "(given)";
    }
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::vector<std::string> typed_driver = {"--fs", "40", "--qts", "0.4", "--vas", "50"};

}  // namespace

// Every row is read by the parser into the request where the row says, and
// a second time only where it repeats.
TEST(Parameters, EveryRowReachesTheParserAndRepeatsOnlyWhereItSaysSo) {
    for (const Parameter& p : parameters()) {
        SCOPED_TRACE(p.name);
        const Request once = read_options(typed(p));
        EXPECT_TRUE(parameter_given(once, p));
        EXPECT_NE(value_of(once, p), "(none)");
        bool refused = false;
        try {
            read_options(joined(typed(p), typed(p)));
        } catch (const UsageError& e) {
            refused = true;
            EXPECT_EQ(e.message, std::string("opcja ") + p.name + " podana drugi raz");
        }
        EXPECT_EQ(refused, !p.repeats);
        EXPECT_EQ(parameter_named(p.name), &p);
    }
}

// --help has a line for every row of its groups, with the row's value and
// help; the six quantities are in its prose, with their values.
TEST(Parameters, EveryRowReachesHelp) {
    const std::string help = usage_text();
    int lines = 0;
    for (const Parameter& p : parameters()) {
        SCOPED_TRACE(p.name);
        const std::string left = std::string("\n  ") + p.name + (p.value ? std::string(" ") + p.value : "");
        if (p.role == ParameterRole::quantity) {
            EXPECT_TRUE(contains(help, std::string(" ") + p.name + " " + p.value + " ")) << help;
        }
        if (p.section == HelpSection::unlisted) continue;
        const std::size_t at = help.find(left + " ");
        ASSERT_NE(at, std::string::npos);
        const std::size_t text = help.find_first_not_of(' ', at + left.size());
        const std::string line = ::text(p.help);
        EXPECT_EQ(help.substr(text, line.size() + 1), line + "\n");
        ++lines;
    }
    EXPECT_GE(lines, 70);
}

// A range's number as the prose of --help writes it: fixed, without trailing zeros.
std::string prose_number(double v) {
    std::string text = std::to_string(v);  // six decimals: every range's bound has no more
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// The prose after the options tells each row's range, as the table has it:
// some mention of the row is followed by its range before any other.
TEST(Parameters, HelpTellsEveryRowsRangeAsTheTableHasIt) {
    std::string prose = text(help_closing);
    std::replace(prose.begin(), prose.end(), '\n', ' ');  // told across its lines
    int ranges = 0;
    for (const Parameter& p : parameters()) {
        if (!(p.smallest > 0 || p.largest < HUGE_VAL)) continue;
        SCOPED_TRACE(p.name);
        const std::string range = p.smallest > 0 ? "od " + prose_number(p.smallest) + " do " + prose_number(p.largest)
                                                 : "najwyzej " + prose_number(p.largest);
        bool told = false;
        for (std::size_t at = prose.find(p.name); at != std::string::npos; at = prose.find(p.name, at + 1)) {
            const char after = prose[at + std::string(p.name).size()];
            if (after != ' ' && after != ',') continue;
            const std::size_t from = std::min(prose.find(" od ", at), prose.find(" najwyzej ", at));
            told = told || prose.compare(from + 1, range.size(), range) == 0;
        }
        EXPECT_TRUE(told) << range;
        ++ranges;
    }
    EXPECT_EQ(ranges, 13);
}

// A design with every row a design keeps given (a port of each form in
// turn) is saved and opened with every value as it was, each under its
// member in the file.
TEST(Parameters, ADesignSavedAndOpenedKeepsEveryRowsValue) {
    std::vector<const Parameter*> fronts, rears;
    std::vector<std::string> args;
    for (const Parameter* p : design_parameters()) {
        if (p->role == ParameterRole::port) fronts.push_back(p);
        else if (p->role == ParameterRole::rear_port) rears.push_back(p);
        else args = joined(args, typed(*p));
    }
    ASSERT_EQ(fronts.size(), 5U);
    ASSERT_EQ(rears.size(), 4U);
    for (std::size_t i = 0; i < fronts.size(); ++i) {
        SavedDesign saved;
        saved.request = read_options(joined(joined(args, typed(*fronts[i])), typed(*rears[i % rears.size()])));
        Driver record;
        record.file = saved.request.driver_argument;
        record.fs = 30, record.qts = 0.4, record.vas = 50, record.sd = 300, record.qms = 5;
        saved.driver = SavedDriver{DriverSource::library, record, "", {}};
        record.file = saved.request.radiator_file;
        saved.radiator = SavedDriver{DriverSource::file, record, "radiator's file", {}};
        const std::string text = design_file_text(saved);
        const DesignRead read = read_design_file(text);
        ASSERT_TRUE(read.is_design) << read.reason;
        for (const Parameter* p : design_parameters()) {
            SCOPED_TRACE(p->name);
            if ((p->role == ParameterRole::port && p != fronts[i]) ||
                (p->role == ParameterRole::rear_port && p != rears[i % rears.size()]))
                continue;
            EXPECT_NE(value_of(saved.request, *p), "(none)");
            EXPECT_EQ(value_of(read.design.request, *p), value_of(saved.request, *p));
            EXPECT_TRUE(contains(text, std::string("\"") + p->design.key + "\":")) << text;
            EXPECT_EQ(design_member(p->name), design_member_of(*p));
        }
        EXPECT_EQ(design_file_text(read.design), text);
    }
}

// An option beside an opened design gives its value in the design's place,
// and takes out the design's values it excludes.
TEST(Parameters, AnOptionBesideAnOpenedDesignReplacesItsValueAndThoseItExcludes) {
    SavedDesign design;
    design.request = read_options(joined(typed_driver, {"--vb", "40", "--fb", "30", "--count", "2"}));
    int excluding = 0;
    for (const Parameter* p : design_parameters()) {
        SCOPED_TRACE(p->name);
        const Request beside = read_options(typed(*p));
        const SavedDesign merged = with_options_over(design, beside);
        EXPECT_EQ(value_of(merged.request, *p), value_of(beside, *p));
        EXPECT_EQ(merged.request.origins.typed, p->role != ParameterRole::title && p->role != ParameterRole::note);
        for (const char* excluded : p->excludes) {
            if (!excluded) continue;
            SavedDesign with_excluded = design;
            with_excluded.request = read_options(joined(typed_driver, typed(*parameter_named(excluded))));
            EXPECT_TRUE(parameter_given(with_excluded.request, *parameter_named(excluded)));
            EXPECT_FALSE(parameter_given(with_options_over(with_excluded, beside).request, *parameter_named(excluded)))
                << excluded;
            ++excluding;
        }
    }
    EXPECT_EQ(excluding, 18);
}

// Each option a ranking or a fit alone does not use is told by it, in its
// group's words.
TEST(Parameters, TheRankingsAndTheFitTellEveryRowTheyDoNotUse) {
    const std::vector<std::string> ideal = {"--vb", "50", "--f3", "40", "--fb", "35", "--rank"};
    const std::vector<std::string> bounds = {"--rank", "--max-vb", "40"};
    const std::vector<std::string> fit = {"--fit", "free.zma"};
    int told = 0;
    for (const Parameter& p : parameters()) {
        SCOPED_TRACE(p.name);
        std::vector<std::string> args = typed(p);
        if (p.needs && p.need_reason) args = joined(args, typed(*parameter_named(p.needs)));
        if (p.unused_by_rank.order) {
            const CommandResult r = run_command_line(joined(ideal, args));
            EXPECT_TRUE(contains(r.err, std::string("nie uzywa: ") + (p.unused_by_rank.told ? p.unused_by_rank.told : p.name)))
                << r.err;
            ++told;
        }
        if (p.unused_under_bounds.order) {
            const CommandResult r = run_command_line(joined(bounds, args));
            const char* name = p.unused_under_bounds.told ? p.unused_under_bounds.told : p.name;
            EXPECT_TRUE(contains(r.err, std::string("nie uzywa: ") + name + " (rezonatrix --help)")) << r.err;
            ++told;
        }
        if (p.unused_by_fit.order) {
            const CommandResult r = run_command_line(joined(fit, args));
            const char* name = p.unused_by_fit.told ? p.unused_by_fit.told : p.name;
            EXPECT_TRUE(contains(r.err, std::string("nie uzywa: ") + name + "; glosnik w obudowie")) << r.err;
            ++told;
        }
    }
    EXPECT_EQ(told, 29 + 46 + 20);
}

// An option without those it needs is refused for them, and goes with any
// of them; two values that exclude each other are refused together.
TEST(Parameters, WhatEachRowNeedsAndExcludesIsTheCommandLinesRule) {
    int rules = 0;
    for (const Parameter& p : parameters()) {
        SCOPED_TRACE(p.name);
        if (p.needs) {
            const std::vector<std::string> args = joined(typed_driver, typed(p));
            const CommandResult alone = run_command_line(args);
            EXPECT_EQ(alone.status, 2);
            const std::string last = needed_options(p).back();
            const std::string rule = p.need_reason ? " wymaga " + last : std::string(" tylko z ");
            EXPECT_TRUE(contains(alone.err, p.name) && contains(alone.err, rule) && contains(alone.err, last)) << alone.err;
            for (const std::string& option : needed_options(p)) {
                const CommandResult with = run_command_line(joined(args, typed(*parameter_named(option))));
                EXPECT_FALSE(contains(with.err, rule)) << with.err;
            }
            ++rules;
        }
        if (p.conflict) {
            const CommandResult both =
                run_command_line(joined(joined(typed_driver, typed(p)), typed(*parameter_named(p.excludes[0]))));
            EXPECT_TRUE(contains(both.err, std::string(" wykluczaja sie: ") + text(p.conflict))) << both.err;
            ++rules;
        }
    }
    EXPECT_EQ(rules, 21);
}

// A measurement's value has a smaller range in a fit of measured curves:
// refused above it there, taken elsewhere.
TEST(Parameters, ARowsRangeInAFitIsItsOwn) {
    int ranges = 0;
    for (const Parameter& p : parameters()) {
        if (!p.largest_with_fit) continue;
        SCOPED_TRACE(p.name);
        const std::string above = json_number(p.largest_with_fit * 1.5);
        // A second curve's measurement with its curve.
        std::vector<std::string> args = {"--fit", "free.zma", p.name, above};
        if (p.role == ParameterRole::number && p.number == &TypedNumbers::added_mass) args = joined(args, {"--loaded", "m.zma"});
        if (p.role == ParameterRole::number && p.number == &TypedNumbers::test_box) args = joined(args, {"--boxed", "b.zma"});
        const CommandResult fitted = run_command_line(args);
        EXPECT_EQ(fitted.err, std::string("rezonatrix: ") + p.name + ": z --fit najwyzej " +
                                  json_number(p.largest_with_fit) + " " + p.unit + ": " + above + " (rezonatrix --help)\n");
        EXPECT_EQ(parameter_given(read_options({p.name, above}), p), true);
        ++ranges;
    }
    EXPECT_EQ(ranges, 3);
}

// The page's table of options is the table's: every row with its value,
// unit, help, group, a label in words ending in its unit, and the member of
// a design file that keeps it.
TEST(Parameters, EveryRowReachesThePagesTable) {
    const std::vector<OptionText> page = option_table();
    ASSERT_EQ(page.size(), static_cast<std::size_t>(parameters().end() - parameters().begin()));
    std::size_t i = 0;
    for (const Parameter& p : parameters()) {
        const OptionText& o = page[i++];
        SCOPED_TRACE(p.name);
        EXPECT_STREQ(o.name, p.name);
        EXPECT_EQ(o.value, p.value);
        EXPECT_STREQ(o.unit, p.unit);
        EXPECT_STREQ(o.help, label_text(p.help));
        EXPECT_EQ(o.member, design_member(p.name));
        EXPECT_EQ(o.member.empty(), p.design.key == nullptr);
        const std::string label = o.label;
        EXPECT_EQ(label.empty(), p.role == ParameterRole::help || p.role == ParameterRole::version);
        if (*p.unit) {
            EXPECT_EQ(label.substr(label.size() - std::string(p.unit).size() - 3), std::string(" [") + p.unit + "]");
        }
        bool section_named = p.section == HelpSection::unlisted && std::string(o.section).empty();
        for (const OptionSectionText& s : option_sections()) section_named = section_named || std::string(o.section) == s.name;
        EXPECT_TRUE(section_named);
    }
}
