// Where the command line finds drivers: the library's folders, and a file
// named on it. On disk for the program; the web page gives its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drivers/library_files.h"

// What stands at a path.
enum class PathKind { missing, regular_file, other };

struct DriverSource {
    // The library of these folders, or of the default ones when none are
    // named; false with the reason when a named folder cannot be read.
    std::function<bool(const std::vector<std::string>& folders, DriverLibrary& library, std::string& error)> library;
    // What stands at the path: nothing, a regular file, or something else
    // (a folder, a named pipe, a device), which is never read.
    std::function<PathKind(const std::string& path)> kind;
    // The file's bytes; false with the reason when it cannot be read.
    std::function<bool(const std::string& path, std::string& bytes, std::string& error)> read;
};

DriverSource drivers_on_disk();
