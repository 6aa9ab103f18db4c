// Where the program finds its driver files when no folder is named.
#pragma once

#include <string>
#include <vector>

// The library the program ships with (installed beside the program, under
// share/rezonatrix/drivers, or in the build tree), then the user's own
// folders; each may be missing. UTF-8 paths.
std::vector<std::string> default_driver_folders();
