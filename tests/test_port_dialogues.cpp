// The port menu and its dialogues in global and local mode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "text/number_text.h"
#include "core/port.h"
#include "dialogues/port_dialogues.h"
#include "support.h"

namespace {

// Drives the port dialogues with scripted keystrokes and compares the printed text, and the
// session's column afterwards, with what is expected. Global mode takes vb and fb from the session
// and stores the port's area and length there; local mode asks for both and must leave the session
// as it was. This column is the usual starting session: its fourth value is vb, its sixth fb, and
// the two zeros are the port's area and length, not yet computed.
const Column box = {30, 0.4, 44, 50, 30, 40, 0, 0, 50};  // vb 50, fb 40

// Terminal escape sequences: cursor to the top left corner, then erase the screen.
const std::string cls = "\x1b[H\x1b[2J";
const std::string ways =
    "Pole powierzchni przekroju poprzecznego kanalu bede wyrazal przez:\n\n"
    "1 - srednice kola,\n2 - wymiary prostokata,\n3 - bok kwadratu,\n"
    "4 - bezposrednia wartosc w cm^2,\n0 - wyjscie.\n\n";
const std::string port_menu_screen =
    cls +
    "Obliczanie kanalu.\n\n"
    "Vb i fb globalne (beda wykorzystane wyniki z obliczenia kolumny):\n"
    "1 - Dana powierzchnia F.\n2 - Dana dlugosc l.\n\n"
    "Vb i fb lokalne (obliczenia nie beda mialy wplywu na dotychczasowe wyniki):\n"
    "3 - Dana powierzchnia F.\n4 - Dana dlugosc l.\n\n0 - Wyjscie.\n\n";
const std::string refusal = "Niemoc. Najpierw oblicz kolumne, aby uzyskac dane globalne.\n\n";

// The dialogues are run through functions without arguments, so the session they work on lives
// outside them. A test that uses it must assign it first, or it starts from what an earlier test
// left.
Session s;
void port_menu_of_s() { port_menu(s); }
void length_local() { port_length_dialogue(s, PortBox::typed_in); }
void length_design() { port_length_dialogue(s, PortBox::design); }
void area_global() { port_area_dialogue(s, PortBox::design); }
void area_local() { port_area_dialogue(s, PortBox::typed_in); }

TEST(PortMenu, GlobalModeIsRefusedUntilTheBoxIsKnown) {
    // In the last two rows the remaining values are 1 or 40, so only the missing fb or the
    // negative vb can cause the refusal.
    const Column cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 1, 1, 50, 1, 0, 1, 1, 1},   // fb missing
        {1, 1, 1, -50, 1, 40, 1, 1, 1},  // vb not above 0
    };
    for (const Column& c : cases) {
        s = session_of(c);
        // Keys 1 and 2 are each refused, with x and the space used up by the waits. That makes
        // five menus: the first, one after each refusal, one for 9 and one for F5; the final 0
        // leaves without drawing another.
        Transcript t = run_dialogue(port_menu_of_s, "1x2 9\x1b[15~0");
        // The key after a refusal is only waited for; 9 and F5 redraw the menu.
        EXPECT_EQ(t.out, port_menu_screen + refusal + port_menu_screen + refusal + port_menu_screen + port_menu_screen + port_menu_screen);
        EXPECT_EQ(column_of(s), c);
    }
}

