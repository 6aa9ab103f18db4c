// The built program's command line as a shell meets it: results on the
// standard output, messages on the standard error, the exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "program.h"
#include "test_files.h"

namespace {

TEST(CommandLineProgram, ResultsGoToTheStandardOutputAndMessagesToTheError) {
    ProgramRun ok = run_command({"--fs", "40", "--qts", "0.4", "--vas", "50", "--json"});
    EXPECT_EQ(ok.exit_code, 0);
    EXPECT_EQ(ok.out.rfind("{\"fs\":40,\"qts\":0.4,\"vas\":50,\"vb\":45.393", 0), 0u) << ok.out;
    EXPECT_EQ(ok.err, "");
    ProgramRun fault = run_command({"--vb", "45", "--fb", "1e200", "--area", "50"});
    EXPECT_EQ(fault.exit_code, 0);
    EXPECT_EQ(fault.err, "pow: OVERFLOW error\n");
    ProgramRun none = run_command({"--fs", "40", "--qts", "0.7", "--vas", "50"});
    EXPECT_EQ(none.exit_code, 1);
    EXPECT_EQ(none.out, "");
    ProgramRun usage = run_command({"--fs", "40", "--bogus"});
    EXPECT_EQ(usage.exit_code, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err, "rezonatrix: nieznana opcja: --bogus (rezonatrix --help)\n");
}

// Two runs writing one file at the same moment, round after round: each
// replaces it whole with its own text and says so (exit 0), and nothing
// is left beside it.
TEST(CommandLineProgram, TwoRunsWritingOneFileAtOnceEachReplaceItWhole) {
    const std::vector<std::string> driver = {"--fs", "40", "--qts", "0.4", "--qes", "0.44", "--vas", "50", "--re", "6",
                                             "--sd", "220", "--xmax", "6", "--pe", "100"};
    const std::vector<std::string> boxes[2] = {{"--vb", "40", "--fb", "30", "--diameter", "7.5"},
                                               {"--box", "closed", "--vb", "30"}};
    TemporaryFolder alone, together;
    const std::string target = together / "chart.svg";
    std::vector<std::string> runs[2], texts;
    for (int w = 0; w < 2; ++w) {
        runs[w] = driver;
        runs[w].insert(runs[w].end(), boxes[w].begin(), boxes[w].end());
        std::vector<std::string> own = runs[w];
        own.insert(own.end(), {"--svg", alone / std::to_string(w)});
        ASSERT_EQ(run_command(own).exit_code, 0);
        texts.push_back(file_contents(alone / std::to_string(w)));
        runs[w].insert(runs[w].end(), {"--svg", target});
    }
    ASSERT_NE(texts[0], texts[1]);
    for (int round = 0; round < 20; ++round) {
        ProgramRun done[2];
        std::thread second([&] { done[1] = run_command(runs[1]); });
        done[0] = run_command(runs[0]);
        second.join();
        for (const ProgramRun& r : done) EXPECT_EQ(r.exit_code, 0) << "round " << round << ": " << r.err;
        const std::string now = file_contents(target);
        EXPECT_TRUE(now == texts[0] || now == texts[1]) << "round " << round << ": " << now.size() << " bytes";
        EXPECT_EQ(together.names(), std::vector<std::string>{"chart.svg"}) << "round " << round;
    }
}

TEST(CommandLineProgram, WithoutArgumentsItIsTheInteractiveProgram) {
    ProgramRun r = run_program("0", false, {});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("== Rezonatrix =="), std::string::npos);
}

}  // namespace

