#include "console/console.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/line_editor.h"
#include "console/number_text.h"
#include "platform/terminal.h"

namespace {

// How long the rest of an escape sequence may take to arrive after its ESC.
constexpr int escape_wait_ms = 100;

// Output is collected here and shown before every read and every error line.
char out_buf[4096];
std::size_t out_len = 0;
OutputSink out_sink = nullptr;
OutputSink err_sink = nullptr;
// On a terminal: what the screen's current row shows before the cursor, so
// that the line editor can draw its prompt again.
std::string row_text;

// Input as it arrives, shared by the key reader, the line editor and the
// number reader: nothing typed ahead is lost or reordered.
int in_fd = 0;
char in_buf[4096];
std::size_t in_pos = 0;
std::size_t in_len = 0;
bool in_end = false;

enum class Input { data, end, resumed, resized };
Input deferred = Input::data;  // an event that came in the middle of a key

// The line the number reader has taken; what it has not used yet is pending.
char line[8192];
std::size_t line_pos = 0;
std::size_t line_len = 0;
bool line_whole = true;  // the line buffer holds the line up to its end

// Number entry on a terminal; it keeps the lines entered for Up and Down.
LineEditor editor;

EndAction end_action = nullptr;

void write_out(const char* data, std::size_t n) {
    if (out_sink)
        out_sink(data, n);
    else
        term_write(1, data, n);
}

void track_row(const char* s, std::size_t n) {
    std::size_t after = n;
    while (after > 0 && s[after - 1] != '\n') --after;
    if (after > 0) row_text.clear();
    row_text.append(s + after, n - after);
}

void emit(const char* s, std::size_t n) {
    if (term_is_tty()) track_row(s, n);
    if (out_len + n > sizeof out_buf) flush_output();
    if (n >= sizeof out_buf) {
        write_out(s, n);
        return;
    }
    std::memcpy(out_buf + out_len, s, n);
    out_len += n;
}

// Makes at least one byte of input available, or tells why not.
Input fill() {
    if (in_pos < in_len) return Input::data;
    if (in_end) return Input::end;
    long got = term_read(in_buf, sizeof in_buf);
    if (got == term_resumed) return Input::resumed;
    if (got == term_resized) return Input::resized;
    if (got <= 0) {
        in_end = true;
        return Input::end;
    }
    in_pos = 0;
    in_len = static_cast<std::size_t>(got);
    return Input::data;
}

// Like fill, but an event of the terminal is kept for later.
bool more_input() {
    for (;;) {
        Input got = fill();
        if (got == Input::data) return true;
        if (got == Input::end) return false;
        deferred = got;
    }
}

// The next key: one byte, or a whole escape sequence.
Input next_key(std::string& key) {
    key.clear();
    if (deferred != Input::data) {
        Input event = deferred;
        deferred = Input::data;
        return event;
    }
    Input got = fill();
    if (got != Input::data) return got;
    unsigned char b = static_cast<unsigned char>(in_buf[in_pos++]);
    key += static_cast<char>(b);
    KeyState s = key_start(b);
    while (s != key_done) {
        if (in_pos >= in_len && !term_ready(escape_wait_ms)) break;
        if (!more_input()) break;
        KeyState next = key_step(s, static_cast<unsigned char>(in_buf[in_pos]));
        if (next == key_reject) break;
        key += in_buf[in_pos++];
        s = next;
    }
    return Input::data;
}

void show_echo(const std::string& echo) {
    if (echo.empty()) return;
    if (term_echo_is_output())
        write_out(echo.data(), echo.size());
    else
        term_write(term_echo_fd(), echo.data(), echo.size());
}

// A line typed at the terminal through the line editor, into the line
// buffer with its line end; false at the end of the input.
bool edit_line() {
    flush_output();
    std::string echo;
    editor.start(term_echo_is_output() ? row_text : std::string(), term_columns(), echo);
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
        if (got == Input::resumed)
            editor.redraw_on_new_row(echo);
        else if (got == Input::resized)
            editor.resize(term_columns(), echo);
        else
            outcome = editor.key(key.data(), key.size(), echo);
    }
    show_echo(echo);
    row_text.clear();
    if (outcome == LineEditor::Outcome::end_of_input) return false;
    const std::string& typed = editor.line();
    std::memcpy(line, typed.data(), typed.size());
    line[typed.size()] = '\n';
    line_len = typed.size() + 1;
    line_whole = true;
    return true;
}

