// The program: the interactive dialogues with no arguments, one calculation
// from the command line with them; whatever either throws ends in a line
// that says what failed and status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "console/console.h"
#include "dialogues/menu.h"
#include "dialogues/session.h"
#include "platform/terminal.h"

namespace {

bool write_all(std::FILE* f, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
}

int run_once(int argc, char** argv) {
    const CommandResult r =
        last_handler([&] { return run_command_line(std::vector<std::string>(argv + 1, argv + argc)); });
    write_all(stderr, r.err);
    if (!write_all(stdout, r.out)) {
        write_all(stderr, "rezonatrix: nie mozna zapisac wyniku na standardowe wyjscie\n");
        return 1;
    }
    return r.status;
}

// The dialogues, the terminal given back however they end.
int run_dialogues() {
    const CommandResult r = last_handler([] {
        console_start();
        Session session;
        struct Finish {
            Finish() = default;
            Finish(const Finish&) = delete;
            Finish& operator=(const Finish&) = delete;
            ~Finish() { console_finish(); }
        } finish;
        main_menu(session);
        return CommandResult{};
    });
    write_all(stderr, r.err);
    return r.status;
}

}  // namespace

int main(int argc, char** argv) {
    term_binary_streams();
    return argc > 1 ? run_once(argc, argv) : run_dialogues();
}
