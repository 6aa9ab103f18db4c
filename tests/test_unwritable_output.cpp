// The command line with a standard output that cannot be written (POSIX hosts: /dev/full).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "program.h"

namespace {

TEST(CommandLine, AnOutputThatCannotBeWrittenIsAnError) {
    const std::string err_path = temporary_file();
    std::string command = std::string(REZ_BINARY) + " --fs 40 --qts 0.4 --vas 50 >/dev/full 2>" + err_path;
    int status = std::system(command.c_str());
    std::string err = file_contents(err_path);
    std::remove(err_path.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(err, "rezonatrix: nie mozna zapisac wyniku na standardowe wyjscie\n");
}

}  // namespace
