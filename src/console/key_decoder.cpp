// The key decoder: escape sequences told apart from the keys that follow them.
#include "console/key_decoder.h"

KeyState key_start(unsigned char b) { return b == 0x1b ? key_esc : key_done; }

KeyState key_step(KeyState s, unsigned char b) {
    switch (s) {
        case key_esc:
            if (b == '[') return key_csi;
            if (b == 'O') return key_ss3;
            return b == 0x1b ? key_reject : key_done;  // Alt with a key
        case key_csi:
            if (b >= 0x20 && b <= 0x3f) return key_csi;  // parameter and intermediate bytes
            if (b >= 0x40 && b <= 0x7e) return key_done;  // final byte
            return key_reject;
        case key_ss3:
            return b == 0x1b ? key_reject : key_done;
        default:
            return key_reject;
    }
}

std::size_t key_length(const unsigned char* bytes, std::size_t n) {
    std::size_t len = 1;
    KeyState s = key_start(bytes[0]);
    while (s != key_done && len < n) {
        KeyState next = key_step(s, bytes[len]);
        if (next == key_reject) break;
        s = next;
        ++len;
    }
    return len;
}
