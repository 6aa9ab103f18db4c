// The files on disk: the library folders of the platform, or those named, and
// the files written as careful tools do.
#include "cli/file_system.h"

#include <filesystem>
#include <system_error>

#include "platform/data_folders.h"
#include "platform/files.h"
#include "text/utf8.h"

FileSystem files_on_disk() {
    FileSystem source;
    source.library = [](const std::vector<std::string>& folders, DriverLibrary& library, std::string& error) {
        if (folders.empty()) {
            const DriverFolders defaults = default_driver_folders();
            if (!defaults.shipped_found) {
                std::string places;
                for (const std::string& p : defaults.shipped_looked_in) places += (places.empty() ? "" : ", ") + p;
                library.warnings.push_back("nie znaleziono biblioteki programu (szukano: " + places + ")");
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
    return source;
}

std::string write_failure(const FileSystem& files, const std::string& path, const std::string& text) {
    std::string why;
    if (files.write(path, text, why)) return "";
    return "nie mozna zapisac pliku " + printable(path) + ": " + printable(why);
}
