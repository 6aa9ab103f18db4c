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

std::vector<std::string> default_driver_folders() {
    std::vector<std::string> folders;
    const std::string here = program_folder();
    // Installed: bin/../share; in the build tree: beside the program.
    for (const std::string& shipped : {here + "/../share/rezonatrix/drivers", here + "/share/rezonatrix/drivers"})
        if (is_folder(shipped)) {
            folders.push_back(shipped);
            break;
        }
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data && data[0] == '/')
        folders.push_back(std::string(data) + "/rezonatrix/drivers");
    else if (home && home[0])
        folders.push_back(std::string(home) + "/.local/share/rezonatrix/drivers");
    return folders;
}
