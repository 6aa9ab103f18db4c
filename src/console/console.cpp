// The console services of the dialogues: buffered output, keys and whole
// escape sequences from one input queue, and numbers read from lines that
// come from the line editor on a terminal or straight from piped input.
#include "console/console.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "console/key_decoder.h"
#include "console/line_editor.h"
#include "platform/terminal.h"
#include "text/number_text.h"

namespace {

// How long the rest of an escape sequence may take to arrive after its ESC.
constexpr int escape_wait_ms = 100;

// Output is collected here and shown before every read and every error line.
struct OutputBuffer {
    char data[4096];
    std::size_t length = 0;
    OutputSink sink = nullptr;        // nullptr: the standard output
    OutputSink error_sink = nullptr;  // nullptr: the standard error
} output;

// On a terminal: the rows the program has put on the screen since it last
// cleared it, the last of them the current row up to the cursor, so that
// the line editor can draw its prompt again and the whole screen can be
// drawn again after a suspend or a resize. No more rows are kept than the
// terminal shows.
struct ScreenRows {
    std::deque<std::string> rows{std::string()};
    static constexpr std::size_t default_height = 25;  // when the terminal does not tell
    std::size_t height = default_height;

    void follow_height(int terminal_rows) {
        height = terminal_rows > 0 ? static_cast<std::size_t>(terminal_rows) : default_height;
    }

    void follow(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (s[i] != '\n') {
                rows.back() += s[i];
                continue;
            }
            rows.emplace_back();
            while (rows.size() > height) rows.pop_front();
        }
    }
    void clear() { rows.assign(1, std::string()); }
    std::string& current() { return rows.back(); }
    // The screen drawn again from its top: every row but the current one,
    // and the current one when with_current.
    std::string redrawn(bool with_current) const {
        std::string s = "\x1b[H\x1b[J";
        for (std::size_t r = 0; r + 1 < rows.size(); ++r) s += rows[r] + "\n";
        if (with_current) s += rows.back();
        return s;
    }
} screen;

enum class Input { data, end, resumed, resized };

// Input as it arrives, shared by the key reader, the line editor and the
// number reader: nothing typed ahead is lost or reordered.
struct InputQueue {
    int fd = 0;
    char data[4096];
    std::size_t pos = 0;
    std::size_t length = 0;
    bool ended = false;
    Input deferred = Input::data;  // an event that came in the middle of a key
} input;

// The line the number reader has taken; what it has not used yet is pending.
struct NumberLine {
    char data[8192];
    std::size_t pos = 0;
    std::size_t length = 0;
    bool whole = true;  // the buffer holds the line up to its end
} line;

// Number entry on a terminal; it keeps the lines entered for Up and Down.
LineEditor editor;

EndAction end_action = nullptr;

void write_out(const char* data, std::size_t n) {
    if (output.sink)
        output.sink(data, n);
    else
        term_write(Stream::output, data, n);
}

void write_error(const std::string& text) {
    if (term_is_tty()) screen.follow(text.data(), text.size());  // it shows on the same screen
    if (output.error_sink)
        output.error_sink(text.data(), text.size());
    else
        term_write(Stream::error, text.data(), text.size());
}

void emit(const char* s, std::size_t n) {
    if (term_is_tty()) screen.follow(s, n);
    if (output.length + n > sizeof output.data) flush_output();
    if (n >= sizeof output.data) {
        write_out(s, n);
        return;
    }
    std::memcpy(output.data + output.length, s, n);
    output.length += n;
}

// Makes at least one byte of input available, or tells why not.
Input fill() {
    if (input.pos < input.length) return Input::data;
    if (input.ended) return Input::end;
    long got = term_read(input.data, sizeof input.data);
    if (got == term_resumed) return Input::resumed;
    if (got == term_resized) return Input::resized;
    if (got <= 0) {
        input.ended = true;
        return Input::end;
    }
    input.pos = 0;
    input.length = static_cast<std::size_t>(got);
    return Input::data;
}

// Like fill, but an event of the terminal is kept for later.
bool more_input() {
    for (;;) {
        Input got = fill();
        if (got == Input::data) return true;
        if (got == Input::end) return false;
        input.deferred = got;
    }
}

// The next key: one byte, or a whole escape sequence.
Input next_key(std::string& key) {
    key.clear();
    if (input.deferred != Input::data) {
        Input event = input.deferred;
        input.deferred = Input::data;
        return event;
    }
    Input got = fill();
    if (got != Input::data) return got;
    auto b = static_cast<unsigned char>(input.data[input.pos++]);
    key += static_cast<char>(b);
    KeyState s = key_start(b);
    while (s != key_done) {
        if (input.pos >= input.length && !term_ready(escape_wait_ms)) break;
        if (!more_input()) break;
        KeyState next = key_step(s, static_cast<unsigned char>(input.data[input.pos]));
        if (next == key_reject) break;
        key += input.data[input.pos++];
        s = next;
    }
    return Input::data;
}

void show_echo(const std::string& echo) {
    if (echo.empty()) return;
    if (term_echo_is_output())
        write_out(echo.data(), echo.size());
    else
        term_write(Stream::echo, echo.data(), echo.size());
}

// After a suspend or a resize, where the screen is the program's own: the
// rows drawn again as they stood (with the current row, unless the line
// editor draws that itself).
bool redraw_screen(bool with_current) {
    if (!term_echo_is_output()) return false;
    screen.follow_height(term_rows());
    const std::string s = screen.redrawn(with_current);
    write_out(s.data(), s.size());
    return true;
}

