// The line editor: random keys give the same line and cursor as a plain
// model of the editing keys, and its echo, replayed through a model of a
// terminal screen, shows the prompt and that line with the cursor in place.
//
// Input: a byte for the width, a byte for the prompt's length, then keys as
// the key reader cuts them; 0xfe and a byte resize the terminal, 0xff is a
// suspend and resume (the shell's line end, then the redraw).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "console/line_editor.h"

namespace {

// An abort is what libFuzzer reports as a crash, keeping the input that led to it, so each broken
// rule ends here.
[[noreturn]] void fail() { std::abort(); }

// ---- the screen: cells of characters, a cursor that waits at the right edge

struct Screen {
    int cols;
    std::vector<std::vector<std::string>> cells;  // "" empty, "\x01" the right half of a wide character
    int row = 0, col = 0;
    // Set once a character fills the last column: the cursor stays on that column and only the
    // next character moves to a new row. With 8 columns, the eighth character leaves col at 7 and
    // this true.
    bool wrap_pending = false;
    int last_row = -1, last_col = -1;  // the cell written last: a combining mark joins it

    explicit Screen(int c) : cols(c) {}
    // Rows are added on demand and the screen does not scroll, so a row keeps its number for the
    // whole line. Adding a row may move the others in memory: do not hold the reference across
    // another call.
    std::vector<std::string>& line(int r) {
        const auto at = static_cast<std::size_t>(r);
        while (cells.size() <= at) cells.emplace_back(static_cast<std::size_t>(cols));
        return cells[at];
    }
    std::string& cell(int r, int c) { return line(r)[static_cast<std::size_t>(c)]; }
    // Rows are cut or padded where they stand, with no text reflowed onto other rows, so the
    // editor has to draw its line again after this.
    void resize(int c) {
        cols = c;
        for (auto& l : cells) l.resize(static_cast<std::size_t>(c));
        if (col >= cols) col = cols - 1;
        wrap_pending = false;
    }
    void put(const std::string& ch, int width) {
        if (width == 0) {
            if (last_row < 0) fail();  // the prompt is never empty: there is always a character before
            cell(last_row, last_col) += ch;
            return;
        }
        // A wide character is not split: with 8 columns and col 7, width 2 gives 9 > 8, so it goes
        // to the next row and column 7 keeps what it had. After this step col + width fits, which
        // the right half's cell below relies on.
        if (wrap_pending || col + width > cols) {
            ++row;
            col = 0;
            wrap_pending = false;
        }
        cell(row, col) = ch;
        last_row = row;
        last_col = col;
        if (width == 2) cell(row, col + 1) = "\x01";
        col += width;
        if (col >= cols) {
            col = cols - 1;
            wrap_pending = true;
        }
    }
    void erase_below() {
        for (int c = col; c < cols; ++c) cell(row, c).clear();
        for (auto r = static_cast<std::size_t>(row) + 1; r < cells.size(); ++r)
            for (auto& cell : cells[r]) cell.clear();
    }
    // Plays the bytes; anything but text, CR, LF and ESC [ n A / C, ESC [ J / K is a fault.
    void play(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            unsigned char b = static_cast<unsigned char>(bytes[i]);
            if (b == '\r') {
                col = 0;
                wrap_pending = false;
                ++i;
            } else if (b == '\n') {
                // A line feed keeps the column; only a carriage return goes back to column 0, so
                // an echo needs both to start a new row.
                ++row;
                wrap_pending = false;
                ++i;
            } else if (b == 0x1b) {
                // A sequence must lie whole within one echo, as nothing is carried over from one
                // call to the next.
                if (i + 1 >= bytes.size() || bytes[i + 1] != '[') fail();
                std::size_t j = i + 2;
                int n = 0;
                bool digits = false;
                while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') n = n * 10 + (bytes[j++] - '0'), digits = true;
                if (j >= bytes.size()) fail();
                char f = bytes[j];
                if (f == 'A') {
                    // Without digits the count is 1. Both moves stop at the screen's edge instead
                    // of failing, so a wrong count shows up later as a misplaced cursor.
                    row = std::max(0, row - (digits ? n : 1));
                } else if (f == 'C') {
                    col = std::min(cols - 1, col + (digits ? n : 1));
                } else if (f == 'J' && !digits) {
                    erase_below();
                } else if (f == 'K' && !digits) {
                    for (int c = col; c < cols; ++c) cell(row, c).clear();
                } else {
                    fail();
                }
                // Any sequence, the erasing ones too, ends the wait at the right edge with col
                // still on the last column. An ESC [ K sent right after a full row therefore
                // clears that row's last character.
                wrap_pending = false;
                i = j + 1;
            } else if (b < 0x20 || b == 0x7f) {
                fail();
            } else {
                std::size_t n = b < 0x80 ? 1 : (b & 0xe0) == 0xc0 ? 2 : (b & 0xf0) == 0xe0 ? 3 : 4;
                if (i + n > bytes.size()) fail();
                std::string ch = bytes.substr(i, n);
                // The mask 0x7f >> n keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for 2, 3 or
                // 4 bytes. For C3 A9, 0x03 shifted by 6 and joined with 0x29 gives U+00E9.
                char32_t c = n == 1 ? b : b & (0x7f >> n);
                for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (bytes[i + k] & 0x3f);
                put(ch, character_width(c));
                i += n;
            }
        }
    }
    // The text from a row down, empty cells left out.
    std::string text_from(int first) {
        // An empty cell adds nothing, so the gap a wide character leaves at a row's end does not
        // break the text, while a character the editor failed to erase appears as extra text.
        std::string s;
        for (auto r = static_cast<std::size_t>(first); r < cells.size(); ++r)
            for (const auto& cell : cells[r])
                if (cell != "\x01") s += cell;
        return s;
    }
};

