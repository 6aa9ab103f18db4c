// The line editor: keys decoded into editing actions, the line and its
// cursor laid out on the rows of the terminal, and the echo that redraws them.
#include "console/line_editor.h"

#include <algorithm>

#include "text/utf8.h"

namespace {

constexpr unsigned char ctrl_a = 0x01, ctrl_d = 0x04, ctrl_e = 0x05, ctrl_h = 0x08, ctrl_k = 0x0b,
                        ctrl_u = 0x15, ctrl_w = 0x17, del = 0x7f;

bool is_continuation(unsigned char b) { return (b & 0xc0) == 0x80; }

struct Decoded {
    char32_t code;
    std::size_t length;
};

// The character starting at byte i of s; a byte that begins no valid
// character counts as a character of its own.
Decoded decode(const std::string& s, std::size_t i) {
    const std::size_t n = utf8_length(s, i);
    if (n == 0) return {static_cast<unsigned char>(s[i]), 1};
    return {utf8_code(s, i, n), n};
}

std::size_t next_char(const std::string& s, std::size_t i) { return i + decode(s, i).length; }

std::size_t previous_char(const std::string& s, std::size_t i) {
    std::size_t start = i - 1;
    while (start > 0 && is_continuation(static_cast<unsigned char>(s[start]))) --start;
    return start;
}

// What a key asks of the editor.
enum class Action {
    none,
    insert,
    enter,
    erase_before,
    erase_under,
    erase_to_start,
    erase_to_end,
    erase_word,
    end_of_input,
    to_start,
    to_end,
    left,
    right,
    history_back,
    history_forward,
};

// The escape sequences of the editing keys, after their ESC. Cursor keys
// come as ESC [ x or, in application mode, ESC O x: both are looked up as x.
struct Sequence {
    const char* text;
    Action action;
};
constexpr Sequence sequences[] = {
    {"A", Action::history_back}, {"B", Action::history_forward}, {"C", Action::right},
    {"D", Action::left},         {"H", Action::to_start},        {"[1~", Action::to_start},
    {"[7~", Action::to_start},   {"F", Action::to_end},          {"[4~", Action::to_end},
    {"[8~", Action::to_end},     {"[3~", Action::erase_under},
};

Action sequence_action(const char* bytes, std::size_t n) {
    const std::string seq(bytes, n);
    const std::string key = n == 3 && (seq[1] == '[' || seq[1] == 'O') ? seq.substr(2) : seq.substr(1);
    for (const Sequence& s : sequences)
        if (key == s.text) return s.action;
    return Action::none;
}

// A control character: the usual keys, and the terminal's own editing characters.
Action control_action(unsigned char b, const EditingChars& chars) {
    const int c = b;
    if (b == '\r' || b == '\n') return Action::enter;
    if (b == del || b == ctrl_h || c == chars.erase) return Action::erase_before;
    if (b == ctrl_u || c == chars.kill) return Action::erase_to_start;
    if (b == ctrl_w || c == chars.word_erase) return Action::erase_word;
    if (b == ctrl_d || c == chars.end_of_file) return Action::end_of_input;
    if (b == ctrl_a) return Action::to_start;
    if (b == ctrl_e) return Action::to_end;
    if (b == ctrl_k) return Action::erase_to_end;
    return Action::none;
}

struct Range {
    char32_t first, last;
};

bool in(const Range* ranges, std::size_t n, char32_t c) {
    const Range* end = ranges + n;
    const Range* r = std::upper_bound(ranges, end, c, [](char32_t v, const Range& x) { return v < x.first; });
    return r != ranges && c <= (r - 1)->last;
}

// Combining marks and zero-width characters.
constexpr Range zero_width[] = {
    {0x0300, 0x036f}, {0x0483, 0x0489}, {0x0591, 0x05bd}, {0x0610, 0x061a}, {0x064b, 0x065f},
    {0x0e31, 0x0e31}, {0x0e34, 0x0e3a}, {0x1ab0, 0x1aff}, {0x1dc0, 0x1dff}, {0x200b, 0x200f},
    {0x20d0, 0x20ff}, {0xfe00, 0xfe0f}, {0xfe20, 0xfe2f},
};

// East Asian wide and full-width characters, and the emoji blocks.
constexpr Range wide[] = {
    {0x1100, 0x115f},   {0x2e80, 0x303e},   {0x3041, 0x33ff},   {0x3400, 0x4dbf},
    {0x4e00, 0x9fff},   {0xa000, 0xa4cf},   {0xac00, 0xd7a3},   {0xf900, 0xfaff},
    {0xfe30, 0xfe4f},   {0xff00, 0xff60},   {0xffe0, 0xffe6},   {0x1f300, 0x1f64f},
    {0x1f900, 0x1f9ff}, {0x20000, 0x2fffd}, {0x30000, 0x3fffd},
};

void csi(std::string& echo, int n, char final) {
    echo += "\x1b[";
    echo += std::to_string(n);
    echo += final;
}

}  // namespace

