// The whole interactive program, driven by the fuzz input as its piped
// input, in process: the end of the input returns here instead of ending
// the process, and every input starts from a fresh design.
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "console/console.h"
#include "dialogues/menu.h"
#include "dialogues/session.h"

namespace {

struct EndOfInput {};

void discard(const char*, std::size_t) {}
void end_of_input() { throw EndOfInput{}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int fd = memfd_create("input", MFD_CLOEXEC);
    if (fd < 0) std::abort();
    for (std::size_t done = 0; done < size;) {
        ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    lseek(fd, 0, SEEK_SET);
    console_set_output(discard);
    console_set_error_output(discard);
    console_set_end_action(end_of_input);
    console_set_input(fd);
    Session session;
    try {
        main_menu(session);
    } catch (const EndOfInput&) {
    }
    flush_output();
    close(fd);
    // A value that is not finite is shown but never kept in the design.
    const Design& d = session.design;
    for (double v : {d.fs, d.qts, d.vas, d.vb, d.f3, d.fb, d.port_area, d.port_length})
        if (!std::isfinite(v)) std::abort();
    return 0;
}
