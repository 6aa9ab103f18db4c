// The key events of a Windows console turned into the bytes a POSIX
// terminal sends for the same keys, so that the key reader and the line
// editor see one kind of input everywhere. Pure: no console is needed.
#pragma once

#include <string>

// One key event, as the console reports it.
struct WindowsKeyEvent {
    bool key_down = true;
    unsigned virtual_key = 0;  // the console's virtual-key code
    char16_t unicode = 0;      // the character the key gives, 0 for none (UTF-16)
    unsigned modifiers = 0;    // the console's control-key state
    unsigned repeat = 1;
};

// The console's flags of control-key state and codes of virtual keys that matter here.
namespace windows_key {
constexpr unsigned right_alt = 0x0001, left_alt = 0x0002, right_ctrl = 0x0004, left_ctrl = 0x0008;
constexpr unsigned back = 0x08, menu = 0x12, prior = 0x21, next = 0x22, end = 0x23, home = 0x24, left = 0x25,
                   up = 0x26, right = 0x27, down = 0x28, insert = 0x2d, del = 0x2e, f1 = 0x70, f12 = 0x7b;
}  // namespace windows_key

// The bytes of one event; "" for a key released, a key alone such as Shift,
// or the first half of a character beyond the 16-bit range, which waits in
// high_surrogate for its second half.
std::string windows_key_bytes(const WindowsKeyEvent& key, char16_t& high_surrogate);
