// The key events of a Windows console as the bytes a terminal sends.
#include "platform/windows_key_events.h"

#include "text/utf8.h"

namespace {

// The sequence of a key that gives no character, as an xterm sends it.
const char* sequence_of(unsigned vk) {
    using namespace windows_key;
    switch (vk) {
        case up: return "\x1b[A";
        case down: return "\x1b[B";
        case right: return "\x1b[C";
        case left: return "\x1b[D";
        case home: return "\x1b[H";
        case end: return "\x1b[F";
        case insert: return "\x1b[2~";
        case del: return "\x1b[3~";
        case prior: return "\x1b[5~";
        case next: return "\x1b[6~";
        default: break;
    }
    static const char* const function_keys[12] = {"\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",
                                                  "\x1b[15~", "\x1b[17~", "\x1b[18~", "\x1b[19~",
                                                  "\x1b[20~", "\x1b[21~", "\x1b[23~", "\x1b[24~"};
    if (vk >= f1 && vk <= f12) return function_keys[vk - f1];
    return nullptr;
}

}  // namespace

std::string windows_key_bytes(const WindowsKeyEvent& key, char16_t& high_surrogate) {
    using namespace windows_key;
    // A character typed as Alt and digits on the keypad arrives as Alt is released.
    bool composed = !key.key_down && key.virtual_key == menu && key.unicode != 0;
    if (!key.key_down && !composed) return "";
    std::string one;
    if (key.virtual_key == back) {
        one = "\x7f";  // Backspace, as terminals send it
    } else if (const char* seq = sequence_of(key.virtual_key)) {
        one = seq;
    } else if (key.unicode >= 0xd800 && key.unicode < 0xdc00) {
        high_surrogate = key.unicode;
        return "";
    } else if (key.unicode >= 0xdc00 && key.unicode < 0xe000) {
        if (high_surrogate == 0) return "";
        char32_t c = 0x10000 + ((static_cast<char32_t>(high_surrogate) - 0xd800) << 10) + (key.unicode - 0xdc00);
        high_surrogate = 0;
        append_utf8(one, c);
    } else if (key.unicode != 0) {
        append_utf8(one, key.unicode);
    } else {
        return "";  // Shift, Ctrl, Alt and other keys of no character
    }
    high_surrogate = 0;
    // Alt with a key is ESC and the key, as a terminal sends it; Ctrl with
    // Alt is AltGr, which gives a character of its own.
    bool alt = (key.modifiers & (left_alt | right_alt)) != 0;
    bool ctrl = (key.modifiers & (left_ctrl | right_ctrl)) != 0;
    if (alt && !ctrl && !composed && one[0] != '\x1b') one = "\x1b" + one;
    std::string bytes;
    for (unsigned i = 0; i < (key.repeat ? key.repeat : 1); ++i) bytes += one;
    return bytes;
}
