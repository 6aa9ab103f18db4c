// The key events of a Windows console, turned into the bytes of a POSIX terminal.
#include <gtest/gtest.h>

#include <string>

#include "platform/windows_key_events.h"

namespace {

using namespace windows_key;

// Checks how single console key events become terminal bytes. A table of cases goes through
// windows_key_bytes one by one, each built mostly by pressed(), and a separate test carries a
// surrogate half from one call to the next through the caller's variable.
struct KeyCase {
    const char* what;
    WindowsKeyEvent key;
    // The exact output expected; empty where the event must give nothing, as for Shift alone or a
    // released key.
    std::string bytes;
};

// Key-down events only: the two key-up cases in the table build WindowsKeyEvent directly. A
// unicode of 0 stands for a key with no character, such as an arrow.
WindowsKeyEvent pressed(unsigned vk, char16_t unicode = 0, unsigned modifiers = 0, unsigned repeat = 1) {
    return WindowsKeyEvent{true, vk, unicode, modifiers, repeat};
}

TEST(WindowsKeyEvents, EventsGiveTheBytesOfATerminal) {
    // Alt-1 is written as two literals because "\x1b1" would read the 1 as a further hex digit.
    const KeyCase cases[] = {
        {"digit", pressed('4', u'4'), "4"},
        {"point", pressed(0xbe, u'.'), "."},
        {"Enter", pressed(0x0d, u'\r'), "\r"},
        {"Backspace", pressed(back, 0x08), "\x7f"},
        {"Tab", pressed(0x09, u'\t'), "\t"},
        {"Escape", pressed(0x1b, 0x1b), "\x1b"},
        {"Left", pressed(left), "\x1b[D"},
        {"Right", pressed(right), "\x1b[C"},
        {"Up", pressed(up), "\x1b[A"},
        {"Down", pressed(down), "\x1b[B"},
        {"Home", pressed(home), "\x1b[H"},
        {"End", pressed(end), "\x1b[F"},
        {"Delete", pressed(del), "\x1b[3~"},
        {"Insert", pressed(insert), "\x1b[2~"},
        {"Page Up", pressed(prior), "\x1b[5~"},
        {"Page Down", pressed(next), "\x1b[6~"},
        {"F1", pressed(f1), "\x1bOP"},
        {"F4", pressed(f1 + 3), "\x1bOS"},
        {"F5", pressed(f1 + 4), "\x1b[15~"},
        {"F12", pressed(f12), "\x1b[24~"},
        {"Ctrl-A", pressed('A', 0x01, left_ctrl), "\x01"},
        {"Ctrl-U", pressed('U', 0x15, right_ctrl), "\x15"},
        {"Ctrl-D", pressed('D', 0x04, left_ctrl), "\x04"},
        {"Alt-1", pressed('1', u'1', left_alt), "\x1b" "1"},
        {"AltGr-Q gives @", pressed('Q', u'@', right_alt | left_ctrl), "@"},
        {"Alt-Left as Left", pressed(left, 0, left_alt), "\x1b[D"},
        {"a letter with a diacritic", pressed('A', u'\u0105'), "\xc4\x85"},
        {"a wide character", pressed(0, u'\u8a9e'), "\xe8\xaa\x9e"},
        {"a held key repeats", pressed('7', u'7', 0, 3), "777"},
        {"a held arrow repeats", pressed(left, 0, 0, 2), "\x1b[D\x1b[D"},
        {"Shift alone", pressed(0x10), ""},
        {"Ctrl alone", pressed(0x11, 0, left_ctrl), ""},
        {"a key released", WindowsKeyEvent{false, '4', u'4', 0, 1}, ""},
        {"Alt and keypad digits, given as Alt is released", WindowsKeyEvent{false, menu, u'\u00e9', 0, 1}, "\xc3\xa9"},
    };
    for (const KeyCase& c : cases) {
        // Fresh for each case, so a half left by one case cannot change the next.
        char16_t surrogate = 0;
        EXPECT_EQ(windows_key_bytes(c.key, surrogate), c.bytes) << c.what;
        EXPECT_EQ(surrogate, 0) << c.what;
    }
}

TEST(WindowsKeyEvents, ACharacterBeyondSixteenBitsComesInTwoHalves) {
    char16_t surrogate = 0;
    // The first half gives no bytes yet; it waits in surrogate for the next call.
    EXPECT_EQ(windows_key_bytes(pressed(0, 0xd83d), surrogate), "");
    EXPECT_EQ(surrogate, 0xd83d);
    // 0x10000 + (0x3d << 10) + 0x200 = 0x1f600, four bytes in UTF-8.
    EXPECT_EQ(windows_key_bytes(pressed(0, 0xde00), surrogate), "\xf0\x9f\x98\x80");  // U+1F600
    EXPECT_EQ(surrogate, 0);
    // The same half as before, but the finished pair has cleared surrogate, so nothing is left to
    // join.
    EXPECT_EQ(windows_key_bytes(pressed(0, 0xde00), surrogate), "") << "a second half alone is dropped";
}

}  // namespace
