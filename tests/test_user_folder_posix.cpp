// The user's own driver folder (~/.local/share/rezonatrix/drivers under a
// HOME of the test's own) as the built program reads it beside its library
// (POSIX hosts): a name of any length is cut to its column in every table of
// drivers, whole in JSON, and --driver takes a shortened file name as the
// table shows it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "program.h"

namespace {

// The program run with HOME at dir/home (no XDG_DATA_HOME): its status and output.
struct HomeRun {
    int status = -1;
    std::string out;
};
HomeRun run_at_home(const TemporaryFolder& dir, const std::string& args) {
    const std::string command = "env -u XDG_DATA_HOME HOME='" + dir.path() + "/home' '" + REZ_BINARY + "' " + args +
                                " >'" + (dir / "out") + "' 2>'" + (dir / "err") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, file_contents(dir / "out")};
}

// The most characters of a line (UTF-8 counted by character).
std::size_t widest_line(const std::string& text) {
    std::size_t widest = 0, line = 0;
    for (const char c : text) {
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
        } else if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) {
            ++line;
        }
    }
    return std::max(widest, line);
}

TEST(UserFolder, ANameOfAnyLengthIsCutToItsColumnInEveryTable) {
    TemporaryFolder dir;
    const std::string folder = dir.path() + "/home/.local/share/rezonatrix/drivers";
    std::filesystem::create_directories(folder);
    const std::string model(1000000, 'M'), stem(200, 'x');
    write_bytes(folder + "/long.wdr", "[Driver]\nBrand=Long\nModel=" + model +
                                          "\nFs=30\nQts=0.35\nQes=0.385\nVas=0.06\nRe=6\nSd=0.03\nXmax=0.008\nPe=100\n");
    write_bytes(folder + "/" + stem + ".wdr",
                "[Driver]\nBrand=Named\nModel=Long file\nFs=40\nQts=0.4\nQes=0.44\nVas=0.04\nRe=6\nSd=0.02\nXmax=0.005\nPe=100\n");
    // 48 characters each: the brand and model's start, the file name's start and end.
    const std::string ellipsis = "\xe2\x80\xa6";
    const std::string name = "Long " + std::string(42, 'M') + ellipsis;
    const std::string file = std::string(32, 'x') + ellipsis + std::string(11, 'x') + ".wdr";
    struct Case {
        std::string args;
        std::size_t widest;              // characters of a line at most
        std::vector<std::string> cells;  // each in a line of the table
    };
    const Case cases[] = {
        {"--rank --max-vb 50 --top 500", 200, {"  " + file + "  Named Long file  ", "  long.wdr  ", "  " + name + "  "}},
        {"--rank --vb 50 --f3 40 --fb 35 --top 500", 150, {"  " + file + "  ", "  long.wdr  "}},
        {"--list-drivers", 80, {"long.wdr  "}},
    };
    for (const Case& c : cases) {
        const HomeRun r = run_at_home(dir, c.args);
        ASSERT_EQ(r.status, 0) << c.args << ": " << file_contents(dir / "err");
        EXPECT_LE(widest_line(r.out), c.widest) << c.args;
        for (const std::string& cell : c.cells) EXPECT_NE(r.out.find(cell), std::string::npos) << c.args << ": " << cell;
    }
    // JSON holds the whole model; --driver takes the shortened file name.
    EXPECT_NE(run_at_home(dir, "--rank --max-vb 50 --top 500 --json").out.find("\"model\":\"" + model + "\""),
              std::string::npos);
    const HomeRun named = run_at_home(dir, "--driver '" + file + "'");
    EXPECT_EQ(named.status, 0) << file_contents(dir / "err");
    EXPECT_EQ(named.out.rfind("driver = Named Long file\n", 0), 0u) << named.out;
}

}  // namespace
