// The Windows console behind the terminal interface: keys read as events
// and turned into the bytes a POSIX terminal sends, output through the
// console's virtual-terminal processing where it has it, and through the
// console API for the few sequences the program writes where it has not.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/windows_key_events.h"
#include "platform/terminal.h"
#include "platform/windows_text.h"

namespace {

int input_fd = 0;
HANDLE input = INVALID_HANDLE_VALUE;
bool is_console = false;
DWORD found_input_mode = 0;
HANDLE output = INVALID_HANDLE_VALUE;  // the console the program draws on
bool output_is_console = false;
DWORD found_output_mode = 0;
bool virtual_terminal = false;
HANDLE conout = INVALID_HANDLE_VALUE;  // the console itself, when the output goes elsewhere
volatile LONG active = 0;
std::string pending;        // bytes of key events not yet read
char16_t high_surrogate = 0;

void restore_modes() {
    if (InterlockedExchange(&active, 0) == 0) return;
    SetConsoleMode(input, found_input_mode);
    if (output_is_console) SetConsoleMode(output, found_output_mode);
}

// Ctrl-C, Ctrl-Break, closing the window, logging off: the console as found,
// then the default handling, which ends the program.
BOOL WINAPI on_console_event(DWORD) {
    restore_modes();
    return FALSE;
}

WindowsKeyEvent key_of(const KEY_EVENT_RECORD& e) {
    WindowsKeyEvent k;
    k.key_down = e.bKeyDown != 0;
    k.virtual_key = e.wVirtualKeyCode;
    k.unicode = static_cast<char16_t>(e.uChar.UnicodeChar);
    k.modifiers = e.dwControlKeyState;
    k.repeat = e.wRepeatCount;
    return k;
}

bool is_console_handle(HANDLE h, DWORD& mode) { return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode); }

HANDLE handle_of(Stream stream) {
    if (stream == Stream::output) return GetStdHandle(STD_OUTPUT_HANDLE);
    if (stream == Stream::error) return GetStdHandle(STD_ERROR_HANDLE);
    if (!is_console) return INVALID_HANDLE_VALUE;
    return output_is_console ? GetStdHandle(STD_OUTPUT_HANDLE) : conout;
}

// Without virtual-terminal processing: the program's sequences done by the
// console API. ESC [ H, ESC [ 2 J, ESC [ n A, ESC [ n C, ESC [ J, ESC [ K.
void console_sequence(HANDLE h, int n, bool has_n, char final) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(h, &info)) return;
    COORD at = info.dwCursorPosition;
    DWORD written;
    auto fill = [&](COORD from, DWORD cells) {
        FillConsoleOutputCharacterW(h, L' ', cells, from, &written);
        FillConsoleOutputAttribute(h, info.wAttributes, cells, from, &written);
    };
    const DWORD width = static_cast<DWORD>(info.dwSize.X);
    if (final == 'H') {
        SetConsoleCursorPosition(h, COORD{0, 0});
    } else if (final == 'J' && has_n && n == 2) {
        fill(COORD{0, 0}, width * static_cast<DWORD>(info.dwSize.Y));
    } else if (final == 'J') {
        fill(at, width * static_cast<DWORD>(info.dwSize.Y - at.Y) - static_cast<DWORD>(at.X));
    } else if (final == 'K') {
        fill(at, width - static_cast<DWORD>(at.X));
    } else if (final == 'A') {
        at.Y = static_cast<SHORT>(at.Y - (has_n ? n : 1) < 0 ? 0 : at.Y - (has_n ? n : 1));
        SetConsoleCursorPosition(h, at);
    } else if (final == 'C') {
        int x = at.X + (has_n ? n : 1);
        at.X = static_cast<SHORT>(x >= info.dwSize.X ? info.dwSize.X - 1 : x);
        SetConsoleCursorPosition(h, at);
    }
}

void write_console_text(HANDLE h, const char* buf, std::size_t n) {
    if (n == 0) return;
    const std::wstring text = wide(std::string(buf, n));
    DWORD written;
    WriteConsoleW(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void write_console(HANDLE h, const char* buf, std::size_t n) {
    if (virtual_terminal) {
        write_console_text(h, buf, n);
        return;
    }
    std::size_t text_start = 0;
    for (std::size_t i = 0; i < n;) {
        if (buf[i] != '\x1b' || i + 1 >= n || buf[i + 1] != '[') {
            ++i;
            continue;
        }
        write_console_text(h, buf + text_start, i - text_start);
        std::size_t j = i + 2;
        int number = 0;
        bool has_n = false;
        while (j < n && buf[j] >= '0' && buf[j] <= '9') number = number * 10 + (buf[j++] - '0'), has_n = true;
        if (j < n) console_sequence(h, number, has_n, buf[j]);
        i = text_start = j + 1;
    }
    if (text_start < n) write_console_text(h, buf + text_start, n - text_start);
}

// Takes the next console event (waiting for one); the bytes of a key go to
// pending, a resize sets resized. false when the console fails.
bool next_event(bool& resized) {
    INPUT_RECORD record;
    DWORD got = 0;
    if (!ReadConsoleInputW(input, &record, 1, &got) || got == 0) return false;
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
        resized = true;
        return true;
    }
    if (record.EventType == KEY_EVENT) pending += windows_key_bytes(key_of(record.Event.KeyEvent), high_surrogate);
    return true;
}

}  // namespace

