// The driver library on a POSIX host: a loop of folder links ends.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cli/command_line.h"
#include "cli/library_on_disk.h"
#include "platform/files.h"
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

// A named pipe is never opened to be read: nobody writes to it, and a read
// would wait for ever.
TEST(DriverLibraryPosix, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
    TemporaryFolder dir;
    const std::string pipe = dir / "pipe.wdr";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string bytes, why;
    EXPECT_FALSE(read_file(pipe, 1000, bytes, why));
    EXPECT_EQ(why, "to nie jest zwykly plik");
    CommandResult r = run_command_line({"--driver", pipe});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "rezonatrix: nie mozna odczytac pliku " + pipe + ": to nie jest zwykly plik\n");
}

// The user's own folder that cannot be read (here a link to itself) is left
// out with a warning: the bundled drivers are still found.
TEST(DriverLibraryPosix, AFolderThatCannotBeReadIsLeftOutWithAWarning) {
    TemporaryFolder dir;
    ASSERT_EQ(symlink("loop", (dir / "loop").c_str()), 0);
    DriverLibrary library;
    std::string why;
    ASSERT_TRUE(read_library({REZ_DRIVER_LIBRARY, dir / "loop"}, true, library, why)) << why;
    EXPECT_EQ(library.drivers.size(), 423u);
    ASSERT_EQ(library.warnings.size(), 1u);
    EXPECT_EQ(library.warnings[0].rfind("folder " + (dir / "loop") + " pominiety: ", 0), 0u) << library.warnings[0];
    EXPECT_FALSE(read_library({dir / "loop"}, false, library, why)) << "a folder named on the command line must be read";
}

}  // namespace
