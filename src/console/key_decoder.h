// The key decoder: where one key ends in the bytes a terminal sends. A key
// is one byte, or a whole escape sequence (ESC [ ... final byte, ESC O x,
// or ESC with one key: Alt).
#pragma once

#include <cstddef>

// key_step tells whether the byte b belongs to the key whose bytes so far
// left it in state s; the first byte of a key gives key_start(b).
// key_done: the key is complete; key_reject: b begins the next key.
enum KeyState { key_done, key_esc, key_csi, key_ss3, key_reject };
KeyState key_start(unsigned char b);
KeyState key_step(KeyState s, unsigned char b);

// Number of bytes of the first key in bytes[0..n) (n > 0), all bytes having arrived in time.
std::size_t key_length(const unsigned char* bytes, std::size_t n);
