// The program: the interactive dialogues with no arguments, one calculation
// from the command line with them.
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
    CommandResult r = run_command_line(std::vector<std::string>(argv + 1, argv + argc));
    write_all(stderr, r.err);
    if (!write_all(stdout, r.out)) {
        write_all(stderr, "rezonatrix: nie mozna zapisac wyniku na standardowe wyjscie\n");
        return 1;
    }
    return r.status;
}

}  // namespace

int main(int argc, char** argv) {
    term_binary_streams();
    if (argc > 1) return run_once(argc, argv);
    console_start();
    Session session;
    main_menu(session);
    console_finish();
    return 0;
}
