// The console's output: text collected in one buffer and shown before every
// read and every error line, and on a terminal the rows it has put on the
// screen, which the line editor continues and which are drawn again after a
// suspend or a resize.
#include <cstring>
#include <deque>
#include <string>

#include "console/console.h"
#include "console/console_output.h"
#include "platform/terminal.h"
#include "text/number_text.h"

namespace {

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
    const std::string& current() const { return rows.back(); }
    // The screen drawn again from its top: every row but the current one,
    // and the current one when with_current.
    std::string redrawn(bool with_current) const {
        std::string s = "\x1b[H\x1b[J";
        for (std::size_t r = 0; r + 1 < rows.size(); ++r) s += rows[r] + "\n";
        if (with_current) s += rows.back();
        return s;
    }
};

// The whole state of the output.
struct ConsoleOutput {
    char buffer[4096];
    std::size_t length = 0;
    OutputSink sink = nullptr;        // nullptr: the standard output
    OutputSink error_sink = nullptr;  // nullptr: the standard error
    ScreenRows screen;
} output;

void write_error(const std::string& text) {
    if (term_is_tty()) output.screen.follow(text.data(), text.size());  // it shows on the same screen
    if (output.error_sink)
        output.error_sink(text.data(), text.size());
    else
        term_write(Stream::error, text.data(), text.size());
}

void emit(const char* s, std::size_t n) {
    if (term_is_tty()) output.screen.follow(s, n);
    if (output.length + n > sizeof output.buffer) flush_output();
    if (n >= sizeof output.buffer) {
        write_output(s, n);
        return;
    }
    std::memcpy(output.buffer + output.length, s, n);
    output.length += n;
}

}  // namespace

void write_output(const char* data, std::size_t n) {
    if (output.sink)
        output.sink(data, n);
    else
        term_write(Stream::output, data, n);
}

void show_echo(const std::string& echo) {
    if (echo.empty()) return;
    if (term_echo_is_output())
        write_output(echo.data(), echo.size());
    else
        term_write(Stream::echo, echo.data(), echo.size());
}

const std::string& current_screen_row() { return output.screen.current(); }

void follow_on_screen(const char* s, std::size_t n) { output.screen.follow(s, n); }

bool redraw_screen(bool with_current) {
    if (!term_echo_is_output()) return false;
    output.screen.follow_height(term_rows());
    const std::string s = output.screen.redrawn(with_current);
    write_output(s.data(), s.size());
    return true;
}

void reset_screen() {
    output.screen.clear();
    output.screen.follow_height(term_rows());
}

void print(const char* text) { emit(text, std::strlen(text)); }

void end_line() { emit("\n", 1); }

void clear_screen() {
    print("\x1b[H\x1b[2J");
    output.screen.clear();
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
    write_output(output.buffer, output.length);
    output.length = 0;
}

void print_faults(MathFaults& faults) {
    if (faults.empty()) return;
    flush_output();
    for (MathFault f : faults) write_error(math_fault_line(f) + "\n");
    faults.clear();
}

void console_set_output(OutputSink sink) {
    flush_output();
    output.sink = sink;
}

void console_set_error_output(OutputSink sink) { output.error_sink = sink; }
