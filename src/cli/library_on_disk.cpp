// Finding and reading the library's driver files on disk.
#include "cli/library_on_disk.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "drivers/driver_lookup.h"
#include "drivers/wdr_reader.h"
#include "platform/files.h"
#include "text/texts.h"

namespace fs = std::filesystem;

namespace {

// How far the scan of a folder goes: a link to / or a folder such as /proc
// would otherwise walk the whole file system.
constexpr int deepest_subfolder = 8;         // levels below the folder named
constexpr std::size_t most_entries = 20000;  // files and folders looked at

std::string utf8_of(const fs::path& p) { return p.u8string(); }

// The scan of one folder named: the .wdr files found, as paths relative to
// it, and what it left out.
struct Scan {
    fs::path top, real_top;
    std::set<fs::path>& seen;  // folders read already, of every folder named
    std::vector<std::string> files;
    std::size_t entries = 0;
    bool too_deep = false;
    std::vector<std::string> links_out;  // links to folders outside the folder named
};

bool inside(const fs::path& real, const fs::path& real_top) {
    auto r = real.begin();
    for (auto t = real_top.begin(); t != real_top.end(); ++t, ++r)
        if (r == real.end() || *r != *t) return false;
    return true;
}

// The .wdr files under a folder; subfolders once each, those that links
// lead to within the folder named only, to a depth and a count.
void collect(Scan& scan, const fs::path& folder, int depth) {
    std::error_code ec;
    fs::path real = fs::canonical(folder, ec);
    if (ec || !scan.seen.insert(real).second) return;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (++scan.entries > most_entries) return;
        const fs::path& p = it->path();
        std::error_code kind;
        if (it->is_directory(kind)) {
            if (it->is_symlink(kind) && !inside(fs::canonical(p, kind), scan.real_top))
                scan.links_out.push_back(p.lexically_relative(scan.top).generic_u8string());
            else if (depth == deepest_subfolder)
                scan.too_deep = true;
            else
                collect(scan, p, depth + 1);
        } else if (has_wdr_ending(utf8_of(p.filename())) && it->is_regular_file(kind)) {
            scan.files.push_back(p.lexically_relative(scan.top).generic_u8string());
        }
    }
}

// What the scan left out, for the warnings.
void add_scan_warnings(const std::string& folder, const Scan& scan, std::vector<std::string>& warnings) {
    if (!scan.links_out.empty())
        warnings.push_back(text("library.links_out_skipped",
                                {{"folder", folder},
                                 {"count", std::to_string(scan.links_out.size())},
                                 {"first", *std::min_element(scan.links_out.begin(), scan.links_out.end())}}));
    if (scan.too_deep)
        warnings.push_back(
            text("library.too_deep_skipped", {{"folder", folder}, {"levels", std::to_string(deepest_subfolder)}}));
    if (scan.entries > most_entries)
        warnings.push_back(
            text("library.search_stopped", {{"folder", folder}, {"entries", std::to_string(most_entries)}}));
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
            if (!missing) library.warnings.push_back(text("library.folder_skipped", {{"folder", folder}, {"reason", ec.message()}}));
            continue;
        }
        Scan scan{top, fs::canonical(top, ec), seen, {}, 0, false, {}};
        collect(scan, top, 0);
        add_scan_warnings(folder, scan, library.warnings);
        std::sort(scan.files.begin(), scan.files.end());
        for (const std::string& file : scan.files) {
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
