// Files of the tests' own, on every host.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <stdexcept>

#include "test_files.h"

// Makes names that are free in the system's temporary folder and does the small reads and writes
// around them. temporary_file claims a name by creating an empty file there; TemporaryFolder swaps
// such a file for a folder of the same name, and temporary_input fills one and hands it over open.
// The lock covers the drawing as well as the creation, since the threads share one generator.
std::string temporary_file() {
    // Tests that run the program from two threads at once make their files at once.
    static std::mutex drawing;
    const std::lock_guard<std::mutex> lock(drawing);
    // Seeded once, on the first call; later calls go on along the same sequence, under the lock
    // taken above.
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("rezonatrix-test-" + std::to_string(random()));
        // Opening with "wb" would empty a file already there, so a taken name costs an attempt
        // instead.
        if (std::filesystem::exists(path)) continue;
        if (std::FILE* f = std::fopen(path.string().c_str(), "wb")) {
            std::fclose(f);
            return path.string();
        }
    }
    throw std::runtime_error("no temporary file");
}

TemporaryFolder::TemporaryFolder() {
    const std::string file = temporary_file();
    // The name must be free again, as a folder cannot be created over a file.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    path_ = file;
}

TemporaryFolder::~TemporaryFolder() {
    // The calls below report into ec because an exception leaving a destructor ends the program.
    std::error_code ec;
    // Read-only folders a test made are opened again, so that all can go.
    for (const auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
        if (e.is_directory(ec) && !e.is_symlink(ec))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TemporaryFolder::names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    // A directory iterator promises no order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

void write_bytes(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string file_contents(const std::string& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

std::FILE* temporary_input(const std::string& bytes, std::string& path) {
    path = temporary_file();
    std::FILE* f = std::fopen(path.c_str(), "w+b");
    if (!f) throw std::runtime_error("no temporary file");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // A stream opened for both must be flushed or repositioned between writing and reading.
    std::fflush(f);
    std::rewind(f);
    return f;
}

std::string repeated(const std::string& key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key;
    return keys;
}
