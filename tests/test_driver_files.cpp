// Driver files: the reader on real files and on malformed ones, and the
// bundled library read whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/library_on_disk.h"
#include "drivers/wdr_reader.h"
#include "test_files.h"
#include "text/json_writer.h"
#include "text/utf8.h"

namespace {

// Feeds sample files, byte strings and whole folders to the driver reader and compares the fields
// and the Polish refusal reasons exactly. Several tests build a file in memory and pass it
// straight to read_driver_file; sample() first loads a real one from disk, and the library tests
// go through read_library. Fields are in the program's units, so Vas=0.05 in a file is expected as
// 50. An optional value that cannot be used is expected as 0, while a file without a usable Fs,
// Qts or Vas, the last two possibly derived, is refused.
const std::string samples = std::string(REZ_TEST_DATA) + "/drivers/";

// A failed read is reported with EXPECT because ASSERT needs a function that returns void. The
// caller's ASSERT on is_driver is what can end the test.
DriverFile sample(const std::string& name) {
    std::string bytes, why;
    EXPECT_TRUE(read_driver_bytes(samples + name, bytes, why)) << why;
    return read_driver_file(bytes, name);
}

TEST(DriverFile, TheSamplesGiveTheirDatasheetsInTheProgramsUnits) {
    // A decimal comma, CRLF, a comment that is not UTF-8: every value in the
    // program's unit is the double nearest to the file's decimal moved.
    DriverFile stx = sample("STX W.30.300.8.MC.wdr");
    ASSERT_TRUE(stx.is_driver) << stx.reason;
    const Driver& s = stx.driver;
    EXPECT_EQ(s.brand, "STX");
    EXPECT_EQ(s.model, "W.30.300.8.MC");
    EXPECT_EQ(s.file, "STX W.30.300.8.MC.wdr");
    // EXPECT_EQ compares doubles with ==, so a conversion that is off in the last bit fails.
    EXPECT_EQ(s.fs, 33.4980648548186);
    EXPECT_EQ(s.qts, 0.585116916194577);
    EXPECT_EQ(s.vas, 138.8460937353);
    EXPECT_EQ(s.qes, 0.720712028622934);
    EXPECT_EQ(s.qms, 3.11);
    EXPECT_EQ(s.re, 5.1);
    EXPECT_EQ(s.le, 0.72);
    EXPECT_EQ(s.bl, 9.1);
    EXPECT_EQ(s.sd, 491);
    EXPECT_EQ(s.xmax, 4.5);
    EXPECT_EQ(s.mms, 55.6);
    EXPECT_EQ(s.cms, 0.406);
    EXPECT_EQ(s.pe, 150);
    EXPECT_EQ(s.spl, 90.6315770918576);
    EXPECT_EQ(s.znom, 8);

    // The older layout: [Main] and [Parameters] first (Pe=350 there), the
    // [Driver] section holds (Pe=0: unknown); LF line ends.
    DriverFile beta = sample("Infinity Beta 15X.wdr");
    ASSERT_TRUE(beta.is_driver) << beta.reason;
    const Driver& b = beta.driver;
    EXPECT_EQ(b.brand, "Infinity");
    EXPECT_EQ(b.model, "Beta 15X");
    EXPECT_EQ(b.fs, 24.39);
    EXPECT_EQ(b.qts, 0.25);
    EXPECT_EQ(b.vas, 287.27);
    EXPECT_EQ(b.le, 3.08);
    EXPECT_EQ(b.pe, 0);
    EXPECT_EQ(b.spl, 94.07);
    EXPECT_EQ(b.sd, 829);
    EXPECT_EQ(b.xmax, 10);

    // UTF-8 in the model's name, taken as it is.
    DriverFile kappa = sample("Infinity Kappa 100.9w (4o).wdr");
    ASSERT_TRUE(kappa.is_driver) << kappa.reason;
    // The file's name spells the ohm sign as o, so this also shows that the model comes from the
    // contents.
    EXPECT_EQ(kappa.driver.model, "Kappa 100.9w (4\xce\xa9)");
    EXPECT_EQ(kappa.driver.vas, 18.2296595626517);
    EXPECT_EQ(kappa.driver.qts, 0.436448345712357);
}

// Gives each LF a CR before it. Pass text with bare LF only, or a line would end in CR CR LF.
std::string file_of(const std::string& lines) {
    std::string bytes;
    for (char c : lines) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return bytes;
}

TEST(DriverFile, WhatIsNotADriverHasOneReason) {
    // The comment alone is as long as the limit, so the lines before it push the file over. Fs,
    // Qts and Vas are good, which leaves size as the one ground for refusal.
    const std::string big = "[Driver]\nFs=30\nQts=0.4\nVas=0.05\nComment=" + std::string(largest_driver_file, 'x') + "\n";
    // 1e999 overflows a double and "30 Hz" has text after the number, so both count as no Fs. Qes
    // without Qms cannot give Qts, nor Sd without Cms a Vas. The binary case is built with
    // explicit lengths because a plain literal would end at its first zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {big, "plik wiekszy niz 1 MiB"},
        {"[Main]\nFs=30\nQts=0.4\nVas=0.05\n", "brak sekcji [Driver]"},
        {"", "brak sekcji [Driver]"},
        {std::string("\x7f" "ELF\x01\x02\x03", 7) + std::string(2, '\0') + "[Drive", "brak sekcji [Driver]"},
        {file_of("[Driver]\nQts=0.4\nVas=0.05\n"), "brak Fs wiekszego od 0"},
        {file_of("[Driver]\nFs=-30\nQts=0.4\nVas=0.05\n"), "brak Fs wiekszego od 0"},
        {file_of("[Driver]\nFs=nan\nQts=0.4\nVas=0.05\n"), "brak Fs wiekszego od 0"},
        {file_of("[Driver]\nFs=1e999\nQts=0.4\nVas=0.05\n"), "brak Fs wiekszego od 0"},
        {file_of("[Driver]\nFs=30 Hz\nQts=0.4\nVas=0.05\n"), "brak Fs wiekszego od 0"},
        {file_of("[Driver]\nFs=30\nQts=0\nQes=0.5\nVas=0.05\n"), "brak Qts wiekszego od 0 (ani Qes i Qms)"},
        {file_of("[Driver]\nFs=30\nQts=0.4\nSd=0.03\n"), "brak Vas wiekszego od 0 (ani Sd i Cms)"},
        {file_of("[Main]\nFs=30\nQts=0.4\nVas=0.05\n[Driver]\nBrand=x\n"), "brak Fs wiekszego od 0"},
    };
    for (const auto& c : cases) {
        DriverFile f = read_driver_file(c.first, "x.wdr");
        EXPECT_FALSE(f.is_driver) << c.second;
        // Only the first 60 bytes are printed, or the oversized case would flood the message.
        EXPECT_EQ(f.reason, c.second) << c.first.substr(0, 60);
    }
}

