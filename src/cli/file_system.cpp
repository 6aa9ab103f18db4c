// The files on disk: the library folders of the platform, or those named, and
// the files written as careful tools do.
#include "cli/file_system.h"

#include <filesystem>
#include <system_error>

#include "platform/data_folders.h"
#include "platform/files.h"
#include "text/texts.h"
#include "text/utf8.h"

namespace {

namespace fs = std::filesystem;

// The file a path names: from the working folder, with its links followed
// (the last one to nothing too, to the target a write creates), its "."
// and ".." taken out; as far as the disk tells, else as written.
fs::path file_named(const std::string& path) {
    constexpr int most_links = 40;  // as the kernel follows
    std::error_code ec;
    fs::path named = fs::absolute(fs::u8path(path), ec);
    if (ec) return fs::u8path(path).lexically_normal();
    for (int i = 0; i < most_links; ++i) {
        fs::path real = fs::weakly_canonical(named, ec);
        if (ec) break;
        if (!fs::is_symlink(fs::symlink_status(real, ec))) return real;
        const fs::path target = fs::read_symlink(real, ec);
        if (ec) return real;
        named = target.is_absolute() ? target : real.parent_path() / target;
    }
    return named.lexically_normal();
}

bool same_file_on_disk(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::equivalent(fs::u8path(a), fs::u8path(b), ec) && !ec) return true;  // two names of one file
    return file_named(a) == file_named(b);
}

}  // namespace

FileSystem files_on_disk() {
    FileSystem source;
    source.library = [](const std::vector<std::string>& folders, DriverLibrary& library, std::string& error) {
        if (folders.empty()) {
            const DriverFolders defaults = default_driver_folders();
            if (!defaults.shipped_found) {
                std::string places;
                for (const std::string& p : defaults.shipped_looked_in) places += (places.empty() ? "" : ", ") + p;
                library.warnings.push_back(text("library.shipped_missing", {{"places", places}}));
            }
            return read_library(defaults.folders, true, library, error);
        }
        return read_library(folders, false, library, error);
    };
    source.kind = [](const std::string& path) {
        std::error_code ec;
        const std::filesystem::file_status st = std::filesystem::status(std::filesystem::u8path(path), ec);
        if (st.type() == std::filesystem::file_type::not_found) return PathKind::missing;
        if (ec) return PathKind::regular_file;  // the reading says why it cannot be read
        return std::filesystem::is_regular_file(st) ? PathKind::regular_file : PathKind::other;
    };
    source.read = read_file;
    source.write = write_file;
    source.same_file = same_file_on_disk;
    return source;
}

std::string write_failure(const FileSystem& files, const std::string& path, const std::string& text) {
    std::string why;
    if (files.write(path, text, why)) return "";
    return ::text("file.unwritable", {{"path", printable(path)}, {"reason", printable(why)}});
}
