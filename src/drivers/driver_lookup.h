// Finding drivers of a library by name or by words: pure, on records in
// memory.
#pragma once

#include <string>
#include <vector>

#include "drivers/driver.h"

// The words of an argument, split at blanks.
std::vector<std::string> words_of(const std::string& text);

// The drivers whose brand, model or file name contains each word (letters
// of any case), in the library's order; no words match every driver.
std::vector<const Driver*> drivers_matching(const std::vector<Driver>& library, const std::vector<std::string>& words);

// What an argument of --driver names in a library, tried in this order: a
// file's name with or without .wdr (letters of any case); a name shortened
// as the listing shortens it, its start and its end around the ellipsis;
// the words of brand, model and file name. Where nothing matches, the
// closest names.
struct DriverLookup {
    std::vector<const Driver*> found;    // one, or the several that match
    std::vector<const Driver*> closest;  // where none matches: the nearest names, nearest first
};
DriverLookup look_up_driver(const std::vector<Driver>& library, const std::string& argument);

// The ellipsis of a shortened name.
extern const char* const name_ellipsis;
// A driver's file name shortened to at most `width` characters (UTF-8
// counted by code point), its start and its end kept around the ellipsis so
// that no other file of the library has them both; as it stands when it fits.
std::string shortened_name(const Driver& driver, std::size_t width, const std::vector<Driver>& library);

// A path's last part: the file's name without its folder (/ or \ before it).
std::string file_name(const std::string& path);
// Whether a file's name ends in .wdr, in letters of any case.
bool has_wdr_ending(const std::string& name);
// The file's name without its folder and without .wdr.
std::string file_stem(const std::string& file);
// Whether an argument is written as a path: a folder in it or a .wdr ending.
bool looks_like_path(const std::string& argument);