// UTF-16 as Windows' editors save it (either byte order, with or without its
// byte-order mark), and every kind of line end, give the same driver.
TEST(DriverFile, EveryEncodingAndLineEndOfTheSameFileGivesTheSameDriver) {
    const std::string text = "[Driver]\nBrand=Gro\xc3\x9f \xf0\x9f\x94\x8a\nFs=30\nQts=0.4\nVas=0.05\n";
    // Decodes the UTF-8 text to code points, then writes each as one or two 16-bit units in the
    // chosen byte order.
    auto utf16 = [&](bool little, bool mark) {
        std::u32string code;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t n = utf8_length(text, i);
            code += utf8_code(text, i, n);
            i += n;
        }
        std::string bytes = mark ? (little ? "\xff\xfe" : "\xfe\xff") : "";
        auto put = [&](char32_t unit) {
            const char lo = static_cast<char>(unit & 0xff), hi = static_cast<char>(unit >> 8);
            // The braces build a string of exactly two bytes. An ASCII character has a zero high
            // byte, which a C string would be cut at.
            bytes += little ? std::string{lo, hi} : std::string{hi, lo};
        };
        for (char32_t c : code) {
            if (c < 0x10000) {
                put(c);
            } else {
                // Code points from 0x10000 up need a surrogate pair. U+1F50A leaves 0xf50a after
                // the subtraction: the upper ten bits, 0x3d, give 0xd83d, and the lower ten,
                // 0x10a, give 0xdd0a.
                put(0xd800 + ((c - 0x10000) >> 10));
                put(0xdc00 + ((c - 0x10000) & 0x3ff));
            }
        }
        return bytes;
    };
    auto line_ends = [&](const char* end) {
        std::string s;
        for (char c : text) s += c == '\n' ? std::string(end) : std::string(1, c);
        return s;
    };
    for (const std::string& bytes : {line_ends("\r\n"), line_ends("\r"), utf16(true, true), utf16(false, true),
                                     utf16(true, false), utf16(false, false)}) {
        DriverFile f = read_driver_file(bytes, "x.wdr");
        ASSERT_TRUE(f.is_driver) << f.reason;
        EXPECT_EQ(f.driver.brand, "Gro\xc3\x9f \xf0\x9f\x94\x8a");
        EXPECT_EQ(f.driver.fs, 30);
        EXPECT_EQ(f.driver.vas, 50);
    }
}