int character_width(char32_t c) {
    if (in(zero_width, sizeof zero_width / sizeof *zero_width, c)) return 0;
    if (in(wide, sizeof wide / sizeof *wide, c)) return 2;
    return 1;
}

LineEditor::LineEditor(EditingChars chars) : chars_(chars) {}

void LineEditor::start(const std::string& prompt, int columns, std::string& echo) {
    prompt_ = prompt;
    columns_ = columns > 0 ? columns : default_columns;
    line_.clear();
    cursor_ = 0;
    utf8_.clear();
    utf8_need_ = 0;
    browsing_ = history_;
    browsing_.emplace_back();
    browse_at_ = browsing_.size() - 1;
    end_ = place({0, 0}, prompt_, 0, prompt_.size());
    // A prompt that ends at the right edge leaves the terminal's cursor there,
    // waiting to wrap; it is moved to the next row, where typing goes on.
    if (end_.col >= columns_) echo += "\r\n";
    cursor_row_ = shown(end_).row;
}

// Lays out text[begin, end) from position p: a character that does not fit
// the rest of the row starts the next one, as the terminal does.
LineEditor::Pos LineEditor::place(Pos p, const std::string& text, std::size_t begin, std::size_t end) const {
    for (std::size_t i = begin; i < end;) {
        Decoded d = decode(text, i);
        int w = character_width(d.code);
        i += d.length;
        if (w == 0) continue;
        if (p.col + w > columns_ && p.col > 0) {
            ++p.row;
            p.col = 0;
        }
        p.col += w;
    }
    return p;
}

// Writes text from position p. A wide character that does not fit the rest
// of the row goes to the next one and the terminal skips the last column:
// it is erased first, so that nothing of an earlier line stays there.
void LineEditor::write_laid_out(Pos& p, const std::string& text, std::string& echo) const {
    for (std::size_t i = 0; i < text.size();) {
        Decoded d = decode(text, i);
        int w = character_width(d.code);
        if (w > 0 && p.col + w > columns_ && p.col > 0) {
            if (p.col < columns_) echo += "\x1b[K";
            ++p.row;
            p.col = 0;
        }
        echo.append(text, i, d.length);
        p.col += w;
        i += d.length;
    }
}

LineEditor::Pos LineEditor::shown(Pos p) const {
    if (p.col >= columns_) return {p.row + 1, 0};
    return p;
}

// Draws the prompt and the line again from the prompt's first row, erases
// what a longer line left below, and puts the cursor at its place.
void LineEditor::refresh(std::string& echo) {
    Pos prompt_end = place({0, 0}, prompt_, 0, prompt_.size());
    Pos end = place(prompt_end, line_, 0, line_.size());
    end_ = end;
    Pos at = shown(place(prompt_end, line_, 0, cursor_));
    if (cursor_row_ > 0) csi(echo, cursor_row_, 'A');
    echo += '\r';
    Pos p{0, 0};
    write_laid_out(p, prompt_, echo);
    write_laid_out(p, line_, echo);
    if (end.col >= columns_) echo += "\r\n";
    echo += "\x1b[J";
    int end_row = shown(end).row;
    if (end_row > at.row) csi(echo, end_row - at.row, 'A');
    echo += '\r';
    if (at.col > 0) csi(echo, at.col, 'C');
    cursor_row_ = at.row;
}

void LineEditor::insert(const std::string& character, std::string& echo) {
    if (line_.size() + character.size() > max_line) return;
    bool at_end = cursor_ == line_.size();
    bool mark = character_width(decode(character, 0).code) == 0;
    line_.insert(cursor_, character);
    cursor_ += character.size();
    // At the right edge the cursor already waits on the next row: a mark
    // that joins the character before it is written with the whole line.
    if (!at_end || (mark && end_.col >= columns_)) {
        refresh(echo);
        return;
    }
    // Typing at the end of the line: the character alone is written.
    end_ = place(end_, character, 0, character.size());
    echo += character;
    if (end_.col >= columns_) echo += "\r\n";
    cursor_row_ = shown(end_).row;
}

void LineEditor::erase(std::size_t from, std::size_t to, std::string& echo) {
    if (from == to) return;
    line_.erase(from, to - from);
    cursor_ = from;
    refresh(echo);
}

