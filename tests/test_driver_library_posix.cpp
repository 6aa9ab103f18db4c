// The driver library on a POSIX host: a loop of folder links ends.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "drivers/library_files.h"
#include "test_files.h"

namespace {

TEST(DriverLibraryPosix, ALoopOfFolderLinksIsReadOnce) {
    TemporaryFolder dir;
    std::filesystem::create_directory(dir / "sub");
    write_bytes(dir / "sub/d.wdr", "[Driver]\nFs=30\nQts=0.4\nVas=0.05\n");
    ASSERT_EQ(symlink("..", (dir / "sub/up").c_str()), 0);  // sub/up is the folder itself
    ASSERT_EQ(symlink("sub", (dir / "again").c_str()), 0);
    DriverLibrary library;
    std::string why;
    ASSERT_TRUE(read_library({dir.path()}, false, library, why)) << why;
    ASSERT_EQ(library.drivers.size(), 1u);
    EXPECT_EQ(library.drivers[0].file, "again/d.wdr");  // the first way to it in byte order
}

}  // namespace
