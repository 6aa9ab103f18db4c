// Where the command line finds drivers: the library's folders, and a file
// named on it. On disk for the program; the web page gives its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drivers/library_files.h"

struct DriverSource {
    // The library of these folders, or of the default ones when none are
    // named; false with the reason when a named folder cannot be read.
    std::function<bool(const std::vector<std::string>& folders, DriverLibrary& library, std::string& error)> library;
    // Whether a regular file stands at the path.
    std::function<bool(const std::string& path)> is_file;
    // The file's bytes; false with the reason when it cannot be read.
    std::function<bool(const std::string& path, std::string& bytes, std::string& error)> read;
};

DriverSource drivers_on_disk();
