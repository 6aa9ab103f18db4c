// The host terminal: the only place that knows about termios, signals,
// the console API and file descriptors. Everything above it sees bytes in
// and bytes out.
#pragma once

#include <cstddef>

#include "platform/editing_chars.h"

// Standard input, output and error carry bytes unchanged, with no
// translation of line ends: the same bytes on every host.
void term_binary_streams();

// Takes over the input descriptor. When it is a terminal, its settings are
// remembered and the terminal is put in the program's own mode until
// term_restore: no echo and no line editing of the terminal, input byte by
// byte, Ctrl-C, Ctrl-\ and Ctrl-Z still signals. Every way out (the end of
// the program, a fatal signal) restores the settings as found; Ctrl-Z
// restores them for the shell and the program's mode is taken again after fg.
void term_start(int in_fd);

// True when the input is a terminal.
bool term_is_tty();

// Puts the terminal back as it was found (safe to call more than once).
void term_restore();

// The editing characters the terminal was found with.
EditingChars term_editing_chars();

// Where the program writes: its standard output, its error output, and the
// echo of what is typed, which is the standard output when that is the
// terminal, otherwise the terminal of the input (nothing when the input is
// no terminal).
enum class Stream { output, error, echo };
bool term_echo_is_output();

// Columns and rows of the echo terminal; 0 when unknown.
int term_columns();
int term_rows();

// Reads up to n bytes from the input. Returns the count, 0 at the end of
// the input, or one of these events of a terminal (no byte read):
constexpr long term_resumed = -1;  // the program ran again after a suspend
constexpr long term_resized = -2;  // the terminal changed its size
long term_read(char* buf, std::size_t n);

// True when input (or its end) is ready within timeout_ms milliseconds.
bool term_ready(int timeout_ms);

// Writes all n bytes to the stream, retrying after interruptions.
void term_write(Stream stream, const char* buf, std::size_t n);
