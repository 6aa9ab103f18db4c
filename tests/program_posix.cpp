// Runs the built program with its input from a file (POSIX hosts).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "program.h"

namespace {

std::string read_all(std::FILE* f) {
    std::string s;
    // The program wrote through descriptors that share this file's offset, which therefore stands
    // at the end of its output.
    std::rewind(f);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
}

}  // namespace

ProgramRun run_command(const std::vector<std::string>& args) { return run_program("", false, args); }

ProgramRun run_program(const std::string& input, bool merge, const std::vector<std::string>& args) {
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    // The program reads the descriptor, not this stream: the bytes must leave the buffer before
    // the fork, and the shared offset must go back to the start.
    std::fflush(in);
    std::rewind(in);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fileno(in), 0);
        dup2(fileno(out), 1);
        dup2(merge ? fileno(out) : fileno(err), 2);
        std::vector<char*> argv{const_cast<char*>(REZ_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(REZ_BINARY, argv.data());
        // _exit, not exit: the child must not run the test process's exit handlers or flush its
        // copies of the stdio buffers.
        _exit(127);
    }
    ProgramRun r;
    // A watchdog ends a program that hangs, so that the test fails instead.
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    bool killed = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(m);
        // The predicate covers a program that ended before this wait began, whose notification
        // nobody heard, and spurious wakeups.
        if (!cv.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) {
            kill(pid, SIGKILL);
            killed = true;
        }
    });
    int status = 0;
    waitpid(pid, &status, 0);
    {
        std::lock_guard<std::mutex> lock(m);
        done = true;
    }
    cv.notify_one();
    watchdog.join();
    // Read without the lock, since the watchdog has been joined.
    if (killed) r.err = "the program did not end";
    if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    r.out = read_all(out);
    // Appended, so that the watchdog's message stays in front of the program's own error output.
    r.err += read_all(err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return r;
}

