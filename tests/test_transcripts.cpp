// The built program with piped input: exact transcripts.
#include <gtest/gtest.h>

#include <string>

#include "program.h"
#include "script.h"

namespace {

// Cursor home, then erase the whole display. The transcripts compare raw output bytes, so each
// screen the program draws afresh is expected to begin with these two escape sequences.
const std::string cls = "\x1b[H\x1b[2J";
// Holds its own screen clearing, so one redraw of the menu is exactly one more copy of this string
// in an expected transcript.
const std::string menu =
    cls +
    "                == Rezonatrix ==                                 Brzmikant 1999\n"
    "\n"
    "Dane parametry glosnika:\n"
    "1 - fs, Qts, Vas\n"
    "\n"
    "Dane obudowa i wymagania:\n"
    "2 - Vb, f3, fb\n"
    "\n"
    "Dane obudowa, wymog i parametry glosnika:\n"
    "3 - Vb, f3, fs\n"
    "4 - Vb, f3, Qts\n"
    "5 - Vb, f3, Vas\n"
    "\n"
    "Dane obudowa i parametry glosnika:\n"
    "6 - Vb, fs, Qts\n"
    "7 - Vb, fs, Vas\n"
    "\n"
    "8 - Obliczenie kanalu.\n"
    "9 - Wyniki obliczenia kolumny.\n"
    "\n"
    "0 - KONIEC\n"
    "\n";

// The typed values are not echoed, so the three prompts run together on one line. The 0 answered
// to the second fs prompt leaves the dialogue, and the last 0 ends the program from the menu
// without a further redraw.
TEST(Transcript, DriverToBoxOnceAndEnd) {
    ProgramRun r = run_program(Script().keys("1").enter({"40", "0.4", "50", "0"}).keys("0"));
    EXPECT_EQ(r.out, menu + cls +
                         "Dane parametry glosnika (0=wyjscie):\n\n"
                         "fs[Hz]: Qts   : Vas[l]: "
                         "                    Vb = 45.3934 l    f3 = 40.8228 Hz    fb = 40.3114 Hz\n\n"
                         "fs[Hz]: " +
                         menu);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0);
}

TEST(Transcript, UnlistedKeysRedrawTheMenu) {
    // Alt+1 is written as two literals because a hex escape takes every hex digit after it:
    // "\x1b1" would be read as a single, too large character.
    ProgramRun r = run_program(Script().keys("a").keys(" ").keys("\n").keys("\x1b[15~").keys("\x1b" "1").keys("0"));
    // a, blank, Enter, F5 and Alt+1: five keys that only redraw.
    EXPECT_EQ(r.out, menu + menu + menu + menu + menu + menu);
    EXPECT_EQ(r.exit_code, 0);
}

TEST(Transcript, EndOfInputEndsTheProgramWherever) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "\n"},                                     // at the menu
        {"1", "fs[Hz]: \n"},                            // at the first prompt
        {"140\n0.4\n", "Vas[l]: \n"},                   // in the middle of the dialogue
        {"140\n0.4\n50 abc", "Qts   : \n"},             // abc keeps z at 40: a new pass
        {"9", "Kolumna jeszcze nie obliczona.\n"},      // at a wait for a key
    };
    // Only the end of each output is compared. In the fourth case 50 answers Vas and abc the next
    // fs, so the input runs out at Qts.
    for (const auto& c : cases) {
        ProgramRun r = run_program(c.first);
        std::string tail = c.second;
        // Without this check a shorter output would make the unsigned subtraction below wrap
        // around and substr throw.
        ASSERT_GE(r.out.size(), tail.size());
        EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << c.first;
        EXPECT_EQ(r.exit_code, 0) << c.first;
        EXPECT_EQ(r.err, "") << c.first;
    }
}

TEST(Transcript, ErrorOutputApartAndInProgramOrder) {
    // Local port length, area given directly: -50 cm^2.
    const std::string script = Script().keys("834").enter({"50", "40", "-50", "0"}).keys("000");
    ProgramRun apart = run_program(script);
    EXPECT_EQ(apart.err, "sqrt: DOMAIN error\n");
    EXPECT_NE(apart.out.find("Pole powierzchni [cm^2]: \n    Wynik:\n            dlugosc kanalu l = nan cm\n"),
              std::string::npos);
    EXPECT_EQ(apart.exit_code, 0);
    // With both streams in one, the message has to fall between the prompt and the result, so the
    // prompt must be written out before the error is.
    ProgramRun merged = run_program(script, true);
    EXPECT_NE(merged.out.find("Pole powierzchni [cm^2]: \nsqrt: DOMAIN error\n    Wynik:\n"),
              std::string::npos);
}

TEST(Transcript, AWholeDesignEndToEnd) {
    // Key 1, then the port for a length of 20 cm in global mode, then the report.
    ProgramRun r =
        run_program(Script().keys("1").enter({"40", "0.4", "50", "0"}).keys("82").enter({"20", "0", "0"}).keys("0").keys("9x0"));
    const std::string report =
        cls +
        "Wyniki obliczenia kolumny:\n\n"
        "        Glosnik:\n\n"
        "            fs  = 40 Hz\n"
        "            Qts = 0.4\n"
        "            Vas = 50 l\n\n"
        "        Obudowa i parametry:\n\n"
        "            Vb  = 45.3934 l\n"
        "            f3  = 40.8228 Hz\n"
        "            fb  = 40.3114 Hz\n\n"
        "        Kanal:\n\n";
    std::size_t at = r.out.find(report);
    // Must stop here on a miss: npos plus the report's length would wrap to a wrong position.
    ASSERT_NE(at, std::string::npos) << r.out;
    std::string port = r.out.substr(at + report.size());
    // The area is computed, so its value is not pinned: the port's block need only begin with the
    // F line. The next check requires the l line itself, with the typed 20 and then the menu that
    // x returns to.
    EXPECT_EQ(port.substr(0, port.find("            l = ")).find("            F = "), 0u);
    EXPECT_NE(port.find("            l = 20 cm\n\n" + menu), std::string::npos);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
}

// The same answers as with plain line feeds must give the same Vb, so the carriage return must not
// spoil the number before it.
TEST(Transcript, CrLfScriptsWork) {
    ProgramRun r = run_program("140\r\n0.4\r\n50\r\n0\r\n0");
    EXPECT_NE(r.out.find("Vb = 45.3934 l"), std::string::npos);
    EXPECT_EQ(r.exit_code, 0);
}

}  // namespace