TEST(PortMenu, LocalModeWorksAtStart) {
    s = session_of({0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Key 3, way 1, then 50, 40 and a diameter of 10; a 0 for Vb returns to the ways and the next
    // 0 to the menu. Key 4 then takes 50, 40 and a length of 20, and three zeros leave the side
    // prompt, the Vb prompt and the menu.
    Transcript t = run_dialogue(port_menu_of_s, "3150\n40\n10\n0\n04\n50\n40\n20\n0\n0\n0");
    EXPECT_NE(t.out.find("dlugosc kanalu l = 21.4029 cm"), std::string::npos);
    EXPECT_NE(t.out.find("F = 74.0273 cm^2,"), std::string::npos);
    EXPECT_EQ(column_of(s), (Column{0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(LengthDialogue, GlobalModeStoresAreaAndLength) {
    struct Case {
        const char* input;  // port-menu key 1, a way and its dimensions, then out
        const char *area, *length;
    };
    // Menu keys and ways are single keys, while numbers end with a newline: "125\n10\n0\n00" is
    // menu 1, way 2, sides 5 and 10 (area 50), 0 back to the ways, then 0 out of the ways and 0
    // out of the menu. A diameter of -10 gives the same area as 10 because it is squared.
    const Case cases[] = {
        {"1110\n0\n00", "78.5398", "21.4029"},
        {"125\n10\n0\n00", "50", "12.359"},
        {"137\n0\n00", "49", "12.0494"},
        {"11-10\n0\n00", "78.5398", "21.4029"},
        {"1450\n0\n00", "50", "12.359"},
        // Several computations: the last one stays.
        {"1450\n49\n0\n00", "49", "12.0494"},
    };
    for (const Case& c : cases) {
        s = session_of(box);
        Transcript t = run_dialogue(port_menu_of_s, c.input);
        EXPECT_EQ(number_text(s.design.port_area), c.area) << c.input;
        EXPECT_EQ(number_text(s.design.port_length), c.length) << c.input;
        EXPECT_NE(t.out.find(std::string("dlugosc kanalu l = ") + c.length + " cm\n\n"),
                  std::string::npos);
        Column now = column_of(s);
        // The port's two values were checked above, so they are zeroed here to show that nothing
        // else in the column changed.
        EXPECT_EQ((Column{now[0], now[1], now[2], now[3], now[4], now[5], 0, 0, now[8]}),
                  (Column{30, 0.4, 44, 50, 30, 40, 0, 0, 50}));
    }
}

TEST(LengthDialogue, ANegativeAreaIsShownAsNanAndNotStored) {
    // Both inputs make an area of -50, typed directly or as 5 times -10. The port's earlier
    // values, 7 and 8, must survive the failed computation.
    for (const char* input : {"14-50\n0\n00", "125\n-10\n0\n00"}) {
        s = session_of({30, 0.4, 44, 50, 30, 40, 7, 8, 50});
        Transcript t = run_dialogue(port_menu_of_s, input);
        EXPECT_NE(t.out.find("dlugosc kanalu l = nan cm"), std::string::npos) << input;
        EXPECT_EQ(t.err, "sqrt: DOMAIN error\n") << input;
        EXPECT_EQ(s.design.port_area, 7) << input;
        EXPECT_EQ(s.design.port_length, 8) << input;
    }
}

TEST(LengthDialogue, LocalModeAsksTheBoxBeforeEveryComputation) {
    s = session_of(box);
    // Way 1 is chosen once, but Vb and fb are asked again for each result. Halving Vb to 25 at the
    // same fb and diameter lengthens the port from 21.4029 to 50.6598 cm.
    Transcript t = run_dialogue(length_local, "150\n40\n10\n25\n40\n10\n0\n0");
    EXPECT_EQ(t.out, cls + "Obliczenie dlugosci kanalu na podstawie Vb i fb lokalnych.\n\n" + ways +
                         "Vb[l] : fb[Hz]: Srednica kola [cm]: \n"
                         "    Wynik:\n            dlugosc kanalu l = 21.4029 cm\n\n"
                         "Vb[l] : fb[Hz]: Srednica kola [cm]: \n"
                         "    Wynik:\n            dlugosc kanalu l = 50.6598 cm\n\n"
                         "Vb[l] : \n" +
                         ways);
    EXPECT_EQ(column_of(s), box);
}

TEST(LengthDialogue, AZeroAtAnyPromptLeadsBackToTheListOfWays) {
    const char* cases[] = {
        "10\n0",        // diameter
        "20\n0",        // first side
        "25\n0\n0",     // second side
        "30\n0",        // square side
        "40\n0",        // area
    };
    for (const char* input : cases) {
        s = session_of(box);
        Transcript t = run_dialogue(length_design, input);
        // The last printed text must be the list of ways, preceded by the newline that ends the
        // prompt's line; the final 0 leaves the list and prints nothing more.
        std::string tail = t.out.substr(t.out.size() - ways.size() - 1);
        EXPECT_EQ(tail, "\n" + ways) << input;
        EXPECT_EQ(t.out.find("Wynik"), std::string::npos) << input;
        EXPECT_EQ(column_of(s), box) << input;
    }
    // Local mode has two prompts more, so the zero is tried at Vb, at fb and at the diameter.
    for (const char* input : {"10\n0", "150\n0\n0", "150\n40\n0\n0"}) {
        s = session_of(box);
        Transcript t = run_dialogue(length_local, input);
        EXPECT_EQ(t.out.substr(t.out.size() - ways.size() - 1), "\n" + ways) << input;
    }
}

TEST(LengthDialogue, TextThatIsNotANumberKeepsTheLastDimension) {
    // The second diameter is not a number: the first one, 10 cm, serves again.
    s = session_of(box);
    Transcript t = run_dialogue(length_design, "110\nabc\n0\n0");
    std::size_t first = t.out.find("dlugosc kanalu l = 21.4029 cm");
    // Stops here if there is no first result, since npos + 1 would wrap to 0 and the second search
    // would start from the beginning.
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(t.out.find("dlugosc kanalu l = 21.4029 cm", first + 1), std::string::npos);
}

TEST(LengthDialogue, AnUnlistedKeyShowsTheListAgain) {
    s = session_of(box);
    // Both x and 5 are outside the list, so it is printed three times in all before 0 leaves.
    Transcript t = run_dialogue(length_design, "x50");
    EXPECT_EQ(t.out, cls + "Obliczenie dlugosci kanalu na podstawie Vb i fb globalnych.\n\n" + ways +
                         ways + ways);
}

TEST(AreaDialogue, GlobalModeStoresTheAreaFoundAndTheLengthAsEntered) {
    s = session_of(box);
    // Length 20, side 4, then 0 leaves the side prompt and 0 the length prompt. The other side is
    // the area divided by the one typed: 74.0273 / 4 = 18.5068.
    Transcript t = run_dialogue(area_global, "20\n4\n0\n0\n");
    EXPECT_EQ(number_text(s.design.port_area), "74.0273");
    // The length is kept exactly as typed, although the area found matches it only to within the
    // precision shown.
    EXPECT_EQ(s.design.port_length, 20);
    EXPECT_EQ(t.out,
              cls + "Obliczenie przekroju kanalu na podstawie Vb i fb globalnych.\n\n"
                    "l[cm] : \n"
                    "Wyszukiwanie od 0.1 do 10000 cm^2. Osiagnieto precyzje dopasowania -0.245283 %.\n\n"
                    "    Wynik:\n"
                    "            F = 74.0273 cm^2,\n"
                    "            czyli kolo o srednicy 9.70848 cm\n"
                    "            lub kwadrat o boku 8.60391 cm.\n\n"
                    "Bok prostokata a[cm] (0=wyjscie): \n"
                    "            b = 18.5068 cm\n\n"
                    "Bok prostokata a[cm] (0=wyjscie): \n"
                    "l[cm] : \n");
}

TEST(AreaDialogue, TheRangeShownIsTheSearchs) {
    // The 0 answers the prompt for a rectangle's side that follows the result.
    const std::string shown = run_dialogue([] { show_port_area(20, 40, 50); }, "0\n").out;
    // rfind with position 0 tests only the start of the text. The bounds come from the search's
    // own constants, so the message cannot drift from the range really searched.
    EXPECT_EQ(shown.rfind("Wyszukiwanie od " + number_text(first_trial_area) + " do " + number_text(largest_trial_area) +
                              " cm^2.",
                          0),
              0u)
        << shown;
}

TEST(AreaDialogue, LocalModeAndEveryWayOut) {
    const std::pair<const char*, const char*> cases[] = {
        {"0\n", "Vb[l] : \n"},
        {"50\n0\n", "Vb[l] : fb[Hz]: \n"},
        {"50\n40\n0\n", "Vb[l] : fb[Hz]: l[cm] : \n"},
    };
    for (const auto& c : cases) {
        s = session_of(box);
        Transcript t = run_dialogue(area_local, c.first);
        EXPECT_EQ(t.out, cls + "Obliczenie przekroju kanalu na podstawie Vb i fb lokalnych.\n\n" + c.second);
        EXPECT_EQ(column_of(s), box);
    }
    s = session_of(box);
    // Only a length of exactly 0 leaves the prompt: -0.3 is searched for like any other. After
    // each result a 0 at the side prompt leads back to Vb, so 50 and 40 are typed again before the
    // length of 20.
    Transcript t = run_dialogue(area_local, "50\n40\n-0.3\n0\n50\n40\n20\n0\n0\n");
    EXPECT_EQ(column_of(s), box);
    EXPECT_NE(t.out.find("precyzje dopasowania 0.166447 %"), std::string::npos);  // -0.3 cm
    EXPECT_NE(t.out.find("precyzje dopasowania -0.245283 %"), std::string::npos);  // 20 cm
}

}  // namespace
