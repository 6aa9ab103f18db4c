// The drivers on disk: the library folders of the platform, or those named.
#include "cli/driver_source.h"

#include <filesystem>
#include <system_error>

#include "platform/data_folders.h"

// Fills a DriverSource with three functions that capture nothing; the disk is touched when a
// caller invokes them, not here.
DriverSource drivers_on_disk() {
    DriverSource source;
    source.library = [](const std::vector<std::string>& folders, DriverLibrary& library, std::string& error) {
        if (folders.empty()) return read_library(default_driver_folders(), true, library, error);
        return read_library(folders, false, library, error);
    };
    source.is_file = [](const std::string& path) {
        // With ec the query does not throw: a missing path and a failed lookup both answer false.
        std::error_code ec;
        return std::filesystem::is_regular_file(std::filesystem::u8path(path), ec);
    };
    source.read = read_driver_bytes;
    return source;
}
