// The box types' table: a row more is a box type more. A closed box under
// another name, added by its row alone, runs on the command line as the
// closed box does, in every output and every message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "cli/box_type_tasks.h"
#include "cli/command_line.h"
#include "cli/file_system.h"
#include "cli/options.h"
#include "design/box_type_runs.h"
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

namespace {

EquivalentDriver test_driver() {
    DriverDatasheet d;
    d.fs = 30, d.qts = 0.38, d.qes = 0.42, d.vas = 60, d.re = 6.2, d.sd = 330, d.xmax = 8, d.pe = 200;
    return equivalent_driver(d).driver;
}

// The inputs of a row's design from numbers typed by their options, with a
// port of `area` asked for in each vent; the vents it was sized for kept.
struct TypedInputs {
    explicit TypedInputs(std::map<std::string, double> typed, double port_area = 0)
        : numbers(std::move(typed)), area(port_area) {}
    std::map<std::string, double> numbers;
    double area;  // 0: no port asked for
    std::vector<std::pair<double, double>> sized;  // the chambers' volume and tuning
    BoxTypeInputs inputs() {
        BoxTypeInputs in{test_driver(), Drive{}, BoxLosses{}, PassiveRadiator{}, nullptr, nullptr, nullptr};
        in.number = [this](const std::string& option) -> std::optional<double> {
            const auto n = numbers.find(option);
            return n == numbers.end() ? std::nullopt : std::optional<double>(n->second);
        };
        in.port_asked = [this](int) { return area > 0; };
        in.port_area = [this](int, double volume, double tuning) {
            sized.emplace_back(volume, tuning);
            return area;
        };
        return in;
    }
};

double value_of(const BoxTypeDesign& d, const std::string& key) {
    for (const BoxValue& v : d.values)
        if (key == v.key) return v.value;
    ADD_FAILURE() << "no value " << key;
    return NAN;
}

}  // namespace

// Each row's design on typed values is the core's design of its type, its
// ports sized for the chambers and tunings of that design, the box built
// with their areas.
TEST(BoxTypeTable, ARowsDesignIsTheCoresWithItsPortsSizedForItsChambers) {
    const BoxTypes& types = standard_box_types();
    const EquivalentDriver driver = test_driver();
    {
        TypedInputs t{{{"--vb", 40}}};
        const BoxTypeDesign d = box_type_named(types, "closed")->design(t.inputs());
        const ClosedBoxDesign core = closed_box(driver, 40, 0);
        EXPECT_EQ(value_of(d, "qtc"), core.qtc);
        EXPECT_EQ(value_of(d, "f3"), core.f3.frequency);
        EXPECT_EQ(d.box.chambers.size(), 1u);
        EXPECT_TRUE(t.sized.empty());
    }
    {
        TypedInputs t{{{"--s", 0.6}, {"--gain", 2}}, 40};
        const BoxTypeDesign d = box_type_named(types, "bandpass4")->design(t.inputs());
        const Bandpass4Design core = bandpass4_for_gain(driver, 0.6, 2, 40);
        ASSERT_EQ(t.sized.size(), 1u);
        EXPECT_EQ(t.sized[0], std::make_pair(core.vf, core.fb));
        EXPECT_EQ(d.box.vents.at(0).area, 40 / 1e4);
        EXPECT_EQ(value_of(d, "fl"), core.band.low);
        EXPECT_EQ(value_of(d, "qbp"), core.qbp);
    }
    {
        TypedInputs t{{{"--vr", 50}, {"--fr", 35}, {"--vf", 25}, {"--ff", 70}}, 30};
        const BoxTypeDesign d = box_type_named(types, "bandpass6")->design(t.inputs());
        const Bandpass6Design core = bandpass6_box(driver, 50, 35, 25, 70, 30, 30);
        EXPECT_EQ(t.sized, (std::vector<std::pair<double, double>>{{25, 70}, {50, 35}}));  // the front, then the rear
        EXPECT_EQ(value_of(d, "fh"), core.band.high);
        EXPECT_EQ(value_of(d, "peak"), core.band.peak_level);
        EXPECT_EQ(d.marks.size(), 4u);
    }
    {
        TypedInputs t{{{"--vb", 45}, {"--qtc", 0.5}}};
        EXPECT_EQ(box_type_named(types, "closed")->design(t.inputs()).refusal, "");
        t.numbers = {{"--qtc", 0.3}};
        EXPECT_EQ(box_type_named(types, "closed")->design(t.inputs()).refusal,
                  "Qtc = 0.3 nie jest wieksze od Qts = 0.38: obudowa zamknieta nie obniza dobroci");
    }
}
