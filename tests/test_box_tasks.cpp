// The box tasks of keys 1 and 3 to 7: results, the Qts check, and the column
// at every way out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "text/number_text.h"
#include "core/box_tasks.h"
#include "dialogues/box_dialogues.h"
#include "support.h"

namespace {

// Nine different non-zero values, so a test can tell an entry that was left alone from one that
// was cleared or overwritten. A dialogue ended by 0 at its first prompt must still show 1 to 8 in
// front, while a first entry of 40 wipes the old 2 to 8.
const Column filled = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// Gives key 1's task the shape run_dialogue takes together with a session; the tests of the other
// keys bind session and task in a lambda instead.
void driver_to_box(Session& s) { box_task_dialogue(s, BoxTaskId::box_for_driver); }

// The first result line of a transcript, without its prompts.
std::string result_line(const std::string& out) {
    // Entries are not echoed, so the prompts and the result share one line. The run of 20 blanks
    // before the result is what separates them, which ties this helper to the layout of the
    // printed line.
    std::size_t at = out.find("                    ");
    if (at == std::string::npos) return "";
    std::size_t start = out.find_first_not_of(' ', at);
    // Cuts at the end of the line, so later prompts and later results are left out. If no newline
    // follows, the length becomes huge and substr stops at the end of the text.
    return out.substr(start, out.find('\n', start) - start);
}

// Each input ends with a 0 at the fs prompt of the second pass, which leaves the results of the
// first pass in the column and puts 0 in its ninth place. The row with fs = -40 fixes that the
// sign of fs is not checked: f3 and fb turn negative, while Vb stays 45.3934.
TEST(DriverToBox, ExamplesGiveTheirBoxAndColumn) {
    struct Case {
        const char* input;
        const char* line;
        Column column;  // fs, qts, vas as typed; vb, f3, fb checked through the line
    };
    const Case cases[] = {
        {"40\n0.4\n50\n0\n", "Vb = 45.3934 l    f3 = 40.8228 Hz    fb = 40.3114 Hz",
         {40, 0.4, 50, 45.3934, 40.8228, 40.3114, 0, 0, 0}},
        {"30\n0.26\n100\n0\n", "Vb = 24.2575 l    f3 = 56.1949 Hz    fb = 45.08 Hz",
         {30, 0.26, 100, 24.2575, 56.1949, 45.08, 0, 0, 0}},
        {"25\n0.5\n20\n0\n", "Vb = 44.8544 l    f3 = 17.8702 Hz    fb = 19.9903 Hz",
         {25, 0.5, 20, 44.8544, 17.8702, 19.9903, 0, 0, 0}},
        {"-40\n0.4\n50\n0\n", "Vb = 45.3934 l    f3 = -40.8228 Hz    fb = -40.3114 Hz",
         {-40, 0.4, 50, 45.3934, -40.8228, -40.3114, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Session s = session_of(filled);
        Transcript t = run_dialogue(driver_to_box, s, c.input);
        EXPECT_EQ(result_line(t.out), c.line) << c.input;
        Column now = column_of(s);
        // Compared as shown text, since the expected values are written to six digits and the
        // column holds the unrounded results; an exact comparison of the doubles would fail.
        for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(number_text(now[i]), number_text(c.column[i])) << c.input << i;
        EXPECT_EQ(t.err, "");
    }
}

// Compares the whole output, so each blank line, the screen clearing and the order of the prompts
// count. The second pass stops at Qts = 0.6: Vas is not asked for, and the dialogue starts again
// at fs without clearing the screen or repeating the heading.
TEST(DriverToBox, OneCallAsTheUserSeesIt) {
    Session s = session_of(filled);
    Transcript t = run_dialogue(driver_to_box, s, "40\n0.4\n50\n35\n0.6\n0\n");
    // Without echo the entries do not show; the screen of a terminal shows
    // them after each prompt.
    EXPECT_EQ(t.out,
              "\x1b[H\x1b[2J"
              "Dane parametry glosnika (0=wyjscie):\n"
              "\n"
              "fs[Hz]: Qts   : Vas[l]: "
              "                    Vb = 45.3934 l    f3 = 40.8228 Hz    fb = 40.3114 Hz\n"
              "\n"
              "fs[Hz]: Qts   : \n"
              "Qts musi sie zawierac w przedziale od 0.26 do 0.5.\n"
              "\n"
              "fs[Hz]: ");
    // Entering 35 has wiped the first pass's Vb, f3 and fb, and the refused 0.6 stays. The ninth
    // value is the 0 typed at the last fs prompt.
    EXPECT_EQ(column_of(s), (Column{35, 0.6, 0, 0, 0, 0, 0, 0, 0}));
}

// The neighbours from nextafter are the closest doubles outside the bounds, so a check with a
// tolerance or a strict comparison would fail here. NAN must be refused too: it compares false
// with everything, so a check written as "not below and not above" would let it through.
TEST(QtsCheck, BoundsAreIncluded) {
    const std::pair<double, bool> cases[] = {
        {0.26, true},        {0.5, true},          {0.4, true},
        {0.2599, false},     {0.5001, false},      {std::nextafter(0.26, 0.0), false},
        {std::nextafter(0.5, 1.0), false},         {NAN, false},
        {-0.4, false},       {INFINITY, false},
    };
    for (const auto& c : cases) EXPECT_EQ(qts_in_range(c.first), c.second) << c.first;
}

// The expected range is built from the constants of the check, so the message cannot drift from
// the limits in force when one of them changes.
TEST(QtsCheck, TheMessageShowsTheBounds) {
    Session s;
    const std::string out = run_dialogue(driver_to_box, s, "40\n0.6\n0\n").out;
    const std::string range = "od " + number_text(qts_lowest) + " do " + number_text(qts_highest) + ".";
    EXPECT_NE(out.find("Qts musi sie zawierac w przedziale " + range), std::string::npos) << out;
}

TEST(QtsCheck, AnEnteredQtsAtItsBoundsIsAccepted) {
    for (const char* q : {"0.26", "0.5", "0.2599", "0.5001"}) {
        Session s = session_of(filled);
        // The same input serves both outcomes. With an accepted Qts, 50 is Vas and 0 ends the
        // second pass. With a refused one, 50 becomes the fs of a new pass and 0 ends it at Qts,
        // so no result is printed.
        Transcript t = run_dialogue(driver_to_box, s, std::string("40\n") + q + "\n50\n0\n");
        bool accepted = t.out.find("Vb = ") != std::string::npos;
        EXPECT_EQ(accepted, q == std::string("0.26") || q == std::string("0.5")) << q;
        EXPECT_EQ(t.out.find("Qts musi") == std::string::npos, accepted) << q;
    }
}

// What is typed, and the column it must leave behind in a session that started as `filled`.
struct WayOut {
    const char* input;
    Column column;
};

// The ninth value follows the fs prompt alone: a 0 typed there lands in it, while a 0 at Qts or
// Vas leaves the fs typed before. So 40, 0.4, 0 ends with 40 in ninth place, but 40, 0.7, 0 ends
// with 0, because the range message has led back to the fs prompt.
TEST(DriverToBox, ColumnAtEveryWayOut) {
    const WayOut cases[] = {
        {"0\n", {1, 2, 3, 4, 5, 6, 7, 8, 0}},                                   // fs prompt, first pass
        {"40\n0\n", {40, 0, 0, 0, 0, 0, 0, 0, 40}},                             // Qts prompt
        {"40\n0.4\n0\n", {40, 0.4, 0, 0, 0, 0, 0, 0, 40}},                      // Vas prompt
        {"40\n0.7\n0\n", {40, 0.7, 0, 0, 0, 0, 0, 0, 0}},                       // after a range message
        {"40\n0.4\n50\n30\n0\n", {30, 0, 0, 0, 0, 0, 0, 0, 30}},                // Qts prompt of a second pass
    };
    for (const WayOut& c : cases) {
        Session s = session_of(filled);
        run_dialogue(driver_to_box, s, c.input);
        EXPECT_EQ(column_of(s), c.column) << c.input;
    }
}

TEST(DriverToBox, ANotANumberEntryActsAsTheValueKept) {
    // z still holds 9 from before: "x" serves as fs = 9, so the dialogue goes on.
    Session s = session_of(filled);
    Transcript t = run_dialogue(driver_to_box, s, "x\n0.4\n50\n0\n");
    EXPECT_EQ(column_of(s)[0], 9);
    EXPECT_NE(t.out.find("Vb = "), std::string::npos);
}

TEST(DriverToBox, AResultBeyondTheDoubleRangeIsShownButNotStored) {
    Session s = session_of(filled);
    // At Qts = 0.5 the box is about 2.24 times Vas, as 44.8544 l for 20 l shows above, so 1e308
    // gives more than a double can hold. f3 and fb follow from fs and Qts and stay finite.
    Transcript t = run_dialogue(driver_to_box, s, "40\n0.5\n1e308\n0\n");
    EXPECT_EQ(result_line(t.out), "Vb = inf l    f3 = 28.5924 Hz    fb = 31.9846 Hz");
    EXPECT_EQ(s.design.vb, 0);  // kept from the clearing
    EXPECT_EQ(s.design.vas, 1e308);
}

struct TaskCase {
    BoxTaskId task;
    // The key as typed in the menu, used in the failure trace and nowhere in the checks.
    const char* name;
    const char* input;
    const char* line;  // "" where the range message is expected
};

// The rows feed each other's results back in. Key 6 turns fs = 30 and Qts = 0.4 into f3 = 30.6171,
// and key 4 leads back to fs = 30, but key 3 finds Qts = 0.399334 and keys 5 and 7 find 0.399162.
// The routes agree closely, not exactly, so an expected value of one key cannot be used for
// another.
TEST(BoxAndDriver, ExamplesOfEveryKey) {
    const TaskCase cases[] = {
        {BoxTaskId::vb_fs_qts, "6", "40\n30\n0.4\n0\n", "Vas = 44.0593 l    f3 = 30.6171 Hz    fb = 30.2336 Hz"},
        {BoxTaskId::vb_f3_qts, "4", "40\n30.6171\n0.4\n0\n", "fs = 30 Hz    Vas = 44.0593 l    fb = 30.2336 Hz"},
        {BoxTaskId::vb_f3_fs, "3", "40\n30.6171\n30\n0\n", "Qts = 0.399334    Vas = 44.3343 l    fb = 30.2798 Hz"},
        {BoxTaskId::vb_f3_vas, "5", "40\n30.6171\n44.0593\n0\n", "fs = 29.8942 Hz    Qts = 0.399162    fb = 30.1849 Hz"},
        {BoxTaskId::vb_fs_vas, "7", "40\n30\n44.0593\n0\n", "Qts = 0.399162    f3 = 30.7254 Hz    fb = 30.2917 Hz"},
        {BoxTaskId::vb_fs_vas, "7", "10\n30\n50\n0\n", "Qts = 0.322661    f3 = 42.8776 Hz    fb = 36.8929 Hz"},
        {BoxTaskId::vb_f3_fs, "3", "40\n60\n30\n0\n", ""},
        {BoxTaskId::vb_fs_vas, "7", "40\n30\n10\n0\n", ""},
        // Opposite signs where Qts is derived: always out of range.
        {BoxTaskId::vb_f3_vas, "5", "40\n30\n-44\n0\n", ""},
        {BoxTaskId::vb_fs_vas, "7", "-40\n30\n44\n0\n", ""},
        {BoxTaskId::vb_f3_fs, "3", "40\n-30\n30\n0\n", ""},
        {BoxTaskId::vb_f3_fs, "3", "40\n30\n-30\n0\n", ""},
        {BoxTaskId::vb_f3_qts, "4", "40\n30\n0.51\n0\n", ""},
        {BoxTaskId::vb_fs_qts, "6", "40\n30\n0.25\n0\n", ""},
    };
    for (const TaskCase& c : cases) {
        Session s = session_of(filled);
        Transcript t = run_dialogue([&] { box_task_dialogue(s, c.task); }, c.input);
        SCOPED_TRACE(std::string("key ") + c.name + " with " + c.input);
        if (*c.line) {
            EXPECT_EQ(result_line(t.out), c.line);
            EXPECT_EQ(t.out.find("Qts musi"), std::string::npos);
        } else {
            EXPECT_EQ(result_line(t.out), "");
            // The first prompt right after the message shows that the dialogue starts again
            // instead of ending.
            EXPECT_NE(t.out.find("\nQts musi sie zawierac w przedziale od 0.26 do 0.5.\n\nVb[l] : "),
                      std::string::npos);
        }
    }
}

TEST(BoxAndDriver, HeadingsAndPrompts) {
    const std::pair<BoxTaskId, const char*> cases[] = {
        {BoxTaskId::vb_f3_fs, "Dane obudowa, wymog i parametr glosnika (0=wyjscie):\n\nVb[l] : f3[Hz]: fs[Hz]: "},
        {BoxTaskId::vb_f3_qts, "Dane obudowa, wymog i parametr glosnika (0=wyjscie):\n\nVb[l] : f3[Hz]: Qts   : "},
        {BoxTaskId::vb_f3_vas, "Dane obudowa, wymog i parametr glosnika (0=wyjscie):\n\nVb[l] : f3[Hz]: Vas[l]: "},
        {BoxTaskId::vb_fs_qts, "Dane obudowa i parametry glosnika (0=wyjscie):\n\nVb[l] : fs[Hz]: Qts   : "},
        {BoxTaskId::vb_fs_vas, "Dane obudowa i parametry glosnika (0=wyjscie):\n\nVb[l] : fs[Hz]: Vas[l]: "},
    };
    for (const auto& c : cases) {
        Session s = session_of(filled);
        // The 0 answers the third prompt and leaves before any result, so the output is exactly
        // the cleared screen, the heading and the three prompts.
        Transcript t = run_dialogue([&] { box_task_dialogue(s, c.first); }, "40\n30\n0\n");
        EXPECT_EQ(t.out, std::string("\x1b[H\x1b[2J") + c.second);
    }
}

TEST(BoxAndDriver, ADerivedQtsOutOfRangeStaysInTheColumn) {
    Session s = session_of(filled);
    run_dialogue([&] { box_task_dialogue(s, BoxTaskId::vb_f3_fs); }, "40\n60\n30\n0\n");
    Column now = column_of(s);
    EXPECT_EQ(now[0], 30);
    // Half a unit of the sixth decimal, the precision to which the expected value is written. It
    // lies below 0.26, hence the refusal.
    EXPECT_NEAR(now[1], 0.252634, 5e-7);
    // The first two places are set to 0 on both sides because they are checked above; the other
    // seven must match exactly.
    EXPECT_EQ((Column{0, 0, now[2], now[3], now[4], now[5], now[6], now[7], now[8]}),
              (Column{0, 0, 0, 40, 60, 0, 0, 0, 0}));
}

// Here the first entry is Vb, so the ninth value holds 40 after leaving at a later prompt, and 0
// after leaving at the Vb prompt.
TEST(BoxAndDriver, ColumnAtEveryWayOut) {
    struct Case {
        BoxTaskId task;
        const char* input;
        Column column;  // fs, qts, vas, vb, f3, fb, port area, port length, first entry; NAN: checked apart
    };
    const Case cases[] = {
        {BoxTaskId::vb_f3_vas, "0\n", {1, 2, 3, 4, 5, 6, 7, 8, 0}},
        {BoxTaskId::vb_f3_vas, "40\n0\n", {0, 0, 0, 40, 0, 0, 0, 0, 40}},
        {BoxTaskId::vb_f3_vas, "40\n30\n0\n", {0, 0, 0, 40, 30, 0, 0, 0, 40}},
        {BoxTaskId::vb_fs_qts, "40\n30\n0\n", {30, 0, 0, 40, 0, 0, 0, 0, 40}},
        {BoxTaskId::vb_f3_qts, "40\n30\n0.6\n0\n", {0, 0.6, 0, 40, 30, 0, 0, 0, 0}},
        {BoxTaskId::vb_fs_qts, "40\n30\n0.2\n0\n", {30, 0.2, 0, 40, 0, 0, 0, 0, 0}},
        {BoxTaskId::vb_fs_vas, "40\n30\n10\n0\n", {30, NAN, 10, 40, 0, 0, 0, 0, 0}},
        {BoxTaskId::vb_fs_qts, "40\n30\n0.4\n0\n", {30, 0.4, NAN, 40, NAN, NAN, 0, 0, 0}},
        {BoxTaskId::vb_f3_qts, "40\n30.6171\n0.4\n0\n", {NAN, 0.4, NAN, 40, 30.6171, NAN, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Session s = session_of(filled);
        run_dialogue([&] { box_task_dialogue(s, c.task); }, c.input);
        Column now = column_of(s);
        for (std::size_t i = 0; i < 9; ++i) {
            // NAN equals nothing, itself included, so it can serve as a mark but needs isnan to be
            // found. A value above 0 proves a computed result, since the first entry has cleared
            // what `filled` put there.
            if (std::isnan(c.column[i]))
                EXPECT_GT(now[i], 0) << c.input << " value " << i;  // a computed value
            else
                EXPECT_EQ(now[i], c.column[i]) << c.input << " value " << i;
        }
    }
}

TEST(BoxTaskCore, EveryTaskAsAFunctionOfValues) {
    struct Case {
        // The arguments come in the order of the dialogue's prompts, Vb first in the complete_
        // tasks, which differs from the order of the design string below.
        BoxResult (*task)(double, double, double, MathFaults&);
        double a, b, c;
        const char* design;  // fs qts vas vb f3 fb, six digits
    };
    const Case cases[] = {
        {box_for_driver, 40, 0.4, 50, "40 0.4 50 45.3934 40.8228 40.3114"},
        {complete_from_vb_f3_fs, 40, 30.6171, 30, "30 0.399334 44.3343 40 30.6171 30.2798"},
        {complete_from_vb_f3_qts, 40, 30.6171, 0.4, "30 0.4 44.0593 40 30.6171 30.2336"},
        {complete_from_vb_f3_vas, 40, 30.6171, 44.0593, "29.8942 0.399162 44.0593 40 30.6171 30.1849"},
        {complete_from_vb_fs_qts, 40, 30, 0.4, "30 0.4 44.0593 40 30.6171 30.2336"},
        {complete_from_vb_fs_vas, 40, 30, 44.0593, "30 0.399162 44.0593 40 30.7254 30.2917"},
        // Outside the Qts range: the given values and a derived Qts, nothing else.
        {box_for_driver, 40, 0.6, 50, "40 0.6 50 0 0 0"},
        {complete_from_vb_f3_fs, 40, 60, 30, "30 0.252634 0 40 60 0"},
        {complete_from_vb_fs_vas, 40, 30, 10, "30 0.54748 10 40 0 0"},
    };
    for (const Case& c : cases) {
        MathFaults faults;
        BoxResult r = c.task(c.a, c.b, c.c, faults);
        const Design& d = r.design;
        std::string shown;
        for (double v : {d.fs, d.qts, d.vas, d.vb, d.f3, d.fb}) shown += (shown.empty() ? "" : " ") + number_text(v);
        EXPECT_EQ(shown, c.design);
        // The flag must agree with the Qts in the design, whether it was typed, like 0.6, or
        // derived, like 0.252634.
        EXPECT_EQ(r.qts_in_range, qts_in_range(d.qts)) << c.design;
        EXPECT_EQ(d.port_area + d.port_length, 0) << c.design;
        // A Qts out of range is an ordinary outcome told by the flag, not a fault of the
        // arithmetic.
        EXPECT_TRUE(faults.empty()) << c.design;
    }
}

TEST(BoxTaskCore, AFaultOfTheFitsIsReportedAndTheTaskGoesOn) {
    MathFaults faults;
    // Vas / Vb is 1e300 here, and its fourth power would be 1e1200, against a limit near 1.8e308
    // for a double. The task must still return, with each fault recorded and the result marked as
    // out of range.
    BoxResult r = complete_from_vb_fs_vas(1e-300, 30, 1, faults);  // vas / vb far beyond a fourth power
    EXPECT_EQ(faults.size(), 3u);
    EXPECT_FALSE(r.qts_in_range);
}

}  // namespace
