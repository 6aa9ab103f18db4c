// The key decoder: any bytes split into keys whose lengths add up, each key
// as a plain reading of the escape-sequence rules would cut it.
#include <cstdint>
#include <cstdlib>

#include "console/key_decoder.h"

namespace {

// One byte; ESC with the next byte (Alt with a key); ESC [ with parameter
// bytes up to and with its final byte; ESC O with one more byte. A key ends
// before a byte that cannot continue it, and a second ESC begins a new key.
std::size_t reference_length(const std::uint8_t* b, std::size_t n) {
    if (b[0] != 0x1b || n == 1 || b[1] == 0x1b) return 1;
    if (b[1] == '[') {
        std::size_t i = 2;
        while (i < n && b[i] >= 0x20 && b[i] <= 0x3f) ++i;
        return i < n && b[i] >= 0x40 && b[i] <= 0x7e ? i + 1 : i;
    }
    if (b[1] == 'O') return n > 2 && b[2] != 0x1b ? 3 : 2;
    return 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    while (at < size) {
        std::size_t n = key_length(data + at, size - at);
        if (n == 0 || n > size - at) std::abort();
        if (n != reference_length(data + at, size - at)) std::abort();
        at += n;
    }
    if (at != size) std::abort();
    return 0;
}
