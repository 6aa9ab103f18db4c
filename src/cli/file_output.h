// Writing a whole file: the text goes to a new file beside the target, which
// replaces the target only once it is complete, so a failure never leaves a
// half-written file and never harms the one that was there.
#pragma once

#include <string>

// false, with a reason in error, when the file cannot be written.
bool write_whole_file(const std::string& path, const std::string& text, std::string& error);
