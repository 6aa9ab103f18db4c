// Files of the tests' own, on every host: new ones in the temporary folder
// under names of their own (never a shared name, as tmpfile may give).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// A new empty file, and what a file holds.
std::string temporary_file();
std::string file_contents(const std::string& path);

// A new empty folder, removed with all it holds when the value goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // The names in the folder, sorted.
    std::vector<std::string> names() const;

private:
    std::string path_;
};

// Writes a file that holds the bytes.
void write_bytes(const std::string& path, const std::string& bytes);

// A new file holding bytes, open for reading from its start; path names it,
// for removing it once closed.
std::FILE* temporary_input(const std::string& bytes, std::string& path);

// The key typed n times.
std::string repeated(const std::string& key, int n);
