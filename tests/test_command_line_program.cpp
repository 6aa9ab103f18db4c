// The built program's command line as a shell meets it: results on the
// standard output, messages on the standard error, the exit status.
#include <gtest/gtest.h>

#include <string>

#include "program.h"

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

TEST(CommandLineProgram, WithoutArgumentsItIsTheInteractiveProgram) {
    ProgramRun r = run_program("0", false, {});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("== Rezonatrix =="), std::string::npos);
}

}  // namespace
