// Runs a dialogue of the program in-process: its input from a string, its
// output and error output captured.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "dialogues/session.h"

struct Transcript {
    std::string out;
    std::string err;
};

// Runs task with the given keyboard input. The test fails if the task asks
// for more input than the script holds.
Transcript run_dialogue(const std::function<void()>& task, const std::string& input);
// The same for a dialogue of the session.
Transcript run_dialogue(void (*dialogue)(Session&), Session& session, const std::string& input);

// The eight quantities of the design and the first entry, in the order
// fs, qts, vas, vb, f3, fb, port area, port length, first entry.
using Column = std::array<double, 9>;
Column column_of(const Session& s);
Session session_of(const Column& c);

// The screen text after the last clear-screen sequence of a transcript.
std::string last_screen(const std::string& out);
