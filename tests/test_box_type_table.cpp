// The box types' table: a row more is a box type more. A closed box under
// another name, added by its row alone, runs on the command line as the
// closed box does, in every output and every message.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/box_type_tasks.h"
#include "cli/command_line.h"
#include "cli/file_system.h"
#include "cli/options.h"
#include "design/box_types.h"

namespace {

// The program's table with a closed box named "sealed" after its rows.
BoxTypes with_sealed_box() {
    BoxTypes types = standard_box_types();
    types.push_back({"sealed", {"--qtc"}, {{}, {Quantity::vb}}, {}, false, std::nullopt, {"vb", "qtc"},
                     closed_box_check, closed_box_design});
    return types;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::vector<std::string> driver_with(const std::string& box, std::vector<std::string> more) {
    std::vector<std::string> args = {"--fs", "40", "--qts", "0.4", "--vas", "50", "--box", box};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

}  // namespace

// Each run of the new type gives what the same run of the closed box gives,
// its name in the place of "closed".
TEST(BoxTypeTable, AClosedBoxUnderAnotherNameIsAddedByItsRowAlone) {
    const BoxTypes types = with_sealed_box();
    const std::vector<std::vector<std::string>> runs = {
        {"--vb", "30"},
        {"--qtc", "0.8"},
        {},
        {"--vb", "30", "--json"},
        {"--vb", "30", "--plot"},
        {"--vb", "30", "--svg", "-"},
        {"--vb", "30", "--csv", "-"},
        {"--vb", "30", "--zma", "-", "--re", "6", "--qes", "0.45"},
        {"--vb", "30", "--qes", "0.45", "--sd", "300", "--xmax", "8", "--pe", "100", "--at", "50", "--json"},
        {"--vb", "30", "--rg", "1", "--re", "6", "--qes", "0.45", "--voltage", "2.83"},
        {"--qtc", "0.3"},
        {"--vb", "30", "--qtc", "0.8"},
        {"--vb", "30", "--fb", "40"},
        {"--vb", "30", "--area", "30"},
        {"--vb", "30", "--f3", "40"},
        {"--vb", "30", "--vr", "20"},
        {"--vb", "-30"},
    };
    int results = 0;
    for (const std::vector<std::string>& more : runs) {
        const CommandResult closed = run_command_line(driver_with("closed", more), files_on_disk());
        const CommandResult sealed = run_command_line(driver_with("sealed", more), files_on_disk(), types);
        const std::string run = more.empty() ? "(alone)" : more.front() + " " + more.back();
        const bool json = !more.empty() && more.back() == "--json";
        EXPECT_EQ(sealed.status, closed.status) << run;
        EXPECT_EQ(replaced(sealed.out, "sealed", "closed"), closed.out) << run;
        EXPECT_EQ(replaced(sealed.err, "sealed", "closed"), closed.err) << run;
        EXPECT_EQ(sealed.out.find("sealed") != std::string::npos, json) << run;
        results += sealed.status == 0 && !sealed.out.empty();
    }
    EXPECT_EQ(results, 10);
}

// The table names its rows: --box takes the new one beside the program's,
// and an option of the closed box is one of both.
TEST(BoxTypeTable, TheMessagesNameTheRowsOfTheTable) {
    const BoxTypes types = with_sealed_box();
    struct Case {
        std::vector<std::string> args;
        bool with_sealed;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--box", "sealed"}, false,
         "rezonatrix: --box: oczekiwano jednej z: closed, vented, radiator, bandpass4, bandpass6: sealed (rezonatrix --help)\n"},
        {{"--box", "boxed"}, true,
         "rezonatrix: --box: oczekiwano jednej z: closed, vented, radiator, bandpass4, bandpass6, sealed: boxed "
         "(rezonatrix --help)\n"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--qtc", "0.8"}, true,
         "rezonatrix: --qtc tylko z --box closed lub sealed (rezonatrix --help)\n"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--qtc", "0.8"}, false,
         "rezonatrix: --qtc tylko z --box closed (rezonatrix --help)\n"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--box", "sealed", "--s", "0.5"}, true,
         "rezonatrix: --s tylko z --box bandpass4 (rezonatrix --help)\n"},
        {{"--box", "sealed", "--vb", "30"}, true,
         "rezonatrix: --box sealed wymaga glosnika: --driver, --fit lub --fs --qts --vas (rezonatrix --help)\n"},
    };
    for (const Case& c : cases) {
        const CommandResult r = c.with_sealed ? run_command_line(c.args, files_on_disk(), types)
                                              : run_command_line(c.args, files_on_disk());
        EXPECT_EQ(r.status, 2) << c.err;
        EXPECT_EQ(r.err, c.err);
    }
}

// Every row of the program's table: a name of its own, its options each
// once, and a design (the alignment's row is designed by the tasks).
TEST(BoxTypeTable, EveryRowIsWhole) {
    const BoxTypes& types = standard_box_types();
    ASSERT_EQ(types.size(), 5u);
    int alignments = 0;
    for (const BoxType& t : types) {
        EXPECT_EQ(box_type_named(types, t.name), &t) << t.name;
        for (const std::string& option : t.parameters)
            EXPECT_EQ(std::count(t.parameters.begin(), t.parameters.end(), option), 1) << t.name << " " << option;
        EXPECT_EQ(t.design == nullptr, t.alignment) << t.name;
        EXPECT_FALSE(t.chosen_by.empty()) << t.name;
        alignments += t.alignment;
    }
    EXPECT_EQ(alignments, 1);
    EXPECT_STREQ(alignment_box_type(types).name, "vented");
    // Its row is chosen by what chooses a driver's own vented box.
    EXPECT_TRUE(box_type_chosen(alignment_box_type(types), own_vented_box_set));
    EXPECT_EQ(alignment_box_type(BoxTypes{}).name, alignment_box_type(types).name);
    std::vector<std::string> ranked;
    for (const BoxType* t : types_ranked(types)) ranked.push_back(t->name);
    EXPECT_EQ(ranked, (std::vector<std::string>{"closed", "vented", "radiator"}));
}

// The rows reach the command line: each option of a row is one of the
// options' table, in the box's part of --help, and the help of --box names
// the rows, in their order.
TEST(BoxTypeTable, TheRowsAreTheCommandLinesOptions) {
    const std::vector<OptionText> options = option_table();
    auto named = [&](const std::string& name) {
        return std::find_if(options.begin(), options.end(), [&](const OptionText& o) { return name == o.name; });
    };
    std::string names;
    for (const BoxType& t : standard_box_types()) {
        names += (names.empty() ? "" : ", ") + std::string(t.name);
        for (const std::string& option : t.parameters) {
            const auto o = named(option);
            ASSERT_NE(o, options.end()) << t.name << " " << option;
            EXPECT_STREQ(o->section, "box") << option;
        }
    }
    const auto box = named("--box");
    ASSERT_NE(box, options.end());
    EXPECT_EQ(box->help, names);
}
