// A table of text as aligned columns: each column as wide as its widest
// cell (in characters), numbers aligned to the right.
#pragma once

#include <string>
#include <vector>

// rows[0] is the header. right[c]: column c aligned to the right. The last
// cell of a shorter row spans the columns left: it sets no width.
std::string aligned_table(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& right);
