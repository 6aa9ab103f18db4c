// Aligned tables of the command line's listings.
#include "text/table.h"

#include <algorithm>

// Counts the bytes that start a character: a byte of the form 10xxxxxx continues the one before it
// and is passed over. The three bytes e2 80 a6 of an ellipsis thus count as 1, where size() gives
// 3. The padding in aligned_table and the cut in cut_to_width both rest on this count, so a text
// with multi-byte characters still lines up.
std::size_t text_width(const std::string& s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
    return n;
}

std::string cut_to_width(const std::string& s, std::size_t width) {
    // A width below 2 leaves no room for a character and the ellipsis, so the text comes back
    // whole, longer than asked for.
    if (width < 2 || text_width(s) <= width) return s;
    std::size_t kept = 0, end = 0;  // characters kept, and the byte after them
    // Stops at the first byte of character number `width`, which leaves width - 1 characters and
    // one place for the ellipsis. Stopping at a first byte only, the cut never splits a multi-byte
    // character. With "abcd" and width 3, a and b are kept, the loop breaks at c with end = 2, and
    // the result is "ab" and the ellipsis. The text is known to be longer than `width` here, so
    // the break is reached.
    for (; end < s.size(); ++end)
        if ((static_cast<unsigned char>(s[end]) & 0xc0) != 0x80 && kept++ == width - 1) break;
    return s.substr(0, end) + "\xe2\x80\xa6";
}

// Takes the largest text_width of each column over the rows, the header among them. Of three
// columns, a row of two cells sizes column 0 alone, since its second cell spans the rest. A column
// that no cell sizes stays at 0, and cells past `columns` are ignored. aligned_table must treat
// the same cells as spanning, or its padding would be computed from a width that does not cover
// the cell.
std::vector<std::size_t> column_widths(const std::vector<std::vector<std::string>>& rows, std::size_t columns) {
    std::vector<std::size_t> widths(columns, 0);
    for (const auto& row : rows) {
        const std::size_t sized = row.size() < widths.size() ? row.size() - 1 : row.size();
        for (std::size_t c = 0; c < sized && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], text_width(row[c]));
    }
    return widths;
}

std::size_t table_width(const std::vector<std::size_t>& widths) {
    // Two spaces stand between neighbouring columns, the same separator aligned_table writes;
    // change both together. Widths 4, 6 and 3 give 2 * 2 + 13 = 17. The test for no columns keeps
    // the unsigned size() - 1 from wrapping around. A spanning cell sets no width, so its line may
    // be longer than this.
    std::size_t n = widths.empty() ? 0 : 2 * (widths.size() - 1);
    for (std::size_t w : widths) n += w;
    return n;
}

// Works in two passes: column_widths measures all the rows first, then each row is written as a
// line ending in a newline. The size of `right` sets the number of columns, and cells beyond it
// are dropped. Rows {"nr", "plik"} and {"1", "a.wdr"} with right = {true, false} have widths 2 and
// 5 and give "nr  plik" and " 1  a.wdr".
std::string aligned_table(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& right) {
    const std::vector<std::size_t> widths = column_widths(rows, right.size());
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
            if (c > 0) line += "  ";
            // The last cell of a short row is written as it is, before any padding is computed:
            // column_widths left it out, so it may be wider than its column and the subtraction
            // below would wrap around.
            if (c + 1 == row.size() && row.size() < widths.size()) {
                line += row[c];  // spans the columns left
                break;
            }
            // Cannot go below 0: a cell that gets here was measured by column_widths, so its
            // column is at least as wide.
            const std::string pad(widths[c] - text_width(row[c]), ' ');
            // A left-aligned cell that ends its row gets no padding, so the line is not filled up
            // with spaces to the table's width.
            line += right[c] ? pad + row[c] : row[c] + (c + 1 < row.size() ? pad : "");
        }
        out += line + "\n";
    }
    return out;
}
