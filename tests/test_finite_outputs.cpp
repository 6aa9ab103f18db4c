// Numbers that are not finite are never an output: a run that prints its
// results (status 0) shows none in its text, its JSON, its SVG or its CSV;
// otherwise it ends with status 1 saying that a result is not finite, or
// with status 2 where a typed value lies outside its option's range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "test_files.h"

namespace {

using Args = std::vector<std::string>;

Args joined(Args a, const Args& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// inf, -inf, nan, -nan standing alone, as a program prints them; and a
// JSON value of null, which is what JSON makes of them.
bool shows_non_finite(const std::string& text) {
    static const std::regex word(R"((^|[^A-Za-z0-9_.])[-+]?(inf|nan)([^A-Za-z0-9_]|$))");
    static const std::regex json_null(R"([:\[,]null[,\]}])");
    return std::regex_search(text, word) || std::regex_search(text, json_null);
}

const std::string not_finite = "rezonatrix: wynik nie jest liczba skonczona";

const Args driver = {"--fs", "40", "--qts", "0.4", "--qes", "0.44", "--vas", "50", "--re", "6", "--sd", "220",
                     "--xmax", "6", "--pe", "100"};
const Args library = {"--library", REZ_DRIVER_LIBRARY};

// The item's command lines, each with its status and the start of its message.
TEST(FiniteOutputs, EachRunThatWouldPrintANumberNotFiniteSaysWhy) {
    const Args dayton = joined({"--driver", "Dayton RS225-8"}, library);
    TemporaryFolder folder;
    const std::string big_coil = folder / "big-coil.wdr";
    write_bytes(big_coil, "[Driver]\nFs=27.5\nQts=0.36\nQes=0.39\nVas=0.0626\nRe=1e308\nSd=0.0214\nXmax=0.007\nPe=80\n");
    const struct {
        Args args;
        int status;
        std::string err;
    } cases[] = {
        // Products that leave the range of a double: refused as typed.
        {joined(driver, {"--vb", "40", "--fb", "30", "--voltage", "1e155", "--at", "40"}), 2,
         "rezonatrix: --voltage: liczba poza zakresem: 1e155 (od 0.000001 do 10000 V)"},
        {joined(dayton, {"--re", "1e308", "--svg", "-"}), 2,
         "rezonatrix: --re: liczba poza zakresem: 1e308 (od 0.001 do 1000000 ohm)"},
        {joined(dayton, {"--le", "1e308", "--svg", "-"}), 2,
         "rezonatrix: --le: liczba poza zakresem: 1e308 (najwyzej 1000000 mH)"},
        {joined(dayton, {"--voltage", "1e308", "--svg", "-"}), 2,
         "rezonatrix: --voltage: liczba poza zakresem: 1e308 (od 0.000001 do 10000 V)"},
        {joined(dayton, {"--re", "1e-9"}), 2, "rezonatrix: --re: liczba poza zakresem: 1e-9 (od 0.001 do 1000000 ohm)"},
        // A result, a warning, a refusal and a chart that would show one,
        // named without the number: by its name before "=" (with what it
        // is derived from), the last name before it, or its formula.
        {joined(driver, {"--vb", "40", "--fb", "30", "--diameter", "1e100"}), 1, not_finite + ": uwaga: F l\n"},
        {{"--vb", "45", "--fb", "1.7976931348623157e308", "--length", "20"}, 1, not_finite + ": uwaga: fb\n"},
        {{"--vb", "50", "--f3", "40", "--fs", "5e-324"}, 1, not_finite + ": Qts (z Vb, f3 i fs)\n"},
        {{"--vb", "40", "--f3", "40", "--fs", "1e-300"}, 1, not_finite + ": Qts (z Vb, f3 i fs)\n"},
        {{"--fs", "40", "--qts", "0.4", "--qes", "0.44", "--vas", "1e300", "--re", "6", "--sd", "220", "--vb", "40",
          "--fb", "30"},
         1, not_finite + ": f3\n"},
        {joined(driver, {"--box", "radiator", "--vb", "45.39", "--fb", "40.31", "--pr-fs", "1e-300", "--pr-vas", "30",
                         "--pr-sd", "330", "--pr-qms", "20"}),
         1, not_finite + ": Mmp\n"},
        {joined(driver, {"--box", "bandpass6", "--vr", "30", "--fr", "40", "--vf", "20", "--ff", "90", "--diameter",
                         "10", "--rear-diameter", "1e300"}),
         1, not_finite + ": l tylny\n"},
        // A driver file's value beyond the options' ranges: the impedance's chart.
        {{"--driver", big_coil, "--svg", "-"}, 1, not_finite + ": wykres Impedancja\n"},
        // The ends of the ranges give results.
        {joined(dayton, {"--re", "1000000", "--le", "1000000", "--rg", "1000000", "--voltage", "10000", "--svg", "-"}), 0,
         ""},
        {joined(dayton, {"--re", "0.001", "--voltage", "0.000001", "--at", "30", "--json"}), 0, ""},
    };
    for (const auto& c : cases) {
        const std::string what = ::testing::PrintToString(c.args);
        const CommandResult r = run_command_line(c.args);
        EXPECT_EQ(r.status, c.status) << what << ": " << r.err;
        if (c.status != 0) {
            EXPECT_EQ(r.out, "") << what;
            const std::size_t last = r.err.rfind("rezonatrix: ");
            EXPECT_EQ(last == std::string::npos ? r.err : r.err.substr(last, c.err.size()), c.err) << what;
        } else {
            EXPECT_FALSE(shows_non_finite(r.out + r.err)) << what;
        }
    }
}

// A driver's value far beyond any driver's, whose figures would be beyond
// sense (a level of 3085 dB, an excursion of 8.7e149 mm) though finite:
// refused as typed, on the command line and in a design file; the ends of
// the ranges give results.
TEST(FiniteOutputs, DriverValuesFarBeyondAnyDriverAreRefusedAsTyped) {
    const Args vented = joined(driver, {"--vb", "40", "--fb", "30", "--at", "40"});
    const Args radiator = joined(driver, {"--box", "radiator", "--vb", "45.39", "--fb", "40.31", "--pr-fs", "36.09",
                                          "--pr-vas", "30", "--pr-qms", "20"});
    auto with = [](Args args, const Args& values) {
        for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
            auto given = std::find(args.begin(), args.end(), values[i]);
            if (given == args.end())
                args.insert(args.end(), {values[i], values[i + 1]});
            else
                given[1] = values[i + 1];
        }
        return args;
    };
    TemporaryFolder folder;
    const std::string design = folder / "d.rzx.json";
    write_bytes(design, R"({"format": "rezonatrix-design", "version": 1, "driver": {"source": "typed", "typed": )"
                        R"({"fs": 40, "qts": 0.4, "vas": 50, "qes": 0.44, "re": 6, "sd": 220, "xmax": 8, "pe": 1e300}},)"
                        R"( "box": {"vb": 40, "fb": 30}})");
    const std::string power = "(najwyzej 1000000 W)", sd = "(od 0.01 do 100000 cm^2)", xmax = "(od 0.001 do 1000 mm)";
    auto usage = [](const std::string& message) { return "rezonatrix: " + message + " (rezonatrix --help)\n"; };
    const struct {
        Args args;
        int status;
        std::string err;
    } cases[] = {
        {with(vented, {"--power", "1e300"}), 2, usage("--power: liczba poza zakresem: 1e300 " + power)},
        {joined(with(vented, {"--pe", "1e308"}), {"--json"}), 2, usage("--pe: liczba poza zakresem: 1e308 " + power)},
        {with(vented, {"--power", "1000001"}), 2, usage("--power: liczba poza zakresem: 1000001 " + power)},
        {with(vented, {"--xmax", "1e300"}), 2, usage("--xmax: liczba poza zakresem: 1e300 " + xmax)},
        {with(vented, {"--xmax", "1e-300"}), 2, usage("--xmax: liczba poza zakresem: 1e-300 " + xmax)},
        {with(vented, {"--sd", "1e-100"}), 2, usage("--sd: liczba poza zakresem: 1e-100 " + sd)},
        {with(vented, {"--sd", "1e30"}), 2, usage("--sd: liczba poza zakresem: 1e30 " + sd)},
        {with(vented, {"--qes", "1e300"}), 2, usage("--qes: liczba poza zakresem: 1e300 (najwyzej 1000)")},
        {with(radiator, {"--pr-sd", "1e-300"}), 2, usage("--pr-sd: liczba poza zakresem: 1e-300 " + sd)},
        {with(radiator, {"--pr-xmax", "1e-300"}), 2, usage("--pr-xmax: liczba poza zakresem: 1e-300 " + xmax)},
        {{"--open", design}, 1,
         "rezonatrix: nie mozna otworzyc projektu " + design +
             ": driver.typed.pe: liczba poza zakresem: 1e+300 (najwyzej 1000000 W) (jak --pe)\n"},
        // The ends of the ranges.
        {with(vented, {"--power", "1000000", "--pe", "1000000", "--xmax", "1000"}), 0, ""},
        {with(vented, {"--sd", "0.01", "--xmax", "0.001", "--qes", "1000"}), 0, ""},
        {with(radiator, {"--pr-sd", "100000", "--pr-xmax", "1000"}), 0, ""},
        {with(radiator, {"--pr-sd", "0.01", "--pr-xmax", "0.001"}), 0, ""},
    };
    for (const auto& c : cases) {
        const std::string what = ::testing::PrintToString(c.args);
        const CommandResult r = run_command_line(c.args);
        EXPECT_EQ(r.status, c.status) << what << ": " << r.err;
        if (c.status == 0) {
            EXPECT_FALSE(shows_non_finite(r.out + r.err)) << what;
            continue;
        }
        EXPECT_EQ(r.out, "") << what;
        EXPECT_EQ(r.err, c.err) << what;
    }
}

// Every box type with each of its quantities in turn at the ends of the
// range of a double and of its option's range: its JSON, SVG and CSV show
// only finite numbers, or the run says why it has none.
struct ExtremeCase {
    const char* name;
    Args args;
    Args varied;  // the options set to each extreme in turn
};

void PrintTo(const ExtremeCase& c, std::ostream* os) { *os << c.name; }

class ExtremeValues : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeValues, GiveFiniteOutputsOrSayWhy) {
    const char* const extremes[] = {"5e-324", "1e-300", "0.000001", "0.001", "10000", "1000000", "1e300",
                                    "1.7976931348623157e308"};
    const ExtremeCase& c = GetParam();
    TemporaryFolder folder;
    const std::string svg = folder / "chart.svg", csv = folder / "curves.csv";
    for (const std::string& option : c.varied)
        for (const char* value : extremes) {
            Args args = c.args;
            auto given = std::find(args.begin(), args.end(), option);
            if (given == args.end())
                args.insert(args.end(), {option, value});
            else
                given[1] = value;
            args.insert(args.end(), {"--json", "--svg", svg, "--csv", csv});
            std::remove(svg.c_str());
            std::remove(csv.c_str());
            const std::string what = ::testing::PrintToString(args);
            const CommandResult r = run_command_line(args);
            if (r.status == 0) {
                EXPECT_FALSE(shows_non_finite(r.out + r.err)) << what << ": " << r.out << r.err;
                EXPECT_FALSE(shows_non_finite(file_contents(svg))) << what;
                EXPECT_FALSE(shows_non_finite(file_contents(csv))) << what;
                continue;
            }
            EXPECT_EQ(r.out, "") << what;
            EXPECT_EQ(folder.names(), std::vector<std::string>{}) << what << ": nothing written";
            ASSERT_TRUE(r.status == 1 || r.status == 2) << what << ": " << r.err;
            const std::size_t at = r.err.rfind("rezonatrix: ");
            ASSERT_NE(at, std::string::npos) << what << ": " << r.err;
            // A message names what is not finite, never quoting its number.
            EXPECT_FALSE(shows_non_finite(r.err.substr(at))) << what << ": " << r.err.substr(at);
        }
}

