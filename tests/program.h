// The built program as its users meet it: with piped input, and in a
// pseudo-terminal whose output drives a terminal emulator.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>

struct VTerm;
struct VTermScreen;

struct ProgramRun {
    std::string out;
    std::string err;
    int exit_code = -1;  // -1 when the program did not exit normally
    int signal = 0;
};

// Runs the program with input from a file holding the given bytes.
// merge: the error output goes into out, as on a screen.
ProgramRun run_program(const std::string& input, bool merge = false);

// The program in a pseudo-terminal of 25 rows and 80 columns.
class Terminal {
public:
    // job_control: the program runs as a job of a small shell that owns the
    // terminal, so that Ctrl-Z can stop it; the shell reports "S" when the
    // job stopped (then "=" if the terminal's settings were as found, "!"
    // if not) and continues it at once, and the job's exit code at its end.
    explicit Terminal(bool job_control = false);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void type(const std::string& keys);
    // Feeds the program's output to the emulator until the screen shows the
    // text (on some row) or the timeout passes; true if it showed.
    bool wait_for(const std::string& text, int timeout_ms = 5000);
    // Feeds the emulator until done() holds or the timeout passes.
    bool wait_until(const std::function<bool()>& done, int timeout_ms = 5000);
    // Waits until the program has written the clear-screen sequence n times in all.
    bool wait_for_clears(int n, int timeout_ms = 5000);
    // Waits until the terminal is (or is not) in key mode: no line editing.
    bool wait_for_key_mode(bool on, int timeout_ms = 5000);
    std::string row(int r) const;  // 0-based, trailing blanks removed
    int cursor_row() const;
    int cursor_col() const;
    // Waits for the program to end; the exit code, or -signal.
    int wait_exit(int timeout_ms = 5000);
    bool stopped(int timeout_ms = 5000);  // waits until the program is suspended
    termios settings() const;
    // The next n bytes of the shell's report, or what came before the timeout.
    std::string shell_report(std::size_t n, int timeout_ms = 5000);
    termios settings_at_start() const { return start_; }
    pid_t pid() const { return pid_; }

private:
    bool pump(int timeout_ms);
    int master_ = -1;
    int slave_ = -1;
    int report_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = 0;
    termios start_{};
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    std::string raw_;
};

bool same_settings(const termios& a, const termios& b);
