// Whole-file writing on every host: a file made or replaced whole, nothing
// left beside it, and a clear reason where it cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "test_files.h"

namespace {

TEST(FileWriting, ANewFileAndAReplacedOneHoldTheTextAndNothingStandsBeside) {
    TemporaryFolder dir;
    std::string why;
    ASSERT_TRUE(write_file(dir / "chart.svg", "first", why)) << why;
    EXPECT_EQ(file_contents(dir / "chart.svg"), "first");
    ASSERT_TRUE(write_file(dir / "chart.svg", "second, longer", why)) << why;
    EXPECT_EQ(file_contents(dir / "chart.svg"), "second, longer");
    ASSERT_TRUE(write_file(dir / "chart.svg", "", why)) << why;
    EXPECT_EQ(file_contents(dir / "chart.svg"), "");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"chart.svg"});
}

// A name as long as a folder allows (255 bytes on the usual file systems,
// or 255 characters) is written as a short one is: its part beside it
// takes a shorter name, cut between characters.
TEST(FileWriting, ALongNameIsWrittenAndReplacedAsAShortOne) {
    std::string polish;
    for (int i = 0; i < 125; ++i) polish += "\xc5\x82";  // l with a stroke, two bytes each
    for (const std::string& name : {std::string(250, 'x'), std::string(255, 'y'), polish + ".svg"}) {
        TemporaryFolder dir;
        std::string why, text;
        ASSERT_TRUE(write_file(dir / name, "first", why)) << name.size() << ": " << why;
        ASSERT_TRUE(write_file(dir / name, "second", why)) << name.size() << ": " << why;
        ASSERT_TRUE(read_file(dir / name, 100, text, why)) << why;
        EXPECT_EQ(text, "second");
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::u8path(dir.path())))
            names.push_back(e.path().filename().u8string());
        EXPECT_EQ(names, std::vector<std::string>{name});
    }
}

TEST(FileWriting, AMissingFolderOrAFolderAsThePathIsAnErrorThatLeavesNothing) {
    TemporaryFolder dir;
    for (const std::string& path : {dir / "missing/chart.svg", dir.path()}) {
        std::string why;
        EXPECT_FALSE(write_file(path, "text", why)) << path;
        EXPECT_FALSE(why.empty()) << path;
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{});
}

}  // namespace
