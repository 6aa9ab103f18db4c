#include "console.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "terminal.h"

namespace {

// How long the rest of an escape sequence may take to arrive after its ESC.
constexpr int escape_wait_ms = 100;

// Output is collected here and shown before every read and every error line.
char out_buf[4096];
std::size_t out_len = 0;
OutputSink out_sink = nullptr;
OutputSink err_sink = nullptr;

// Input as it arrives, shared by the key reader and the number reader.
int in_fd = 0;
char in_buf[4096];
std::size_t in_pos = 0;
std::size_t in_len = 0;
bool in_end = false;

// The line the number reader has taken; what it has not used yet is pending.
char line[8192];
std::size_t line_pos = 0;
std::size_t line_len = 0;
bool line_whole = true;  // the line buffer holds the line up to its end

EndAction end_action = nullptr;

void write_out(const char* data, std::size_t n) {
    if (out_sink)
        out_sink(data, n);
    else
        term_write(1, data, n);
}

void emit(const char* s, std::size_t n) {
    if (out_len + n > sizeof out_buf) flush_output();
    if (n >= sizeof out_buf) {
        write_out(s, n);
        return;
    }
    std::memcpy(out_buf + out_len, s, n);
    out_len += n;
}

// Makes at least one byte of input available; false at the end of the input.
// A terminal in key mode is read one byte at a time, so that nothing typed
// for a later line is taken early.
bool fill(bool one_byte) {
    if (in_pos < in_len) return true;
    if (in_end) return false;
    std::size_t got = term_read(in_buf, one_byte ? 1 : sizeof in_buf);
    if (got == 0) {
        in_end = true;
        return false;
    }
    in_pos = 0;
    in_len = got;
    return true;
}

// The number reader takes the input one line at a time. A line longer than
// the buffer is taken in parts; what is not used yet moves to the front
// before the next part is added, so a number is never cut in two.
bool extend_line() {
    std::size_t rest = line_len - line_pos;
    std::memmove(line, line + line_pos, rest);
    line_pos = 0;
    line_len = rest;
    line_whole = false;
    while (line_len < sizeof line) {
        if (!fill(false)) {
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
    return extend_line();
}

void drop_rest_of_line() {
    line_pos = line_len;
    bool ended = line_whole;
    while (!ended && fill(false)) ended = in_buf[in_pos++] == '\n';
    line_whole = true;
}

void end_of_input() {
    end_line();
    if (end_action)
        end_action();
    else
        console_exit();
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void console_start() { term_start(in_fd); }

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

void clear_screen() { print("\x1b[H\x1b[2J"); }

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

void print_error(const char* name, const char* kind) {
    flush_output();
    char buf[128];
    int n = std::snprintf(buf, sizeof buf, "%s: %s error\n", name, kind);
    std::size_t len = n < 0 ? 0 : std::strlen(buf);
    if (err_sink)
        err_sink(buf, len);
    else
        term_write(2, buf, len);
}

int read_key() {
    flush_output();
    bool tty = term_is_tty();
    term_key_mode();
    int code = -1;
    if (fill(tty)) {
        unsigned char b = static_cast<unsigned char>(in_buf[in_pos++]);
        code = b;
        KeyState s = key_start(b);
        while (s != key_done) {
            if (in_pos >= in_len && !term_ready(escape_wait_ms)) break;
            if (!fill(tty)) break;
            KeyState next = key_step(s, static_cast<unsigned char>(in_buf[in_pos]));
            if (next == key_reject) break;
            ++in_pos;
            s = next;
        }
    }
    term_line_mode();
    if (code < 0) end_of_input();
    return code < 0 ? 0 : code;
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

std::size_t scan_number(const char* s, std::size_t n, double& value) {
    std::size_t i = 0;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t whole = 0;
    while (i < n && is_digit(s[i])) ++i, ++whole;
    if (i < n && s[i] == '.') {
        std::size_t j = i + 1;
        while (j < n && is_digit(s[j])) ++j;
        if (whole > 0 || j > i + 1) i = j;
        else return 0;  // a point without a digit on either side
    } else if (whole == 0) {
        return 0;
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t digits = 0;
        while (j < n && is_digit(s[j])) ++j, ++digits;
        if (digits == 0) return 0;  // an exponent letter needs its digits
        i = j;
    }
    static char text[sizeof line + 1];
    if (i >= sizeof text) return 0;
    std::memcpy(text, s, i);
    text[i] = '\0';
    double v = std::strtod(text, nullptr);
    if (std::isinf(v)) return 0;  // beyond the range of a double
    value = v;
    return i;
}

std::size_t format_number(double value, char* buf) {
    const char* special = nullptr;
    if (std::isnan(value))
        special = "nan";
    else if (std::isinf(value))
        special = value < 0 ? "-inf" : "inf";
    if (special) {
        std::strcpy(buf, special);
        return std::strlen(buf);
    }
    int n = std::snprintf(buf, 32, "%g", value);
    return n < 0 ? 0 : static_cast<std::size_t>(n);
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

void console_set_input(int fd) {
    in_fd = fd;
    in_pos = in_len = 0;
    in_end = false;
    line_pos = line_len = 0;
    line_whole = true;
    term_start(fd);
}

void console_set_end_action(EndAction action) { end_action = action; }
