// The port formulas: length for an area, area for a length, conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "text/number_text.h"
#include "core/port.h"
#include "dialogues/port_dialogues.h"
#include "support.h"

namespace {

// Pins the port formulas to six-digit texts and to closed-form properties of the length curve. Two
// thin wrappers pass one shared fault record to the length formula and to its inverse; the inverse
// is a search over a fixed grid of trial areas, so it is checked by replaying that grid. The later
// tests run the dialogues that print the same results. The record lives as long as the process, so
// a test that provokes a fault has to empty it again.
MathFaults faults;

double l_kan(double area, double fb, double vb) { return port_length(area, fb, vb, faults); }
// Hands the deviation out through match, in percent of the wanted length: for 20 cm the area
// 74.0273 gives about 19.951 cm, and (19.951 / 20 - 1) * 100 is about -0.245.
double F_search(double length, double fb, double vb, double& match) {
    PortArea found = port_area_for_length(length, fb, vb, faults);
    match = found.match;
    return found.area;
}

TEST(PortLength, LengthsForGivenAreas) {
    struct Case {
        double F_, fb_, vb_;
        const char* length;
    };
    const Case cases[] = {
        {50, 40, 50, "12.359"},
        {0.1, 40, 50, "-0.242999"},
        {78.53981633974483, 40, 50, "21.4029"},
        {49, 40, 50, "12.0494"},
        {0, 40, 50, "0"},
        {50, -40, 50, "12.359"},  // the tuning enters squared
    };
    for (const Case& c : cases) EXPECT_EQ(number_text(l_kan(c.F_, c.fb_, c.vb_)), c.length) << c.F_;
    EXPECT_NEAR(l_kan(50, 40, 50), 12.35895, 5e-6);
}

TEST(PortLength, TheCurveTurnsAtPiOver16ASquared) {
    // l = A·F − ½·√(πF): lowest at F = π/(16A²), zero again at F = π/(4A²).
    long double A = 1176490 / (4 * 3.141592653589793L * 3.141592653589793L * 1600 * 50);
    double lowest = static_cast<double>(3.141592653589793L / (16 * A * A));
    double zero = static_cast<double>(3.141592653589793L / (4 * A * A));
    EXPECT_NEAR(l_kan(lowest, 40, 50), static_cast<double>(-3.141592653589793L / (16 * A)), 1e-12);
    EXPECT_NEAR(l_kan(zero, 40, 50), 0, 1e-12);
    // A step of 0.1 % off the lowest area raises the length by only about 1.3e-7 cm, still far
    // above rounding, so the strict comparison holds.
    EXPECT_LT(l_kan(lowest, 40, 50), l_kan(lowest * 1.001, 40, 50));
    EXPECT_LT(l_kan(lowest, 40, 50), l_kan(lowest * 0.999, 40, 50));
}

TEST(PortArea, AreasFoundForRequiredLengths) {
    struct Case {
        double lk;
        const char *area, *precision;
    };
    // The curve never falls below about -0.527 cm, so -5 ends beside the turning point near 1.41
    // cm^2 with -0.527 / -5 - 1, about -89.5 %. A length of -0.3 is met on both sides of the turn,
    // near 0.167 and 3.88 cm^2; the smaller area is expected. 1e9 runs out at the top of the grid.
    const Case cases[] = {
        {20, "74.0273", "-0.245283"},
        {12.3589, "50.2179", "0.546866"},
        {1000000000, "9996.07", "-99.9996"},
        {-5, "1.41086", "-89.4581"},
        {-0.3, "0.167769", "0.166447"},
    };
    for (const Case& c : cases) {
        double bmin;
        double Fk = F_search(c.lk, 40, 50, bmin);
        EXPECT_EQ(number_text(Fk), c.area) << c.lk;
        EXPECT_EQ(number_text(bmin), c.precision) << c.lk;
    }
}

TEST(PortArea, TheGridHas1158TrialsFrom01To999607) {
    int trials = 0;
    double first = 0, last = 0;
    // The product is formed in long double and rounded to double at each step. Rounding otherwise
    // could shift the later trials and break the exact comparison of the last one with the area
    // the search returns.
    for (double Fy = 0.1; Fy <= 10000; Fy = static_cast<double>(static_cast<long double>(1.01) * Fy)) {
        if (trials == 0) first = Fy;
        last = Fy;
        ++trials;
    }
    EXPECT_EQ(trials, 1158);
    EXPECT_EQ(first, 0.1);
    EXPECT_EQ(number_text(last), "9996.07");
    // The search returns grid areas only: the lowest and the highest are reachable.
    double bmin;
    EXPECT_EQ(F_search(l_kan(0.1, 40, 50), 40, 50, bmin), 0.1);
    EXPECT_EQ(bmin, 0);
    EXPECT_EQ(F_search(1e12, 40, 50, bmin), last);
}

TEST(PortArea, ALengthTooCloseToZeroStillGivesTheNearestArea) {
    // Every deviation is far beyond 1000000 %; the nearest trial wins all the same.
    double bmin;
    double Fk = F_search(1e-7, 40, 50, bmin);
    // One million percent of 1e-7 cm is just 0.001 cm, while neighbouring trials near the zero at
    // 5.66 cm^2 differ by about 0.01 cm in length.
    EXPECT_GT(std::fabs(bmin), 1000000);
    double best = 1e300;
    for (double Fy = 0.1; Fy <= 10000; Fy = static_cast<double>(static_cast<long double>(1.01) * Fy))
        best = std::fmin(best, std::fabs(l_kan(Fy, 40, 50) / 1e-7 - 1) * 100);
    EXPECT_NEAR(std::fabs(bmin), best, best * 1e-12);
    EXPECT_GT(Fk, 0.1);
    // A tuning of 0 makes every length infinite: no trial comes nearer than the first.
    Fk = F_search(20, 0, 50, bmin);
    EXPECT_EQ(Fk, 0.1);
}

TEST(PortConversions, CircleSquareAndBack) {
    EXPECT_EQ(number_text(circle_diameter(100, faults)), "11.2838");
    EXPECT_EQ(square_side(100, faults), 10);
    EXPECT_EQ(number_text(circle_diameter(78.5398163397448, faults)), "10");
    EXPECT_EQ(number_text(square_side(78.5398163397448, faults)), "8.86227");
    EXPECT_EQ(number_text(circle_area(10, faults)), "78.5398");
    EXPECT_EQ(circle_area(-10, faults), circle_area(10, faults));
    EXPECT_EQ(rectangle_area(5, 12.5), 62.5);
    EXPECT_EQ(square_area(-3), 9);
    EXPECT_EQ(rectangle_side(62.5, -5), -12.5);
    // Holds only if nothing run earlier in this process left a fault in the shared record.
    EXPECT_TRUE(faults.empty());
    EXPECT_TRUE(std::isnan(square_side(-1, faults)));
    EXPECT_EQ(faults, MathFaults{MathFault::sqrt_domain});
    faults.clear();
}

// The dialogue runner is given functions without arguments or result, so they leave the returned
// value here for the test to read.
double found;
void search_20() { found = show_port_area(20, 40, 50); }
void length_50() { found = show_port_length(50, 40, 50); }
void length_negative() { found = show_port_length(-50, 40, 50); }

TEST(PortArea, ResultBlockAndRectangleSides) {
    Transcript t = run_dialogue(search_20, "74.0273\n-2\n0\n");
    EXPECT_EQ(t.out,
              "Wyszukiwanie od 0.1 do 10000 cm^2. Osiagnieto precyzje dopasowania -0.245283 %.\n"
              "\n"
              "    Wynik:\n"
              "            F = 74.0273 cm^2,\n"
              "            czyli kolo o srednicy 9.70848 cm\n"
              "            lub kwadrat o boku 8.60391 cm.\n"
              "\n"
              "Bok prostokata a[cm] (0=wyjscie): \n"
              "            b = 1 cm\n"
              "\n"
              "Bok prostokata a[cm] (0=wyjscie): \n"
              "            b = -37.0137 cm\n"
              "\n"
              "Bok prostokata a[cm] (0=wyjscie): \n");
    EXPECT_EQ(number_text(found), "74.0273");
    // With 0 as the first answer the text from the first side prompt on is that prompt alone, so
    // no side was computed.
    t = run_dialogue(search_20, "0\n");
    EXPECT_EQ(t.out.substr(t.out.find("Bok")), "Bok prostokata a[cm] (0=wyjscie): \n");
}

TEST(PortLength, ResultBlock) {
    Transcript t = run_dialogue(length_50, "");
    EXPECT_EQ(t.out, "    Wynik:\n            dlugosc kanalu l = 12.359 cm\n\n");
    EXPECT_EQ(t.err, "");
    t = run_dialogue(length_negative, "");
    EXPECT_EQ(t.out, "    Wynik:\n            dlugosc kanalu l = nan cm\n\n");
    EXPECT_EQ(t.err, "sqrt: DOMAIN error\n");
    EXPECT_TRUE(std::isnan(found));
}

}  // namespace