// ---- the model of the editing keys

struct Model {
    std::vector<std::string> chars;  // one UTF-8 character each
    std::size_t cursor = 0;          // in characters
    std::size_t bytes() const {
        std::size_t n = 0;
        for (const auto& c : chars) n += c.size();
        return n;
    }
    std::string text() const {
        std::string s;
        for (const auto& c : chars) s += c;
        return s;
    }
    // The editor's cursor counts bytes, the model's counts characters: after "a" and a two-byte
    // letter the model's cursor is 2 and this gives 3.
    std::size_t cursor_bytes() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < cursor; ++i) n += chars[i].size();
        return n;
    }
    // Puts the cursor at the line's end, as a move through the history does. The line must be
    // valid UTF-8, since lengths are taken from the lead bytes alone.
    void set(const std::string& line) {
        chars.clear();
        for (std::size_t i = 0; i < line.size();) {
            unsigned char b = static_cast<unsigned char>(line[i]);
            std::size_t n = b < 0x80 ? 1 : (b & 0xe0) == 0xc0 ? 2 : (b & 0xf0) == 0xe0 ? 3 : 4;
            chars.push_back(line.substr(i, n));
            i += n;
        }
        cursor = chars.size();
    }
};

// A whole UTF-8 character that may be shown, or "".
std::string valid_character(const std::string& bytes) {
    unsigned char b = static_cast<unsigned char>(bytes[0]);
    std::size_t n = (b & 0xe0) == 0xc0 ? 2 : (b & 0xf0) == 0xe0 ? 3 : (b & 0xf8) == 0xf0 ? 4 : 0;
    if (n == 0 || bytes.size() != n) return "";
    char32_t c = b & (0x7f >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((bytes[k] & 0xc0) != 0x80) return "";
        c = (c << 6) | (bytes[k] & 0x3f);
    }
    // The least code point for each length, indexed by n. It refuses characters written longer
    // than needed, and for two bytes also the controls U+0080 to U+009F: C2 85 decodes to 0x85,
    // below 0xa0.
    const char32_t least[] = {0, 0, 0xa0, 0x800, 0x10000};
    if (c < least[n] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return "";
    return bytes;
}

struct Lines {
    std::vector<std::string> entered;  // the history: no empty line, no repeat of the last
    // A working copy of the history with one more line at its end for the one being typed. Edits
    // to older lines live here until Enter, and the history itself keeps them as they were
    // entered.
    std::vector<std::string> browsing;
    std::size_t at = 0;
};

// Where the cursor belongs: the prompt and the line up to it laid out on rows.
std::pair<int, int> layout(const std::string& prompt, const Model& m, int cols) {
    int row = 0, col = 0;
    // Row and column carry over from the prompt to the line, as the two are one run of text on the
    // screen.
    auto place = [&](const std::string& text) {
        for (std::size_t i = 0; i < text.size();) {
            unsigned char b = static_cast<unsigned char>(text[i]);
            std::size_t n = b < 0x80 ? 1 : (b & 0xe0) == 0xc0 ? 2 : (b & 0xf0) == 0xe0 ? 3 : 4;
            char32_t c = n == 1 ? b : b & (0x7f >> n);
            for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (text[i + k] & 0x3f);
            int w = character_width(c);
            i += n;
            if (w == 0) continue;
            if (col + w > cols && col > 0) ++row, col = 0;
            col += w;
        }
    };
    place(prompt);
    std::string before;
    for (std::size_t i = 0; i < m.cursor; ++i) before += m.chars[i];
    place(before);
    // A cursor after a full row belongs at the start of the next one, not waiting at the edge: 8
    // columns, a prompt of 5 and 3 letters give row 1, column 0. Only text before the cursor
    // counts, so a wide character after it that had to wrap does not move it.
    if (col >= cols) ++row, col = 0;
    return {row, col};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 2048) return 0;
    // 8 to 80 columns, so that a wide character always fits on a fresh row. The prompt has 1 to 23
    // letters and may itself take three rows.
    int cols = 8 + data[0] % 73;
    const std::string prompt(1 + data[1] % 23, 'p');
    Screen screen(cols);
    // One editor serves the whole input, so its history builds up from line to line beside the
    // model's.
    LineEditor editor;
    Lines lines;
    Model model;
    std::string pending_utf8;
    std::size_t pending_need = 0;
    int prompt_row = 0;

    // The prompt is played here and not expected from the editor, whose echo holds only what it
    // adds to it. The screen is new for each line, at the present width.
    auto start_line = [&] {
        screen = Screen(cols);
        screen.play(prompt);
        prompt_row = 0;
        std::string echo;
        editor.start(prompt, cols, echo);
        screen.play(echo);
        model = Model();
        lines.browsing = lines.entered;
        lines.browsing.emplace_back();
        lines.at = lines.browsing.size() - 1;
        pending_utf8.clear();
        pending_need = 0;
    };
    auto check = [&] {
        if (editor.line() != model.text() || editor.cursor() != model.cursor_bytes()) fail();
        // Compares everything from the prompt's row down, so leftovers of an earlier, longer
        // drawing fail as well as missing text.
        if (screen.text_from(prompt_row) != prompt + model.text()) fail();
        if (screen.wrap_pending) fail();
        std::pair<int, int> at = layout(prompt, model, cols);
        if (screen.row - prompt_row != at.first || screen.col != at.second) fail();
    };
    auto insert = [&](const std::string& ch) {
        // The limit is in bytes, and a character that would pass it is left out whole.
        if (model.bytes() + ch.size() > LineEditor::max_line) return;
        model.chars.insert(model.chars.begin() + static_cast<std::ptrdiff_t>(model.cursor), ch);
        ++model.cursor;
    };
    auto browse = [&](int direction) {
        std::size_t to = lines.at;
        if (direction < 0 && to > 0) --to;
        if (direction > 0 && to + 1 < lines.browsing.size()) ++to;
        // At either end of the history nothing changes, not even the cursor. Otherwise the line
        // being left is saved first, so its edits are there on coming back.
        if (to == lines.at) return;
        lines.browsing[lines.at] = model.text();
        lines.at = to;
        model.set(lines.browsing[to]);
    };

    start_line();
    for (std::size_t i = 2; i < size;) {
        // 0xfe and 0xff occur in no UTF-8 text, so these commands take no character away. Neither
        // drops a half-received character: its remaining bytes may follow the redraw. A 0xfe as
        // the last byte is handled as a key and ignored.
        if (data[i] == 0xfe && i + 1 < size) {
            cols = 8 + data[i + 1] % 73;
            screen.resize(cols);
            std::string echo;
            editor.resize(cols, echo);
            screen.play(echo);
            i += 2;
            check();
            continue;
        }
        if (data[i] == 0xff) {
            screen.play("\r\n");
            // With the cursor on an upper row of a long line, this row still holds old text, which
            // the redraw has to clear for the check to pass.
            prompt_row = screen.row;
            std::string echo;
            editor.redraw_on_new_row(cols, echo);
            screen.play(echo);
            ++i;
            check();
            continue;
        }
        std::size_t n = key_length(data + i, size - i);
        const std::string key(reinterpret_cast<const char*>(data + i), n);
        i += n;
        std::string echo;
        LineEditor::Outcome outcome = editor.key(key.data(), key.size(), echo);
        screen.play(echo);

        unsigned char b = static_cast<unsigned char>(key[0]);
        bool is_control = n == 1 && (b < 0x20 || b == 0x7f);
        // A control or an escape sequence drops a character of which only some bytes have come.
        if (n > 1 || b == 0x1b || is_control) {
            pending_utf8.clear();
            pending_need = 0;
        }
        LineEditor::Outcome expected = LineEditor::Outcome::editing;
        if (n > 1 || b == 0x1b) {
            // ESC [ A and ESC O A both become "A", and so does ESC A, which loses only its ESC.
            // Longer keys keep the bracket, as in "[3~"; a lone ESC becomes "" and does nothing.
            std::string k = key.size() == 3 && (key[1] == '[' || key[1] == 'O') ? key.substr(2) : key.substr(1);
            if (k == "A") browse(-1);
            if (k == "B") browse(1);
            if (k == "C" && model.cursor < model.chars.size()) ++model.cursor;
            if (k == "D" && model.cursor > 0) --model.cursor;
            if (k == "H" || k == "[1~" || k == "[7~") model.cursor = 0;
            if (k == "F" || k == "[4~" || k == "[8~") model.cursor = model.chars.size();
            if (k == "[3~" && model.cursor < model.chars.size())
                model.chars.erase(model.chars.begin() + static_cast<std::ptrdiff_t>(model.cursor));
        } else if (is_control) {
            if (b == '\r' || b == '\n') {
                expected = LineEditor::Outcome::line_done;
            } else if (b == 0x7f || b == 0x08) {
                // The decrement moves the cursor and gives the index to erase. A combining mark is
                // a character of its own here, so it goes without its base letter.
                if (model.cursor > 0) model.chars.erase(model.chars.begin() + static_cast<std::ptrdiff_t>(--model.cursor));
            } else if (b == 0x15) {
                model.chars.erase(model.chars.begin(), model.chars.begin() + static_cast<std::ptrdiff_t>(model.cursor));
                model.cursor = 0;
            } else if (b == 0x17) {
                // Spaces before the cursor go first, then the word before them: "ab cd" and two
                // spaces with the cursor at 7 goes back to 5, then to 3, leaving "ab ".
                std::size_t from = model.cursor;
                while (from > 0 && model.chars[from - 1] == " ") --from;
                while (from > 0 && model.chars[from - 1] != " ") --from;
                model.chars.erase(model.chars.begin() + static_cast<std::ptrdiff_t>(from),
                                  model.chars.begin() + static_cast<std::ptrdiff_t>(model.cursor));
                model.cursor = from;
            } else if (b == 0x04) {
                // On a line with text this key does nothing, neither ending the input nor
                // deleting.
                if (model.chars.empty()) expected = LineEditor::Outcome::end_of_input;
            } else if (b == 0x01) {
                model.cursor = 0;
            } else if (b == 0x05) {
                model.cursor = model.chars.size();
            } else if (b == 0x0b) {
                model.chars.resize(model.cursor);
            }
        } else if (b < 0x80) {
            pending_utf8.clear();
            pending_need = 0;
            insert(key);
        } else if (pending_need > 0 && (b & 0xc0) == 0x80) {
            pending_utf8 += key;
            // Bytes arrive one key at a time, and the line changes only with the last of them. An
            // invalid character is then dropped whole.
            if (pending_utf8.size() == pending_need) {
                std::string ch = valid_character(pending_utf8);
                if (!ch.empty()) insert(ch);
                pending_utf8.clear();
                pending_need = 0;
            }
        } else {
            // A new lead byte replaces an unfinished character; a stray continuation byte or an
            // impossible lead gives 0 and is ignored.
            pending_need = (b & 0xe0) == 0xc0 ? 2 : (b & 0xf0) == 0xe0 ? 3 : (b & 0xf8) == 0xf0 ? 4 : 0;
            pending_utf8 = pending_need ? key : "";
        }
        if (outcome != expected) fail();
        if (outcome == LineEditor::Outcome::end_of_input) return 0;
        if (outcome == LineEditor::Outcome::line_done) {
            model.cursor = model.chars.size();
            if (editor.line() != model.text()) fail();
            if (screen.text_from(prompt_row) != prompt + model.text()) fail();
            if (screen.col != 0 || screen.wrap_pending) fail();  // Enter leaves the cursor on a new row
            std::string entered = model.text();
            // The history must be updated before the next line starts, which copies it for
            // browsing. At the limit the oldest line makes room.
            if (!entered.empty() && (lines.entered.empty() || lines.entered.back() != entered)) {
                if (lines.entered.size() == LineEditor::max_history) lines.entered.erase(lines.entered.begin());
                lines.entered.push_back(entered);
            }
            start_line();
            continue;
        }
        check();
    }
    return 0;
}
