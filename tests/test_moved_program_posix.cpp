// The program copied away from its library (POSIX hosts): it says where it
// looked for the library, and goes on with the user's own folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "program.h"

namespace {

TEST(MovedProgram, SaysWhereItLookedForItsLibrary) {
    TemporaryFolder dir;
    std::filesystem::copy_file(REZ_BINARY, dir / "rezonatrix");
    std::filesystem::create_directories(dir.path() + "/home/.local/share/rezonatrix/drivers");
    write_bytes(dir.path() + "/home/.local/share/rezonatrix/drivers/own.wdr", "[Driver]\nFs=40\nQts=0.4\nVas=0.05\n");
    const std::string err_path = dir / "err";
    const std::string command = "cd '" + dir.path() + "' && env -u XDG_DATA_HOME HOME='" + dir.path() +
                                "/home' ./rezonatrix --list-drivers >out 2>err";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string real = std::filesystem::canonical(dir.path()).string();
    EXPECT_EQ(file_contents(err_path), "rezonatrix: uwaga: nie znaleziono biblioteki programu (szukano: " + real +
                                           "/../share/rezonatrix/drivers, " + real + "/share/rezonatrix/drivers)\n");
    EXPECT_EQ(file_contents(dir / "out").rfind("plik     fs [Hz]", 0), 0u) << file_contents(dir / "out");
}

}  // namespace
