// Console services of every dialogue: print, end the line, clear the screen,
// read a key, wait for a key, read a number, print a number.
#pragma once

#include <cstddef>

#include "core/math_faults.h"

// Start-up and ending.
void console_start();          // takes over standard input and output
void console_finish();         // shows what is pending and restores the terminal
[[noreturn]] void console_exit();  // console_finish, then exit with status 0

// Output.
void print(const char* text);
void end_line();
void clear_screen();
void print_number(double value);
// One line: the label, the number, the unit text, then the line end.
void print_value_line(const char* label, double value, const char* unit);
void flush_output();
// Each fault as its line ("pow: OVERFLOW error") on the error output, after
// everything printed so far; the list is emptied.
void print_faults(MathFaults& faults);

// Input.
int read_key();  // code 0 to 255; an escape sequence is one key with the code of ESC
void wait_key();
// Stores the next number in target and returns true; text that is not a
// number stores nothing, drops the rest of its line and returns false.
bool read_number(double& target);
// Prints the prompt and reads a number into target; false when the entry equals 0.
bool ask(const char* prompt, double& target);

// For tests and benchmarks: where the output goes and where input comes from.
using OutputSink = void (*)(const char* data, std::size_t n);
void console_set_output(OutputSink sink);   // nullptr: standard output
void console_set_error_output(OutputSink sink);  // nullptr: standard error
void console_set_input(int fd);             // forgets anything pending
using EndAction = void (*)();
void console_set_end_action(EndAction action);  // nullptr: console_exit
