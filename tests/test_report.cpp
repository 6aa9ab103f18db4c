// The results report of key 9.
#include <gtest/gtest.h>

#include <string>

#include "dialogues/report.h"
#include "support.h"

namespace {

// Checks that the report prints a column only when it is complete, and that printing never alters
// the session. Each test builds a session from a column, runs the report with one key as input,
// then compares the text and reads the column back.
TEST(Report, IncompleteColumnGivesOneLine) {
    // Zeros and negative values both count as not computed: a length of -20 or an fs of -40 is
    // enough to refuse the whole report. The refusal does not clear the screen.
    const Column cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {40, 0.4, 50, 45.3934, 40.8228, 40.3114, 0, 0, 40},  // after a box task
        {40, 0.4, 50, 45.3934, 40.8228, 40.3114, 74, -20, 40},
        {-40, 0.4, 50, 45.3934, 40.8228, 40.3114, 74, 20, 40},
    };
    for (const Column& c : cases) {
        Session s = session_of(c);
        Transcript t = run_dialogue([&] { results_report(s); }, "x");
        EXPECT_EQ(t.out, "Kolumna jeszcze nie obliczona.");
        EXPECT_EQ(column_of(s), c);
    }
}

TEST(Report, CompleteColumn) {
    // The large Vb shows the six-digit rounding, 1234567 becoming 1.23457e+06.
    const Column c = {40, 0.4, 50, 1234567, 40.8228, 40.3114, 100, 20, 40};
    Session s = session_of(c);
    Transcript t = run_dialogue([&] { results_report(s); }, "\n");
    EXPECT_EQ(t.out,
              "\x1b[H\x1b[2J"
              "Wyniki obliczenia kolumny:\n"
              "\n"
              "        Glosnik:\n"
              "\n"
              "            fs  = 40 Hz\n"
              "            Qts = 0.4\n"
              "            Vas = 50 l\n"
              "\n"
              "        Obudowa i parametry:\n"
              "\n"
              "            Vb  = 1.23457e+06 l\n"
              "            f3  = 40.8228 Hz\n"
              "            fb  = 40.3114 Hz\n"
              "\n"
              "        Kanal:\n"
              "\n"
              "            F = 100 cm^2,\n"
              "            czyli kolo o srednicy 11.2838 cm\n"
              "            lub kwadrat o boku 10 cm.\n"
              "\n"
              "            l = 20 cm\n"
              "\n");
    EXPECT_EQ(column_of(s), c);
    EXPECT_EQ(t.err, "");
}

}  // namespace
