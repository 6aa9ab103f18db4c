// Writing a whole file beside its target and renaming it over the target.
#include "cli/file_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

// Writes, flushes and closes a randomly named sibling of path, then renames it over path; a
// failure after the open removes that sibling.
bool write_whole_file(const std::string& path, const std::string& text, std::string& error) {
    std::random_device random;
    char suffix[32];
    // A draw of 0x1a2b gives ".00001a2b.part", 14 characters, well within the buffer.
    std::snprintf(suffix, sizeof suffix, ".%08x.part", static_cast<unsigned>(random()));
    const std::string part = path + suffix;
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    written = std::fflush(f) == 0 && written;
    // Taken before fclose, which can overwrite errno with its own failure.
    int saved = errno;
    written = std::fclose(f) == 0 && written;
    if (!written) {
        error = std::strerror(saved ? saved : errno);
        std::remove(part.c_str());
        return false;
    }
    std::error_code ec;
    // Both names lie in one folder, so no data is copied here.
    std::filesystem::rename(part, path, ec);
    if (ec) {
        error = ec.message();
        std::remove(part.c_str());
        return false;
    }
    return true;
}
