// Number entry on the terminal: the program's own line editor, seen through
// a pseudo-terminal and a terminal emulator.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "keys.h"
#include "script.h"
#include "terminal_harness.h"

namespace {

using namespace keys;

// Runs the real program in a terminal, types keys at it and compares the rows, the cursor and the
// raw output with what is expected. The program answers in its own time, so the tests wait for a
// prompt or a screen state before they look or go on, and finish by leaving through the menu or
// ending the terminal. Most of them use the harness's Terminal; the resizing test adds a second
// kind, run by tmux, because terminals differ in what they do with rows that no longer fit.
const std::string menu_end = "0 - KONIEC\r\n\r\n";

struct Step {
    std::string keys;
    std::string output_end;  // how the output ends once the program waits again
};

// A session over keys 1, 3, 8 and 9, with editing keys and two numbers on one line.
const std::vector<Step> session = {
    {"1", "fs[Hz]: "},
    {"3" + Backspace + "40" + Enter, "Qts   : "},
    {"0.4" + Enter, "Vas[l]: "},
    {"50" + Enter, "fs[Hz]: "},
    {"0" + Enter, menu_end},
    {"3", "Vb[l] : "},
    {"45.3934" + Enter, "f3[Hz]: "},
    {"40.8228 0" + Left + "4" + Right + Enter, "Vb[l] : "},
    {"0" + Enter, menu_end},
    {"8", "0 - Wyjscie.\r\n\r\n"},
    {"1", "0 - wyjscie.\r\n\r\n"},
    {"1", "Srednica kola [cm]: "},
    {"9" + Backspace + "8" + Enter, "Srednica kola [cm]: "},
    {"0" + Enter, "0 - wyjscie.\r\n\r\n"},
    {"0", "0 - Wyjscie.\r\n\r\n"},
    {"0", menu_end},
    {"9", " cm\r\n\r\n"},
    {" ", menu_end},
};

TEST(NumberEntry, APastedSessionShowsAsIfTypedOneEntryAtATime) {
    Terminal slow;
    ASSERT_TRUE(slow.wait_for("0 - KONIEC"));
    for (const Step& s : session) {
        // The output's size before typing separates the new prompt from an equal one already
        // shown: "Vb[l] : " and the menu both come up more than once in the session.
        std::size_t before = slow.output().size();
        slow.type(s.keys);
        ASSERT_TRUE(slow.wait_for_output_end(s.output_end, before)) << "after " << s.keys << ": " << slow.output().substr(before);
    }
    slow.type("0");
    ASSERT_EQ(slow.wait_exit(), 0);

    // The same keys again, sent in one go once the menu is up, with no waiting for the prompts
    // between them.
    Terminal pasted;
    ASSERT_TRUE(pasted.wait_for("0 - KONIEC"));
    std::string all;
    for (const Step& s : session) all += s.keys;
    pasted.type(all + "0");
    ASSERT_EQ(pasted.wait_exit(), 0);

    // Comparing the raw output is stricter than comparing screens: an additional redraw, or an
    // echo out of its turn, would differ here even if the final picture were the same.
    EXPECT_EQ(pasted.output(), slow.output());
    EXPECT_EQ(pasted.screen(), slow.screen());
    EXPECT_EQ(pasted.cursor_row(), slow.cursor_row());
    // Two runs that both failed to echo would still be equal, so the text of one entry and one
    // report is looked for as well.
    EXPECT_NE(slow.output().find("Vas[l]: 50\r"), std::string::npos) << "entries are echoed";
    EXPECT_NE(slow.output().find("            fs  = 40 Hz"), std::string::npos) << "the report of key 3";
}

// The prompt "Vb[l] : " fills columns 0 to 7, so column 10 means that the cursor stands after two
// characters of the entry.
struct EditCase {
    std::string keys;
    std::string row;  // the prompt's row before Enter
    int column;       // the cursor's column
    std::string used;  // the number as the search screen prints it
};

TEST(NumberEntry, EditingKeysChangeTheLineThatIsUsed) {
    // The driver search prints the box volume it was given. Cases run in
    // this order in one program: the first ones fill the history, each
    // entering its number, 40 and 35. Where a row shown on the way equals
    // the last one, the number used tells the two apart.
    const EditCase cases[] = {
        {"50", "Vb[l] : 50", 10, "50"},
        {Up + Up, "Vb[l] : 40", 10, "40"},
        {"7" + Up + Down, "Vb[l] : 7", 9, "7"},
        {"45" + Left + "0", "Vb[l] : 405", 10, "405"},
        {"12" + Home + "3", "Vb[l] : 312", 9, "312"},
        {"2" + CtrlA + "1" + CtrlE + "5", "Vb[l] : 125", 11, "125"},
        {"123" + Left + Left + Backspace, "Vb[l] : 23", 8, "23"},
        {"123" + Home + Delete, "Vb[l] : 23", 8, "23"},
        {"9 8" + CtrlW + CtrlW + "6", "Vb[l] : 6", 9, "6"},
        {"1234" + Left + Left + CtrlK + "5", "Vb[l] : 125", 11, "125"},
        {"1234" + Left + Left + CtrlU, "Vb[l] : 34", 8, "34"},
        {"5" + F5 + AltX + Tab + CtrlB + "0", "Vb[l] : 50", 10, "50"},
        {"6" + Esc + "0", "Vb[l] : 6", 9, "6"},  // Alt with 0
        {"1\xc4\x85" + Backspace + "2", "Vb[l] : 12", 10, "12"},
    };
    Terminal t;
    ASSERT_TRUE(t.wait_for("0 - KONIEC"));
    t.type("2");
    for (const EditCase& c : cases) {
        ASSERT_TRUE(t.wait_for_output_end("Vb[l] : ")) << c.row;
        // The row is noted while the prompt is still empty; the entries here are too short to
        // wrap, so the edited line stays on it.
        int row = t.cursor_row();
        t.type(c.keys);
        EXPECT_TRUE(t.wait_until([&] { return t.row(row) == c.row && t.cursor_col() == c.column; }))
            << "shows " << t.row(row) << " with the cursor at " << t.cursor_col() << ", not " << c.row;
        std::size_t before = t.output().size();
        // Enter hands over the edited line; 40 and 35 answer the two questions that follow, after
        // which the search prints its result and asks for Vb again for the next case. After the
        // first case the history thus ends in 50, 40, 35, and two Ups give 40.
        t.type(Enter + "40" + Enter + "35" + Enter);
        EXPECT_TRUE(t.wait_for("Vb = " + c.used + " l,")) << c.row;
        ASSERT_TRUE(t.wait_for_output_end("Vb[l] : ", before)) << c.row;
    }
    // The first 0 leaves the search for the menu, the second leaves the program.
    t.type("0" + Enter + "0");
    EXPECT_EQ(t.wait_exit(), 0);
}

TEST(NumberEntry, ALineLongerThanTheRowWrapsAndIsErasedBackOverTheEdge) {
    Terminal t;
    ASSERT_TRUE(open_box_for_driver(t));
    const std::string prompt = "fs[Hz]: ";
    // The prompt takes 8 columns of 80, so 72 digits fill the row and the cursor has to wait at
    // the start of the next.
    t.type(std::string(72, '1'));  // to the last column exactly
    ASSERT_TRUE(t.wait_until([&] { return t.cursor_row() == 3 && t.cursor_col() == 0; }));
    EXPECT_EQ(t.row(2), prompt + std::string(72, '1'));
    t.type(std::string(18, '2'));
    ASSERT_TRUE(t.wait_until([&] { return t.row(3) == std::string(18, '2'); }));
    EXPECT_EQ(t.cursor_col(), 18);
    // Erases the 18 twos and, back over the edge, two of the ones: 70 remain, and the cursor
    // stands at column 8 + 70 = 78.
    t.type(repeated(Backspace, 20));
    EXPECT_TRUE(t.wait_for_screen(2, 78, 2, {prompt + std::string(70, '1'), ""}));
    t.type(Home + Right + Delete + Enter);
    // The next prompt directly below shows that the entry is counted as one row again after
    // shrinking.
    ASSERT_TRUE(t.wait_until([&] { return t.row(3) == "Qts   :"; }));
    EXPECT_EQ(t.row(2), prompt + std::string(69, '1'));
    t.type("0" + Enter + "0");
    EXPECT_EQ(t.wait_exit(), 0);
}

TEST(NumberEntry, TheLineFollowsTheTerminalWidth) {
    Terminal t;
    ASSERT_TRUE(open_box_for_driver(t));
    t.type(std::string(60, '1'));
    ASSERT_TRUE(t.wait_until([&] { return t.cursor_col() == 68; }));
    // No key follows the resize, so the line has to be redrawn while the program waits. Of the 40
    // columns the prompt takes 8, leaving 32 digits on the first row and 28 on the second.
    t.resize(40);
    EXPECT_TRUE(t.wait_for_screen(3, 28, 2, {"fs[Hz]: " + std::string(32, '1'), std::string(28, '1')}));
    // 30 of the 60 digits go, which empties the second row and puts the cursor at 8 + 30 = 38.
    t.type(repeated(Backspace, 30));
    EXPECT_TRUE(t.wait_for_screen(2, 38, 2, {"fs[Hz]: " + std::string(30, '1'), ""}));
    t.type(CtrlU + "40" + Enter);
    ASSERT_TRUE(t.wait_until([&] { return t.row(3) == "Qts   :"; }));
    EXPECT_EQ(t.row(2), "fs[Hz]: 40");
    t.type("0" + Enter + "0");
    EXPECT_EQ(t.wait_exit(), 0);
}

// A terminal that rewraps its rows when it is resized: the program in tmux.
class RewrappingTerminal {
public:
    // The process id and the counter give every object a tmux server of its own, so tests running
    // side by side don't meet.
    RewrappingTerminal() : socket_("rezonatrix-test-" + std::to_string(getpid()) + "-" + std::to_string(++count_)) {
        run(std::string("new-session -d -x 80 -y 25 ") + REZ_BINARY);
    }
    // Ends the server on this object's socket, and with it the session the program runs in.
    ~RewrappingTerminal() { run("kill-server"); }
    // A copy would share the socket name, and the first of the two destroyed would end the server
    // under the other.
    RewrappingTerminal(const RewrappingTerminal&) = delete;
    RewrappingTerminal& operator=(const RewrappingTerminal&) = delete;