void LineEditor::move_to(std::size_t at, std::string& echo) {
    if (at == cursor_) return;
    cursor_ = at;
    refresh(echo);
}

void LineEditor::step_history(int direction, std::string& echo) {
    std::size_t to = browse_at_;
    if (direction < 0 && to > 0) --to;
    if (direction > 0 && to + 1 < browsing_.size()) ++to;
    if (to == browse_at_) return;
    browsing_[browse_at_] = line_;
    browse_at_ = to;
    line_ = browsing_[to];
    cursor_ = line_.size();
    refresh(echo);
}

void LineEditor::resize(int columns, std::string& echo) {
    columns_ = columns > 0 ? columns : default_columns;
    refresh(echo);
}

void LineEditor::redraw_on_new_row(int columns, std::string& echo) {
    columns_ = columns > 0 ? columns : default_columns;
    cursor_row_ = 0;
    refresh(echo);
}

// Collects the bytes of a UTF-8 character; true when character holds a
// whole, valid one that may be shown (no overlong form, no surrogate, no
// C1 control).
bool LineEditor::take_utf8_byte(unsigned char b, std::string& character) {
    if (utf8_need_ > 0 && is_continuation(b)) {
        utf8_ += static_cast<char>(b);
        if (utf8_.size() < utf8_need_) return false;
        const std::size_t n = utf8_length(utf8_, 0);
        const bool valid = n == utf8_need_ && utf8_code(utf8_, 0, n) >= 0xa0;  // U+0080 to U+009F: C1 controls
        character = utf8_;
        utf8_.clear();
        utf8_need_ = 0;
        return valid;
    }
    utf8_.clear();
    utf8_need_ = (b & 0xe0) == 0xc0 ? 2 : (b & 0xf0) == 0xe0 ? 3 : (b & 0xf8) == 0xf0 ? 4 : 0;
    if (utf8_need_ > 0) utf8_ += static_cast<char>(b);
    return false;
}

LineEditor::Outcome LineEditor::enter(std::string& echo) {
    move_to(line_.size(), echo);
    if (end_.col < columns_) echo += "\r\n";  // at the right edge the cursor is on the next row already
    if (!line_.empty() && (history_.empty() || history_.back() != line_)) {
        if (history_.size() == max_history) history_.erase(history_.begin());
        history_.push_back(line_);
    }
    browsing_.clear();
    return Outcome::line_done;
}

void LineEditor::erase_word(std::string& echo) {
    std::size_t from = cursor_;
    while (from > 0 && line_[from - 1] == ' ') --from;
    while (from > 0 && line_[from - 1] != ' ') from = previous_char(line_, from);
    erase(from, cursor_, echo);
}

LineEditor::Outcome LineEditor::key(const char* bytes, std::size_t n, std::string& echo) {
    if (n == 0) return Outcome::editing;
    const auto b = static_cast<unsigned char>(bytes[0]);
    std::string character;
    Action action = Action::none;
    if (b >= 0x80 && n == 1) {
        // A byte of a character beyond ASCII: the character counts once it is whole.
        if (take_utf8_byte(b, character)) action = Action::insert;
    } else {
        utf8_.clear();
        utf8_need_ = 0;
        if (b == 0x1b || n > 1)
            action = sequence_action(bytes, n);
        else if (b < 0x20 || b == del)
            action = control_action(b, chars_);
        else
            action = Action::insert, character = std::string(1, static_cast<char>(b));
    }
    switch (action) {
        case Action::none: break;
        case Action::insert: insert(character, echo); break;
        case Action::enter: return enter(echo);
        case Action::erase_before:
            if (cursor_ > 0) erase(previous_char(line_, cursor_), cursor_, echo);
            break;
        case Action::erase_under:
            if (cursor_ < line_.size()) erase(cursor_, next_char(line_, cursor_), echo);
            break;
        case Action::erase_to_start: erase(0, cursor_, echo); break;
        case Action::erase_to_end:
            line_.erase(cursor_);
            refresh(echo);
            break;
        case Action::erase_word: erase_word(echo); break;
        case Action::end_of_input:
            if (line_.empty()) return Outcome::end_of_input;
            break;
        case Action::to_start: move_to(0, echo); break;
        case Action::to_end: move_to(line_.size(), echo); break;
        case Action::left:
            if (cursor_ > 0) move_to(previous_char(line_, cursor_), echo);
            break;
        case Action::right:
            if (cursor_ < line_.size()) move_to(next_char(line_, cursor_), echo);
            break;
        case Action::history_back: step_history(-1, echo); break;
        case Action::history_forward: step_history(1, echo); break;
    }
    return Outcome::editing;
}
