// The built program's outputs each to a file of their own (POSIX hosts):
// two paths that name one file, spelt apart (from the working folder,
// through a link to the file or to its folder, a link to a file not yet
// there, a second hard link), are refused before anything is written; two
// that only look alike (a ".." after a link to a folder elsewhere) are two
// files, both written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program.h"

namespace {

namespace fs = std::filesystem;

TEST(OutputFiles, TwoPathsToOneFileAreAUsageErrorHoweverTheyAreSpelt) {
    const std::vector<std::string> vented = {"--fs", "40", "--qts", "0.4", "--vas", "50", "--vb", "50", "--fb", "35"};
    const struct {
        const char* name;
        // The folder's links (name, its target) before the run; "=" before
        // the target: a hard link.
        std::vector<std::pair<std::string, std::string>> links;
        std::string svg, csv;  // in the folder; "@" before a name: spelt from the working folder
        bool refused;
    } cases[] = {
        {"as written", {}, "x", "x", true},
        {"from the working folder", {}, "x", "@x", true},
        {"a link to the file", {{"y.svg", "x.svg"}}, "x.svg", "y.svg", true},
        {"a link to a file not yet written", {{"y.svg", "x.svg"}}, "x.svg", "y.svg", true},
        {"a link to the folder", {{"sub", "."}}, "x.svg", "sub/x.svg", true},
        {"a link to a link", {{"y.svg", "z.svg"}, {"z.svg", "x.svg"}}, "x.svg", "y.svg", true},
        {"a second hard link", {{"h.svg", "=x.svg"}}, "x.svg", "h.svg", true},
        {"a .. after a link elsewhere", {{"in", "deep/er"}}, "in/../x.svg", "x.svg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryFolder folder;
        fs::create_directories(folder / "deep/er");
        // Every case but the one of a target not yet there has its file written before.
        if (std::string(c.name) != "a link to a file not yet written") write_bytes(folder / "x.svg", "old");
        for (const auto& [name, target] : c.links) {
            if (target[0] == '=')
                fs::create_hard_link(folder / target.substr(1), folder / name);
            else
                fs::create_symlink(target, folder / name);
        }
        auto placed = [&](const std::string& name) {
            return name[0] == '@' ? fs::relative(folder / name.substr(1)).string() : folder / name;
        };
        std::vector<std::string> args = vented;
        args.insert(args.end(), {"--svg", placed(c.svg), "--csv", placed(c.csv)});
        const std::vector<std::string> before = folder.names();
        const ProgramRun r = run_command(args);
        if (c.refused) {
            EXPECT_EQ(r.exit_code, 2);
            EXPECT_EQ(r.err, "rezonatrix: --svg i --csv do jednego pliku " + placed(c.csv) +
                                 ": kazde wyjscie do innego pliku (rezonatrix --help)\n");
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(folder.names(), before) << "nothing written";
            if (fs::exists(folder / "x.svg")) {
                EXPECT_TRUE(file_contents(folder / "x.svg") == "old") << "x.svg kept";
            }
            continue;
        }
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_TRUE(file_contents(placed(c.svg)).rfind("<?xml", 0) == 0) << "the chart written";
        EXPECT_TRUE(file_contents(placed(c.csv)).rfind("f,", 0) == 0) << "the curves written";
    }
}

}  // namespace
