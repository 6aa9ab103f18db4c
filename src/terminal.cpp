#include "terminal.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

int input_fd = 0;
bool is_tty = false;
termios found{};      // the settings the terminal had when the program started
termios key_settings{};
volatile std::sig_atomic_t in_key_mode = 0;

void apply(const termios& t) {
    // TCSANOW: a mode switch must never throw away what the user typed ahead.
    while (tcsetattr(input_fd, TCSANOW, &t) != 0 && errno == EINTR) {
    }
}

// Ctrl-C, SIGTERM, SIGHUP: put the terminal back, then die by the same
// signal so that the shell sees how the program ended.
void on_fatal_signal(int sig) {
    int saved = errno;
    if (is_tty) tcsetattr(input_fd, TCSANOW, &found);
    signal(sig, SIG_DFL);
    raise(sig);
    errno = saved;
}

// Ctrl-Z: suspend with the terminal as it was found; after fg, take up the
// key mode again if the program was waiting for a key.
void on_stop_signal(int) {
    int saved = errno;
    if (is_tty) tcsetattr(input_fd, TCSANOW, &found);
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);
    // Running again.
    struct sigaction sa {};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &sa, nullptr);
    if (is_tty && in_key_mode) tcsetattr(input_fd, TCSANOW, &key_settings);
    errno = saved;
}

void install(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

}  // namespace

void term_start(int in_fd) {
    input_fd = in_fd;
    is_tty = isatty(in_fd) && tcgetattr(in_fd, &found) == 0;
    if (!is_tty) return;
    key_settings = found;
    key_settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    key_settings.c_cc[VMIN] = 1;
    key_settings.c_cc[VTIME] = 0;
    install(SIGINT, on_fatal_signal);
    install(SIGTERM, on_fatal_signal);
    install(SIGHUP, on_fatal_signal);
    install(SIGQUIT, on_fatal_signal);
    install(SIGTSTP, on_stop_signal);
}

bool term_is_tty() { return is_tty; }

void term_key_mode() {
    if (!is_tty) return;
    in_key_mode = 1;
    apply(key_settings);
}

void term_line_mode() {
    if (!is_tty) return;
    apply(found);
    in_key_mode = 0;
}

void term_restore() { term_line_mode(); }

std::size_t term_read(char* buf, std::size_t n) {
    for (;;) {
        ssize_t got = read(input_fd, buf, n);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR && errno != EAGAIN) return 0;  // a broken input ends like a closed one
        if (errno == EAGAIN) term_ready(-1);
    }
}

bool term_ready(int timeout_ms) {
    pollfd p{input_fd, POLLIN, 0};
    for (;;) {
        int r = poll(&p, 1, timeout_ms);
        if (r >= 0) return r > 0;
        if (errno != EINTR) return true;  // let the read report what is wrong
    }
}

void term_write(int fd, const char* buf, std::size_t n) {
    while (n > 0) {
        ssize_t put = write(fd, buf, n);
        if (put < 0) {
            if (errno == EINTR) continue;
            return;  // nowhere left to write to
        }
        buf += put;
        n -= static_cast<std::size_t>(put);
    }
}