namespace {

// Every task with each of its quantities in turn at the ends of the range of
// a double: the smallest subnormals, a normal value near the smallest, and
// huge ones. The program ends (the watchdog of run_command fails a run that
// does not) with a result or a message, on every path: the limits, the port,
// the charts, a driver file.
TEST(CommandLineProgram, NoTaskHangsOnTinyOrHugeNumbers) {
    const std::vector<std::vector<std::string>> tasks = {
        {"--fs", "40", "--qts", "0.4", "--vas", "50"},  {"--vb", "50", "--f3", "40", "--fb", "35"},
        {"--vb", "50", "--f3", "40", "--fs", "30"},     {"--vb", "50", "--f3", "40", "--qts", "0.4"},
        {"--vb", "50", "--f3", "40", "--vas", "50"},    {"--vb", "50", "--fs", "40", "--qts", "0.4"},
        {"--vb", "50", "--fs", "40", "--vas", "50"},    {"--vb", "45", "--fb", "40", "--length", "20"},
    };
    const char* const extremes[] = {"5e-324", "1e-321", "3e-321", "2.3e-308", "1e300", "1.7976931348623157e308"};
    const std::vector<std::string> limits = {"--diameter", "5", "--qes", "0.44", "--sd", "220", "--xmax", "6",
                                             "--pe", "100", "--at", "30", "--plot"};
    for (const auto& task : tasks)
        for (std::size_t at = 1; at < task.size(); at += 2)
            for (const char* value : extremes)
                for (bool with_limits : {false, true}) {
                    std::vector<std::string> args = task;
                    args[at] = value;
                    if (with_limits && task[2] != "--fb") args.insert(args.end(), limits.begin(), limits.end());
                    SCOPED_TRACE(::testing::PrintToString(args));
                    const ProgramRun r = run_command(args);
                    EXPECT_EQ(r.signal, 0) << r.err;
                    EXPECT_TRUE(r.exit_code == 0 || r.exit_code == 1) << r.exit_code << ": " << r.err;
                    if (r.exit_code == 1) {
                        EXPECT_NE(r.err, "");
                    }
                }
    TemporaryFolder folder;
    for (const char* fs : {"4.9e-324", "1e-320", "1e308"}) {
        write_bytes(folder / "tiny.wdr", std::string("[Driver]\nFs=") + fs + "\nQts=0.4\nVas=0.05\nQes=0.44\nSd=0.022\n");
        for (bool with_port : {false, true}) {
            std::vector<std::string> args = {"--driver", folder / "tiny.wdr", "--at", "20"};
            if (with_port) args.insert(args.end(), {"--diameter", "5"});
            const ProgramRun r = run_command(args);
            EXPECT_EQ(r.signal, 0) << fs << ": " << r.err;
            EXPECT_TRUE(r.exit_code == 0 || r.exit_code == 1) << fs << ": " << r.err;
        }
    }
}

// The ranking under bounds with each bound at the ends of the range of a
// double (--power at the end of its own range), on a small library: a
// table every time, never a hang or a crash.
TEST(CommandLineProgram, TheRankingUnderBoundsEndsOnTinyOrHugeBounds) {
    TemporaryFolder folder;
    write_bytes(folder / "a.wdr", "[Driver]\nFs=30\nQts=0.35\nQes=0.385\nVas=0.06\nRe=6\nLe=0.001\nSd=0.03\nXmax=0.008\nPe=200\n");
    write_bytes(folder / "b.wdr", "[Driver]\nFs=40\nQts=0.45\nQes=0.5\nVas=0.02\nRe=4\nSd=0.02\nXmax=0.005\nPe=80\n");
    write_bytes(folder / "c.wdr", "[Driver]\nFs=25\nQts=0.7\nVas=0.1\n");
    const char* const bounds[] = {"--max-vb", "--max-f3", "--min-spl", "--max-velocity", "--power", "--at"};
    const char* const extremes[] = {"5e-324", "1e-321", "2.3e-308", "1e300", "1.7976931348623157e308"};
    for (const char* bound : bounds)
        for (const char* extreme : extremes)
            for (const char* goal : {"deep", "loud", "small"}) {
                const bool past_power = std::string(bound) == "--power" && std::strtod(extreme, nullptr) > 1e6;
                const std::string value = past_power ? "1000000" : extreme;
                std::vector<std::string> args = {"--rank", "--goal", goal, "--why", "--library", folder.path(), bound, value};
                if (std::string(bound) != "--at") args.insert(args.end(), {"--at", "40"});
                SCOPED_TRACE(::testing::PrintToString(args));
                const ProgramRun r = run_command(args);
                EXPECT_EQ(r.signal, 0) << r.err;
                EXPECT_EQ(r.exit_code, 0) << r.err;
                EXPECT_NE(r.out.find("uszeregowane glosniki: "), std::string::npos) << r.out;
            }
}

}  // namespace

