// The built program in a pseudo-terminal, read back through a terminal emulator.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "terminal_harness.h"
#include "test_files.h"

namespace {

// Drives the program as a user would: each test starts its own terminal, types keys, waits for the
// screen to reach a known state and then compares rows, cursor, exit status and terminal settings.
// Output arrives asynchronously, so keys typed or rows read without such a wait depend on timing.
// The later tests stop, resume and kill the program to see that the terminal settings come back
// and, after a resume, the screen too. Rows and columns count from 0.
const std::vector<std::string> menu_rows = {
    "                == Rezonatrix ==                                 Brzmikant 1999",
    "",
    "Dane parametry glosnika:",
    "1 - fs, Qts, Vas",
    "",
    "Dane obudowa i wymagania:",
    "2 - Vb, f3, fb",
    "",
    "Dane obudowa, wymog i parametry glosnika:",
    "3 - Vb, f3, fs",
    "4 - Vb, f3, Qts",
    "5 - Vb, f3, Vas",
    "",
    "Dane obudowa i parametry glosnika:",
    "6 - Vb, fs, Qts",
    "7 - Vb, fs, Vas",
    "",
    "8 - Obliczenie kanalu.",
    "9 - Wyniki obliczenia kolumny.",
    "",
    "0 - KONIEC",
    "",
};

// The screen's first rows, compared one by one.
void expect_rows(const Terminal& t, const std::vector<std::string>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(t.row(static_cast<int>(r)), rows[r]) << "row " << r + 1;
}

// Looks at the menu's own rows and no further, so it also holds while a message stands on the
// cursor's line below. The width check keeps the title row one column short of 80.
void expect_menu(const Terminal& t) {
    expect_rows(t, menu_rows);
    EXPECT_EQ(t.row(0).size(), 79u);
}

// Back at the menu: key 0 ends the program with status 0.
void quit_at_menu(Terminal& t) {
    // A failed ASSERT returns from this helper only, not from the calling test; the 0 is then
    // never typed and the caller carries on.
    ASSERT_TRUE(t.wait_for("0 - KONIEC"));
    t.type("0");
    EXPECT_EQ(t.wait_exit(), 0);
}

TEST(OnTheTerminal, MenuFillsLines1To21WithTheCursorOnLine23) {
    Terminal t;
    ASSERT_TRUE(t.wait_for("0 - KONIEC"));
    // The last menu text can be read before the cursor has moved on to its resting place, so the
    // position is waited for separately.
    ASSERT_TRUE(t.wait_until([&] { return t.cursor_row() == 22; }));
    expect_menu(t);
    EXPECT_TRUE(in_program_mode(t.settings()));
    EXPECT_EQ(t.cursor_row(), 22);
    EXPECT_EQ(t.cursor_col(), 0);
    t.type("0");
    EXPECT_EQ(t.wait_exit(), 0);
    expect_menu(t);  // left on the screen
    EXPECT_TRUE(same_settings(t.settings(), t.settings_at_start()));
}

TEST(OnTheTerminal, DriverToBoxScreenRowByRow) {
    Terminal t;
    ASSERT_TRUE(open_box_for_driver(t));
    // Each entry typed when its prompt shows, as a user does.
    const struct {
        const char* keys;
        int row;
        const char* prompt;
    } entries[] = {{"40\r", 3, "Qts   :"}, {"0.4\r", 4, "Vas[l]:"}, {"50\r", 7, "fs[Hz]:"}, {"35\r", 8, "Qts   :"}};
    // The prompts recur in the second pass, so each is awaited at its own row; rfind with position
    // 0 tests whether the row starts with the prompt. The first pass fills rows 2 to 5, row 6
    // stays blank, and the next fs prompt is on row 7.
    for (const auto& e : entries) {
        t.type(e.keys);
        ASSERT_TRUE(t.wait_until([&] { return t.row(e.row).rfind(e.prompt, 0) == 0; })) << e.prompt;
    }
    // A Qts of 0.6 is refused at once: Vas is not asked for, and the dialogue starts again at fs.
    t.type("0.6\r");
    ASSERT_TRUE(t.wait_for("Qts musi"));
    t.type("0");  // echoed, not yet entered
    ASSERT_TRUE(t.wait_for("fs[Hz]: 0"));
    const std::vector<std::string> rows = {
        "Dane parametry glosnika (0=wyjscie):",
        "",
        "fs[Hz]: 40",
        "Qts   : 0.4",
        "Vas[l]: 50",
        "                    Vb = 45.3934 l    f3 = 40.8228 Hz    fb = 40.3114 Hz",
        "",
        "fs[Hz]: 35",
        "Qts   : 0.6",
        "",
        "Qts musi sie zawierac w przedziale od 0.26 do 0.5.",
        "",
        "fs[Hz]: 0",
        "",
    };
    expect_rows(t, rows);
    t.type("\r");
    quit_at_menu(t);
}

TEST(OnTheTerminal, LineEditingOfNumbers) {
    Terminal t;
    ASSERT_TRUE(open_box_for_driver(t));
    // Two erased nines and a killed 4 leave an empty line, so fs is read as 40. The literals are
    // split because a hex escape takes in all hex digits that follow: "\x7f4" would be one escape.
    t.type("99\x7f\x7f" "4\x15" "40\r0.4\r50\r");  // Backspace twice; Ctrl-U
    ASSERT_TRUE(t.wait_for("Vb = 45.3934"));
    EXPECT_EQ(t.row(2), "fs[Hz]: 40");
    // The first 0 leaves the dialogue, the second ends the program at the menu.
    t.type("0\r0");
    EXPECT_EQ(t.wait_exit(), 0);
}

TEST(OnTheTerminal, EscapeSequencesAreOneKeyThatStartsNothing) {
    // Read byte by byte, these sequences would deliver digits such as 1 and 5, which are menu
    // keys, and start a task.
    for (const char* key : {"\x1b[15~", "\x1b" "1", "\x1bOP", "\x1b"}) {
        Terminal t;
        ASSERT_TRUE(t.wait_for("0 - KONIEC"));
        t.type(key);
        // The second clear shows that the key has been dealt with. Since Esc and 1 together count
        // as one key, a 0 sent too early could be taken as part of a lone Esc.
        ASSERT_TRUE(t.wait_for_clears(2)) << "the menu is drawn again";
        t.type("0");
        // Inside a task this 0 would merely leave the task, and the program would not exit.
        EXPECT_EQ(t.wait_exit(), 0) << "a task was started";
        expect_menu(t);
    }
}

TEST(OnTheTerminal, AKeyPressIsNotEchoed) {
    Terminal t;
    ASSERT_TRUE(t.wait_for("0 - KONIEC"));
    t.type("83");  // local port length: a list of ways, then a key read
    // The arguments are the cursor's row and column, the first row to compare, and the rows. The
    // list ends on row 8 with the cursor on row 10; its repeat takes eight rows more, so the next
    // check expects 16 and 18. An echoed x would stand at the start of row 10.
    EXPECT_TRUE(t.wait_for_screen(10, 0, 8, {"0 - wyjscie.", ""}));
    t.type("x");  // not a way: the list again, below the first
    EXPECT_TRUE(t.wait_for_screen(18, 0, 16, {"0 - wyjscie.", ""}));
    EXPECT_EQ(t.row(10), "Pole powierzchni przekroju poprzecznego kanalu bede wyrazal przez:");
    EXPECT_EQ(t.row(9), "");
    // One 0 leaves the list of ways and one the port menu.
    t.type("00");
    quit_at_menu(t);
}

TEST(OnTheTerminal, IncompleteReportAnswersUnderTheMenu) {
    // Typed the moment the menu shows, before the program reads the key: never echoed.
    Terminal t;
    ASSERT_TRUE(t.wait_for("0 - KONIEC"));
    t.type("9");
    ASSERT_TRUE(t.wait_for("Kolumna jeszcze nie obliczona."));
    expect_menu(t);
    EXPECT_EQ(t.row(22), "Kolumna jeszcze nie obliczona.");
    // The x only dismisses the message; the menu is drawn afresh, which empties row 22, and the 0
    // ends the program.
    t.type("x0");
    EXPECT_EQ(t.wait_exit(), 0);
    EXPECT_EQ(t.row(22), "");
}

TEST(OnTheTerminal, AWholeDesignAndItsReport) {
    Terminal t;
    ASSERT_TRUE(open_box_for_driver(t));
    // Each step typed once the screen shows that the program waits for it.
    const struct {
        const char* keys;
        const char* shows;
    } steps[] = {{"40\r", "Qts   :"},      {"0.4\r", "Vas[l]:"}, {"50\r", "Vb = 45.3934"},
                 {"0\r", "0 - KONIEC"},    {"8", "0 - Wyjscie."},  {"2", "l[cm] :"},
                 {"20\r", "Bok prostokata a[cm]"}};
    for (const auto& s : steps) {
        t.type(s.keys);
        ASSERT_TRUE(t.wait_for(s.shows)) << s.shows;
    }
    ASSERT_TRUE(t.wait_for("F = 67.6862 cm^2,"));
    t.type("0\r");
    // The earlier length prompt is still on the screen, so the new one is recognised by its row.
    ASSERT_TRUE(t.wait_until([&] { return t.row(13).rfind("l[cm] :", 0) == 0; }));
    t.type("0\r");
    ASSERT_TRUE(t.wait_for("0 - Wyjscie."));
    t.type("0");
    ASSERT_TRUE(t.wait_for("0 - KONIEC"));
    t.type("9");
    const std::vector<std::string> rows = {
        "Wyniki obliczenia kolumny:",
        "",
        "        Glosnik:",
        "",
        "            fs  = 40 Hz",
        "            Qts = 0.4",
        "            Vas = 50 l",
        "",
        "        Obudowa i parametry:",
        "",
        "            Vb  = 45.3934 l",
        "            f3  = 40.8228 Hz",
        "            fb  = 40.3114 Hz",
        "",
        "        Kanal:",
        "",
        "            F = 67.6862 cm^2,",
        "            czyli kolo o srednicy 9.28336 cm",
        "            lub kwadrat o boku 8.22716 cm.",
        "",
        "            l = 20 cm",
        "",
        "",
    };
    // The report whole, with the cursor where the key wait leaves it.
    EXPECT_TRUE(t.wait_for_screen(22, 0, 0, rows));
    // The wait above yields only true or false; this comparison names the row that differs.
    expect_rows(t, rows);
    t.type(" ");
    quit_at_menu(t);
}

TEST(OnTheTerminal, CtrlCEndsTheProgramWithTheTerminalRestored) {
    for (bool in_key_wait : {true, false}) {
        Terminal t;
        ASSERT_TRUE(t.wait_for("0 - KONIEC"));
        if (!in_key_wait) {
            // The 1 opens the dialogue and the 4 begins an entry, so the signal arrives while a
            // line is being edited.
            t.type("14");
            ASSERT_TRUE(t.wait_for("fs[Hz]: 4"));
        }
        t.type("\x03");
        // A negative result is the number of the signal that ended the process: the program must
        // restore the terminal and still die of the signal, not exit with a status of its own.
        EXPECT_EQ(t.wait_exit(), -SIGINT);
        EXPECT_TRUE(same_settings(t.settings(), t.settings_at_start()));
    }
}

TEST(OnTheTerminal, CtrlZSuspendsWithTheTerminalRestoredAndFgCarriesOn) {
    TerminalOptions job;
    job.job_control = true;
    Terminal t(job);
    ASSERT_TRUE(t.wait_for("0 - KONIEC"));
    t.type("\x1a");  // suspended while waiting for a key
    EXPECT_EQ(t.shell_report(2), "S=");
    // After fg the program has to set its own mode again; a key typed before that would meet the
    // shell's settings.
    ASSERT_TRUE(t.wait_until([&] { return in_program_mode(t.settings()); })) << "the program's mode after fg";
    t.type("1");
    ASSERT_TRUE(t.wait_for("fs[Hz]:"));
    t.type("4");
    ASSERT_TRUE(t.wait_for("fs[Hz]: 4"));
    t.type("\x1a");  // suspended in the middle of an entry
    EXPECT_EQ(t.shell_report(2), "S=");
    // The screen as it stood: the shell's lines are gone, the prompt and what was typed stay.
    EXPECT_TRUE(t.wait_for_screen(2, 9, 0, {"Dane parametry glosnika (0=wyjscie):", "", "fs[Hz]: 4", "", ""}));
    // The first 0 joins the 4 kept from before the suspend, making 40.
    t.type("0\r0.4\r50\r");
    ASSERT_TRUE(t.wait_for("fb = 40.3114 Hz")) << "fs is 40: the 4 typed before the suspend counts";
    t.type("0\r0");
    // Built by count, because a string made from the literal "\0" would be empty.
    EXPECT_EQ(t.shell_report(1), std::string(1, '\0'));
    EXPECT_TRUE(same_settings(t.settings(), t.settings_at_start()));
}

// Pads the expected rows with empty ones up to the full screen height, so that shell lines left
// below the program's text count as a difference.
std::vector<std::string> rows_of(const std::vector<std::string>& shown, std::size_t rows) {
    std::vector<std::string> all = shown;
    all.resize(rows);
    return all;
}

TEST(OnTheTerminal, AfterFgTheScreenStandsAsItWasAtEveryWait) {
    // The shell clears the screen and fills it while the program is stopped.
    std::string shell = "\x1b[H\x1b[2J";
    // Thirty lines overflow the 25 rows, so nothing of the program's screen survives and the whole
    // of it has to be redrawn.
    for (int i = 1; i <= 30; ++i) shell += std::to_string(i) + "\r\n";
    shell += "fg\r\n";
    const std::vector<std::string> port_menu = {
        "Obliczanie kanalu.",
        "",
        "Vb i fb globalne (beda wykorzystane wyniki z obliczenia kolumny):",
        "1 - Dana powierzchnia F.",
        "2 - Dana dlugosc l.",
        "",
        "Vb i fb lokalne (obliczenia nie beda mialy wplywu na dotychczasowe wyniki):",
        "3 - Dana powierzchnia F.",
        "4 - Dana dlugosc l.",
        "",
        "0 - Wyjscie.",
        "",
    };
    const std::vector<std::string> vas_prompt = {
        "Dane parametry glosnika (0=wyjscie):", "", "fs[Hz]: 40", "Qts   : 0.4", "Vas[l]: 5",
    };
    const struct {
        const char* where;
        std::string keys;               // typed at the menu, ahead of the prompts they answer
        std::vector<std::string> rows;  // the screen before Ctrl-Z, and after fg
        int row, col;                   // the cursor
    } cases[] = {
        {"the main menu", "", menu_rows, 22, 0},
        {"the port menu", "8", port_menu, 12, 0},
        {"a number prompt of key 1", "140\r0.4\r5", vas_prompt, 4, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        TerminalOptions job;
        job.job_control = true;
        job.while_stopped = shell;
        Terminal t(job);
        ASSERT_TRUE(t.wait_for_screen(22, 0, 0, menu_rows));
        t.type(c.keys);
        const std::vector<std::string> before = rows_of(c.rows, 25);
        // The state before the suspend must be certain, or the comparison after fg would prove
        // nothing.
        ASSERT_TRUE(t.wait_for_screen(c.row, c.col, 0, before));
        t.type("\x1a");
        EXPECT_EQ(t.shell_report(2), "S=");
        EXPECT_TRUE(t.wait_for_screen(c.row, c.col, 0, before)) << "the screen after fg";
        EXPECT_EQ(t.screen(), before);
    }
}

TEST(OnTheTerminal, AfterFgALongDialogueShowsItsLastRowsAsTheyStood) {
    TerminalOptions job;
    job.job_control = true;
    job.while_stopped = "\x1b[H\x1b[2JStopped\r\nfg\r\n";
    Terminal t(job);
    ASSERT_TRUE(t.wait_for("0 - KONIEC"));
    // Each pass takes five rows, so after two heading rows and 12 passes the next prompt would be
    // on row 62; on 25 rows it stands at the bottom, row 24, with 38 rows scrolled away.
    t.type("1" + repeated("40\r0.4\r50\r", 12));  // 12 passes: the screen has scrolled
    ASSERT_TRUE(t.wait_until([&] {
        // Counted in the whole output, since the early results have left the screen. Column 8 is
        // just past the prompt and its blank, which shows that the thirteenth prompt is complete.
        std::size_t results = 0;
        for (std::size_t at = t.output().find("fb = 40.3114 Hz"); at != std::string::npos;
             at = t.output().find("fb = 40.3114 Hz", at + 1))
            ++results;
        return results == 12 && t.cursor_col() == 8;
    }));
    const std::vector<std::string> before = t.screen();
    const int row = t.cursor_row();
    EXPECT_EQ(before[24], "fs[Hz]:");
    t.type("\x1a");
    EXPECT_EQ(t.shell_report(2), "S=");
    EXPECT_TRUE(t.wait_for_screen(row, 8, 0, before));
    EXPECT_EQ(t.screen(), before);
}

TEST(OnTheTerminal, TerminationSignalsRestoreTheTerminal) {
    for (int sig : {SIGTERM, SIGHUP}) {
        Terminal t;
        ASSERT_TRUE(t.wait_for("0 - KONIEC"));
        // Sent straight to the process, not typed, so the terminal's key handling plays no part.
        kill(t.pid(), sig);
        EXPECT_EQ(t.wait_exit(), -sig);
        EXPECT_TRUE(same_settings(t.settings(), t.settings_at_start()));
    }
}

TEST(OnTheTerminal, EndOfInputAtTheMenu) {
    Terminal t;
    ASSERT_TRUE(t.wait_for("0 - KONIEC"));
    t.type("\x04");  // Ctrl-D is an ordinary key at the menu
    ASSERT_TRUE(t.wait_for_clears(2));
    t.type("1");
    ASSERT_TRUE(t.wait_for("fs[Hz]:"));
    // Unlike at the menu, this ends the program with status 0 from inside the dialogue, without
    // another key.
    t.type("\x04");  // on an empty line: the end of the input
    EXPECT_EQ(t.wait_exit(), 0);
    EXPECT_TRUE(same_settings(t.settings(), t.settings_at_start()));
}

}  // namespace
