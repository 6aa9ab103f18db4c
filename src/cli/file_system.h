// What the command line reads and writes: the library's folders, a file
// named on it, the files it writes. On disk for the program; the web page
// and the fuzzers give their own.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "cli/library_on_disk.h"

// What stands at a path.
enum class PathKind { missing, regular_file, other };

struct FileSystem {
    // The library of these folders, or of the default ones when none are
    // named; false with the reason when a named folder cannot be read.
    std::function<bool(const std::vector<std::string>& folders, DriverLibrary& library, std::string& error)> library;
    // What stands at the path: nothing, a regular file, or something else
    // (a folder, a named pipe, a device), which is never read.
    std::function<PathKind(const std::string& path)> kind;
    // The file's first bytes, at most `limit`: one more than the reader of
    // its kind takes (largest_driver_file, largest_design_file,
    // largest_impedance_file), so that the reader sees one too large; false
    // with the reason when it cannot be read.
    std::function<bool(const std::string& path, std::size_t limit, std::string& bytes, std::string& error)> read;
    // The whole file written (as platform/files.h writes it); false with the reason.
    std::function<bool(const std::string& path, const std::string& text, std::string& error)> write;
    // Whether two paths name one file, so that writing one replaces what
    // was written to the other: on disk once each is taken from the working
    // folder with its links (a last one to nothing too: a write creates its
    // target), "." and ".." followed, or where both are names of one file;
    // on the page where they are the same once "." and ".." are taken out.
    std::function<bool(const std::string& a, const std::string& b)> same_file;
};

FileSystem files_on_disk();

// Writes the file through `files`: "" where it was written, else the
// message "nie mozna zapisac pliku PATH: WHY" (the path and the reason made
// printable), for the caller to put after the program's name.
std::string write_failure(const FileSystem& files, const std::string& path, const std::string& text);
