/*
 * Runs a dialogue inside the test process by pointing the console's output, error output, input
 * and end action at the test's own for one call, then resetting them. The captured text passes
 * through two pointers shared by the whole file, so runs must not nest or overlap. Other functions
 * turn a session's design and first entry into an array and back, and cut the last screen out of
 * captured output.
 */
#include "support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "console/console.h"
#include "test_files.h"

namespace {

std::string* out_text = nullptr;
std::string* err_text = nullptr;

void to_out(const char* data, std::size_t n) { out_text->append(data, n); }
void to_err(const char* data, std::size_t n) { err_text->append(data, n); }

struct EndOfInput : std::runtime_error {
    EndOfInput() : std::runtime_error("the dialogue asked for more input than the script holds") {}
};

// Throwing leaves the task from wherever it asks for input; run_dialogue turns this into a test
// failure and still returns the text captured so far.
void end_of_script() { throw EndOfInput(); }

}  // namespace

Transcript run_dialogue(const std::function<void()>& task, const std::string& input) {
    Transcript t;
    std::string path;
    std::FILE* f = temporary_input(input, path);
    out_text = &t.out;
    err_text = &t.err;
    console_set_output(to_out);
    console_set_error_output(to_err);
    console_set_input(fileno(f));
    console_set_end_action(end_of_script);
    try {
        task();
    } catch (const EndOfInput& e) {
        ADD_FAILURE() << e.what();
    }
    // Before the outputs are reset, so that text still held back reaches the transcript.
    flush_output();
    console_set_output(nullptr);
    console_set_error_output(nullptr);
    console_set_end_action(nullptr);
    console_set_input(0);
    std::fclose(f);
    std::remove(path.c_str());
    out_text = err_text = nullptr;
    return t;
}

Transcript run_dialogue(void (*dialogue)(Session&), Session& session, const std::string& input) {
    return run_dialogue([&] { dialogue(session); }, input);
}

Column column_of(const Session& s) {
    const Design& d = s.design;
    return {d.fs, d.qts, d.vas, d.vb, d.f3, d.fb, d.port_area, d.port_length, s.first_entry};
}

Session session_of(const Column& c) {
    Session s;
    s.design = Design{c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]};
    s.first_entry = c[8];
    return s;
}

std::string last_screen(const std::string& out) {
    const std::string cls = "\x1b[H\x1b[2J";
    std::size_t at = out.rfind(cls);
    return at == std::string::npos ? out : out.substr(at + cls.size());
}
