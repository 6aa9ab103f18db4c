// The built program as its users meet it: with piped input and on its
// command line (every host), with files of the tests' own.
#pragma once

#include <string>
#include <vector>

#include "test_files.h"

struct ProgramRun {
    std::string out;
    std::string err;
    int exit_code = -1;  // -1 when the program did not exit normally
    int signal = 0;
};

// Runs the program with input from a file holding the given bytes.
// merge: the error output goes into out, as on a screen.
ProgramRun run_program(const std::string& input, bool merge = false, const std::vector<std::string>& args = {});
// Runs the program with these arguments and no input.
ProgramRun run_command(const std::vector<std::string>& args);

