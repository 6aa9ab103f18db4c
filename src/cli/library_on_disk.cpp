// Finding and reading the library's driver files on disk.
#include "cli/library_on_disk.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "drivers/driver_lookup.h"
#include "drivers/wdr_reader.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

std::string utf8_of(const fs::path& p) { return p.u8string(); }

// The .wdr files under a folder, as paths relative to it; subfolders once each.
void collect(const fs::path& top, const fs::path& folder, std::set<fs::path>& seen, std::vector<std::string>& files) {
    std::error_code ec;
    fs::path real = fs::canonical(folder, ec);
    if (ec || !seen.insert(real).second) return;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        std::error_code kind;
        if (it->is_directory(kind))
            collect(top, p, seen, files);
        else if (has_wdr_ending(utf8_of(p.filename())) && it->is_regular_file(kind))
            files.push_back(p.lexically_relative(top).generic_u8string());
    }
}

}  // namespace

bool read_driver_bytes(const std::string& path, std::string& bytes, std::string& error) {
    return read_file(path, largest_driver_file + 1, bytes, error);
}

bool read_library(const std::vector<std::string>& folders, bool optional, DriverLibrary& library, std::string& error) {
    std::set<fs::path> seen;
    for (const std::string& folder : folders) {
        const fs::path top = fs::u8path(folder);
        std::error_code ec;
        fs::directory_iterator probe(top, ec);
        if (ec) {
            const bool missing = ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
            if (!optional) {
                error = folder + ": " + ec.message();
                return false;
            }
            if (!missing) library.warnings.push_back("folder " + folder + " pominiety: " + ec.message());
            continue;
        }
        std::vector<std::string> files;
        collect(top, top, seen, files);
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) {
            const std::string path = folder + "/" + file;
            std::string bytes, why;
            if (!read_driver_bytes(path, bytes, why)) {
                library.rejected.push_back({path, why});
                continue;
            }
            DriverFile read = read_driver_file(bytes, file);
            if (read.is_driver)
                library.drivers.push_back(read.driver);
            else
                library.rejected.push_back({path, read.reason});
        }
    }
    return true;
}
