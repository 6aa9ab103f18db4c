// The page's run of the text and the charts together: for every kind of
// command line, exactly what the two runs give (the arguments, and the
// arguments with --svg - --svg-width=W), the warnings that only the charts
// give and the runs that end early included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/file_system.h"
#include "test_files.h"

namespace {

using Args = std::vector<std::string>;

Args joined(Args a, const Args& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The options that draw the charts as SVG on the standard output, at a width (none for 0).
Args chart_options(int width) {
    return width ? Args{"--svg", "-", "--svg-width=" + std::to_string(width)} : Args{"--svg", "-"};
}

void expect_same(const CommandResult& together, const CommandResult& alone, const std::string& what) {
    EXPECT_EQ(together.status, alone.status) << what;
    EXPECT_EQ(together.out, alone.out) << what;
    EXPECT_EQ(together.err, alone.err) << what;
}

const Args library = {"--library", REZ_DRIVER_LIBRARY};
const Args dayton = joined({"--driver", "Dayton RS225-8"}, library);
const Args typed = {"--fs", "40", "--qts", "0.4", "--vas", "50", "--qes", "0.44", "--re", "6", "--sd", "220",
                    "--xmax", "5", "--pe", "100"};

// Every kind of command line: its text, its charts and each run that ends early.
class TextAndChartRuns : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string closed = folder / "closed.rzx.json", vented = folder / "vented.rzx.json";
        ASSERT_EQ(run_command_line(joined(dayton, {"--box", "closed", "--vb", "30", "--title", "z", "--save", closed})).status, 0);
        ASSERT_EQ(run_command_line(joined(typed, {"--vb", "40", "--fb", "32", "--diameter", "7.5", "--save", vented})).status, 0);
        cases = {
            // Every chart, with the warnings of the port's air and the excursion.
            joined(typed, {"--vb", "45.39", "--fb", "40.31", "--diameter", "7.5"}),
            // The charts' own warnings: what the limits' charts still need.
            {"--fs", "40", "--qts", "0.4", "--vas", "50", "--qes", "0.44", "--vb", "45", "--fb", "40", "--diameter", "7.5"},
            // The box for a driver (key 1), levels at frequencies, a library's driver in each box type.
            {"--fs", "40", "--qts", "0.4", "--vas", "50"},
            joined(typed, {"--vb", "45", "--fb", "40", "--length", "12", "--at", "20", "--at", "50"}),
            joined(dayton, {"--vb", "40", "--fb", "32", "--diameter", "7.5", "--power", "20"}),
            joined(dayton, {"--box", "closed", "--vb", "30"}),
            joined(dayton, {"--box", "radiator", "--vb", "40", "--fb", "30", "--pr-fs", "25", "--pr-vas", "40", "--pr-sd",
                            "330", "--pr-qms", "10"}),
            joined(dayton, {"--box", "bandpass4", "--vr", "20", "--vf", "15", "--ff", "60", "--diameter", "7.5"}),
            joined(dayton, {"--box", "bandpass6", "--vr", "20", "--fr", "40", "--vf", "15", "--ff", "80", "--diameter",
                            "7.5"}),
            // Charts that cannot be drawn, or not asked for with these outputs, and the port alone.
            {"--vb", "50", "--f3", "40", "--fb", "35"},
            {"--vb", "45", "--fb", "40", "--length", "20"},
            {"--fs", "40", "--qts", "0.4", "--vas", "50", "--json"},
            {"--fs", "40", "--qts", "0.4", "--vas", "50", "--plot"},
            {"--fs", "40", "--qts", "0.4", "--vas", "50", "--svg", "-"},
            // Refusals, results that are no numbers, files not read.
            {"--fs", "x"},
            {"--fs", "40", "--qts", "0.4", "--vas", "-50", "--vb", "45", "--fb", "40"},
            {"--fs", "1e300", "--qts", "0.4", "--vas", "50", "--vb", "1e-300", "--fb", "40"},
            joined({"--driver", "no such driver"}, library),
            {"--open", folder / "missing.rzx.json"},
            // Designs opened: one with options over it, several compared.
            {"--open", vented, "--vb", "60"},
            {"--open", closed, "--open", vented},
            {"--open", closed, "--open", vented, "--json"},
        };
    }

    TemporaryFolder folder;
    std::vector<Args> cases;
};

TEST_F(TextAndChartRuns, SameAsTheTwoRuns) {
    for (const Args& args : cases) {
        std::string what;
        for (const std::string& a : args) what += a + " ";
        for (int width : {0, 726, 100}) {
            const TextAndChart together = run_text_and_chart(args, width, files_on_disk());
            expect_same(together.text, run_command_line(args), what + "(text)");
            expect_same(together.chart, run_command_line(joined(args, chart_options(width))),
                        what + "(chart " + std::to_string(width) + ")");
        }
    }
}

// The page computes a design's text and its charts side by side, the charts
// without the results' limits; it draws them only beside a text with results.
TEST_F(TextAndChartRuns, TheChartsAloneAreTheChartRunsWhereverTheTextHasResults) {
    int with_results = 0;
    for (const Args& args : cases) {
        if (run_command_line(args).status != 0) continue;
        ++with_results;
        std::string what;
        for (const std::string& a : args) what += a + " ";
        for (int width : {0, 726}) {
            const CommandResult alone = run_charts_alone(args, width, files_on_disk());
            const CommandResult drawn = run_command_line(joined(args, chart_options(width)));
            EXPECT_EQ(alone.status, drawn.status) << what << width;
            EXPECT_EQ(alone.out, drawn.out) << what << width;
        }
    }
    EXPECT_GE(with_results, 10);  // the cases with charts among them
}

}  // namespace