// From piped input the number reader takes one line at a time. A line
// longer than the buffer is taken in parts; what is not used yet moves to
// the front before the next part is added, so a number is never cut in two.
bool extend_line() {
    std::size_t rest = line_len - line_pos;
    std::memmove(line, line + line_pos, rest);
    line_pos = 0;
    line_len = rest;
    line_whole = false;
    while (line_len < sizeof line) {
        if (!more_input()) {
            line_whole = true;
            break;
        }
        char c = in_buf[in_pos++];
        line[line_len++] = c;
        if (c == '\n') {
            line_whole = true;
            break;
        }
    }
    return line_len > 0;
}

bool take_line() {
    line_pos = line_len = 0;
    if (term_is_tty()) return edit_line();
    return extend_line();
}

void drop_rest_of_line() {
    line_pos = line_len;
    bool ended = line_whole;
    while (!ended && more_input()) ended = in_buf[in_pos++] == '\n';
    line_whole = true;
}

void end_of_input() {
    end_line();
    if (end_action)
        end_action();
    else
        console_exit();
}

void reset_input(int fd) {
    in_fd = fd;
    in_pos = in_len = 0;
    in_end = false;
    deferred = Input::data;
    line_pos = line_len = 0;
    line_whole = true;
    row_text.clear();
    term_start(fd);
    TerminalChars chars = term_editing_chars();
    editor = LineEditor(EditingChars{chars.erase, chars.kill, chars.word_erase, chars.end_of_file});
}

}  // namespace

void console_start() { reset_input(in_fd); }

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
    row_text.clear();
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
    if (out_len == 0) return;
    write_out(out_buf, out_len);
    out_len = 0;
}

void print_faults(MathFaults& faults) {
    if (faults.empty()) return;
    flush_output();
    for (MathFault f : faults) {
        std::string text = math_fault_line(f) + "\n";
        if (err_sink)
            err_sink(text.data(), text.size());
        else
            term_write(2, text.data(), text.size());
    }
    row_text.clear();  // the error output shows on the same screen
    faults.clear();
}

int read_key() {
    flush_output();
    std::string key;
    Input got;
    while ((got = next_key(key)) == Input::resumed || got == Input::resized) {
    }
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
        while (line_pos < line_len && std::isspace(static_cast<unsigned char>(line[line_pos])))
            ++line_pos;
        if (line_pos < line_len) break;
        if (!take_line()) {
            end_of_input();
            return false;
        }
    }
    if (!line_whole) extend_line();
    double value;
    std::size_t n = scan_number(line + line_pos, line_len - line_pos, value);
    if (n == line_len - line_pos && !line_whole) n = 0;  // longer than any buffer: not a number here
    if (n == 0) {
        drop_rest_of_line();
        return false;
    }
    line_pos += n;
    target = value;
    return true;
}

bool ask(const char* prompt, double& target) {
    print(prompt);
    read_number(target);
    return target != 0;
}

KeyState key_start(unsigned char b) { return b == 0x1b ? key_esc : key_done; }

KeyState key_step(KeyState s, unsigned char b) {
    switch (s) {
        case key_esc:
            if (b == '[') return key_csi;
            if (b == 'O') return key_ss3;
            return b == 0x1b ? key_reject : key_done;  // Alt with a key
        case key_csi:
            if (b >= 0x20 && b <= 0x3f) return key_csi;  // parameter and intermediate bytes
            if (b >= 0x40 && b <= 0x7e) return key_done;  // final byte
            return key_reject;
        case key_ss3:
            return b == 0x1b ? key_reject : key_done;
        default:
            return key_reject;
    }
}

std::size_t key_length(const unsigned char* bytes, std::size_t n) {
    std::size_t len = 1;
    KeyState s = key_start(bytes[0]);
    while (s != key_done && len < n) {
        KeyState next = key_step(s, bytes[len]);
        if (next == key_reject) break;
        s = next;
        ++len;
    }
    return len;
}

void console_set_output(OutputSink sink) {
    flush_output();
    out_sink = sink;
}

void console_set_error_output(OutputSink sink) { err_sink = sink; }

void console_set_input(int fd) { reset_input(fd); }

void console_set_end_action(EndAction action) { end_action = action; }