TEST(DriverFile, DerivedQtsAndVasAndValuesThatAreUnknown) {
    // Section and key names are matched in any case, with spaces around the key and value dropped.
    // Pe=lots uses up the key: neither the 100 in [Other] nor the 200 in the second [Driver]
    // replaces it. 1,234.5 has both a comma and a point and is no number.
    DriverFile f = read_driver_file(file_of("[driver]\n"
                                            "fs = 31,5 \n"
                                            "Qts=0\n"
                                            "Qes=0.5\n"
                                            "Qms=2\n"
                                            "Qms=9\n"  // the first of a key wins
                                            "Sd=0,02\n"
                                            "Cms=6.93E-4\n"
                                            "Mms=-2\n"
                                            "Pe=lots\n"
                                            "BL=1,234.5\n"
                                            "[Other]\n"
                                            "Pe=100\n"
                                            "[Driver]\n"
                                            "Pe=200\n"),
                                    "derived.wdr");
    ASSERT_TRUE(f.is_driver) << f.reason;
    const Driver& d = f.driver;
    EXPECT_EQ(d.fs, 31.5);
    // Qes Qms / (Qes + Qms) = 0.5 * 2 / 2.5 = 0.4. Had the second Qms=9 won, it would be about
    // 0.474. The long double arithmetic is rounded to double once, at the end.
    EXPECT_EQ(d.qts, static_cast<double>(0.5L * 2 / (0.5L + 2)));
    EXPECT_EQ(d.qms, 2);
    // Vas = rho0 c^2 Sd^2 Cms, in litres.
    EXPECT_EQ(d.vas, static_cast<double>(1.204L * 343 * 343 * 0.02L * 0.02L * 6.93e-4L * 1000));
    // A figure worked out apart from the formula: 1.204 * 343^2 is about 141649, times 0.0004 and
    // 0.000693 gives 0.039265, or 39.265 litres.
    EXPECT_NEAR(d.vas, 39.26, 0.01);
    EXPECT_EQ(d.cms, 0.693);
    EXPECT_EQ(d.mms, 0);
    EXPECT_EQ(d.pe, 0);
    EXPECT_EQ(d.bl, 0);
}

TEST(DriverFile, NamesAreUtf8OrWindows1252ValueByValueAndNeverControlTheTerminal) {
    // Brand is not valid UTF-8 and Model is, so one encoding chosen for the whole file would spoil
    // one of them. Byte 0x96 is a dash in Windows-1252 but a control character in Latin-1.
    DriverFile f = read_driver_file(file_of("[Driver]\n"
                                            "Brand=Gr\xfcnwald \x96 Ton\n"     // Windows-1252: u umlaut, en dash
                                            "Model=Kappa (4\xce\xa9)\x1b[2J\x07\n"  // UTF-8, and an escape sequence
                                            "Fs=30\nQts=0.4\nVas=0.05\n"),
                                    "names.wdr");
    ASSERT_TRUE(f.is_driver);
    EXPECT_EQ(f.driver.brand, "Gr\xc3\xbcnwald \xe2\x80\x93 Ton");
    // The reader keeps control characters as they are; printable and json_string deal with them on
    // the way out.
    EXPECT_EQ(f.driver.model, "Kappa (4\xce\xa9)\x1b[2J\x07");
    EXPECT_EQ(printable(f.driver.model), "Kappa (4\xce\xa9)?[2J?");
    // The two bytes C2 9B are one character and give one question mark. The literal is split
    // because b and c are hex digits and would be read as part of the escape before them.
    EXPECT_EQ(printable("a\xc2\x9b" "b\x7f" "c\xff"), "a?b?c?");  // C1, DEL, a byte that is not UTF-8
    EXPECT_EQ(json_string(f.driver.model), "\"Kappa (4\xce\xa9)\\u001b[2J\\u0007\"");
    EXPECT_EQ(json_string("a\xc2\x9b" "b"), "\"a\\u009bb\"");
}

