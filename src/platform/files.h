// Writing a whole file the way careful tools do.
//
// A regular file is replaced whole: the text goes to a new file of the
// write's own beside it (on POSIX one without a name where the file system
// makes one, named .NAME.XXXXXX.part once whole; NAME.XXXXXX.part on
// Windows), flushed to the disk, which takes the old file's mode (and
// owner, where the program may set it) and is renamed over it, so that no
// half-written file ever stands under the name and nothing is left beside
// it on an error. Writes of one file at once each replace it whole (the
// last one stays). A part that a stopped write left (one that no write
// holds) is removed by the next write of the same file. A
// symbolic link is followed to its final target, which is replaced that
// way in its own folder; a link to nothing creates its target, as a shell's
// > does. Links under /dev/fd and /proc/*/fd are not followed. Whatever is
// not a regular file (a named pipe, a device, a descriptor's link) and a
// regular file with several hard links are written in place: there a write
// can stop halfway (a full disk), and what was written stays; a named pipe
// waits for its reader, as with a shell's >.
#pragma once

#include <cstddef>
#include <string>

// false, with the reason in error, when the file cannot be written.
bool write_file(const std::string& path, const std::string& text, std::string& error);

// The first `limit` bytes of a file (all of a shorter one); false, with the
// reason, when it cannot be read (a folder, a missing file).
bool read_file(const std::string& path, std::size_t limit, std::string& bytes, std::string& error);
