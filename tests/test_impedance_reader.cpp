// Impedance files: the layouts measuring programs write (separators,
// decimal commas, headers and comments, two or more columns, line ends) and
// files that are not a curve, each with its one reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/impedance_fit.h"
#include "drivers/impedance_reader.h"
#include "synthetic_impedance.h"

namespace {

// The fields of one line as a measuring program prints them.
struct Row {
    // Kept as text, so that every layout writes the same digits and the test compares with the
    // value of those digits, not with the point before rounding.
    std::string frequency, magnitude, phase;
};

// 25 points of a driver, in a few digits each.
std::vector<Row> rows() {
    synthetic::Parts parts = synthetic::from_datasheet(6, 40, 4.4, 0.44, 0.02171);
    parts.le = 0.3e-3;
    synthetic::Sampling s;
    s.points = 25;
    std::vector<Row> r;
    for (const ImpedancePoint& p : synthetic::curve(parts, s).points) {
        char f[32], m[32], ph[32];
        std::snprintf(f, sizeof f, "%.3f", p.frequency);
        std::snprintf(m, sizeof m, "%.4f", p.magnitude);
        std::snprintf(ph, sizeof ph, "%.2f", p.phase);
        r.push_back({f, m, ph});
    }
    return r;
}

// Works on its own copy, so the row keeps its decimal points for the next layout and for the
// expected values: "6.5000" gives "6,5000".
std::string with_comma(std::string s) {
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// One way to write the same rows: the test joins head, then line(row) and end for each row.
struct Layout {
    const char* name;
    std::string head;  // before the first point
    // A plain function pointer: the table's lambdas convert to it because they capture nothing.
    std::string (*line)(const Row&);
    const char* end;  // of each line
    // The has_phase the reader must report. Where it is false the phases must read as 0, even if
    // the lines have a third field.
    bool phase;
};

// A comma separates fields in some layouts and marks decimals in others: "20.000,6.5000,10.00" and
// "20,000 6,5000 10,00" both hold three fields. Headings without a comment mark, such as
// Hz;Ohm;Deg, must be passed over too. The bytes \xef\xbb\xbf are the UTF-8 byte order mark, here
// right before a comment. In the last layout "n/a" costs the phase, not the curve.
const Layout layouts[] = {
    {"blanks, a .zma header", "* Impedance\n* Freq(Hz) Mag(ohm) Phase(deg)\n",
     [](const Row& r) { return r.frequency + "  " + r.magnitude + " " + r.phase; }, "\n", true},
    {"tabs", "Frequency\tImpedance\tPhase\n", [](const Row& r) { return r.frequency + "\t" + r.magnitude + "\t" + r.phase; },
     "\n", true},
    {"commas", "\"Freq\",\"Mag\",\"Phase\"\n", [](const Row& r) { return r.frequency + "," + r.magnitude + "," + r.phase; },
     "\n", true},
    {"commas and blanks", "# freq, mag, phase\n", [](const Row& r) { return r.frequency + ", " + r.magnitude + ", " + r.phase; },
     "\n", true},
    {"semicolons, decimal commas", "Hz;Ohm;Deg\n",
     [](const Row& r) { return with_comma(r.frequency) + ";" + with_comma(r.magnitude) + ";" + with_comma(r.phase); }, "\n", true},
    {"blanks, decimal commas", "",
     [](const Row& r) { return with_comma(r.frequency) + " " + with_comma(r.magnitude) + " " + with_comma(r.phase); }, "\n", true},
    {"two columns", "; magnitude only\n", [](const Row& r) { return r.frequency + " " + r.magnitude; }, "\n", false},
    {"extra columns", "", [](const Row& r) { return r.frequency + " " + r.magnitude + " " + r.phase + " 0.5 x"; }, "\n", true},
    {"CRLF, comments and blank lines", "\xef\xbb\xbf* from the jig\r\n\r\n; Re 6\r\n",
     [](const Row& r) { return "  " + r.frequency + "\t" + r.magnitude + "  " + r.phase + " "; }, "\r\n", true},
    {"a phase that is not a number", "", [](const Row& r) { return r.frequency + " " + r.magnitude + " n/a"; }, "\n", false},
};

// Each layout in rising frequency, and in falling frequency (read in rising order).
TEST(ImpedanceFile, TheLayoutsOfMeasuringProgramsGiveTheSamePoints) {
    const std::vector<Row> expected = rows();
    for (const Layout& layout : layouts) {
        for (const bool falling : {false, true}) {
            SCOPED_TRACE(std::string(layout.name) + (falling ? ", falling" : ""));
            std::string bytes = layout.head;
            // Falling takes the rows from the back: with 25 rows, i = 0 writes row 24. The
            // expected rows stay in rising order, so the checks below need no second case.
            for (std::size_t i = 0; i < expected.size(); ++i)
                bytes += layout.line(expected[falling ? expected.size() - 1 - i : i]) + layout.end;
            const ImpedanceFile f = read_impedance_file(bytes);
            ASSERT_TRUE(f.is_curve) << f.reason;
            EXPECT_EQ(f.curve.has_phase, layout.phase);
            // Must hold before the loop, which indexes the read points by the expected count.
            ASSERT_EQ(f.curve.points.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const ImpedancePoint& p = f.curve.points[i];
                // Exact equality, with no tolerance: the reader must give the very double strtod
                // gives for the same digits, also when the file had them with a decimal comma.
                EXPECT_EQ(p.frequency, std::strtod(expected[i].frequency.c_str(), nullptr)) << i;
                EXPECT_EQ(p.magnitude, std::strtod(expected[i].magnitude.c_str(), nullptr)) << i;
                EXPECT_EQ(p.phase, layout.phase ? std::strtod(expected[i].phase.c_str(), nullptr) : 0) << i;
            }
        }
    }
}

// Twenty good lines from 20 Hz on, with `bad` in place of line `at` (1 on);
// falling: from 210 Hz down.
std::string file_with(int at, const std::string& bad, bool falling = false) {
    std::string bytes;
    for (int i = 1; i <= 20; ++i)
        bytes += i == at ? bad + "\n" : std::to_string(falling ? 220 - 10 * i : 10 * i + 10) + " 6.5 10\n";
    return bytes;
}

TEST(ImpedanceFile, WhatIsNotACurveHasOneReason) {
    // A comment line before twenty points: one byte over the limit, and at it.
    const std::size_t points = file_with(0, "").size();
    // The stars, the line end and the points add up to (limit - points) + 1 + points, one more
    // than the limit. The last check of this test takes one star fewer and must be read as a
    // curve.
    const std::string big = std::string(largest_impedance_file - points, '*') + "\n" + file_with(0, "");
    // Shared by a magnitude that is zero, negative, overflowing, text, malformed or left out
    // altogether.
    const std::string magnitude = "modul impedancji nie jest liczba skonczona wieksza od 0";
    // An equal frequency is refused like a step backwards, and two equal ones at the start count
    // as not rising. Nineteen points are too few. The ELF literal is split because E is a hex
    // digit and would lengthen the \x7f escape; its explicit length of 10 keeps the zero bytes. A
    // numeric phase out of range refuses the file, while the "n/a" of the layouts does not.
    const std::pair<std::string, std::string> cases[] = {
        {big, "plik wiekszy niz 16 MiB"},
        {"", "krzywa ma mniej niz 20 punktow"},
        {file_with(20, "* the last point left out"), "krzywa ma mniej niz 20 punktow"},
        {std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10), "krzywa ma mniej niz 20 punktow"},
        {file_with(12, "120 6.5 10"), "wiersz 12: czestotliwosc nie rosnie"},
        {file_with(12, "110 6.5 10"), "wiersz 12: czestotliwosc nie rosnie"},
        {file_with(2, "20 6.5 10"), "wiersz 2: czestotliwosc nie rosnie"},
        {file_with(12, "110 6.5 10", true), "wiersz 12: czestotliwosc nie maleje"},
        {file_with(12, "130 6.5 10", true), "wiersz 12: czestotliwosc nie maleje"},
        {file_with(1, "0 6.5 10"), "wiersz 1: czestotliwosc nie jest liczba skonczona wieksza od 0"},
        {file_with(1, "-20 6.5 10"), "wiersz 1: czestotliwosc nie jest liczba skonczona wieksza od 0"},
        {file_with(20, "1e999 6.5 10"), "wiersz 20: czestotliwosc nie jest liczba skonczona wieksza od 0"},
        {file_with(3, "40 0 10"), "wiersz 3: " + magnitude},
        {file_with(3, "40 -6.5 10"), "wiersz 3: " + magnitude},
        {file_with(3, "40 1e999 10"), "wiersz 3: " + magnitude},
        {file_with(3, "40 ohm 10"), "wiersz 3: " + magnitude},
        {file_with(3, "40"), "wiersz 3: " + magnitude},
        {file_with(3, "40 6.5.1 10"), "wiersz 3: " + magnitude},
        {file_with(7, "80 6.5 400"), "wiersz 7: faza nie jest liczba od -360 do 360 stopni"},
        {file_with(7, "80 6.5 -1e999"), "wiersz 7: faza nie jest liczba od -360 do 360 stopni"},
    };
    for (const auto& c : cases) {
        const ImpedanceFile f = read_impedance_file(c.first);
        EXPECT_FALSE(f.is_curve) << c.second;
        // Only the first 80 bytes go into the message, as one case is larger than the limit of a
        // whole file.
        EXPECT_EQ(f.reason, c.second) << c.first.substr(0, 80);
        EXPECT_TRUE(f.curve.points.empty()) << c.second;
    }
    EXPECT_TRUE(read_impedance_file(std::string(largest_impedance_file - points - 1, '*') + "\n" + file_with(0, "")).is_curve);
}

// Goes the whole way from known parts through the printed text, the reader and the fit, and back
// to the parameters the parts were made from.
TEST(ImpedanceFile, ACurveReadFromItsTextFitsAsTheCurve) {
    // Six significant digits, as measuring programs print them: the fit
    // meets the parameters to about the rounding of the digits.
    synthetic::Parts parts = synthetic::from_datasheet(6, 40, 4.4, 0.44, 0.02171);
    parts.le = 0.3e-3;
    parts.l2 = 0.8e-3;
    parts.r2 = 4;
    synthetic::Sampling s;
    s.points = 300;
    std::string bytes = "* Freq(Hz) Mag(ohm) Phase(deg)\r\n";
    for (const ImpedancePoint& p : synthetic::curve(parts, s).points) {
        // Three %.6g fields take at most 13 characters each, so with tabs, line end and terminator
        // 44 bytes would do.
        char line[96];
        std::snprintf(line, sizeof line, "%.6g\t%.6g\t%.6g\r\n", p.frequency, p.magnitude, p.phase);
        bytes += line;
    }
    const ImpedanceFile file = read_impedance_file(bytes);
    ASSERT_TRUE(file.is_curve) << file.reason;
    // The 6 is the same value that from_datasheet got first, so the fit starts from the true one.
    const ImpedanceFit fit = fit_impedance(file.curve, 6);
    ASSERT_TRUE(fit.fitted) << fit.reason;
    // The tolerances are relative: 0.0004 for fs at 40, and ten times looser in proportion for qms
    // and qes.
    EXPECT_NEAR(fit.model.fs, 40, 40 * 1e-5);
    EXPECT_NEAR(fit.model.qms, 4.4, 4.4 * 1e-4);
    EXPECT_NEAR(fit.model.qes, 0.44, 0.44 * 1e-4);
    EXPECT_LT(fit.residual, 1e-3);
}

}  // namespace