// The line editor after a suspend or a resize.
void editor_after(Input event, std::string& echo) {
    // On a screen drawn again, or below what the shell wrote after a suspend.
    if (redraw_screen(false) || event == Input::resumed)
        editor.redraw_on_new_row(term_columns(), echo);
    else
        editor.resize(term_columns(), echo);
}

// A line typed at the terminal through the line editor, into the line
// buffer with its line end; false at the end of the input.
bool edit_line() {
    flush_output();
    std::string echo;
    editor.start(term_echo_is_output() ? screen.current() : std::string(), term_columns(), echo);
    LineEditor::Outcome outcome = LineEditor::Outcome::editing;
    while (outcome == LineEditor::Outcome::editing) {
        show_echo(echo);
        echo.clear();
        std::string key;
        Input got = next_key(key);
        if (got == Input::end) {
            if (editor.line().empty()) return false;
            break;  // the input ended in the middle of a line: the line still counts
        }
        if (got == Input::resumed || got == Input::resized)
            editor_after(got, echo);
        else
            outcome = editor.key(key.data(), key.size(), echo);
    }
    show_echo(echo);
    if (outcome == LineEditor::Outcome::end_of_input) return false;
    const std::string& typed = editor.line();
    // The entry stands on the screen after its prompt; Enter began a new row.
    screen.follow(typed.data(), typed.size());
    screen.follow("\n", 1);
    std::memcpy(line.data, typed.data(), typed.size());
    line.data[typed.size()] = '\n';
    line.length = typed.size() + 1;
    line.whole = true;
    return true;
}

// From piped input the number reader takes one line at a time. A line
// longer than the buffer is taken in parts; what is not used yet moves to
// the front before the next part is added, so a number is never cut in two.
bool extend_line() {
    std::size_t rest = line.length - line.pos;
    std::memmove(line.data, line.data + line.pos, rest);
    line.pos = 0;
    line.length = rest;
    line.whole = false;
    while (line.length < sizeof line.data) {
        if (!more_input()) {
            line.whole = true;
            break;
        }
        char c = input.data[input.pos++];
        line.data[line.length++] = c;
        if (c == '\n') {
            line.whole = true;
            break;
        }
    }
    return line.length > 0;
}

bool take_line() {
    line.pos = line.length = 0;
    if (term_is_tty()) return edit_line();
    return extend_line();
}

void drop_rest_of_line() {
    line.pos = line.length;
    bool ended = line.whole;
    while (!ended && more_input()) ended = input.data[input.pos++] == '\n';
    line.whole = true;
}

void end_of_input() {
    end_line();
    if (end_action)
        end_action();
    else
        console_exit();
}

void reset_input(int fd) {
    input = InputQueue{};
    input.fd = fd;
    line.pos = line.length = 0;
    line.whole = true;
    screen.clear();
    term_start(fd);
    screen.follow_height(term_rows());
    editor = LineEditor(term_editing_chars());
}

}  // namespace

void console_start() { reset_input(input.fd); }

void console_finish() {
    flush_output();
    term_restore();
}

void console_exit() {
    console_finish();
    std::exit(0);
}

void print(const char* text) { emit(text, std::strlen(text)); }

void end_line() { emit("\n", 1); }

void clear_screen() {
    print("\x1b[H\x1b[2J");
    screen.clear();
}

void print_number(double value) {
    char buf[32];
    std::size_t n = format_number(value, buf);
    emit(buf, n);
}

void print_value_line(const char* label, double value, const char* unit) {
    print(label);
    print_number(value);
    print(unit);
    end_line();
}

void flush_output() {
    if (output.length == 0) return;
    write_out(output.data, output.length);
    output.length = 0;
}

void print_faults(MathFaults& faults) {
    if (faults.empty()) return;
    flush_output();
    for (MathFault f : faults) write_error(math_fault_line(f) + "\n");
    faults.clear();
}

int read_key() {
    flush_output();
    std::string key;
    Input got;
    while ((got = next_key(key)) == Input::resumed || got == Input::resized) redraw_screen(true);
    if (got == Input::end) {
        end_of_input();
        return 0;
    }
    return static_cast<unsigned char>(key[0]);
}

void wait_key() { read_key(); }

bool read_number(double& target) {
    flush_output();
    for (;;) {
        while (line.pos < line.length && std::isspace(static_cast<unsigned char>(line.data[line.pos]))) ++line.pos;
        if (line.pos < line.length) break;
        if (!take_line()) {
            end_of_input();
            return false;
        }
    }
    if (!line.whole) extend_line();
    double value;
    std::size_t n = scan_number(line.data + line.pos, line.length - line.pos, value);
    if (n == line.length - line.pos && !line.whole) n = 0;  // longer than any buffer: not a number here
    if (n == 0) {
        drop_rest_of_line();
        return false;
    }
    line.pos += n;
    target = value;
    return true;
}

bool ask(const char* prompt, double& target) {
    print(prompt);
    read_number(target);
    return target != 0;
}

void console_set_output(OutputSink sink) {
    flush_output();
    output.sink = sink;
}

void console_set_error_output(OutputSink sink) { output.error_sink = sink; }

void console_set_input(int fd) { reset_input(fd); }

void console_set_end_action(EndAction action) { end_action = action; }
