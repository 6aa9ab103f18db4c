// The console's input: keys and whole escape sequences from one input
// queue, and numbers read from lines that come from the line editor on a
// terminal or straight from piped input; and the console's start and end.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/console_output.h"
#include "console/key_decoder.h"
#include "console/line_editor.h"
#include "platform/terminal.h"
#include "text/number_text.h"

namespace {

// How long the rest of an escape sequence may take to arrive after its ESC.
constexpr int escape_wait_ms = 100;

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
};

// The line the number reader has taken; what it has not used yet is pending.
struct NumberLine {
    char data[8192];
    std::size_t pos = 0;
    std::size_t length = 0;
    bool whole = true;  // the buffer holds the line up to its end
};

// The whole state of the input.
struct ConsoleInput {
    InputQueue queue;
    NumberLine line;
    LineEditor editor;  // number entry on a terminal; it keeps the lines entered for Up and Down
    EndAction end_action = nullptr;
} state;

// Makes at least one byte of input available, or tells why not.
Input fill() {
    if (state.queue.pos < state.queue.length) return Input::data;
    if (state.queue.ended) return Input::end;
    long got = term_read(state.queue.data, sizeof state.queue.data);
    if (got == term_resumed) return Input::resumed;
    if (got == term_resized) return Input::resized;
    if (got <= 0) {
        state.queue.ended = true;
        return Input::end;
    }
    state.queue.pos = 0;
    state.queue.length = static_cast<std::size_t>(got);
    return Input::data;
}

// Like fill, but an event of the terminal is kept for later.
bool more_input() {
    for (;;) {
        Input got = fill();
        if (got == Input::data) return true;
        if (got == Input::end) return false;
        state.queue.deferred = got;
    }
}

// The next key: one byte, or a whole escape sequence.
Input next_key(std::string& key) {
    key.clear();
    if (state.queue.deferred != Input::data) {
        Input event = state.queue.deferred;
        state.queue.deferred = Input::data;
        return event;
    }
    Input got = fill();
    if (got != Input::data) return got;
    auto b = static_cast<unsigned char>(state.queue.data[state.queue.pos++]);
    key += static_cast<char>(b);
    KeyState s = key_start(b);
    while (s != key_done) {
        if (state.queue.pos >= state.queue.length && !term_ready(escape_wait_ms)) break;
        if (!more_input()) break;
        KeyState next = key_step(s, static_cast<unsigned char>(state.queue.data[state.queue.pos]));
        if (next == key_reject) break;
        key += state.queue.data[state.queue.pos++];
        s = next;
    }
    return Input::data;
}

// The line editor after a suspend or a resize.
void editor_after(Input event, std::string& echo) {
    // On a screen drawn again, or below what the shell wrote after a suspend.
    if (redraw_screen(false) || event == Input::resumed)
        state.editor.redraw_on_new_row(term_columns(), echo);
    else
        state.editor.resize(term_columns(), echo);
}

// A line typed at the terminal through the line editor, into the line
// buffer with its line end; false at the end of the input.
bool edit_line() {
    flush_output();
    std::string echo;
    state.editor.start(term_echo_is_output() ? current_screen_row() : std::string(), term_columns(), echo);
    LineEditor::Outcome outcome = LineEditor::Outcome::editing;
    while (outcome == LineEditor::Outcome::editing) {
        show_echo(echo);
        echo.clear();
        std::string key;
        Input got = next_key(key);
        if (got == Input::end) {
            if (state.editor.line().empty()) return false;
            break;  // the input ended in the middle of a line: the line still counts
        }
        if (got == Input::resumed || got == Input::resized)
            editor_after(got, echo);
        else
            outcome = state.editor.key(key.data(), key.size(), echo);
    }
    show_echo(echo);
    if (outcome == LineEditor::Outcome::end_of_input) return false;
    const std::string& typed = state.editor.line();
    // The entry stands on the screen after its prompt; Enter began a new row.
    follow_on_screen(typed.data(), typed.size());
    follow_on_screen("\n", 1);
    std::memcpy(state.line.data, typed.data(), typed.size());
    state.line.data[typed.size()] = '\n';
    state.line.length = typed.size() + 1;
    state.line.whole = true;
    return true;
}

// From piped input the number reader takes one line at a time. A line
// longer than the buffer is taken in parts; what is not used yet moves to
// the front before the next part is added, so a number is never cut in two.
bool extend_line() {
    std::size_t rest = state.line.length - state.line.pos;
    std::memmove(state.line.data, state.line.data + state.line.pos, rest);
    state.line.pos = 0;
    state.line.length = rest;
    state.line.whole = false;
    while (state.line.length < sizeof state.line.data) {
        if (!more_input()) {
            state.line.whole = true;
            break;
        }
        char c = state.queue.data[state.queue.pos++];
        state.line.data[state.line.length++] = c;
        if (c == '\n') {
            state.line.whole = true;
            break;
        }
    }
    return state.line.length > 0;
}

bool take_line() {
    state.line.pos = state.line.length = 0;
    if (term_is_tty()) return edit_line();
    return extend_line();
}

void drop_rest_of_line() {
    state.line.pos = state.line.length;
    bool ended = state.line.whole;
    while (!ended && more_input()) ended = state.queue.data[state.queue.pos++] == '\n';
    state.line.whole = true;
}

void end_of_input() {
    end_line();
    if (state.end_action)
        state.end_action();
    else
        console_exit();
}

void reset_input(int fd) {
    state.queue = InputQueue{};
    state.queue.fd = fd;
    state.line.pos = state.line.length = 0;
    state.line.whole = true;
    term_start(fd);
    reset_screen();
    state.editor = LineEditor(term_editing_chars());
}

}  // namespace

void console_start() { reset_input(state.queue.fd); }

void console_finish() {
    flush_output();
    term_restore();
}

void console_exit() {
    console_finish();
    std::exit(0);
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
        while (state.line.pos < state.line.length && std::isspace(static_cast<unsigned char>(state.line.data[state.line.pos]))) ++state.line.pos;
        if (state.line.pos < state.line.length) break;
        if (!take_line()) {
            end_of_input();
            return false;
        }
    }
    if (!state.line.whole) extend_line();
    double value;
    std::size_t n = scan_number(state.line.data + state.line.pos, state.line.length - state.line.pos, value);
    if (n == state.line.length - state.line.pos && !state.line.whole) n = 0;  // longer than any buffer: not a number here
    if (n == 0) {
        drop_rest_of_line();
        return false;
    }
    state.line.pos += n;
    target = value;
    return true;
}

bool ask(const char* prompt, double& target) {
    print(prompt);
    read_number(target);
    return target != 0;
}

void console_set_input(int fd) { reset_input(fd); }

void console_set_end_action(EndAction action) { state.end_action = action; }
