// The line editor on its own: the line and cursor that keys leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "keys.h"
#include "console/line_editor.h"
#include "editor_keys.h"

namespace {

using namespace keys;

// Feeds keystrokes to a bare line editor, with no terminal behind it, and checks the line, the
// cursor and the outcome they leave. The tests call start() to begin an entry, then send keys
// through feed(), whose result tells whether the line is still being edited, is done, or the input
// has ended. One editor can take several entries in turn, and the history test builds on that.
struct EditCase {
    std::string typed;
    std::string line;
    std::size_t cursor;
};

TEST(LineEditor, KeysLeaveTheLineAndCursor) {
    const EditCase cases[] = {
        {"45" + Left + "0", "405", 2},
        {"12" + Home + "3", "312", 1},
        {"12" + CtrlA + "3" + CtrlE + "4", "3124", 4},
        {"123" + Left + Left + Backspace, "23", 0},
        {"123" + Left + Left + CtrlH, "23", 0},
        {"123" + HomeVt + Delete, "23", 0},
        {"123" + Delete, "123", 3},  // nothing under the cursor
        {"12" + Backspace + Backspace + Backspace, "", 0},
        {"1 23 45" + CtrlW, "1 23 ", 5},
        {"1 23  " + CtrlW, "1 ", 2},
        {"12 34" + Left + Left + CtrlW, "34", 0},
        {"1234" + Left + Left + CtrlK, "12", 2},
        {"1234" + Left + Left + CtrlU, "34", 0},
        {"12" + Left + Right + Right + Right, "12", 2},
        {Left + Right, "", 0},
        {"12" + HomeVt + EndVt + LeftApp, "12", 1},
        {"12" + Home + End, "12", 2},
        // Keys of no use here are ignored whole, never inserted.
        {"5" + F5 + AltX + CtrlLeft + Tab + CtrlB + Esc + CtrlD + "0", "50", 2},
        // A UTF-8 character is one character to edit.
        {"1\xc4\x85" + Backspace + "2", "12", 2},
        {"\xe8\xaa\x9e" + Left + "1", "1\xe8\xaa\x9e", 1},
        {"\xc4\x85" "1" + Left + Left + Delete, "1", 0},
        // Bytes that form no character that can be shown are dropped.
        {"\xff\xc3" "1\x80\xc2\x9b" "2\xed\xa0\x80" "3\xc0\xb1", "123", 3},
    };
    for (const EditCase& c : cases) {
        // A new editor for every case, so that no history or half-typed line reaches the next one.
        LineEditor e;
        std::string echo;
        e.start("p: ", 80, echo);
        Fed f = feed(e, c.typed);
        // No case may end the line, not even the one with Ctrl-D, because a 5 stands in the line
        // by then.
        EXPECT_EQ(f.outcome, LineEditor::Outcome::editing);
        EXPECT_EQ(e.line(), c.line) << "typed: " << c.typed;
        EXPECT_EQ(e.cursor(), c.cursor) << "typed: " << c.typed;
    }
}

TEST(LineEditor, TheTerminalsOwnEditingCharactersWork) {
    EditingChars chars;
    chars.erase = 0x18;       // Ctrl-X
    chars.kill = 0x19;        // Ctrl-Y
    chars.word_erase = 0x0e;  // Ctrl-N
    chars.end_of_file = 0x1c;
    LineEditor e(chars);
    std::string echo;
    e.start("", 80, echo);
    // The line goes from "12 34" to "12 3", "12 35 6", "12 35 " and "12 35 78"; the kill then
    // empties it before the 9. The literals are split because a hex escape would swallow a digit
    // that follows it.
    feed(e, "12 34\x18" "5 6\x0e" "78\x19" "9");
    EXPECT_EQ(e.line(), "9");
    feed(e, "\x18");
    EXPECT_EQ(feed(e, "\x1c").outcome, LineEditor::Outcome::end_of_input);
}

TEST(LineEditor, EnterEndsTheLineAndCtrlDOnAnEmptyLineEndsTheInput) {
    LineEditor e;
    std::string echo;
    e.start("", 80, echo);
    // Enter is pressed with the cursor before the 2, and still the whole line is taken.
    EXPECT_EQ(feed(e, "12" + Left + "\n").outcome, LineEditor::Outcome::line_done);
    EXPECT_EQ(e.line(), "12");
    e.start("", 80, echo);
    // The 3 stays in the line for the next call, where Backspace removes it and the same Ctrl-D
    // ends the input.
    EXPECT_EQ(feed(e, "3" + CtrlD).outcome, LineEditor::Outcome::editing);
    EXPECT_EQ(feed(e, Backspace + CtrlD).outcome, LineEditor::Outcome::end_of_input);
}

TEST(LineEditor, UpAndDownStepThroughTheLinesEnteredBefore) {
    LineEditor e;
    std::string echo;
    for (const char* typed : {"1\r", "2\r", "2\r", "\r"}) {  // a repeat and an empty line are not kept twice
        e.start("", 80, echo);
        feed(e, typed);
    }
    e.start("", 80, echo);
    const std::pair<std::string, std::string> steps[] = {
        {"9", "9"}, {Up, "2"}, {Up, "1"}, {Up, "1"}, {Down, "2"}, {Down, "9"}, {Down, "9"},
        // A line taken from the history is edited as a copy.
        {Up + Backspace + "5", "5"},
    };
    for (const auto& s : steps) {
        feed(e, s.first);
        EXPECT_EQ(e.line(), s.second);
        EXPECT_EQ(e.cursor(), e.line().size());
    }
    // Enters the 5, so the two Ups below pass it and reach an unchanged 2; the third finds 1, as
    // the repeated 2 was kept once.
    feed(e, Enter);
    e.start("", 80, echo);
    feed(e, Up + Up);
    EXPECT_EQ(e.line(), "2");
    feed(e, Up);
    EXPECT_EQ(e.line(), "1");
}

TEST(LineEditor, ALineIsKeptUpToItsLongestLength) {
    LineEditor e;
    std::string echo;
    e.start("", 80, echo);
    feed(e, std::string(LineEditor::max_line + 10, '7'));
    EXPECT_EQ(e.line(), std::string(LineEditor::max_line, '7'));
}

}  // namespace
