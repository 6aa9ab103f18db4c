// A table of text as aligned columns: each column as wide as its widest
// cell (in characters), numbers aligned to the right.
#pragma once

#include <string>
#include <vector>

// rows[0] is the header. right[c]: column c aligned to the right. The last
// cell of a shorter row spans the columns left: it sets no width.
std::string aligned_table(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& right);

// The widths of the columns aligned_table gives them, and the width of its
// lines with them.
std::vector<std::size_t> column_widths(const std::vector<std::vector<std::string>>& rows, std::size_t columns);
std::size_t table_width(const std::vector<std::size_t>& widths);
// Characters of UTF-8 text (continuation bytes not counted).
std::size_t text_width(const std::string& s);
// The text cut to at most `width` characters (at least 2), its end an
// ellipsis (U+2026) where it is cut.
std::string cut_to_width(const std::string& s, std::size_t width);
