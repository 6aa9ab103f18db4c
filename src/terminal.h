// The host terminal: the only place that knows about termios, signals and
// file descriptors. Everything above it sees bytes in and bytes out.
#pragma once

#include <cstddef>

// Takes over the input descriptor: when it is a terminal, its settings are
// remembered and the signal handlers that put them back are installed.
void term_start(int in_fd);

// True when the input descriptor is a terminal.
bool term_is_tty();

// Key mode: no echo, no line editing, one byte at a time. Line mode: the
// terminal as it was found. Both switch without discarding typed-ahead input.
void term_key_mode();
void term_line_mode();

// Puts the terminal back as it was found (safe to call more than once).
void term_restore();

// Reads up to n bytes from the input; 0 at the end of the input.
std::size_t term_read(char* buf, std::size_t n);

// True when input (or its end) is ready within timeout_ms milliseconds.
bool term_ready(int timeout_ms);

// Writes all n bytes to the descriptor, retrying after interruptions.
void term_write(int fd, const char* buf, std::size_t n);
