// Files of the tests' own, on every host: new ones in the temporary folder
// under names of their own (never a shared name, as tmpfile may give).
#pragma once

#include <cstdio>
#include <string>

// A new empty file, and what a file holds.
std::string temporary_file();
std::string file_contents(const std::string& path);

// A new file holding bytes, open for reading from its start; path names it,
// for removing it once closed.
std::FILE* temporary_input(const std::string& bytes, std::string& path);

// The key typed n times.
std::string repeated(const std::string& key, int n);
