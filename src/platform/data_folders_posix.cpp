// The driver folders of a POSIX host: the shipped library found from the
// program's own path, then $XDG_DATA_HOME/rezonatrix/drivers (by default
// ~/.local/share/rezonatrix/drivers).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/data_folders.h"

namespace {

std::string program_folder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<std::size_t>(n));
    return path.substr(0, path.find_last_of('/'));
}

bool is_folder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

DriverFolders default_driver_folders() {
    DriverFolders found;
    const std::string here = program_folder();
    // Installed: bin/../share; in the build tree: beside the program.
    found.shipped_looked_in = {here + "/../share/rezonatrix/drivers", here + "/share/rezonatrix/drivers"};
    for (const std::string& shipped : found.shipped_looked_in)
        if (is_folder(shipped)) {
            found.folders.push_back(shipped);
            found.shipped_found = true;
            break;
        }
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data && data[0] == '/')
        found.folders.push_back(std::string(data) + "/rezonatrix/drivers");
    else if (home && home[0])
        found.folders.push_back(std::string(home) + "/.local/share/rezonatrix/drivers");
    return found;
}
