// Whole-file writing on a POSIX host: what stands at the path decides how it
// is written. Links are followed, a regular file keeps its mode, owner and
// hard links, pipes and devices are written in place.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "test_files.h"

namespace {

// Puts a link, pipe, device or ordinary file at a path, calls write_file on it, and checks what
// stands there afterwards. status_of uses lstat, so a link is reported as itself and not as its
// target; if the call fails, the zeroed struct matches no file type. Several tests also list the
// folder's names, to show that no part file was left beside the target. What can be checked
// depends on the user: changing owners and making devices need root, while the read-only folder
// must be tried without it.
struct stat status_of(const std::string& path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st;
}

TEST(FileWritingPosix, ALinkIsFollowedAndItsTargetReplacedInItsOwnFolder) {
    TemporaryFolder dir, elsewhere;
    write_bytes(elsewhere / "real.svg", "old");
    ASSERT_EQ(symlink((elsewhere / "real.svg").c_str(), (dir / "link.svg").c_str()), 0);
    ASSERT_EQ(symlink("link.svg", (dir / "link2.svg").c_str()), 0);  // a link to a link, relative
    std::string why;
    ASSERT_TRUE(write_file(dir / "link2.svg", "new", why)) << why;
    // A write that replaced the path it was given would turn link2.svg into a regular file and
    // leave real.svg with the old text.
    EXPECT_TRUE(S_ISLNK(status_of(dir / "link.svg").st_mode));
    EXPECT_TRUE(S_ISLNK(status_of(dir / "link2.svg").st_mode));
    EXPECT_EQ(file_contents(elsewhere / "real.svg"), "new");
    EXPECT_EQ(elsewhere.names(), std::vector<std::string>{"real.svg"});
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"link.svg", "link2.svg"}));
}

TEST(FileWritingPosix, ALinkToNothingCreatesItsTarget) {
    TemporaryFolder dir;
    // The target is relative to the folder that holds the link, not to the working directory of
    // the test.
    ASSERT_EQ(symlink("made.svg", (dir / "link.svg").c_str()), 0);
    std::string why;
    ASSERT_TRUE(write_file(dir / "link.svg", "text", why)) << why;
    EXPECT_TRUE(S_ISLNK(status_of(dir / "link.svg").st_mode));
    EXPECT_EQ(file_contents(dir / "made.svg"), "text");
}

TEST(FileWritingPosix, ALoopOfLinksIsAnError) {
    TemporaryFolder dir;
    // a leads to b and b back to a, so following them must be given up at some point instead of
    // going on for ever.
    ASSERT_EQ(symlink("b", (dir / "a").c_str()), 0);
    ASSERT_EQ(symlink("a", (dir / "b").c_str()), 0);
    std::string why;
    EXPECT_FALSE(write_file(dir / "a", "text", why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"a", "b"}));
}

TEST(FileWritingPosix, AReplacedFileKeepsItsModeAndOwner) {
    TemporaryFolder dir;
    const std::string path = dir / "chart.svg";
    write_bytes(path, "old");
    // 0600 is not what a new file would get under the usual umask, so a replacement that did not
    // carry the mode over would show.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    const bool root = geteuid() == 0;
    // Only root can give a file away. For other users the owner checks are left out and the rest
    // still runs.
    if (root) {
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
    std::string why;
    ASSERT_TRUE(write_file(path, "new", why)) << why;
    struct stat st = status_of(path);
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    if (root) {
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }
    EXPECT_EQ(file_contents(path), "new");
    // A new file: what the umask leaves of 0666.
    const mode_t mask = umask(022);
    // With the umask fixed at 022 the result does not depend on who runs the test: 0666 without
    // 022 is 0644.
    ASSERT_TRUE(write_file(dir / "new.svg", "x", why)) << why;
    umask(mask);
    EXPECT_EQ(status_of(dir / "new.svg").st_mode & 07777, 0644u);
}

TEST(FileWritingPosix, AFileWithSeveralHardLinksIsWrittenInPlace) {
    TemporaryFolder dir;
    // The old text is longer on purpose: writing in place without truncating would leave "new and
    // longer".
    write_bytes(dir / "one.svg", "old and longer");
    ASSERT_EQ(link((dir / "one.svg").c_str(), (dir / "two.svg").c_str()), 0);
    std::string why;
    ASSERT_TRUE(write_file(dir / "one.svg", "new", why)) << why;
    EXPECT_EQ(file_contents(dir / "two.svg"), "new");
    // Renaming a new file over one.svg would give it another inode and leave two.svg with the old
    // text.
    EXPECT_EQ(status_of(dir / "one.svg").st_ino, status_of(dir / "two.svg").st_ino);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"one.svg", "two.svg"}));
}