void term_binary_streams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

void term_start(int in_fd) {
    term_restore();
    input_fd = in_fd;
    _setmode(in_fd, _O_BINARY);
    input = reinterpret_cast<HANDLE>(_get_osfhandle(in_fd));
    pending.clear();
    high_surrogate = 0;
    is_console = is_console_handle(input, found_input_mode);
    if (!is_console) return;
    output = GetStdHandle(STD_OUTPUT_HANDLE);
    output_is_console = is_console_handle(output, found_output_mode);
    if (!output_is_console && conout == INVALID_HANDLE_VALUE)
        conout = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    HANDLE drawn = output_is_console ? output : conout;
    DWORD drawn_mode = 0;
    virtual_terminal = false;
    if (is_console_handle(drawn, drawn_mode)) {
        if (!output_is_console) found_output_mode = drawn_mode;
        virtual_terminal = SetConsoleMode(drawn, drawn_mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
    }
    // No line input and no echo: keys come one by one and the program echoes
    // them. Processed input stays: Ctrl-C and Ctrl-Break still end the program.
    // Window input: a resize is reported.
    DWORD mode = (found_input_mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)) |
                 ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
    SetConsoleCtrlHandler(on_console_event, TRUE);
    InterlockedExchange(&active, 1);
    SetConsoleMode(input, mode);
}

bool term_is_tty() { return is_console; }

void term_restore() { restore_modes(); }

EditingChars term_editing_chars() { return {}; }  // the console has no editing characters of its own

bool term_echo_is_output() { return is_console && output_is_console; }

namespace {

// The window of the console the program draws on; empty when unknown.
SMALL_RECT console_window() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    HANDLE h = output_is_console ? output : conout;
    if (!is_console || !GetConsoleScreenBufferInfo(h, &info)) return SMALL_RECT{0, 0, -1, -1};
    return info.srWindow;
}

}  // namespace

int term_columns() {
    SMALL_RECT w = console_window();
    return w.Right - w.Left + 1;
}

int term_rows() {
    SMALL_RECT w = console_window();
    return w.Bottom - w.Top + 1;
}

long term_read(char* buf, std::size_t n) {
    if (!is_console) {
        int got = _read(input_fd, buf, static_cast<unsigned>(n > 65536 ? 65536 : n));
        return got > 0 ? got : 0;  // a broken input ends like a closed one
    }
    while (pending.empty()) {
        bool resized = false;
        if (!next_event(resized)) return 0;
        if (resized) return term_resized;
    }
    std::size_t count = pending.size() < n ? pending.size() : n;
    pending.copy(buf, count);
    pending.erase(0, count);
    return static_cast<long>(count);
}

bool term_ready(int timeout_ms) {
    if (!is_console || !pending.empty()) return true;
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout_ms < 0 ? 0 : timeout_ms);
    for (;;) {
        // Events that give no bytes (a key released, the mouse, the focus)
        // are taken off, so that only a key or a resize counts as ready.
        DWORD waiting = 0;
        while (GetNumberOfConsoleInputEvents(input, &waiting) && waiting > 0) {
            INPUT_RECORD record;
            DWORD got = 0;
            if (!PeekConsoleInputW(input, &record, 1, &got) || got == 0) return true;
            if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) return true;
            if (record.EventType == KEY_EVENT) {
                char16_t surrogate = high_surrogate;
                if (!windows_key_bytes(key_of(record.Event.KeyEvent), surrogate).empty()) return true;
            }
            bool resized = false;
            next_event(resized);  // nothing to read in it: dropped
            if (!pending.empty()) return true;
        }
        ULONGLONG now = GetTickCount64();
        if (timeout_ms >= 0 && now >= deadline) return false;
        DWORD wait = timeout_ms < 0 ? INFINITE : static_cast<DWORD>(deadline - now);
        if (WaitForSingleObject(input, wait) != WAIT_OBJECT_0) return false;
    }
}

void term_write(Stream stream, const char* buf, std::size_t n) {
    HANDLE h = handle_of(stream);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD mode;
    if (is_console && (stream == Stream::echo || is_console_handle(h, mode))) {
        write_console(h, buf, n);
        return;
    }
    while (n > 0) {
        DWORD put = 0;
        if (!WriteFile(h, buf, static_cast<DWORD>(n > 65536 ? 65536 : n), &put, nullptr) || put == 0) return;
        buf += put;
        n -= put;
    }
}
