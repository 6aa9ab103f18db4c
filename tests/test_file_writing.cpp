// Whole-file writing on every host: a file made or replaced whole, nothing
// left beside it, and a clear reason where it cannot be written.
#include <gtest/gtest.h>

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