namespace {

// A design saved by the program and opened by it again, as a shell meets
// it: the same results on the standard output, the design file the same
// as --save - prints it, and two designs drawn together.
TEST(CommandLineProgram, ADesignSavedAndOpenedGivesTheSameResults) {
    TemporaryFolder folder;
    const std::string design = folder / "sub.rzx.json", closed = folder / "closed.rzx.json";
    const std::vector<std::string> args = {"--fs", "40", "--qts", "0.4", "--qes", "0.44", "--vas", "50", "--re", "6",
                                           "--sd", "220", "--pe", "100", "--vb", "45", "--fb", "40", "--diameter", "7.5"};
    std::vector<std::string> saving = args;
    saving.insert(saving.end(), {"--title", "Sub", "--save", design});
    const ProgramRun saved = run_command(saving);
    ASSERT_EQ(saved.exit_code, 0) << saved.err;
    std::vector<std::string> to_standard_output = args;
    to_standard_output.insert(to_standard_output.end(), {"--title", "Sub", "--save", "-"});
    EXPECT_EQ(run_command(to_standard_output).out, file_contents(design));
    for (const std::vector<std::string>& output : {std::vector<std::string>{"--json"}, {"--csv", "-"}, {"--plot"}}) {
        std::vector<std::string> typed = args, opened = {"--open", design};
        typed.insert(typed.end(), output.begin(), output.end());
        opened.insert(opened.end(), output.begin(), output.end());
        const ProgramRun a = run_command(typed), b = run_command(opened);
        EXPECT_EQ(b.exit_code, 0);
        EXPECT_EQ(b.out, a.out);
        EXPECT_EQ(b.err, a.err);
    }
    ASSERT_EQ(run_command({"--open", design, "--box", "closed", "--title", "Zamknieta", "--save", closed}).exit_code, 0);
    const ProgramRun both = run_command({"--open", design, "--open", closed, "--plot"});
    EXPECT_EQ(both.exit_code, 0) << both.err;
    EXPECT_NE(both.out.find("\n  dB   Poziom przy 100 W   * 1: Sub   o 2: Zamknieta\n"), std::string::npos) << both.out;
}

}  // namespace

namespace {

// The frequencies of --at, and of a design file's "at": at most 100, each a
// block of the results; one more is refused with a message (a wrong command
// line, or a file that is no design this program opens), nothing printed.
TEST(CommandLineProgram, AtMostAHundredFrequenciesOfAt) {
    TemporaryFolder folder;
    const std::vector<std::string> driver = {"--fs", "40", "--qts", "0.4", "--vas", "50", "--qes", "0.44", "--re", "6",
                                             "--sd", "220", "--xmax", "5", "--pe", "100"};
    auto design_with = [&folder](int count) {
        std::string at;
        for (int i = 0; i < count; ++i) at += (i ? "," : "") + std::to_string(20 + i);
        std::string path = folder / ("at-" + std::to_string(count) + ".rzx.json");
        write_bytes(path, R"({"format":"rezonatrix-design","version":1,"driver":{"source":"typed","typed":)"
                          R"({"fs":40,"qts":0.4,"vas":50,"qes":0.44,"re":6,"sd":220,"xmax":5,"pe":100}},)"
                          R"("curves":{"at":[)" + at + "]}}");
        return path;
    };
    auto typed_with = [&driver](int count) {
        std::vector<std::string> args = driver;
        for (int i = 0; i < count; ++i) args.insert(args.end(), {"--at", std::to_string(20 + i)});
        return args;
    };
    const std::string many = design_with(50000);
    const struct {
        std::vector<std::string> args;
        int exit_code;
        std::string err;
    } cases[] = {
        {typed_with(101), 2, "rezonatrix: --at: najwyzej 100 czestotliwosci (rezonatrix --help)\n"},
        {{"--open", many}, 1,
         "rezonatrix: nie mozna otworzyc projektu " + many + ": curves.at: najwyzej 100 czestotliwosci (jak --at)\n"},
        {{"--open", design_with(100), "--at", "40"}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " ... (" + std::to_string(c.args.size()) + " arguments)");
        const ProgramRun r = run_command(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.err, c.err);
        if (c.exit_code != 0) {
            EXPECT_EQ(r.out, "");
        }
    }
    // A hundred, typed or opened, each a line of the results.
    const ProgramRun hundred = run_command(typed_with(100)), opened = run_command({"--open", design_with(100)});
    EXPECT_EQ(hundred.exit_code, 0) << hundred.err;
    EXPECT_EQ(opened.out, hundred.out);
    int lines = 0;
    for (std::size_t at = hundred.out.find("\nprzy "); at != std::string::npos; at = hundred.out.find("\nprzy ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 100) << hundred.out;
}

}  // namespace
