// The driver library on disk: the .wdr files of folders, read in a fixed
// order. Names and paths are UTF-8.
#pragma once

#include <string>
#include <vector>

#include "drivers/driver_library.h"

// Reads the .wdr files of the folders and of their subfolders (each folder
// once, so a loop of links ends). A link to a folder outside the folder
// named is not followed, nor are folders more than 8 levels below it, and
// a folder's scan stops after 20000 files and folders: each with a
// warning. A driver's file is its path relative to its folder, with /
// between folders on every host. A folder that cannot be read (missing,
// unreadable, a loop of links) is left out when optional, with a warning
// unless it is missing; else it is an error, with its reason.
bool read_library(const std::vector<std::string>& folders, bool optional, DriverLibrary& library, std::string& error);

// A file's bytes, at most one more than a driver file may have; false with
// the reason when it cannot be read.
bool read_driver_bytes(const std::string& path, std::string& bytes, std::string& error);
