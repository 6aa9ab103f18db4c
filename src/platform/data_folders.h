// Where the program finds its driver files when no folder is named.
#pragma once

#include <string>
#include <vector>

struct DriverFolders {
    // The library the program ships with (installed beside the program,
    // under share/rezonatrix/drivers, or in the build tree) where it was
    // found, then the user's own folders; each may be missing. UTF-8 paths.
    std::vector<std::string> folders;
    bool shipped_found = false;
    std::vector<std::string> shipped_looked_in;  // where the shipped library was looked for
};
DriverFolders default_driver_folders();
