/*
 * Runs the program on a pseudo-terminal, types to it and looks at what it shows. Bytes read from
 * the master side are kept raw and also fed to a vterm screen of 25 rows, from which the row and
 * cursor functions read. Output is read only while a call pumps it, so the screen is as fresh as
 * the last pump; the wait functions pump until their condition holds or time runs out. With job
 * control, a small shell process stands between test and program and reports stops and the end
 * through a pipe.
 */
#include "terminal_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as waiting without end.
int ms_left(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

namespace {

// The shell of a job-control test: owns the terminal, runs the program as a
// job in its own process group, and reports what became of it.
[[noreturn]] void job_shell(int slave, int report, const termios& start, const std::string& while_stopped) {
    auto say = [slave](const char* text) {
        if (write(slave, text, std::strlen(text)) < 0) _exit(1);
    };
    // Only a session leader can take a controlling terminal, so this comes before TIOCSCTTY.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    // While the job holds the foreground, this shell is in the background, and its own tcsetpgrp
    // would stop it with SIGTTOU.
    signal(SIGTTOU, SIG_IGN);
    pid_t job = fork();
    if (job == 0) {
        setpgid(0, 0);
        tcsetpgrp(slave, getpid());
        // An ignored signal stays ignored across exec, so the program gets the default back, but
        // only after tcsetpgrp, which needed it ignored.
        signal(SIGTTOU, SIG_DFL);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        close(slave);
        close(report);
        execl(REZ_BINARY, REZ_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    // Done in both parent and child, so that the job has its group and the terminal whichever of
    // them runs first.
    setpgid(job, job);
    tcsetpgrp(slave, job);
    int st = 0;
    for (;;) {
        waitpid(job, &st, WUNTRACED);
        if (!WIFSTOPPED(st)) break;
        termios now{};
        tcgetattr(slave, &now);
        // Each stop is reported as two bytes: "S=" when the terminal's settings are those from
        // before the program started, "S!" when they differ.
        char msg[2] = {'S', same_settings(now, start) ? '=' : '!'};
        say(while_stopped.c_str());
        if (write(report, msg, 2) != 2) _exit(1);
        // The terminal goes back before the job wakes; otherwise it would run on in the background
        // and could be stopped again when it reads.
        tcsetpgrp(slave, job);  // fg
        kill(-job, SIGCONT);
    }
    // The last byte of the report is the exit code itself, or 'K' when a signal ended the job.
    char code = WIFEXITED(st) ? static_cast<char>(WEXITSTATUS(st)) : 'K';
    if (write(report, &code, 1) != 1) _exit(1);
    _exit(0);
}

}  // namespace

Terminal::Terminal(const TerminalOptions& options) {
    const bool job_control = options.job_control;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("no pty");
    tcgetattr(slave_, &start_);
    int pipe_fds[2] = {-1, -1};
    if (job_control && pipe(pipe_fds) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
        close(master_);
        if (job_control) {
            close(pipe_fds[0]);
            job_shell(slave_, pipe_fds[1], start_, options.while_stopped);
        }
        // login_tty starts a new session with the terminal as its controlling one and as input,
        // output and error output. An output file can therefore replace descriptor 1 only
        // afterwards; the other two stay on the terminal.
        int s = dup(slave_);
        if (login_tty(s) != 0) _exit(126);
        close(slave_);
        if (!options.output_file.empty()) {
            int out = open(options.output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0 || dup2(out, 1) < 0) _exit(125);
            close(out);
        }
        execl(REZ_BINARY, REZ_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (job_control) {
        // With the parent's copy of the write end closed, shell_report sees the end of the pipe
        // once the shell is gone.
        close(pipe_fds[1]);
        report_ = pipe_fds[0];
    }
    vt_ = vterm_new(25, 80);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
}

Terminal::~Terminal() {
    // A process already waited for must not be killed: its number may belong to another by now.
    if (!exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    vterm_free(vt_);
    if (report_ >= 0) close(report_);
    close(master_);
    close(slave_);
}

void Terminal::type(const std::string& keys) {
    std::size_t done = 0;
    while (done < keys.size()) {
        ssize_t n = write(master_, keys.data() + done, keys.size() - done);
        if (n <= 0) throw std::runtime_error("cannot type");
        done += static_cast<std::size_t>(n);
    }
}

// Makes one read of at most 4096 bytes; false means that nothing came in time or the read failed.
bool Terminal::pump(int timeout_ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return false;
    char buf[4096];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    raw_.append(buf, static_cast<std::size_t>(n));
    vterm_input_write(vt_, buf, static_cast<std::size_t>(n));
    return true;
}

bool Terminal::wait_until(const std::function<bool()>& done, int timeout_ms) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        // Tested before the deadline, so that a timeout of 0 still looks once and the last bytes
        // pumped still count.
        if (done()) return true;
        if (Clock::now() >= deadline) return false;
        pump(std::min(ms_left(deadline), 10));
    }
}

bool Terminal::wait_for(const std::string& text, int timeout_ms) {
    return wait_until(
        [&] {
            for (int r = 0; r < 25; ++r)
                if (row(r).find(text) != std::string::npos) return true;
            return false;
        },
        timeout_ms);
}

bool Terminal::wait_for_screen(int cursor_row, int cursor_col, int first, const std::vector<std::string>& rows,
                               int timeout_ms) {
    return wait_until(
        [&] {
            // Cursor and rows must match at the same moment. Expected rows carry no trailing
            // spaces, since row() cuts them off.
            if (this->cursor_row() != cursor_row || this->cursor_col() != cursor_col) return false;
            for (std::size_t r = 0; r < rows.size(); ++r)
                if (row(first + static_cast<int>(r)) != rows[r]) return false;
            return true;
        },
        timeout_ms);
}

bool Terminal::wait_for_clears(int n, int timeout_ms) {
    return wait_until(
        [&] {
            // Counts from the program's start, not from this call.
            int count = 0;
            for (std::size_t at = raw_.find("\x1b[H\x1b[2J"); at != std::string::npos;
                 at = raw_.find("\x1b[H\x1b[2J", at + 1))
                ++count;
            return count >= n;
        },
        timeout_ms);
}

bool Terminal::wait_for_output_end(const std::string& text, std::size_t after, int timeout_ms) {
    return wait_until(
        [&] {
            // More than `after` bytes must have come, so that the same text already standing at
            // the end does not count.
            return raw_.size() > after && raw_.size() >= text.size() &&
                   raw_.compare(raw_.size() - text.size(), text.size(), text) == 0;
        },
        timeout_ms);
}

void Terminal::resize(int columns) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &ws);  // the program's process group gets SIGWINCH
    columns_ = columns;
    vterm_set_size(vt_, 25, columns);
}

std::vector<std::string> Terminal::screen() const {
    std::vector<std::string> rows;
    rows.reserve(25);
    for (int r = 0; r < 25; ++r) rows.push_back(row(r));
    return rows;
}

std::string Terminal::row(int r) const {
    std::string s;
    for (int c = 0; c < columns_; ++c) {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
        // One char per cell keeps string positions equal to columns: an empty cell gives a space,
        // a non-ASCII character '?'.
        uint32_t ch = cell.chars[0];
        s += ch == 0 ? ' ' : static_cast<char>(ch < 128 ? ch : '?');
    }
    // In a blank row nothing is found, and npos + 1 is 0, so the whole string goes.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

int Terminal::cursor_row() const {
    VTermPos p;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
    return p.row;
}

int Terminal::cursor_col() const {
    VTermPos p;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
    return p.col;
}

// Gives the exit code, the negated signal number (-9 for SIGKILL) or -1000 when time runs out. A
// status already collected, here or by stopped(), is used again.
int Terminal::wait_exit(int timeout_ms) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!exited_) {
        pid_t w = waitpid(pid_, &status_, WNOHANG);
        if (w == pid_) {
            exited_ = true;
            break;
        }
        if (Clock::now() >= deadline) return -1000;
        // Output must be read while waiting: a program blocked on a full terminal would never
        // exit.
        pump(5);
    }
    while (pump(0)) {
    }
    if (WIFEXITED(status_)) return WEXITSTATUS(status_);
    if (WIFSIGNALED(status_)) return -WTERMSIG(status_);
    return -1000;
}

bool Terminal::stopped(int timeout_ms) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int st = 0;
        // WUNTRACED makes waitpid report stops as well as ends. An end is recorded, because it can
        // be collected only once.
        pid_t w = waitpid(pid_, &st, WNOHANG | WUNTRACED);
        if (w == pid_ && WIFSTOPPED(st)) return true;
        if (w == pid_) {
            exited_ = true;
            status_ = st;
            return false;
        }
        if (Clock::now() >= deadline) return false;
        pump(5);
    }
}

// May return fewer than n bytes, when time runs out or the pipe ends.
std::string Terminal::shell_report(std::size_t n, int timeout_ms) {
    std::string got;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (got.size() < n && Clock::now() < deadline) {
        pollfd p{report_, POLLIN, 0};
        if (poll(&p, 1, 10) > 0) {
            char c;
            if (read(report_, &c, 1) != 1) break;
            got += c;
        }
        pump(0);
    }
    return got;
}

termios Terminal::settings() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
}

bool open_box_for_driver(Terminal& t) {
    if (!t.wait_for("0 - KONIEC")) return false;
    t.type("1");
    return t.wait_for("fs[Hz]:");
}

bool in_program_mode(const termios& t) {
    // No line buffering and no echo, but ISIG on, so that Ctrl-C and Ctrl-Z still raise signals.
    return (t.c_lflag & (ICANON | ECHO)) == 0 && (t.c_lflag & ISIG) != 0;
}

bool same_settings(const termios& a, const termios& b) {
    // Compared field by field, since a memcmp of the whole struct would take in padding.
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}