const Args model_options = {"--fs", "--qts", "--vas", "--qes", "--re", "--le", "--rg", "--voltage", "--power",
                            "--sd", "--xmax", "--pe", "--ql", "--at"};

INSTANTIATE_TEST_SUITE_P(
    EveryBoxType, ExtremeValues,
    ::testing::Values(
        ExtremeCase{"vented", joined(driver, {"--vb", "40", "--fb", "30", "--diameter", "7.5", "--at", "40"}),
                    joined(model_options, {"--vb", "--fb", "--diameter", "--qa", "--qp"})},
        ExtremeCase{"closed", joined(driver, {"--box", "closed", "--vb", "30", "--at", "40"}),
                    joined(model_options, {"--vb"})},
        ExtremeCase{"closed_qtc", joined(driver, {"--box", "closed", "--qtc", "0.8", "--at", "40"}), {"--qtc"}},
        ExtremeCase{"radiator",
                    joined(driver, {"--box", "radiator", "--vb", "45.39", "--fb", "40.31", "--pr-fs", "36.09", "--pr-vas",
                                    "30", "--pr-sd", "330", "--pr-qms", "20", "--pr-xmax", "10", "--at", "40"}),
                    joined(model_options, {"--vb", "--fb", "--pr-fs", "--pr-vas", "--pr-sd", "--pr-qms", "--pr-xmax"})},
        ExtremeCase{"bandpass4",
                    joined(driver, {"--box", "bandpass4", "--vr", "20", "--vf", "10", "--fb", "60", "--diameter", "7.5",
                                    "--at", "40"}),
                    joined(model_options, {"--vr", "--vf", "--fb", "--diameter"})},
        ExtremeCase{"bandpass6",
                    joined(driver, {"--box", "bandpass6", "--vr", "30", "--fr", "40", "--vf", "20", "--ff", "90",
                                    "--diameter", "10", "--rear-diameter", "3", "--at", "40"}),
                    joined(model_options, {"--vr", "--fr", "--vf", "--ff", "--diameter", "--rear-diameter"})},
        ExtremeCase{"alignment", {"--fs", "40", "--qts", "0.4", "--vas", "50", "--diameter", "7.5"},
                    {"--fs", "--qts", "--vas", "--diameter"}},
        ExtremeCase{"derived_qts", {"--vb", "40", "--f3", "40", "--fs", "30"}, {"--vb", "--f3", "--fs"}}),
    [](const ::testing::TestParamInfo<ExtremeCase>& param) { return std::string(param.param.name); });

}  // namespace