    // With -l tmux sends the text as it is instead of looking up key names. The text stands in
    // single quotes for the shell, so it must not contain one.
    void type(const std::string& text) { run("send-keys -l -- '" + text + "'"); }
    void resize(int columns) { run("resize-window -x " + std::to_string(columns)); }
    std::vector<std::string> screen() {
        std::vector<std::string> rows;
        std::string all = run("capture-pane -p");
        for (std::size_t at = 0, end; at < all.size(); at = end + 1) {
            end = all.find('\n', at);
            // A last row without a newline still counts as a row.
            if (end == std::string::npos) end = all.size();
            rows.push_back(all.substr(at, end - at));
        }
        rows.resize(25);  // as many as the terminal has, whatever tmux gave
        return rows;
    }
    std::pair<int, int> cursor() {
        // If tmux gives no answer, these stay at -1 and match no place on the screen.
        int row = -1, col = -1;
        std::sscanf(run("display -p '#{cursor_y} #{cursor_x}'").c_str(), "%d %d", &row, &col);
        return {row, col};
    }
    // Polls the screen until done() holds or the timeout passes.
    bool wait_until(const std::function<bool()>& done, int timeout_ms = 5000) {
        // Counts just the pauses, 500 of them by default; the time done() itself takes, often
        // several tmux calls, comes on top.
        for (int waited = 0; waited < timeout_ms; waited += 10) {
            if (done()) return true;
            usleep(10000);
        }
        return done();
    }

private:
    // Runs one tmux command on this object's server and returns what it prints. The empty
    // configuration keeps the user's own settings out. Errors give an empty string, so a failing
    // tmux shows up as a wait that times out.
    std::string run(const std::string& command) {
        std::string line = "tmux -L " + socket_ + " -f /dev/null " + command + " 2>/dev/null";
        std::string out;
        if (std::FILE* p = popen(line.c_str(), "r")) {
            char buf[4096];
            std::size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
            pclose(p);
        }
        return out;
    }
    std::string socket_;
    static int count_;
};
int RewrappingTerminal::count_ = 0;

TEST(NumberEntry, NarrowingTheTerminalShowsALongEntryOnceWhetherItRewrapsOrCuts) {
    const std::string digits = "123456789012345678901234567890123456789012345";  // 45
    // At 40 columns the prompt and 32 digits fill one row and the other 13 go below, hence the
    // cursor at row 3, column 13. The empty last row catches remains of an earlier drawing.
    const std::vector<std::string> rows = {"Dane parametry glosnika (0=wyjscie):", "", "fs[Hz]: " + digits.substr(0, 32),
                                           digits.substr(32), ""};
    for (bool while_waiting : {true, false}) {
        SCOPED_TRACE(while_waiting ? "resized while a key is awaited" : "resized between two keys");
        {
            Terminal cuts;  // libvterm cuts its rows
            ASSERT_TRUE(open_box_for_driver(cuts));
            // 8 + 40 = 48 columns fit in one row of 80 but not of 40, so the resize strikes a line
            // that is already too long.
            cuts.type(digits.substr(0, 40));
            if (while_waiting) {
                ASSERT_TRUE(cuts.wait_for(digits.substr(0, 40)));
            }
            cuts.resize(40);
            cuts.type(digits.substr(40));
            EXPECT_TRUE(cuts.wait_for_screen(3, 13, 0, rows)) << "cut:\n" << cuts.row(2) << "\n" << cuts.row(3);
        }
        // Here the terminal itself has folded the line by the time the program redraws, so a
        // redraw that took it for one row would leave a part shown twice.
        RewrappingTerminal rewraps;  // tmux rewraps them
        ASSERT_TRUE(rewraps.wait_until([&] { return rewraps.screen()[20] == "0 - KONIEC"; }));
        rewraps.type("1");
        ASSERT_TRUE(rewraps.wait_until([&] { return rewraps.screen()[2] == "fs[Hz]:"; }));
        rewraps.type(digits.substr(0, 40));
        if (while_waiting) {
            ASSERT_TRUE(rewraps.wait_until([&] { return rewraps.screen()[2] == "fs[Hz]: " + digits.substr(0, 40); }));
        }
        rewraps.resize(40);
        rewraps.type(digits.substr(40));
        EXPECT_TRUE(rewraps.wait_until([&] {
            std::vector<std::string> shown = rewraps.screen();
            // The rows below the entry's are not compared.
            shown.resize(rows.size());
            return shown == rows && rewraps.cursor() == std::make_pair(3, 13);
        })) << "rewrapped:\n"
            << rewraps.screen()[2] << "\n"
            << rewraps.screen()[3] << "\n"
            << rewraps.screen()[4];
    }
}

TEST(NumberEntry, WithTheOutputInAFileTheTerminalStillShowsWhatIsTyped) {
    const std::string path = temporary_file();
    const std::string typed = "140\r0.4" + Left + "5" + End + Enter + "50\r0\r0";
    TerminalOptions to_file;
    to_file.output_file = path;
    Terminal t(to_file);
    // The menu goes to the file, so there is no prompt to wait for on the terminal; its settings
    // show when the program is ready for keys.
    ASSERT_TRUE(t.wait_until([&] { return in_program_mode(t.settings()); })) << "the program has started";
    t.type(typed);
    ASSERT_EQ(t.wait_exit(), 0);
    // The prompts are in the file too, so the terminal holds the bare entries, one to a row; the 5
    // typed before the 4 makes 0.54.
    EXPECT_EQ(t.row(0), "40");
    EXPECT_EQ(t.row(1), "0.54");
    EXPECT_EQ(t.row(2), "50");
    EXPECT_EQ(t.row(3), "0");
    std::string written = file_contents(path);
    std::remove(path.c_str());
    // The file holds what a script of the same entries gives.
    EXPECT_EQ(written, run_program(Script().keys("1").enter({"40", "0.54", "50", "0"}).keys("0")).out);
}

}  // namespace
