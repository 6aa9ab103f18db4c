// Real drivers on the command line: a driver file gives the digits key 1
// gives for its numbers typed in, drivers are found by name, the library is
// listed and ranked for a required box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "core/box_tasks.h"
#include "core/ideal_driver_search.h"
#include "dialogues/box_dialogues.h"
#include "cli/library_on_disk.h"
#include "script.h"
#include "support.h"
#include "test_files.h"
#include "text/number_text.h"

namespace {

// A folder path without a closing slash: the tests build a file's path as library + "/" + name.
const std::string library = REZ_DRIVER_LIBRARY;

// Adds the bundled library behind the arguments of a test. Tests that need a folder of their own,
// or no library at all, call run_command_line directly, so a second --library is never passed.
CommandResult run(std::vector<std::string> args) {
    args.push_back("--library");
    args.push_back(library);
    return run_command_line(args);
}

// The value of a key in the file's [Driver] section, as written.
std::string written(const std::string& bytes, const std::string& key) {
    // The line break before the key anchors it to the start of a line, so "Fs" cannot match the
    // tail of a longer key. A key on the very first line would not be found, but there the
    // [Driver] header stands before it. The first match in the file counts.
    std::size_t at = bytes.find("\n" + key + "=");
    if (at == std::string::npos) return "";
    // Steps over the line break, the key and the equals sign: for "Fs" that is 2 + 2 characters.
    at += key.size() + 2;
    // Stops at either kind of line end, so files with carriage returns give the same digits. On a
    // last line without an end the count is huge and substr cuts it at the end of the text.
    std::string v = bytes.substr(at, bytes.find_first_of("\r\n", at) - at);
    while (!v.empty() && v.back() == ' ') v.pop_back();
    return v;
}

// A decimal in m^3 as a user types it in litres: the point moved three places.
std::string in_litres(std::string m3) {
    // Works on the text, since multiplying a double by 1000 could round and change the digits
    // typed. "0.0311485018986428" has its point at 1, its digits become "00311485018986428", and
    // the point goes back in at 4: "0031.1485018986428", then "31.1485018986428" without the
    // leading zeros.
    std::size_t point = m3.find('.');
    // A whole number has its point behind the last digit. The position is taken before the point
    // is appended, so it is the index of the new point.
    if (point == std::string::npos) point = m3.size(), m3 += ".";
    std::string digits = m3.substr(0, point) + m3.substr(point + 1);
    // Too few decimals are filled with zeros up to here: "1.5" gives the digits "15" and a new
    // point at 4, hence "1500.".
    std::size_t new_point = point + 3;
    while (digits.size() < new_point) digits += '0';
    std::string typed = digits.substr(0, new_point) + "." + digits.substr(new_point);
    // Drops the leading zeros but leaves one digit before the point: "0000.5" loses three
    // characters and becomes "0.5", where stripping every zero would leave ".5".
    typed.erase(0, std::min(typed.find_first_not_of('0'), typed.find('.') - 1));
    return typed;
}

// Checks the helper by itself, since a misplaced point would make the comparison of the whole
// library fail for a reason outside the program. The last two cases keep a bare point at the end.
TEST(DriverCommandLine, InLitresTypesTheFilesDecimals) {
    EXPECT_EQ(in_litres("0.0311485018986428"), "31.1485018986428");
    EXPECT_EQ(in_litres("0.28727"), "287.27");
    EXPECT_EQ(in_litres("1.5"), "1500.");
    EXPECT_EQ(in_litres("0.1"), "100.");
}

// Each driver goes two ways: its numbers as text through the key 1 dialogue, and its file through
// --driver. The dialogue leaves its result in the session, and both outputs are checked against
// that one design.
TEST(DriverCommandLine, EveryBundledDriverGivesTheDigitsOfKey1WithItsNumbersTypedIn) {
    DriverLibrary drivers;
    std::string why;
    ASSERT_TRUE(read_library({library}, false, drivers, why)) << why;
    int compared = 0, refused = 0;
    for (const Driver& d : drivers.drivers) {
        // The raw bytes are read again because the Driver holds parsed doubles, while the dialogue
        // has to be fed the decimals as they stand in the file.
        std::string bytes;
        ASSERT_TRUE(read_driver_bytes(library + "/" + d.file, bytes, why)) << why;
        const std::string fs = written(bytes, "Fs"), qts = written(bytes, "Qts"), vas = in_litres(written(bytes, "Vas"));
        SCOPED_TRACE(d.file + ": " + fs + " " + qts + " " + vas);
        // A fresh session for each driver, so that no design of the driver before can be compared
        // by mistake.
        Session s;
        const std::string typed = run_dialogue([&] { box_task_dialogue(s, BoxTaskId::box_for_driver); },
                                               Script().enter({fs.c_str(), qts.c_str(), vas.c_str(), "0"}))
                                      .out;
        const std::string path = library + "/" + d.file;
        CommandResult cli = run_command_line({"--driver", path});
        // The dialogue's own message decides which drivers count as refused. The command line must
        // then refuse the same file, and the loop goes on before the session's design is read, as
        // there is no box to compare.
        if (typed.find("Qts musi") != std::string::npos) {
            EXPECT_EQ(cli.status, 1);
            ++refused;
            continue;
        }
        ASSERT_EQ(cli.status, 0) << cli.err;
        // The dialogue puts the three values on one line and the command line gives each its own,
        // so the same numbers are looked for in two layouts.
        const std::string line = "Vb = " + number_text(s.design.vb) + " l    f3 = " + number_text(s.design.f3) +
                                 " Hz    fb = " + number_text(s.design.fb) + " Hz";
        EXPECT_NE(typed.find(line), std::string::npos) << typed;
        const std::string values = "Vb = " + number_text(s.design.vb) + " l\nf3 = " + number_text(s.design.f3) +
                                   " Hz\nfb = " + number_text(s.design.fb) + " Hz\n";
        EXPECT_NE(cli.out.find(values), std::string::npos) << cli.out;
        // The very doubles, not only their digits.
        EXPECT_NE(run_command_line({"--driver", path, "--json"}).out.find(
                      "\"vb\":" + json_number(s.design.vb) + ",\"f3\":" + json_number(s.design.f3) + ",\"fb\":" +
                      json_number(s.design.fb)),
                  std::string::npos);
        ++compared;
    }
    // Exact counts keep the loop from passing on an empty or half-read library. 294 + 129 = 423,
    // the number of files the listing test expects; the ranking test repeats 294 and 129, so a
    // change to the bundled library has to be carried into all three.
    EXPECT_EQ(compared, 294);
    EXPECT_EQ(refused, 129);
}

TEST(DriverCommandLine, ADriverByNameOrFileWithWhatIsGivenBesideIt) {
    CommandResult r = run({"--driver", "Dayton RS225-8"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Compared whole, so a changed label, order or digit shows up. Vd can be checked by hand from
    // the file's Sd and Xmax: 211.2 cm^2 x 0.7 cm = 147.84 cm^3.
    EXPECT_EQ(r.out,
              "driver = Dayton RS225-8\n"
              "fs = 27.5134 Hz\n"
              "Qts = 0.359083\n"
              "Vas = 62.6423 l\n"
              "Vb = 38.4192 l\n"
              "f3 = 33.505 Hz\n"
              "fb = 30.6168 Hz\n"
              "Vd = 147.84 cm^3\n"
              "eta0 = 0.266817 %\n"
              "skutecznosc (1 W, 1 m) = 86.4189 dB\n"
              "F min (Pe, Xmax) = 54.1133 cm^2\n"
              "srednica min (Pe, Xmax) = 8.30055 cm\n"
              "uwaga: wychylenie membrany przy 80 W siega 41.5558 mm (przy 5 Hz) i przekracza Xmax = 7 mm\n");
    CommandResult json = run({"--driver", "Dayton RS225-8", "--json"});
    // rfind with position 0 can match at the start alone, so it tests for a prefix. The driver's
    // own object comes first, followed by the fs of the result, with more digits than the text
    // shows.
    EXPECT_EQ(json.out.rfind("{\"driver\":{\"brand\":\"Dayton\",\"model\":\"RS225-8\",\"file\":\"Dayton RS225-8.wdr\","
                             "\"fs\":27.5133950622823,\"qts\":0.359082799315833,\"vas\":62.64229644288,"
                             "\"qes\":0.478370804616223,\"qms\":1.44,\"re\":6.34,\"le\":0.83,\"bl\":8.8,\"sd\":211.2,"
                             "\"xmax\":7,\"mms\":33.8,\"cms\":0.99,\"pe\":80,\"spl\":86.3906911116304,\"znom\":10},"
                             "\"fs\":27.5133950622823,",
                             0),
              0u)
        << json.out;
    // fs, Qts and Vas given beside it win over the file's; a port works as with them.
    CommandResult own = run({"--driver", "Dayton RS225-8", "--fs", "30", "--diameter", "7.5"});
    ASSERT_EQ(own.status, 0) << own.err;
    // The same box without a driver file: Qts and Vas are typed with the full digits the JSON
    // above gives for this driver, and fs is the 30 that replaces the file's 27.5.
    const std::string typed = run_command_line({"--fs", "30", "--qts", "0.359082799315833", "--vas", "62.64229644288",
                                                "--diameter", "7.5"})
                                  .out;
    // Keeps the text up to and including the line end before "f rezonansu". The run with a driver
    // puts its Vd line at that place, so the two outputs agree just that far.
    const std::string box_and_port = typed.substr(0, typed.find("\nf rezonansu") + 1);
    EXPECT_EQ(own.out.rfind("driver = Dayton RS225-8\n" + box_and_port + "Vd = 147.84 cm^3\n", 0), 0u) << own.out;
    // A path, and a file that is no driver.
    const std::string sample = std::string(REZ_TEST_DATA) + "/drivers/Infinity Kappa 100.9w (4o).wdr";
    // The name comes from inside the file, not from the file's name: the two bytes are the UTF-8
    // ohm sign, where the file's name has a plain "o".
    EXPECT_EQ(run_command_line({"--driver", sample}).out.rfind("driver = Infinity Kappa 100.9w (4\xce\xa9)\nfs = 33.79 Hz\n", 0),
              0u);
    TemporaryFolder dir;
    // Lacks Qts and also the Qes and Qms it could be worked out from, so the message names all
    // three.
    write_bytes(dir / "bad.wdr", "[Driver]\nFs=30\nVas=0.05\n");
    write_bytes(dir / "evil.wdr", "[Driver]\nBrand=\x1b]0;pwned\x07\nFs=40\nQts=0.4\nVas=0.05\n");
    CommandResult bad = run_command_line({"--driver", dir / "bad.wdr"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "rezonatrix: " + (dir / "bad.wdr") + " to nie plik glosnika: brak Qts wiekszego od 0 (ani Qes i Qms)\n");
    // A path that does not exist, and one that is no regular file.
    CommandResult missing = run({"--driver", dir / "none.wdr"});
    // The library is given here too, yet the message speaks of a missing file and not of a name
    // that fits no driver: the argument is taken as a path.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "rezonatrix: nie ma takiego pliku: " + (dir / "none.wdr") + "\n");
    CommandResult folder = run_command_line({"--driver", dir.path()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, "rezonatrix: nie mozna odczytac pliku " + dir.path() + ": to nie jest zwykly plik\n");
    CommandResult evil = run_command_line({"--driver", dir / "evil.wdr"});
    EXPECT_EQ(evil.out.rfind("driver = ?]0;pwned?\n", 0), 0u) << evil.out;
    EXPECT_NE(run_command_line({"--driver", dir / "evil.wdr", "--json"}).out.find("\"brand\":\"\\u001b]0;pwned\\u0007\""),
              std::string::npos);
}

TEST(DriverCommandLine, ANameFindsOneDriverOrSaysWhyNot) {
    // An exact file name wins over the names that contain it.
    CommandResult exact = run({"--driver", "Dayton PA460-8"});
    // The library also has "Dayton PA460-8 v2015.wdr", which holds the same words; without the
    // rule for exact names this would be ambiguous.
    EXPECT_EQ(exact.status, 0) << exact.err;
    EXPECT_EQ(exact.out.rfind("driver = Dayton PA460-8\n", 0), 0u);
    // Words in any case, each in the brand, the model or the file's name.
    EXPECT_EQ(run({"--driver", "rs225-8 DAYTON"}).out.rfind("driver = Dayton RS225-8\n", 0), 0u);
    CommandResult several = run({"--driver", "Dayton PA"});
    // A name that fits several drivers is a usage error, status 2, and nothing is printed on the
    // standard output. A name that fits none ends with status 1, as below.
    EXPECT_EQ(several.status, 2);
    EXPECT_EQ(several.out, "");
    EXPECT_EQ(several.err.rfind("rezonatrix: --driver Dayton PA: pasuje 12 glosnikow biblioteki: 00 WT3 Dayton PA255-8 #1.wdr, ",
                                0),
              0u)
        << several.err;
    EXPECT_NE(several.err.find(", ... (rezonatrix --help)\n"), std::string::npos) << "ten named, then the rest left out";
    // Nine commas part the ten names and a tenth stands before the dots.
    EXPECT_EQ(std::count(several.err.begin(), several.err.end(), ','), 10);
    CommandResult four = run({"--driver", "Dayton RS225"});
    // Polish has another plural for 4 than for 12, so the verb and the noun both differ from the
    // message above.
    EXPECT_EQ(four.err.rfind("rezonatrix: --driver Dayton RS225: pasuja 4 glosniki biblioteki: Dayton RS225-4.wdr, ", 0), 0u)
        << four.err;
    CommandResult none = run({"--driver", "Nosuch 9000"});
    EXPECT_EQ(none.status, 1);
    // Nothing in the library is near this name, so the message ends without suggestions, unlike
    // the misspelt one below.
    EXPECT_EQ(none.err, "rezonatrix: zaden glosnik biblioteki nie pasuje do: Nosuch 9000\n");
    // A misspelt name: the nearest names, as --driver takes them.
    CommandResult misspelt = run({"--driver", "Daytn RS225-8"});
    EXPECT_EQ(misspelt.status, 1);
    EXPECT_EQ(misspelt.err, "rezonatrix: zaden glosnik biblioteki nie pasuje do: Daytn RS225-8; czy chodzi o: "
                            "Dayton RS225-8.wdr, Dayton RS125-8.wdr, Dayton RS225-4.wdr\n");
    // Blanks name no driver.
    CommandResult blanks = run({"--driver", "   "});
    // Blanks hold no word to look for, and a search without words would fit every driver, so this
    // is refused as a usage error.
    EXPECT_EQ(blanks.status, 2);
    EXPECT_EQ(blanks.err, "rezonatrix: --driver: brak nazwy glosnika (rezonatrix --help)\n");
    CommandResult box = run({"--driver", "Dayton RS225-8", "--vb", "40"});
    EXPECT_EQ(box.status, 2);
    EXPECT_NE(box.err.find("--driver w obudowie: --vb --fb (obudowa wentylowana) lub --box"), std::string::npos)
        << box.err;
    CommandResult unreadable = run_command_line({"--rank", "--vb", "50", "--f3", "40", "--fb", "35", "--library", "/nonexistent"});
    EXPECT_EQ(unreadable.status, 1);
    // Just the start is compared, as the reason that follows the path is left open.
    EXPECT_EQ(unreadable.err.rfind("rezonatrix: nie mozna odczytac biblioteki: /nonexistent: ", 0), 0u) << unreadable.err;
}

// The ranking told plainly: each driver's box by key 1, its per-cent
// deviations as the search figures its own, sorted and stable.
struct Plain {
    std::string file;
    // The sum of the squares of the three per-cent deviations, so the sign does not matter and the
    // lowest is best. For 6.40, 0.83 and -5.20 it is about 40.96 + 0.69 + 27.04 = 68.69.
    double score;
};

TEST(DriverCommandLine, TheRankingIsThePlainRankingOfKey1sBoxes) {
    DriverLibrary drivers;
    std::string why;
    ASSERT_TRUE(read_library({library}, false, drivers, why)) << why;
    std::vector<Plain> plain;
    for (const Driver& d : drivers.drivers) {
        MathFaults faults;
        BoxResult b = box_for_driver(d.fs, d.qts, d.vas, faults);
        // A driver without a box gets no place; the program counts it under "unplaced".
        if (!b.qts_in_range) continue;
        // The targets 50, 40 and 35 must stay equal to the --vb, --f3 and --fb of the runs below.
        const double v = per_cent_off(b.design.vb, 50), f = per_cent_off(b.design.f3, 40), t = per_cent_off(b.design.fb, 35);
        // Summed in long double and rounded to double once at the end. The scores are compared
        // digit by digit below, so rounding after each step could differ in the last place.
        plain.push_back({d.file, static_cast<double>(static_cast<long double>(v) * v + static_cast<long double>(f) * f +
                                                     static_cast<long double>(t) * t)});
    }
    // A stable sort leaves drivers of equal score in the library's order, which the walk through
    // the output below depends on.
    std::stable_sort(plain.begin(), plain.end(), [](const Plain& a, const Plain& b) { return a.score < b.score; });
    // A --top above the size of the library, so that every placed driver is listed.
    CommandResult r = run({"--vb", "50", "--f3", "40", "--fb", "35", "--rank", "--top", "1000", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::size_t at = r.out.find("\"ranking\":[");
    ASSERT_NE(at, std::string::npos);
    for (const Plain& p : plain) {
        // The search goes on from the last match and never back, so a driver listed too early is
        // not found and the order is tested along with the presence.
        at = r.out.find("\"file\":\"" + p.file + "\"", at);
        ASSERT_NE(at, std::string::npos) << p.file << " in its place";
        std::size_t score = r.out.find("\"score\":", at);
        // 8 is the length of the key with its quotes and colon. The comma is compared too, so a
        // longer number that merely starts with these digits does not pass.
        EXPECT_EQ(r.out.substr(score + 8, json_number(p.score).size() + 1), json_number(p.score) + ",") << p.file;
    }
    EXPECT_NE(r.out.find("],\"ranked\":294,\"unplaced\":129}\n"), std::string::npos);
    // The search's result comes first, then the ten best.
    CommandResult text = run({"--vb", "50", "--f3", "40", "--fb", "35", "--rank"});
    // The ranking is added behind the unchanged output of the plain search, after one blank line.
    EXPECT_EQ(text.out.rfind(run_command_line({"--vb", "50", "--f3", "40", "--fb", "35"}).out + "\nnr  plik", 0), 0u)
        << text.out;
    EXPECT_NE(text.out.find("\n10  "), std::string::npos);
    // Without --top the table ends at ten rows.
    EXPECT_EQ(text.out.find("\n11  "), std::string::npos);
    EXPECT_NE(text.out.find("\nuszeregowane glosniki: 294, bez obudowy (Qts poza przedzialem od 0.26 do 0.5): 129\n"),
              std::string::npos);
    // The file's name, as --driver takes it; the deviations with two decimals.
    EXPECT_NE(text.out.find("\n 1  00 WT3 Dayton DS315-8.wdr  "), std::string::npos) << text.out;
    // The box's Vb, f3 and fb, then their deviations from 50, 40 and 35: 53.2011 is 6.40 % above
    // 50, and 33.181 is 5.20 % below 35.
    EXPECT_NE(text.out.find("  53.2011  40.3303   33.181   6.40    0.83   -5.20\n"), std::string::npos) << text.out;
}

// A name the ranking shows loads that driver, where a shorter name stands
// for another file.
TEST(DriverCommandLine, AFileNameOfTheLibraryAsItStandsLoadsThatFile) {
    CommandResult named = run({"--driver", "Dayton PA460-8 v2015.wdr", "--json"});
    ASSERT_EQ(named.status, 0) << named.err;
    // The two fs values, 27.92 here and 26.109 below, tell which file was really loaded.
    EXPECT_NE(named.out.find("\"file\":\"Dayton PA460-8 v2015.wdr\",\"fs\":27.92"), std::string::npos) << named.out;
    CommandResult other = run({"--driver", "Dayton PA460-8.wdr", "--json"});
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_NE(other.out.find("\"file\":\"Dayton PA460-8.wdr\",\"fs\":26.109"), std::string::npos) << other.out;
}

TEST(DriverCommandLine, EqualScoresKeepTheLibrarysOrderAndTopCounts) {
    TemporaryFolder dir;
    // The same numbers in a.wdr and b.wdr give equal scores. b.wdr is written first, so the order
    // of creation cannot produce the expected result by chance.
    const std::string same = "Fs=30\nQts=0.4\nVas=0.05\n";
    write_bytes(dir / "b.wdr", "[Driver]\nBrand=Second\n" + same);
    write_bytes(dir / "a.wdr", "[Driver]\nBrand=First\n" + same);
    // Differs from the first two in Fs alone: 40 suits the fb of 40 asked for better than 30 does.
    write_bytes(dir / "c.wdr", "[Driver]\nBrand=Best\nFs=40\nQts=0.4\nVas=0.05\n");
    // A Qts of 0.7 lies above the range's end of 0.5, so this driver is read but gets no box.
    write_bytes(dir / "d.wdr", "[Driver]\nBrand=Unplaced\nFs=40\nQts=0.7\nVas=0.05\n");
    CommandResult r = run_command_line({"--vb", "0.05", "--f3", "41", "--fb", "40", "--rank", "--top", "2", "--library",
                                        dir.path(), "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t best = r.out.find("\"brand\":\"Best\""), first = r.out.find("\"brand\":\"First\"");
    EXPECT_NE(best, std::string::npos);
    EXPECT_LT(best, first);
    EXPECT_EQ(r.out.find("\"brand\":\"Second\""), std::string::npos) << "--top 2";
    // The count covers all three placed drivers, although --top 2 shows two of them.
    EXPECT_NE(r.out.find("\"ranked\":3,\"unplaced\":1"), std::string::npos) << r.out;
    // Pairs of a command line and a part of its message. Each breaks a rule on how options combine
    // or on the whole number --top takes, and each must end with status 2.
    const std::pair<std::vector<std::string>, std::string> usage[] = {
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--rank"}, "--rank wymaga --vb --f3 --fb"},
        {{"--vb", "50", "--f3", "40", "--fb", "35", "--top", "5"}, "--top tylko z --rank"},
        {{"--vb", "50", "--f3", "40", "--fb", "35", "--rank", "--top", "0"}, "--top: oczekiwano liczby calkowitej"},
        {{"--vb", "50", "--f3", "40", "--fb", "35", "--rank", "--top", "2.5"}, "--top: oczekiwano liczby calkowitej"},
        {{"--list-drivers", "--fs", "40"}, "--list-drivers stoi sam"},
    };
    for (const auto& u : usage) {
        CommandResult e = run_command_line(u.first);
        EXPECT_EQ(e.status, 2) << u.second;
        EXPECT_NE(e.err.find(u.second), std::string::npos) << e.err;
    }
}

TEST(DriverCommandLine, TheListingShowsEachDriversBoxOrWhyItHasNone) {
    CommandResult all = run({"--list-drivers", "--json"});
    ASSERT_EQ(all.status, 0) << all.err;
    std::size_t files = 0, reasons = 0;
    // Each driver has one "file" member, and a "reason" stands beside those without a box, so
    // counting the keys counts the drivers. Starting again at + 1 steps past the last match.
    for (std::size_t at = all.out.find("\"file\":"); at != std::string::npos; at = all.out.find("\"file\":", at + 1)) ++files;
    for (std::size_t at = all.out.find("\"reason\":"); at != std::string::npos; at = all.out.find("\"reason\":", at + 1))
        ++reasons;
    EXPECT_EQ(files, 423u);
    EXPECT_EQ(reasons, 129u);
    CommandResult some = run({"--list-drivers", "Dayton RS2"});
    EXPECT_EQ(some.out,
              "plik                 fs [Hz]       Qts  Vas [l]   Vb [l]  f3 [Hz]  fb [Hz]\n"
              "Dayton RS225-4.wdr   37.5851  0.429672  38.0996  45.2555  33.9769  35.4512\n"
              "Dayton RS225-8.wdr   27.5134  0.359083  62.6423  38.4192   33.505  30.6168\n"
              "Dayton RS225P-4.wdr  37.0348  0.350245  52.5225  29.5566  46.8846  42.1769\n"
              "Dayton RS225P-8.wdr  32.2332  0.327085  74.5689  33.5262  45.1828  39.1352\n"
              "Dayton RS270-8.wdr   24.8219  0.399481  122.556  110.727   25.388  25.0449\n");
    CommandResult nothing = run({"--list-drivers", "Nosuch"});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.err, "rezonatrix: zaden glosnik biblioteki nie pasuje do: Nosuch\n");
    // Files that are not drivers, on the standard error.
    TemporaryFolder dir;
    write_bytes(dir / "bad.wdr", "hello");
    write_bytes(dir / "high.wdr", "[Driver]\nBrand=High\nFs=40\nQts=0.7\nVas=0.05\n");
    CommandResult mixed = run_command_line({"--list-drivers", "--library", dir.path()});
    // A file that cannot be read as a driver does not fail the listing: the others are still
    // shown, and its message goes to the error output, leaving the table clean for a script.
    EXPECT_EQ(mixed.status, 0);
    EXPECT_EQ(mixed.err, (dir / "bad.wdr") + ": brak sekcji [Driver]\n");
    // The driver without a box still has its row, with Vas turned from 0.05 m^3 into 50 l, and
    // dashes that the last line explains.
    EXPECT_EQ(mixed.out,
              "plik      fs [Hz]  Qts  Vas [l]  Vb [l]  f3 [Hz]  fb [Hz]\n"
              "high.wdr       40  0.7       50       -        -        -\n"
              "-: bez obudowy, Qts musi sie zawierac w przedziale od 0.26 do 0.5.\n");
}

// The whole library's listing within 80 columns: the names too long for it
// shortened, and each name as shown loads its own file.
TEST(DriverCommandLine, TheListingFitsEightyColumnsAndEachNameShownLoadsItsFile) {
    CommandResult all = run({"--list-drivers"});
    ASSERT_EQ(all.status, 0) << all.err;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < all.out.size();) {
        // Every line of the listing ends with a line break, the last one too, so the next line
        // starts at end + 1.
        const std::size_t end = all.out.find('\n', at);
        lines.push_back(all.out.substr(at, end - at));
        at = end + 1;
    }
    DriverLibrary drivers;
    std::string why;
    ASSERT_TRUE(read_library({library}, false, drivers, why)) << why;
    // This match in number lets line i + 1 stand for driver i below; both come in the library's
    // order.
    ASSERT_EQ(lines.size(), drivers.drivers.size() + 2);  // the header, the note on the unplaced
    std::size_t shortened = 0;
    for (std::size_t i = 0; i < drivers.drivers.size(); ++i) {
        const std::string& line = lines[i + 1];
        std::size_t characters = 0;
        // Counts characters, not bytes: the later bytes of a UTF-8 character have 10 as their top
        // bits and are skipped. The ohm sign, bytes ce a9, counts once.
        for (char c : line) characters += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
        EXPECT_LE(characters, 80u) << line;
        // The name: the line without its six numbers (or marks), which hold no blanks.
        std::string shown = line;
        // Taken from the right, because a name may hold blanks itself. Each pass trims the blanks
        // at the end and then the last word, so six passes remove the six columns, dashes
        // included.
        for (int column = 0; column < 6; ++column) {
            shown.erase(shown.find_last_not_of(' ') + 1);
            shown.erase(shown.find_last_of(' ') + 1);
        }
        shown.erase(shown.find_last_not_of(' ') + 1);
        const std::string& file = drivers.drivers[i].file;
        if (shown == file) continue;
        ++shortened;
        // A Qts of the alignment's range beside it, so that every driver gives a result.
        CommandResult picked = run({"--driver", shown, "--qts", "0.4", "--json"});
        EXPECT_NE(picked.out.find("\"file\":\"" + file + "\""), std::string::npos) << shown << ": " << picked.err;
    }
    // Makes sure the loop tried many shortened names; if none were shortened, the check of loading
    // by them would pass without testing anything.
    EXPECT_GT(shortened, 100u);
}

}  // namespace
