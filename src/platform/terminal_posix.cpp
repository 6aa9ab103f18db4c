// The terminal of a POSIX host: termios modes, the signals that suspend,
// resume, resize and end the program, and reads and writes on descriptors.
#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

int input_fd = 0;
bool is_tty = false;
int echo_fd = -1;
termios found{};    // the settings the terminal had when the program started
termios program{};  // the program's own mode
volatile std::sig_atomic_t active = 0;  // the program's mode is in force
// Signal handlers tell the reader about a resume or a resize through this pipe.
int wake_read = -1;
int wake_write = -1;

void apply(const termios& t) {
    // TCSANOW: a mode switch must never throw away what the user typed ahead.
    while (tcsetattr(input_fd, TCSANOW, &t) != 0 && errno == EINTR) {
    }
}

void wake(char what) {
    if (wake_write >= 0) {
        ssize_t ignored = write(wake_write, &what, 1);
        (void)ignored;  // a full pipe already holds a wake-up
    }
}

// Ctrl-C, Ctrl-\, SIGTERM, SIGHUP: put the terminal back, then die by the
// same signal so that the shell sees how the program ended.
void on_fatal_signal(int sig) {
    int saved = errno;
    if (active) tcsetattr(input_fd, TCSANOW, &found);
    signal(sig, SIG_DFL);
    raise(sig);
    errno = saved;
}

void install(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
}

// Ctrl-Z: suspend with the terminal as it was found.
void on_stop_signal(int) {
    int saved = errno;
    if (active) tcsetattr(input_fd, TCSANOW, &found);
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);
    // Running again (on_continue has run).
    install(SIGTSTP, on_stop_signal);
    errno = saved;
}

// Running again after a stop, by fg or by any other SIGCONT: the shell may
// have set the terminal its own way, so the program's mode is taken again.
void on_continue(int) {
    int saved = errno;
    if (active) tcsetattr(input_fd, TCSANOW, &program);
    wake('c');
    errno = saved;
}

void on_resize(int) {
    int saved = errno;
    wake('w');
    errno = saved;
}

int editing_char(cc_t c) { return c == _POSIX_VDISABLE ? -1 : c; }

}  // namespace

void term_binary_streams() {}  // POSIX streams never translate

void term_start(int in_fd) {
    term_restore();
    input_fd = in_fd;
    is_tty = isatty(in_fd) && tcgetattr(in_fd, &found) == 0;
    if (!is_tty) return;
    if (isatty(1)) {
        echo_fd = 1;
    } else {
        // The output goes elsewhere; what is typed is still shown on the terminal.
        if (echo_fd < 0 || echo_fd == 1) echo_fd = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (echo_fd < 0) echo_fd = in_fd;
    }
    if (wake_read < 0) {
        int fds[2];
        if (pipe(fds) == 0) {
            for (int fd : fds) {
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
                fcntl(fd, F_SETFD, FD_CLOEXEC);
            }
            wake_read = fds[0];
            wake_write = fds[1];
        }
    }
    program = found;
    // No echo: the program echoes what it reads, when it reads it.
    // No canonical mode: the program edits its lines itself and reads keys at once.
    // No IEXTEN: Ctrl-V and Ctrl-O reach the program instead of the terminal.
    // ISIG stays: Ctrl-C, Ctrl-\ and Ctrl-Z are still signals.
    program.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    program.c_cc[VMIN] = 1;  // a read returns as soon as one byte has arrived
    program.c_cc[VTIME] = 0;
    install(SIGINT, on_fatal_signal);
    install(SIGTERM, on_fatal_signal);
    install(SIGHUP, on_fatal_signal);
    install(SIGQUIT, on_fatal_signal);
    install(SIGTSTP, on_stop_signal);
    install(SIGCONT, on_continue);
    install(SIGWINCH, on_resize);
    active = 1;
    apply(program);
}

bool term_is_tty() { return is_tty; }

void term_restore() {
    if (!active) return;
    apply(found);
    active = 0;
}

EditingChars term_editing_chars() {
    EditingChars c;
    if (!is_tty) return c;
    c.erase = editing_char(found.c_cc[VERASE]);
    c.kill = editing_char(found.c_cc[VKILL]);
    c.word_erase = editing_char(found.c_cc[VWERASE]);
    c.end_of_file = editing_char(found.c_cc[VEOF]);
    return c;
}

bool term_echo_is_output() { return is_tty && echo_fd == 1; }

namespace {

winsize echo_size() {
    winsize ws{};
    if (!is_tty || ioctl(echo_fd, TIOCGWINSZ, &ws) != 0) return winsize{};
    return ws;
}

}  // namespace

int term_columns() { return echo_size().ws_col; }

int term_rows() { return echo_size().ws_row; }

namespace {

// What the signal handlers told through the pipe: a resume outweighs a resize.
long take_wake_events() {
    char events[64];
    bool resumed = false;
    ssize_t got;
    while ((got = read(wake_read, events, sizeof events)) > 0)
        for (ssize_t i = 0; i < got; ++i) resumed = resumed || events[i] == 'c';
    return resumed ? term_resumed : term_resized;
}

// Waits for input or a signal's event on a terminal: 0 once input is
// ready, else the event; poll's fault where there is one.
long wait_on_terminal() {
    pollfd p[2] = {{input_fd, POLLIN, 0}, {wake_read, POLLIN, 0}};
    for (;;) {
        if (poll(p, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return 0;  // the read reports what is wrong
        }
        return (p[1].revents & POLLIN) ? take_wake_events() : 0;
    }
}

}  // namespace

long term_read(char* buf, std::size_t n) {
    for (;;) {
        if (is_tty && wake_read >= 0) {
            long event = wait_on_terminal();
            if (event != 0) return event;
        }
        ssize_t got = read(input_fd, buf, n);
        if (got >= 0) return got;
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

void term_write(Stream stream, const char* buf, std::size_t n) {
    int fd = stream == Stream::output ? 1 : stream == Stream::error ? 2 : is_tty ? echo_fd : -1;
    if (fd < 0) return;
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
