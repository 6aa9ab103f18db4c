// The driver library on a POSIX host: a loop of folder links ends, a scan
// stays in its folder and stops.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// A folder's scan stays in it and stops: a link to a folder outside it
// (even to /) is not followed, folders more than 8 levels down are not
// read, and after 20000 files and folders the scan ends; each with its
// warning, the drivers found before it still listed.
TEST(DriverLibraryPosix, TheScanOfAFolderStaysInItAndStops) {
    const std::string driver = "[Driver]\nFs=30\nQts=0.4\nVas=0.05\n";
    const struct {
        const char* what;
        std::function<void(const TemporaryFolder&, const TemporaryFolder&)> make;
        std::vector<std::string> files;
        std::string warning;  // after "folder DIR: "
    } cases[] = {
        {"links out",
         [&](const TemporaryFolder& dir, const TemporaryFolder& outside) {
             write_bytes(outside / "out.wdr", driver);
             ASSERT_EQ(symlink(outside.path().c_str(), (dir / "elsewhere").c_str()), 0);
             ASSERT_EQ(symlink("/", (dir / "root").c_str()), 0);
             write_bytes(outside / "linked.wdr", driver);  // a file linked in is read as the file
             ASSERT_EQ(symlink((outside / "linked.wdr").c_str(), (dir / "linked.wdr").c_str()), 0);
         },
         {"linked.wdr", "own.wdr"},
         "dowiazania do folderow poza nim pominiete (2, pierwsze: elsewhere)"},
        {"deep",
         [&](const TemporaryFolder& dir, const TemporaryFolder&) {
             std::string path = dir.path();
             for (int level = 1; level <= 9; ++level) {
                 path += "/" + std::to_string(level);
                 std::filesystem::create_directory(path);
                 write_bytes(path + "/d.wdr", driver);
             }
         },
         {"1/2/3/4/5/6/7/8/d.wdr", "1/2/3/4/5/6/7/d.wdr", "1/2/3/4/5/6/d.wdr", "1/2/3/4/5/d.wdr", "1/2/3/4/d.wdr",
          "1/2/3/d.wdr", "1/2/d.wdr", "1/d.wdr", "own.wdr"},
         "podfoldery glebiej niz 8 poziomow pominiete"},
        {"many",
         [&](const TemporaryFolder& dir, const TemporaryFolder&) {
             std::filesystem::create_directory(dir / "many");
             for (int i = 0; i < 20000; ++i) write_bytes(dir / ("many/" + std::to_string(i) + ".txt"), "");
         },
         {}, "przeszukiwanie przerwane po 20000 plikach i folderach"},
    };
    for (const auto& c : cases) {
        TemporaryFolder dir, outside;
        write_bytes(dir / "own.wdr", driver);
        c.make(dir, outside);
        DriverLibrary library;
        std::string why;
        ASSERT_TRUE(read_library({dir.path()}, false, library, why)) << c.what << ": " << why;
        std::vector<std::string> files;
        for (const Driver& d : library.drivers) files.push_back(d.file);
        if (!c.files.empty()) {
            EXPECT_EQ(files, c.files) << c.what;
        }
        EXPECT_EQ(library.warnings, std::vector<std::string>{"folder " + dir.path() + ": " + c.warning}) << c.what;
    }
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