TEST(FileWritingPosix, ANamedPipeIsWrittenInPlaceToItsReader) {
    TemporaryFolder dir;
    const std::string fifo = dir / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string got;
    // Opening a pipe blocks until its other end is opened too, so reader and writer need separate
    // threads. The read loop ends when the writer has closed the pipe and read returns 0.
    std::thread reader([&] {
        int fd = open(fifo.c_str(), O_RDONLY);
        char buf[256];
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
        close(fd);
    });
    std::string why;
    // This is EXPECT because an early return would destroy a thread not yet joined, which ends the
    // whole program.
    EXPECT_TRUE(write_file(fifo, "through the pipe", why)) << why;
    // The reader fills got without a lock, so it may be looked at only after the join.
    reader.join();
    EXPECT_EQ(got, "through the pipe");
    EXPECT_TRUE(S_ISFIFO(status_of(fifo).st_mode));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"pipe"});
}

TEST(FileWritingPosix, AFullDiskStopsTheWriteWithItsReasonAndLeavesTheDevice) {
    if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    TemporaryFolder dir;
    const std::string full = dir / "full";
    // The node is made in the temporary folder, so a write that wrongly replaced it would not
    // touch the system's own device.
    ASSERT_EQ(mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);  // as /dev/full
    std::string why;
    EXPECT_FALSE(write_file(full, "text", why));
    EXPECT_EQ(why, "No space left on device");
    EXPECT_TRUE(S_ISCHR(status_of(full).st_mode));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"full"});
    // The device's null twin takes the text, and stays a device.
    const std::string null = dir / "null";
    ASSERT_EQ(mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    EXPECT_TRUE(write_file(null, "text", why)) << why;
    EXPECT_TRUE(S_ISCHR(status_of(null).st_mode));
}

// A write stopped midway leaves its part beside the target; the next write
// of the same target removes it, and the part of an earlier version's
// write (.NAME.part). A part that a write holds (locked) is another write
// under way and stays, as do a link under a part's name and the parts of
// other files.
TEST(FileWritingPosix, TheNextWriteRemovesThePartsThatNoWriteHolds) {
    TemporaryFolder dir;
    write_bytes(dir / "elsewhere", "kept");
    // The parts that go have either six characters or nothing between the target's name and .part;
    // toolong has seven and stays.
    const struct {
        const char* name;
        bool removed;
    } parts[] = {
        {".chart.svg.Ab12Cd.part", true}, {".chart.svg.part", true},       {".chart.svg.Held01.part", false},
        {".chart.svg.Link01.part", false}, {".chart.svg.toolong.part", false}, {".other.svg.Ab12Cd.part", false},
    };
    for (const auto& p : parts) {
        if (std::string(p.name).find("Link") != std::string::npos)
            ASSERT_EQ(symlink("elsewhere", (dir / p.name).c_str()), 0);
        else
            write_bytes(dir / p.name, "half a cha");
    }
    // flock belongs to the open file, not the process, so a second open of this part inside
    // write_file meets the lock even though the same process holds it.
    const int held = open((dir / ".chart.svg.Held01.part").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    std::string why;
    ASSERT_TRUE(write_file(dir / "chart.svg", "whole", why)) << why;
    close(held);
    EXPECT_EQ(file_contents(dir / "chart.svg"), "whole");
    EXPECT_EQ(file_contents(dir / "elsewhere"), "kept");
    std::vector<std::string> left{"chart.svg", "elsewhere"};
    for (const auto& p : parts)
        if (!p.removed) left.push_back(p.name);
    // Sorted to match the order in which names() is compared; the names with a leading dot come
    // first.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(dir.names(), left);
}

// Root writes in any folder: as root the check runs in a child that has
// become nobody (65534).
TEST(FileWritingPosix, AReadOnlyFolderIsAnErrorThatLeavesTheFileAsItWas) {
    TemporaryFolder dir;
    const std::string locked = dir / "locked";
    // Returns its outcome as text instead of asserting, because it may run in the child, whose
    // test failures the parent would not see.
    const auto check = [&]() {
        if (mkdir(locked.c_str(), 0700) != 0) return std::string("no folder");
        write_bytes(locked + "/chart.svg", "old");
        // 0500 still lets the file be reached but no entry be added, so the part beside it cannot
        // be made.
        if (chmod(locked.c_str(), 0500) != 0) return std::string("no chmod");
        std::string why;
        if (write_file(locked + "/chart.svg", "new", why)) return std::string("written");
        if (file_contents(locked + "/chart.svg") != "old") return std::string("changed");
        return why;
    };
    const std::string expected =
        "Permission denied (folder " + locked + ": plik jest zapisywany obok jako .chart.svg.*.part i zamieniany)";
    if (geteuid() != 0) {
        EXPECT_EQ(check(), expected);
        return;
    }
    // The child makes the locked folder after it has become nobody, so it needs write access here.
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The groups go first: once setuid has given up root, the process may no longer change
        // them.
        const bool nobody = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
        // _exit skips the exit handlers and buffered output inherited from the parent, and keeps
        // the child from running the remaining tests.
        _exit(nobody && check() == expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "as nobody: the write refused with the folder named";
    chmod(locked.c_str(), 0700);  // for the folder's removal
}

}  // namespace