// JSON escapes every character that the text shows as ?, and no other
// but the quote and the backslash: over every code point, and a driver
// file's name with a right-to-left override as the command line gives it.
TEST(DriverFile, JsonEscapesWhatTheTextShowsAsAQuestionMark) {
    for (char32_t c = 0; c <= 0x10ffff; ++c) {
        if (c >= 0xd800 && c <= 0xdfff) continue;  // no character
        std::string text;
        append_utf8(text, c);
        // What printable changes decides what JSON must escape, so the two functions are held to
        // one set of characters.
        const bool replaced = printable(text) != text;
        const std::string json = json_string(text);
        char escaped[16];
        std::snprintf(escaped, sizeof escaped, "\"\\u%04x\"", static_cast<unsigned>(c));
        if (c == '"' || c == '\\')
            EXPECT_EQ(json, std::string("\"\\") + static_cast<char>(c) + "\"");
        else
            EXPECT_EQ(json, replaced ? std::string(escaped) : "\"" + text + "\"") << std::hex << c;
    }
    TemporaryFolder dir;
    // E2 80 AE is U+202E, which would make a terminal show gpj.exe as exe.jpg; E2 80 8B is the
    // invisible U+200B.
    write_bytes(dir / "x.wdr", "[Driver]\nBrand=Evil\xe2\x80\xaegpj.exe\xe2\x80\x8b\nModel=X1\nFs=40\nQts=0.4\nVas=0.05\n");
    const CommandResult text = run_command_line({"--driver", dir / "x.wdr"});
    const CommandResult json = run_command_line({"--driver", dir / "x.wdr", "--json"});
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "driver = Evil?gpj.exe? X1");
    // rfind with position 0 can match only at the start, so this checks the beginning of the
    // output.
    EXPECT_EQ(json.out.rfind("{\"driver\":{\"brand\":\"Evil\\u202egpj.exe\\u200b\",\"model\":\"X1\"", 0), 0u) << json.out;
}

TEST(DriverLibrary, EveryBundledFileIsADriver) {
    DriverLibrary library;
    std::string why;
    ASSERT_TRUE(read_library({REZ_DRIVER_LIBRARY}, false, library, why)) << why;
    // The count is exact, so adding or removing a bundled file means changing it here and in the
    // POSIX library test.
    EXPECT_EQ(library.drivers.size(), 423u);
    EXPECT_EQ(library.rejected.size(), 0u);
    for (std::size_t i = 1; i < library.drivers.size(); ++i)
        EXPECT_LT(library.drivers[i - 1].file, library.drivers[i].file) << "the paths in byte order";
    // The negative Qms of one file is unknown; the file stays a driver.
    int seen = 0;
    for (const Driver& d : library.drivers) {
        if (d.file != "00 B&C 10HPL64.wdr") continue;
        EXPECT_EQ(d.qms, 0);
        ++seen;
    }
    // Without this count the loop would pass unchecked if the file were renamed or gone.
    EXPECT_EQ(seen, 1);
}

TEST(DriverLibrary, FoldersInTheirOrderSubfoldersOnceAndFilesThatAreNotDrivers) {
    TemporaryFolder a, b;
    const std::string driver = "[Driver]\nBrand=B\nFs=30\nQts=0.4\nVas=0.05\n";
    write_bytes(a / "z.wdr", driver);
    std::filesystem::create_directory(a / "sub");
    write_bytes(a / "sub/m.wdr", driver);
    // The upper-case extension is still taken as a driver file, so this one ends among the
    // rejected.
    write_bytes(a / "b.WDR", "not a driver");
    write_bytes(a / "notes.txt", driver);  // not a .wdr file
    write_bytes(b / "a.wdr", driver);
    DriverLibrary library;
    std::string why;
    // Results follow the order of the folders, and byte order inside each: both files of the first
    // come before a.wdr of the second.
    ASSERT_TRUE(read_library({a.path(), b.path(), a.path()}, false, library, why)) << why;
    std::vector<std::string> files;
    for (const Driver& d : library.drivers) files.push_back(d.file);
    EXPECT_EQ(files, (std::vector<std::string>{"sub/m.wdr", "z.wdr", "a.wdr"})) << "a folder named twice is read once";
    ASSERT_EQ(library.rejected.size(), 1u);
    EXPECT_EQ(library.rejected[0].reason, "brak sekcji [Driver]");
    // A folder that cannot be read is an error when it is named, and left out when optional.
    DriverLibrary none;
    EXPECT_FALSE(read_library({a / "missing"}, false, none, why));
    EXPECT_NE(why.find(a / "missing"), std::string::npos) << why;
    EXPECT_TRUE(read_library({a / "missing"}, true, none, why));
    EXPECT_TRUE(none.drivers.empty());
}

}  // namespace
