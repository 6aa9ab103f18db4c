// Finding drivers of a library by words: pure, on records in memory.
#pragma once

#include <string>
#include <vector>

#include "drivers/driver.h"

// The words of an argument, split at blanks.
std::vector<std::string> words_of(const std::string& text);

// The drivers whose brand, model or file name contains each word (letters
// of any case), in the library's order; no words match every driver.
std::vector<const Driver*> drivers_matching(const std::vector<Driver>& library, const std::vector<std::string>& words);

// The driver an argument names: the one whose file name (without .wdr) is
// the argument, else those matching its words.
std::vector<const Driver*> drivers_named(const std::vector<Driver>& library, const std::string& argument);

// A path's last part: the file's name without its folder (/ or \ before it).
std::string file_name(const std::string& path);
// Whether a file's name ends in .wdr, in letters of any case.
bool has_wdr_ending(const std::string& name);
// The file's name without its folder and without .wdr.
std::string file_stem(const std::string& file);
