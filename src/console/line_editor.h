// The line editor of number entry on a terminal: one line typed after a
// prompt, edited with the usual keys, echoed as it is edited. It knows no
// terminal: it is fed one key at a time (a byte, or a whole escape sequence
// as the key reader decodes it) and appends what the screen must be sent to
// an echo string.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/editing_chars.h"


class LineEditor {
public:
    enum class Outcome { editing, line_done, end_of_input };

    // The longest line kept, in bytes; further characters are ignored.
    static constexpr std::size_t max_line = 4095;
    // How many entered lines Up and Down can step through.
    static constexpr std::size_t max_history = 100;

    explicit LineEditor(EditingChars chars = {});

    // Begins a new line. prompt: the text already on the screen's current row
    // before the cursor, which a redraw writes again; columns: the row width.
    void start(const std::string& prompt, int columns, std::string& echo);

    // Takes one key. On line_done the line is in line() and entered into the
    // history, and the echo has moved the cursor to the start of the next row.
    Outcome key(const char* bytes, std::size_t n, std::string& echo);

    // The row width changed: the line is drawn again for the new width.
    void resize(int columns, std::string& echo);
    // The prompt and the line drawn again from the start of the row where
    // the cursor now stands (after a suspend, or a screen drawn afresh), for
    // a row of this width.
    void redraw_on_new_row(int columns, std::string& echo);

    const std::string& line() const { return line_; }
    std::size_t cursor() const { return cursor_; }  // a byte offset into line()

private:
    struct Pos {
        int row;
        int col;
    };
    Pos place(Pos p, const std::string& text, std::size_t begin, std::size_t end) const;
    Pos shown(Pos p) const;  // where the terminal's cursor is for a layout position
    void write_laid_out(Pos& p, const std::string& text, std::string& echo) const;
    void refresh(std::string& echo);
    void insert(const std::string& character, std::string& echo);
    void erase(std::size_t from, std::size_t to, std::string& echo);
    void move_to(std::size_t at, std::string& echo);
    void step_history(int direction, std::string& echo);
    bool take_utf8_byte(unsigned char b, std::string& character);
    Outcome enter(std::string& echo);
    void erase_word(std::string& echo);

    EditingChars chars_;
    std::string prompt_;
    static constexpr int default_columns = 80;  // when the terminal does not tell
    int columns_ = default_columns;
    std::string line_;
    std::size_t cursor_ = 0;
    Pos end_{0, 0};       // where the prompt and the line end, as laid out
    int cursor_row_ = 0;  // rows from the prompt's first row down to the cursor
    std::string utf8_;    // the bytes of a character still arriving
    std::size_t utf8_need_ = 0;
    std::vector<std::string> history_;
    std::vector<std::string> browsing_;  // the history and, last, the line being typed
    std::size_t browse_at_ = 0;
};

// Columns a character takes on the terminal: 0 for a combining mark, 2 for a
// wide East Asian character or an emoji, 1 otherwise.
int character_width(char32_t c);
