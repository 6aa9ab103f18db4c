// What the line editor's echo shows, replayed through a terminal emulator.
#include <gtest/gtest.h>
#include <vterm.h>

#include <string>
#include <vector>

#include "editor_keys.h"
#include "keys.h"
#include "text/utf8.h"

namespace {

using namespace keys;

// The echo replayed through a terminal emulator of a few columns, so that
// lines wrap.
class EchoScreen {
public:
    EchoScreen(int rows, int cols) : rows_(rows), cols_(cols) {
        vt_ = vterm_new(rows, cols);
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        vterm_screen_reset(screen_, 1);
    }
    ~EchoScreen() { vterm_free(vt_); }
    void show(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
    void resize(int cols) {
        cols_ = cols;
        vterm_set_size(vt_, rows_, cols);
    }
    // The row as UTF-8, trailing blanks removed; a wide character once.
    std::string row(int r) const {
        std::string s;
        for (int c = 0; c < cols_; ++c) {
            VTermScreenCell cell;
            vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
            if (cell.chars[0] == 0) s += ' ';
            for (int k = 0; k < VTERM_MAX_CHARS_PER_CELL && cell.chars[k] != 0; ++k) append_utf8(s, static_cast<char32_t>(cell.chars[k]));
            if (cell.width == 2) ++c;
        }
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
    std::pair<int, int> cursor() const {
        VTermPos p;
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
        return {p.row, p.col};
    }

private:
    int rows_, cols_;
    VTerm* vt_;
    VTermScreen* screen_;
};

struct Shown {
    std::vector<std::string> rows;
    std::pair<int, int> cursor;
};

void expect_screen(const EchoScreen& s, const Shown& want, const std::string& what) {
    for (std::size_t r = 0; r < want.rows.size(); ++r)
        EXPECT_EQ(s.row(static_cast<int>(r)), want.rows[r]) << what << ", row " << r;
    EXPECT_EQ(s.cursor(), want.cursor) << what;
}

// Keys typed, and the screen their echo leaves.
using Step = std::pair<std::string, Shown>;

// A screen of six rows showing a prompt, and an editor started after it.
struct EchoRun {
    EchoScreen s;
    LineEditor e;
    EchoRun(int cols, const std::string& prompt) : s(6, cols) {
        std::string echo;
        s.show(prompt);
        e.start(prompt, cols, echo);
        s.show(echo);
    }
};

void play(EchoScreen& s, LineEditor& e, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        s.show(feed(e, step.first).echo);
        expect_screen(s, step.second, "after " + step.first);
    }
}

TEST(LineEditorEcho, ALongLineWrapsAndEditsAcrossTheRowEdge) {
    EchoRun run(10, "ab: ");
    const std::vector<Step> steps = {
        {"123456", {{"ab: 123456", ""}, {1, 0}}},  // exactly to the edge: the cursor waits on the next row
        {"7", {{"ab: 123456", "7"}, {1, 1}}},
        {Home + "0", {{"ab: 012345", "67"}, {0, 5}}},
        {End + Backspace + Backspace + Backspace, {{"ab: 01234", ""}, {0, 9}}},
        {"5", {{"ab: 012345", ""}, {1, 0}}},
        {Left, {{"ab: 012345", ""}, {0, 9}}},
        {"89abcdefghij", {{"ab: 012348", "9abcdefghi", "j5"}, {2, 1}}},
        {CtrlU, {{"ab: 5", "", ""}, {0, 4}}},
    };
    play(run.s, run.e, steps);
}

TEST(LineEditorEcho, WideCharactersTakeTwoColumnsAndNeverSplit) {
    EchoRun run(10, "");
    const std::string wide = "\xe8\xaa\x9e";  // one character, two columns
    const std::vector<Step> steps = {
        {"12345" + wide, {{"12345" + wide}, {0, 7}}},
        {"67" + wide, {{"12345" + wide + "67", wide}, {1, 2}}},  // no room for it at the last column
        {Left + Left + Backspace, {{"12345" + wide + "7" + wide, ""}, {0, 7}}},
        {"a\xcc\x81", {{"12345" + wide + "a\xcc\x81" "7", wide}, {0, 8}}},  // a combining accent takes no column
    };
    play(run.s, run.e, steps);
}

TEST(LineEditorEcho, ACombiningMarkAtTheRightEdgeStaysWithItsCharacter) {
    // Found by fuzzing: the line ends at the edge, the cursor waits on the next
    // row, and a combining mark typed then moved it down a second row.
    EchoRun run(10, "ab: ");
    play(run.s, run.e, {{"12345a", {{"ab: 12345a", ""}, {1, 0}}},
                {"\xcc\x81", {{"ab: 12345a\xcc\x81", ""}, {1, 0}}},
                {"7", {{"ab: 12345a\xcc\x81", "7"}, {1, 1}}}});
}

TEST(LineEditorEcho, AWideCharacterPushedToTheNextRowLeavesNothingBehind) {
    // Found by fuzzing: on a redraw the wide character skips the last column,
    // which kept what the line had shown there before.
    EchoRun run(10, "");
    const std::string wide = "\xe8\xaa\x9e";
    play(run.s, run.e, {{"1234567890", {{"1234567890", ""}, {1, 0}}},
                {Left + wide, {{"123456789", wide + "0"}, {1, 2}}}});
}

TEST(LineEditorEcho, RedrawsForANewWidthAndOnANewRow) {
    EchoRun run(20, "n: ");
    EchoScreen& s = run.s;
    LineEditor& e = run.e;
    std::string echo;
    s.show(feed(e, "123456789012345").echo);
    expect_screen(s, {{"n: 123456789012345"}, {0, 18}}, "typed");
    s.resize(10);
    e.resize(10, echo);
    s.show(echo);
    echo.clear();
    expect_screen(s, {{"n: 1234567", "89012345"}, {1, 8}}, "narrower");
    s.show("\r\nStopped\r\n");  // what a shell writes while the program is suspended
    e.redraw_on_new_row(10, echo);
    s.show(echo);
    echo.clear();
    expect_screen(s, {{"n: 1234567", "89012345", "Stopped", "n: 1234567", "89012345"}, {4, 8}}, "resumed");
    s.show(feed(e, Enter).echo);
    EXPECT_EQ(s.cursor(), std::make_pair(5, 0));
}

}  // namespace
