#include "support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "column.h"
#include "console.h"

namespace {

std::string* out_text = nullptr;
std::string* err_text = nullptr;

void to_out(const char* data, std::size_t n) { out_text->append(data, n); }
void to_err(const char* data, std::size_t n) { err_text->append(data, n); }

struct EndOfInput : std::runtime_error {
    EndOfInput() : std::runtime_error("the dialogue asked for more input than the script holds") {}
};

void end_of_script() { throw EndOfInput(); }

}  // namespace

Transcript run_dialogue(void (*task)(), const std::string& input) {
    Transcript t;
    std::FILE* f = std::tmpfile();
    if (!f) throw std::runtime_error("no temporary file");
    std::fwrite(input.data(), 1, input.size(), f);
    std::fflush(f);
    std::rewind(f);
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
    flush_output();
    console_set_output(nullptr);
    console_set_error_output(nullptr);
    console_set_end_action(nullptr);
    console_set_input(0);
    std::fclose(f);
    out_text = err_text = nullptr;
    return t;
}

Column column_now() { return {fs, qts, vas, vb, f3, fb, F, l, z}; }

void column_set(const Column& c) {
    fs = c[0];
    qts = c[1];
    vas = c[2];
    vb = c[3];
    f3 = c[4];
    fb = c[5];
    F = c[6];
    l = c[7];
    z = c[8];
}

std::string last_screen(const std::string& out) {
    const std::string cls = "\x1b[H\x1b[2J";
    std::size_t at = out.rfind(cls);
    return at == std::string::npos ? out : out.substr(at + cls.size());
}
