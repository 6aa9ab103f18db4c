// Runs a dialogue of the program in-process: its input from a string, its
// output and error output captured.
#pragma once

#include <array>
#include <string>

struct Transcript {
    std::string out;
    std::string err;
};

// Runs task with the given keyboard input. The test fails if the task asks
// for more input than the script holds.
Transcript run_dialogue(void (*task)(), const std::string& input);

// The eight column values and z, in the order fs, qts, vas, vb, f3, fb, F, l, z.
using Column = std::array<double, 9>;
Column column_now();
void column_set(const Column& c);

// The screen text after the last clear-screen sequence of a transcript.
std::string last_screen(const std::string& out);
