// The command line, run in process: the same numbers as the dialogues for
// the same entries, and every kind of error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/box_type_tasks.h"
#include "cli/command_line.h"
#include "cli/options.h"
#include "dialogues/menu.h"
#include "script.h"
#include "search_grid.h"
#include "support.h"
#include "test_files.h"
#include "text/number_text.h"

namespace {

// The whole program's dialogues with this input, from the menu on.
std::string dialogue_output(const std::string& input) {
    // A new Session for each call keeps one dialogue's entries from reaching the next. The input
    // has to lead back out of the main menu, which is why the scripts in this test end in keys of
    // 0.
    Session session;
    return run_dialogue([&] { main_menu(session); }, input).out;
}

// Where a dialogue shows a value: after the last anchor, the nth label.
struct Shown {
    // Text that marks the block to read. The last occurrence counts, so a report printed again
    // after a port was chosen hides the earlier one.
    std::string anchor;
    // Text right before the value, with its exact spacing: "fs  = " has two spaces because the
    // report lines its labels up.
    std::string label;
    // Counted from 0. The three matches of a search share the label "dopasowanie ", so Vb's is 0,
    // f3's 1 and fb's 2.
    int nth;
};

// The number a dialogue printed after a label, as text.
std::string shown_value(const std::string& transcript, const Shown& where) {
    // rfind gives the last block with this anchor. A missing anchor or label comes back as a text
    // such as "(no F = )", which can't equal a number, so the comparison fails and its message
    // names what was not found.
    std::size_t at = transcript.rfind(where.anchor);
    if (at == std::string::npos) return "(no " + where.anchor + ")";
    // Runs nth + 1 times. Each pass ends just behind a label, so the next search can't find the
    // same one again, and after the last pass at stands on the value's first character.
    for (int i = 0; i <= where.nth; ++i) {
        at = transcript.find(where.label, at);
        if (at == std::string::npos) return "(no " + where.label + ")";
        at += where.label.size();
    }
    // The value ends at a space, a comma or a line end, whichever is first: "45.3934 l" gives
    // "45.3934". If none follows, find_first_of returns npos and substr takes the rest of the
    // transcript.
    return transcript.substr(at, transcript.find_first_of(" ,\n", at) - at);
}

// The lines "label = value unit" of the command line's text output.
std::map<std::string, std::string> text_values(const std::string& out) {
    std::map<std::string, std::string> values;
    for (std::size_t at = 0; at < out.size();) {
        std::size_t end = out.find('\n', at);
        std::string line = out.substr(at, end - at);
        // The first " = " splits the line, so a label may hold spaces: "srednica kola = 8.92062
        // cm" is kept as "srednica kola" with "8.92062". Lines without the separator are passed
        // over.
        std::size_t eq = line.find(" = ");
        if (eq != std::string::npos) {
            std::string rest = line.substr(eq + 3);
            // Cuts the unit off at the first space. "Qts = 0.4" has no unit, find returns npos and
            // the whole rest is kept. Of two lines with the same label the later one wins.
            values[line.substr(0, eq)] = rest.substr(0, rest.find(' '));
        }
        at = end + 1;
    }
    return values;
}

// A number of the JSON output, at "group" (or the top) and "key", printed
// with six significant digits as the dialogues print.
std::string json_value(const std::string& json, const std::string& group, const std::string& key) {
    // A group starts at its quoted name, colon and brace, so a plain number with the same name
    // isn't taken for it: a search has both a top level "vb" and a "match" group with a "vb" of
    // its own.
    std::size_t from = group.empty() ? 0 : json.find("\"" + group + "\":{");
    if (from == std::string::npos) return "(no " + group + ")";
    // The end of the range to search. A group runs to its closing brace, which is enough because
    // the groups read here hold no nested objects. At the top the range stops at the first inner
    // brace, so a key of a group is not reported as a top level one. With no inner brace it is
    // npos, and the range is the whole text.
    std::size_t to = group.empty() ? json.find('{', 1) : json.find('}', from);
    std::size_t at = json.find("\"" + key + "\":", from);
    if (at == std::string::npos || at > to) return "(no " + key + ")";
    // The 3 stands for the key's two quotes and the colon, so strtod starts on the number and
    // stops by itself at the comma or brace. Rounding then makes the full JSON digits comparable:
    // 65.69551269745868 becomes 65.6955.
    return number_text(std::strtod(json.c_str() + at + key.size() + 3, nullptr));
}

// These anchors are copied into the tables below while the program's static objects are being set
// up. Within one source file that happens in order of definition, so they must stay above the
// tables; below them, the tables would copy strings not yet constructed.
const std::string report = "Wyniki obliczenia kolumny:";
const std::string searched = "Osiagnieto nastepujaca";
const std::string area_found = "Wyszukiwanie od 0.1";

// One quantity in the three places it is shown: the text output, the JSON output and the dialogue.
// The dialogue's value is the expected one, and the other two are checked against it.
struct Compared {
    std::string cli;  // the label of the text line
    // An empty group means the top level of the object.
    std::string group, key;  // the place in the JSON object
    Shown where;
};

// The lines of the final report, which the rows for a whole design share. The labels are matched
// character by character, padding included, so a change of the report's layout has to be repeated
// here.
const Compared design_in_report[] = {
    {"fs", "", "fs", {report, "fs  = ", 0}},       {"Qts", "", "qts", {report, "Qts = ", 0}},
    {"Vas", "", "vas", {report, "Vas = ", 0}},     {"Vb", "", "vb", {report, "Vb  = ", 0}},
    {"f3", "", "f3", {report, "f3  = ", 0}},       {"fb", "", "fb", {report, "fb  = ", 0}},
    {"F", "port", "area", {report, "F = ", 0}},
    {"srednica kola", "port", "diameter", {report, "czyli kolo o srednicy ", 0}},
    {"bok kwadratu", "port", "square_side", {report, "lub kwadrat o boku ", 0}},
    {"l", "port", "length", {report, "            l = ", 0}},
};
// These share one label and differ in its count, so their order follows the order in which the
// dialogue prints the matches: Vb, f3, fb.
const Compared search_match[] = {
    {"dopasowanie Vb", "match", "vb", {searched, "dopasowanie ", 0}},
    {"dopasowanie f3", "match", "f3", {searched, "dopasowanie ", 1}},
    {"dopasowanie fb", "match", "fb", {searched, "dopasowanie ", 2}},
};
// Compared just in the rows that give --length, where the area is searched for and a match belongs
// to the result.
const Compared area_match = {"dopasowanie l", "port", "match", {area_found, "dopasowania ", 0}};
// The port alone ends without the full report, so its area is read from the search's own block
// instead.
const Compared area_block[] = {
    {"F", "port", "area", {area_found, "F = ", 0}},
    {"srednica kola", "port", "diameter", {area_found, "czyli kolo o srednicy ", 0}},
    {"bok kwadratu", "port", "square_side", {area_found, "lub kwadrat o boku ", 0}},
};
// For the port alone with a given opening the length is the result, and it stands under "Wynik:"
// and not in the report.
const Compared length_block = {"l", "port", "length", {"    Wynik:", "dlugosc kanalu l = ", 0}};

struct Row {
    // Passed to run_command_line as they are, and a second time with --json added.
    std::vector<std::string> args;
    Script dialogue;  // the same entries typed into the program
    // Depends on the port's form: the searches add their matches to the design's values, and the
    // port alone has no driver values to compare.
    std::vector<Compared> compared;
};

// Leaves the dialogue of a box task and shows the report after a port.
Script box_then_port(const char* key, std::initializer_list<const char*> box) {
    // The keys go in this order: the task's number in the main menu, the box's values, a 0 that
    // leaves the entry, then 8 for the port. The caller goes on from inside the port's menu, so
    // what it adds must begin with a choice there.
    return Script().keys(key).enter(box).enter({"0"}).keys("8");
}

// Joins the lists in the order given. A single Compared is passed in braces of its own, as
// {area_match}, to make it a list of one.
std::vector<Compared> with(std::initializer_list<std::vector<Compared>> parts) {
    std::vector<Compared> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A vector copy of the table, so that rows can use it alone or join it with others. It must be
// defined after design_in_report, whose strings it copies at start-up.
const std::vector<Compared> whole_design(std::begin(design_in_report), std::end(design_in_report));

// The first seven rows go through menu keys 1 to 7, and the last two take the port alone. Rows
// four to seven are one design with different values left out: Vb 40, fs 30, Qts 0.4. Its other
// numbers follow from the ratios in TextAndJsonExactly: f3 = 30 * 40.8228 / 40 = 30.6171 and Vas =
// 40 * 50 / 45.3934 = 44.0593. A changed entry must be changed in both the arguments and the
// script.
TEST(CommandLine, GivesTheDigitsOfTheDialoguesForEveryTaskAndPortForm) {
    // Each dialogue ends at the report of key 9, but for the port alone.
    const Row rows[] = {
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--area", "50"},
         box_then_port("1", {"40", "0.4", "50"}).keys("14").enter({"50", "0"}).keys("00").keys("9").any_key().keys("0"),
         whole_design},
        {{"--vb", "50", "--f3", "40", "--fb", "35", "--length", "20"},
         box_then_port("2", {"50", "40", "35"}).keys("2").enter({"20", "0", "0"}).keys("0").keys("9").any_key().keys("0"),
         with({whole_design, {std::begin(search_match), std::end(search_match)}, {area_match}})},
        {{"--vb", "50", "--f3", "40", "--fs", "30", "--diameter", "8"},
         box_then_port("3", {"50", "40", "30"}).keys("11").enter({"8", "0"}).keys("00").keys("9").any_key().keys("0"),
         whole_design},
        {{"--vb", "40", "--f3", "30.6171", "--qts", "0.4", "--rect", "5x12.5"},
         box_then_port("4", {"40", "30.6171", "0.4"}).keys("12").enter({"5", "12.5", "0"}).keys("00").keys("9")
             .any_key().keys("0"),
         whole_design},
        {{"--vb", "40", "--f3", "30.6171", "--vas", "44.0593", "--square", "7"},
         box_then_port("5", {"40", "30.6171", "44.0593"}).keys("13").enter({"7", "0"}).keys("00").keys("9")
             .any_key().keys("0"),
         whole_design},
        {{"--vb", "40", "--fs", "30", "--qts", "0.4", "--length", "15"},
         box_then_port("6", {"40", "30", "0.4"}).keys("2").enter({"15", "0", "0"}).keys("0").keys("9").any_key()
             .keys("0"),
         with({whole_design, {area_match}})},
        {{"--vb", "40", "--fs", "30", "--vas", "44.0593", "--area", "60"},
         box_then_port("7", {"40", "30", "44.0593"}).keys("14").enter({"60", "0"}).keys("00").keys("9").any_key()
             .keys("0"),
         whole_design},
        // The box typed in for the port alone.
        {{"--vb", "45", "--fb", "40", "--length", "20"},
         Script().keys("84").enter({"45", "40", "20", "0", "0"}).keys("00"),
         with({{std::begin(area_block), std::end(area_block)}, {area_match}})},
        {{"--vb", "45", "--fb", "40", "--diameter", "8"}, Script().keys("831").enter({"45", "40", "8", "0"}).keys("000"),
         {length_block}},
    };
    for (const Row& row : rows) {
        std::string command;
        for (const auto& a : row.args) command += a + " ";
        // Adds the command to the message of any check that fails in this pass, as the checks
        // themselves name just a label.
        SCOPED_TRACE(command);
        const std::string dialogue = dialogue_output(row.dialogue);
        CommandResult text = run_command_line(row.args);
        std::vector<std::string> json_args = row.args;
        json_args.push_back("--json");
        CommandResult json = run_command_line(json_args);
        // ASSERT and not EXPECT: after a failed run there are no values, and each comparison would
        // fail for that one reason. It ends the whole test, so later rows are not run.
        ASSERT_EQ(text.status, 0) << text.err;
        ASSERT_EQ(json.status, 0) << json.err;
        EXPECT_EQ(text.err, "");
        std::map<std::string, std::string> values = text_values(text.out);
        for (const Compared& c : row.compared) {
            std::string expected = shown_value(dialogue, c.where);
            // The map's operator[] gives an empty string for a label the output lacks, which
            // differs from any expected text, so a lost line fails here too.
            EXPECT_EQ(values[c.cli], expected) << c.cli;
            EXPECT_EQ(json_value(json.out, c.group, c.key), expected) << c.cli << " in " << json.out;
        }
    }
}

// Pins the complete output: labels, units, order and digits. The port's lines can be checked by
// hand: 5 x 12.5 = 62.5 cm^2, the square's side is the root of that, 7.90569, and the circle's
// diameter is 2 * sqrt(62.5 / pi) = 8.92062. Text has six significant digits, while JSON has
// enough to read the same double back.
TEST(CommandLine, TextAndJsonExactly) {
    CommandResult text = run_command_line({"--fs", "40", "--qts", "0.4", "--vas", "50", "--rect", "5x12.5"});
    EXPECT_EQ(text.out,
              "fs = 40 Hz\n"
              "Qts = 0.4\n"
              "Vas = 50 l\n"
              "Vb = 45.3934 l\n"
              "f3 = 40.8228 Hz\n"
              "fb = 40.3114 Hz\n"
              "F = 62.5 cm^2\n"
              "srednica kola = 8.92062 cm\n"
              "bok kwadratu = 7.90569 cm\n"
              "l = 18.2436 cm\n"
              "f rezonansu kanalu = 679.212 Hz\n");
    // Also covers the form with an equals sign, which has to give what two separate arguments
    // give. With a length as input the area is the searched value, so the port has a "match".
    CommandResult json = run_command_line({"--vb=45", "--fb=40", "--length=20", "--json"});
    EXPECT_EQ(json.out,
              "{\"vb\":45,\"fb\":40,\"port\":{\"area\":65.69551269745868,\"diameter\":9.145825532889603,"
              "\"square_side\":8.105276842740086,\"length\":20,\"match\":0.041472384588185925},"
              "\"limits\":{\"pipe_resonance\":630.9063647534324}}\n");
    // The search's driver: Qts seven steps up the grid, Vas 96, each read
    // back as the same double.
    const double q = grid_qts(7), v = grid_vas(96);
    CommandResult search = run_command_line({"--vb", "50", "--f3", "40", "--fb", "35", "--json"});
    const std::string& s = search.out;
    // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
    // "begins with". The other tests here use the same idiom.
    EXPECT_EQ(s.rfind("{\"fs\":29,\"qts\":", 0), 0u) << s;
    // The 6 is the length of the quoted key and its colon. EXPECT_EQ on doubles is exact, with no
    // tolerance, so a JSON number printed with too few digits fails.
    EXPECT_EQ(std::strtod(s.c_str() + s.find("\"qts\":") + 6, nullptr), q);
    EXPECT_EQ(std::strtod(s.c_str() + s.find("\"vas\":") + 6, nullptr), v);
    // Holds the order of the fields as well: the box's entries follow the driver, and the matches
    // come after them.
    EXPECT_NE(s.find(",\"vb\":50,\"f3\":40,\"fb\":35,\"match\":{\"vb\":"), std::string::npos) << s;
}

struct ErrorCase {
    // The arguments without the program's name.
    std::vector<std::string> args;
    // 2 for a command line that can't be accepted as written, 1 for one that was understood but
    // gave no result: a Qts outside its range, no driver found, a file that can't be written, a
    // result that isn't finite.
    int status;
    std::string err;  // the error output, or a part of its last line
};

TEST(CommandLine, EveryErrorHasItsStatusAndLeavesTheOutputEmpty) {
    const std::string box = "--fs 40 --qts 0.4 --vas 50";
    // Some cases differ by little. -0 counts as zero, but -1e-400, too small for a double, is out
    // of range and not zero. A pow overflow puts its lines before the program's own, so that case
    // lists all four. In echoed arguments an escape character becomes one question mark, and so
    // does a whole three-byte character: the six bytes after --foo come out as two marks.
    const ErrorCase cases[] = {
        {{"--foo"}, 2, "rezonatrix: nieznana opcja: --foo"},
        {{"stray"}, 2, "rezonatrix: nieoczekiwany argument: stray"},
        {{"--qts", "0.4", "--vas", "50", "--fs"}, 2, "rezonatrix: brak wartosci opcji --fs"},
        {{"--fs", "40", "--fs", "41", "--qts", "0.4", "--vas", "50"}, 2, "rezonatrix: opcja --fs podana drugi raz"},
        {{"--fs", "4o", "--qts", "0.4", "--vas", "50"}, 2, "rezonatrix: --fs: to nie jest liczba: 4o"},
        {{"--fs", "", "--qts", "0.4", "--vas", "50"}, 2, "rezonatrix: --fs: to nie jest liczba: "},
        {{"--fs", "1e999", "--qts", "0.4", "--vas", "50"}, 2, "rezonatrix: --fs: liczba poza zakresem: 1e999"},
        {{"--fs", "1e400", "--qts", "0.4", "--vas", "50"}, 2,
         "rezonatrix: --fs: liczba poza zakresem: 1e400 (rezonatrix --help)\n"},
        {{"--fs", "-1e-400", "--qts", "0.4", "--vas", "50"}, 2, "rezonatrix: --fs: liczba poza zakresem: -1e-400"},
        {{"--vb", "45", "--fb", "40", "--rect", "5x1e-999"}, 2, "rezonatrix: --rect: liczba poza zakresem: 1e-999"},
        // A value that begins with -- is the next option: the option before has none.
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--svg", "--json"}, 2,
         "rezonatrix: brak wartosci opcji --svg (rezonatrix --help)\n"},
        {{"--fs", "--qts", "0.4", "--vas", "50"}, 2, "rezonatrix: brak wartosci opcji --fs"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "-0"}, 2, "rezonatrix: --vas: wartosc 0 nie jest dozwolona"},
        {{"--fs", "40", "--qts", "0.4"}, 2, "te wielkosci nie wyznaczaja zadania; dozwolone zestawy: --fs --qts --vas;"},
        {{"--vb", "45", "--fb", "40"}, 2, "--vb --fb z opcja kanalu"},
        {{"--area", "50"}, 2, "te wielkosci nie wyznaczaja zadania"},
        {{"--json"}, 2, "te wielkosci nie wyznaczaja zadania"},
        {{"--vb", "45", "--fb", "40", "--area", "5", "--length", "3"}, 2,
         "rezonatrix: najwyzej jedna opcja kanalu: --area i --length"},
        {{"--vb", "45", "--fb", "40", "--rect", "5"}, 2, "rezonatrix: --rect: oczekiwano AxB, np. 5x12.5: 5 (rez"},
        {{"--vb", "45", "--fb", "40", "--rect", "5x0"}, 2, "rezonatrix: --rect: wartosc 0 nie jest dozwolona"},
        {{"--fs", "40", "--qts", "0.7", "--vas", "50"}, 1,
         "rezonatrix: Qts = 0.7 musi sie zawierac w przedziale od 0.26 do 0.5.\n"},
        {{"--vb", "40", "--f3", "60", "--fs", "30"}, 1,
         "rezonatrix: Qts = 0.252634 (z Vb, f3 i fs) musi sie zawierac w przedziale od 0.26 do 0.5.\n"},
        {{"--vb", "40", "--fs", "30", "--vas", "10"}, 1,
         "rezonatrix: Qts = 0.54748 (z Vb, fs i Vas) musi sie zawierac w przedziale od 0.26 do 0.5.\n"},
        {{"--vb", "1e-300", "--fs", "30", "--vas", "1"}, 1,
         "pow: OVERFLOW error\npow: OVERFLOW error\npow: OVERFLOW error\n"
         "rezonatrix: Qts = 2.4522e+307 (z Vb, fs i Vas) musi sie zawierac w przedziale od 0.26 do 0.5.\n"},
        {{"--vb", "5000", "--f3", "40", "--fb", "35"}, 1, "rezonatrix: zaden glosnik z przedzialu"},
        // Every quantity above 0, as the limits' values are.
        {{"--vb", "45", "--fb", "40", "--area", "-50"}, 2, "rezonatrix: --area: oczekiwano liczby wiekszej od 0: -50 (rez"},
        {{"--fs", "-40", "--qts", "0.4", "--vas", "50"}, 2, "rezonatrix: --fs: oczekiwano liczby wiekszej od 0: -40"},
        {{"--vb", "45", "--fb", "40", "--rect", "-5x3"}, 2, "rezonatrix: --rect: oczekiwano liczby wiekszej od 0: -5"},
        // A decimal comma, a rectangle without its numbers, a value of a flag.
        {{"--fs", "40,5", "--qts", "0.4", "--vas", "50"}, 2,
         "rezonatrix: --fs: to nie jest liczba: 40,5 (z kropka dziesietna: 40.5) (rezonatrix --help)\n"},
        {{"--vb", "45", "--fb", "40", "--rect", "5x"}, 2, "rezonatrix: --rect: oczekiwano AxB, np. 5x12.5: 5x (rez"},
        {{"--vb", "45", "--fb", "40", "--rect", "xXxXx"}, 2, "rezonatrix: --rect: oczekiwano AxB, np. 5x12.5: xXxXx (rez"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--json=1"}, 2,
         "rezonatrix: opcja --json nie przyjmuje wartosci: --json=1 (rezonatrix --help)\n"},
        // What the user typed is echoed without acting on the terminal or hiding itself.
        {{"--fs", "\x1b[2J", "--qts", "0.4", "--vas", "50"}, 2, "rezonatrix: --fs: to nie jest liczba: ?[2J (rez"},
        {{"--foo\xe2\x80\xae\xe2\x80\x8b"}, 2, "rezonatrix: nieznana opcja: --foo?? (rezonatrix --help)\n"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--svg", "/nonexistent/\x1b]0;x\x07.svg"}, 1,
         "rezonatrix: nie mozna zapisac pliku /nonexistent/?]0;x?.svg: "},
        {{"--fs", "40", "--qts", "0.5", "--vas", "1e308"}, 1, "rezonatrix: wynik nie jest liczba skonczona: Vb\n"},
    };
    for (const ErrorCase& c : cases) {
        std::string command;
        for (const auto& a : c.args) command += a + " ";
        CommandResult r = run_command_line(c.args);
        EXPECT_EQ(r.status, c.status) << command;
        EXPECT_EQ(r.out, "") << command;
        // An expected text that ends in a line end is compared whole, and any other may stand
        // anywhere in the output. That is why many cases stop early, at "(rez" or before a list of
        // options. The text must not be empty, as back() needs a last character.
        if (c.err.back() == '\n')
            EXPECT_EQ(r.err, c.err) << command;
        else
            EXPECT_NE(r.err.find(c.err), std::string::npos) << command << " gave " << r.err;
        if (c.status == 2) {
            // The first line end is also the last character, so a usage error is a single line.
            // Status 1 is left out because lines of a computing fault may come first there.
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << command;
        }
    }
}

// A usage error tells its code and the option it concerns beside its text,
// so that a form shows it by its field; its text is the code's.
TEST(CommandLine, AUsageErrorCarriesItsCodeAndItsOption) {
    struct CodedCase {
        std::vector<std::string> args;
        // The field is empty where no one option is to blame, as for an unknown option or for
        // --plot with --json. Where two options clash it names one of them: --length for --area
        // with --length, --csv for two outputs to one file. The err leaves out the program's name
        // and the hint at the end, which the loop adds.
        std::string code, field, err;
    };
    // Several cases give a single bad option and no complete set of quantities, such as --vas 4o
    // alone. They hold the order of the checks: a value that can't be read is reported before the
    // question whether the quantities make up a task.
    const CodedCase cases[] = {
        {{"--foo"}, "usage.unknown_option", "", "nieznana opcja: --foo"},
        {{"stray"}, "usage.unexpected_argument", "", "nieoczekiwany argument: stray"},
        {{"--qts", "0.4", "--fs"}, "usage.missing_value", "--fs", "brak wartosci opcji --fs"},
        {{"--fs", "40", "--fs", "41"}, "usage.given_twice", "--fs", "opcja --fs podana drugi raz"},
        {{"--vas", "4o"}, "number.not_a_number", "--vas", "--vas: to nie jest liczba: 4o"},
        {{"--fs", "40,5"}, "number.decimal_comma", "--fs", "--fs: to nie jest liczba: 40,5 (z kropka dziesietna: 40.5)"},
        {{"--fs", "1e999"}, "number.out_of_range", "--fs", "--fs: liczba poza zakresem: 1e999"},
        {{"--vas", "0"}, "number.zero_not_allowed", "--vas", "--vas: wartosc 0 nie jest dozwolona"},
        {{"--fs", "-40"}, "number.above_zero_expected", "--fs", "--fs: oczekiwano liczby wiekszej od 0: -40"},
        {{"--le", "-1"}, "number.not_negative_expected", "--le", "--le: oczekiwano liczby nie mniejszej od 0: -1"},
        {{"--xmax", "1e9"}, "number.outside_range", "--xmax", "--xmax: liczba poza zakresem: 1e9 (od 0.001 do 1000 mm)"},
        {{"--count", "0"}, "number.count_expected", "--count", "--count: oczekiwano liczby calkowitej wiekszej od 0: 0"},
        {{"--area", "5", "--length", "3"}, "usage.one_port_option", "--length",
         "najwyzej jedna opcja kanalu: --area i --length"},
        {{"--rect", "5"}, "usage.sides_expected", "--rect", "--rect: oczekiwano AxB, np. 5x12.5: 5"},
        {{"--box", "horn"}, "usage.one_of_expected", "--box",
         "--box: oczekiwano jednej z: closed, vented, radiator, bandpass4, bandpass6: horn"},
        {{"--csv="}, "usage.no_file_name", "--csv", "--csv: brak nazwy pliku"},
        {{"--driver= "}, "usage.no_driver_name", "--driver", "--driver: brak nazwy glosnika"},
        {{"--library="}, "usage.no_folder_name", "--library", "--library: brak nazwy folderu"},
        {{"--json=1"}, "usage.takes_no_value", "--json", "opcja --json nie przyjmuje wartosci: --json=1"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--plot", "--json"}, "usage.plot_and_json", "",
         "--plot i --json wykluczaja sie"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--svg", "-", "--csv", "-"}, "usage.standard_output_shared",
         "--svg", "--svg -, --csv - wykluczaja sie: standardowe wyjscie moze miec tylko jedno z nich"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--svg", "-", "--json"}, "usage.standard_output_taken", "--svg",
         "--svg - i --json wykluczaja sie: standardowe wyjscie ma tylko wykres"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--svg", "a.svg", "--csv", "a.svg"}, "usage.same_output_file",
         "--csv", "--svg i --csv do jednego pliku a.svg: kazde wyjscie do innego pliku"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--top", "3"}, "usage.only_with", "--top", "--top tylko z --rank"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--svg", "x.svg", "--svg-width", "5"}, "usage.svg_width_range",
         "--svg-width", "--svg-width: od 240 do 4000 pikseli: 5"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--l2", "1"}, "usage.value_needs", "--l2",
         "--l2 wymaga --r2 OHM: rezystancji rownoleglej do L2"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--power", "10", "--voltage", "3"}, "usage.values_exclude",
         "--voltage", "--voltage i --power wykluczaja sie: zasilanie jest jedno"},
        {{"--list-drivers", "--fs", "40"}, "usage.list_drivers_alone", "--list-drivers",
         "--list-drivers stoi sam (najwyzej z --library i --json)"},
        {{"--vb", "40", "--f3", "30", "--fs", "30", "--rank"}, "usage.rank_quantities", "--rank",
         "--rank wymaga --vb --f3 --fb (i niczego wiecej)"},
        // The box types' own: an option of another type, a box without a
        // driver, and each row's check.
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--vr", "30"}, "usage.only_with", "--vr",
         "--vr tylko z --box bandpass4 lub bandpass6"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--box", "closed", "--f3", "30"}, "usage.f3_with_box", "--f3",
         "--f3 nie idzie z --box closed: f3 wynika z charakterystyki obudowy"},
        {{"--box", "closed", "--vb", "30"}, "usage.box_needs_driver", "--box",
         "--box closed wymaga glosnika: --driver, --fit lub --fs --qts --vas"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--box", "closed", "--vb", "30", "--area", "20"},
         "usage.box_without_port", "--box", "--box closed nie ma kanalu: --area nie idzie z nia"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--box", "closed", "--vb", "30", "--fb", "40"},
         "usage.box_without_tuning", "--box", "--box closed nie ma strojenia: --fb nie idzie z nia"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--box", "closed", "--vb", "30", "--qtc", "0.7"},
         "usage.box_options_exclude", "--box", "--box closed: --vb i --qtc wykluczaja sie"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--box", "radiator", "--vb", "30"},
         "usage.radiator_volume_and_tuning", "--box", "--box radiator wymaga --vb i jednej z --fb, --pr-added"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--box", "radiator", "--vb", "30", "--fb", "30"},
         "usage.radiator_membrane", "--box",
         "--box radiator wymaga membrany biernej: --radiator PLIK lub --pr-fs, --pr-vas, --pr-sd, --pr-qms"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--box", "bandpass4", "--vr", "30", "--s", "0.6"},
         "usage.bandpass4_both_sets", "--box", "--box bandpass4: --vr --vf --fb lub --s [--gain], nie oba zestawy"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--box", "bandpass4", "--gain", "3"},
         "usage.bandpass4_gain_needs_s", "--box", "--box bandpass4: --gain wymaga --s (--vr --vf --fb lub --s [--gain])"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--box", "bandpass4", "--vr", "30"}, "usage.box_needs", "--box",
         "--box bandpass4 wymaga --vr --vf --fb lub --s [--gain]"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--box", "bandpass6", "--vr", "30"}, "usage.box_needs", "--box",
         "--box bandpass6 wymaga --vr --fr --vf --ff"},
    };
    for (const CodedCase& c : cases) {
        std::string command;
        for (const auto& a : c.args) command += a + " ";
        const CommandResult r = run_command_line(c.args);
        EXPECT_EQ(r.status, 2) << command;
        EXPECT_EQ(r.out, "") << command;
        EXPECT_EQ(r.usage_code, c.code) << command;
        EXPECT_EQ(r.usage_field, c.field) << command;
        // Unlike the table of errors above, the whole line is compared here, so wording, prefix
        // and hint are all fixed. "nieznana opcja: --foo" must come out as "rezonatrix: nieznana
        // opcja: --foo (rezonatrix --help)" and a line end.
        EXPECT_EQ(r.err, "rezonatrix: " + c.err + " (rezonatrix --help)\n") << command;
    }
}

TEST(CommandLine, AnOptionsValueAfterAnEqualsSignMayBeginWithTwoDashes) {
    TemporaryFolder dir;
    const std::filesystem::path was = std::filesystem::current_path();
    // The file's name is relative, so the run writes to the working directory. Moving into the
    // temporary folder keeps the file out of the place the tests are run from and lets names()
    // list it.
    std::filesystem::current_path(dir.path());
    CommandResult r = run_command_line({"--fs", "40", "--qts", "0.4", "--vas", "50", "--svg=--json"});
    // The working directory belongs to the whole process. It is put back before the checks, so
    // that later tests don't start in this test's folder.
    std::filesystem::current_path(was);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("fs = 40 Hz\n", 0), 0u) << "text, not JSON";
    // The one file has the name --json, which shows that the text after the equals sign was taken
    // as a file name. With a space in its place the same words are the error "brak wartosci opcji
    // --svg".
    EXPECT_EQ(dir.names(), std::vector<std::string>{"--json"});
}

TEST(CommandLine, AComputingFaultKeepsItsLineAndTheResultStands) {
    // A tuning of 1e200 makes pow overflow, yet the length stays finite, so the status is 0 and
    // the fault's line goes to err beside a full result. The expected length is minus half the
    // root of pi * 50: sqrt(157.08) / 2 = 6.26657. Compare the last case of the error table, where
    // the result itself isn't finite and the status is 1.
    CommandResult r = run_command_line({"--vb", "45", "--fb", "1e200", "--area", "50"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "pow: OVERFLOW error\n");
    EXPECT_NE(r.out.find("l = -6.26657 cm\n"), std::string::npos) << r.out;
}

TEST(CommandLine, HelpAndVersion) {
    CommandResult help = run_command_line({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Uzycie: rezonatrix", 0), 0u);
    for (const char* option : {"--fs", "--qts", "--vas", "--vb", "--f3", "--fb", "--area", "--diameter", "--rect",
                               "--square", "--length", "--json", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // The usage lines are those before the first empty line. Cutting there makes sure the forms
    // are found in the usage itself and not in an explanation further down.
    const std::string usage = help.out.substr(0, help.out.find("\n\n"));
    EXPECT_NE(usage.find("[--json | --plot] [--svg PLIK]"), std::string::npos) << usage;
    EXPECT_NE(help.out.find("--plot i --json wykluczaja sie"), std::string::npos);
    // Lines within 80 columns; a paragraph's line that goes on in the next
    // (not ending a sentence or a heading) is filled, not broken early.
    std::string previous;
    // Steps from line end to line end, so the help has to finish with one. The limit is 79
    // characters, which leaves the last of 80 columns free.
    for (std::size_t at = 0, end; at < help.out.size(); at = end + 1) {
        end = help.out.find('\n', at);
        const std::string line = help.out.substr(at, end - at);
        EXPECT_LT(line.size(), 80u) << line;
        // Two lines belong to one paragraph if both start in the first column and the upper one
        // doesn't end in a full stop or colon. Indented lines, such as options and examples, are
        // not judged, as they break where their layout needs it.
        const bool goes_on = !previous.empty() && previous[0] != ' ' && !line.empty() && line[0] != ' ' &&
                             previous.back() != '.' && previous.back() != ':';
        if (goes_on) {
            EXPECT_GE(previous.size(), 60u) << "broken early: " << previous << " / " << line;
        }
        previous = line;
    }
    // Printable ASCII is 0x20 to 0x7e. A byte above that fails whether char is signed or not: as a
    // negative number it is below 0x20, as a positive one above 0x7e.
    for (char c : help.out) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << "plain ASCII";
    // Its examples give results (those of the user's own files aside, and
    // the measured curves', which run beside their files in the fit's
    // tests); an example goes on in the lines indented under it.
    const std::size_t examples = help.out.find("\nPrzyklady:\n");
    // Must stop the test here: the loop below adds 12, the length of the heading with its two line
    // ends, and npos plus 12 would wrap round to a place near the start of the help.
    ASSERT_NE(examples, std::string::npos);
    std::vector<std::string> lines;
    for (std::size_t at = examples + 12, end; at < help.out.size(); at = end + 1) {
        end = help.out.find('\n', at);
        const std::string line = help.out.substr(at, end - at);
        // Six spaces mark a continuation. substr(5) leaves one of them, which keeps the last word
        // of the line above apart from the first word of this one.
        if (line.rfind("      ", 0) == 0 && !lines.empty())
            lines.back() += line.substr(5);
        else
            lines.push_back(line);
    }
    // The files they write go in a folder of the test's own.
    const TemporaryFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::u8path(folder.path()));
    int ran = 0;
    for (const std::string& line : lines) {
        if (line.find('~') != std::string::npos || line.find(".zma") != std::string::npos) continue;
        std::vector<std::string> args;
        std::string word;
        bool quoted = false;
        for (char c : line.substr(line.find("rezonatrix ") + 11) + " ") {
            if (c == '"') quoted = !quoted;
            else if (c == ' ' && !quoted) {
                // Several spaces in a row leave word empty and add no argument.
                if (!word.empty()) args.push_back(word);
                word.clear();
            } else {
                word += c;
            }
        }
        CommandResult r = run_command_line(args);
        EXPECT_EQ(r.status, 0) << line << ": " << r.err;
        ++ran;
    }
    std::filesystem::current_path(before);
    // Guards the loop itself: if the heading's layout or the filter changed so that few lines were
    // left, the test would otherwise pass without having run the examples.
    EXPECT_GE(ran, 9);
    // The list is exact, so an example that stops writing its file fails here, and so does one
    // that starts writing another. A new example with an output needs its name added.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"obie.csv", "sub.rzx.json", "z.rzx.json"}));
    CommandResult version = run_command_line({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("rezonatrix ", 0), 0u);
    EXPECT_EQ(version.err, "");
}

// The options' table as a front end reads it is the one --help prints: each
// listed option's line under its group's heading, in the table's order, and
// a unit for every value that has one.
TEST(CommandLine, TheOptionsTableIsTheOneOfHelp) {
    const std::string help = usage_text();
    // Moves forward through the help and is never set back. Every search starts after the previous
    // find, so an option printed under another heading or out of the table's order is not found,
    // or is found with the wrong text.
    std::size_t at = 0;
    for (const OptionSectionText& section : option_sections()) {
        at = help.find(section.heading, at);
        ASSERT_NE(at, std::string::npos) << section.name;
        for (const OptionText& o : option_table()) {
            if (std::string(o.section) != section.name) continue;
            // The start of the option's line: a line end, two spaces, the name and, if it takes a
            // value, the value's placeholder. A flag has a null value and ends after its name.
            const std::string left = std::string("\n  ") + o.name + (o.value ? std::string(" ") + o.value : "");
            const std::size_t line = help.find(left, at);
            ASSERT_NE(line, std::string::npos) << o.name;
            // Skips the spaces that fill up the column and compares as many characters as the
            // table's text has.
            EXPECT_EQ(help.substr(help.find_first_not_of(' ', line + left.size()), std::string(o.help).size()), o.help);
            // One past the line end that begins this option's line. The next pattern starts with a
            // line end too, so it can match the following line at the earliest.
            at = line + 1;
        }
    }
    // A sample across the kinds of value. The empty texts are expected values as well: a ratio, a
    // count and a flag have no unit.
    const std::map<std::string, std::string> units = {{"--vb", "l"}, {"--f3", "Hz"}, {"--area", "cm^2"},
                                                      {"--rect", "cm"}, {"--le", "mH"}, {"--gain", "dB"},
                                                      {"--qtc", ""}, {"--count", ""}, {"--json", ""}};
    int checked = 0;
    for (const OptionText& o : option_table()) {
        const auto unit = units.find(o.name);
        if (unit == units.end()) continue;
        EXPECT_EQ(o.unit, unit->second) << o.name;
        ++checked;
    }
    // Options outside the sample are skipped in the loop, so a sampled name that vanished from the
    // table would go unnoticed without this count.
    EXPECT_EQ(checked, static_cast<int>(units.size()));
}

// A box type's fields, as a front end's form shows them, are the options
// the command line lets go with it: every other option of the boxes is
// refused as one of another box type; and a port only where it has one.
TEST(CommandLine, ABoxTypesFieldsAreTheOptionsItTakes) {
    // Ends in --box so that the type's name can follow directly. The driver is there because a box
    // without one is refused before its other options matter.
    const char* driver[] = {"--fs", "40", "--qts", "0.4", "--vas", "50", "--box"};
    int listed = 0;
    for (const char* kind : {"closed", "vented", "radiator", "bandpass4", "bandpass6"}) {
        // The type is read from --box alone: read_options accepts that, while run_command_line
        // goes on to ask for a driver.
        const BoxKindFields fields = box_kind_fields(*read_options({"--box", kind}).box);
        for (const OptionText& o : option_table()) {
            if (std::string(o.section) != "box" || std::string(o.name) == "--box") continue;
            std::vector<std::string> args(std::begin(driver), std::end(driver));
            // The value must be one the option can read, or the run would end at a number error
            // before it compares option and type. Names with "rect" need two sides, and 1 does for
            // the others.
            args.insert(args.end(), {kind, o.name, std::string(o.name).find("rect") != std::string::npos ? "1x1" : "1"});
            const bool belongs = std::find(fields.options.begin(), fields.options.end(), o.name) != fields.options.end();
            listed += belongs;
            const CommandResult r = run_command_line(args);
            // Looks for the refusal's wording and not at the status, because an option that
            // belongs may still fail for want of its companions: bandpass4 with just --vr asks for
            // --vf and --fb. The wording has to be absent exactly when the form lists the option.
            EXPECT_EQ(r.err.find(" tylko z ") == std::string::npos, belongs) << kind << " " << o.name << ": " << r.err;
        }
        std::vector<std::string> with_port(std::begin(driver), std::end(driver));
        with_port.insert(with_port.end(), {kind, "--area", "50"});
        // The same comparison for ports: a type whose form has no port fields must refuse --area,
        // and the others must not.
        EXPECT_EQ(run_command_line(with_port).err.find("nie ma kanalu") == std::string::npos, fields.port) << kind;
    }
    // The vented type adds none, as its box has no options of this group. The sum changes when a
    // box option is added or moved to another type, and then has to be counted again.
    EXPECT_EQ(listed, 21);  // closed 1, radiator 8, bandpass4 4, bandpass6 8
    // The quantities are checked directly, since they are not options of the box group and the
    // loop above passes them by.
    const auto fields_of = [](const char* name) { return box_kind_fields(*box_type_named(standard_box_types(), name)); };
    EXPECT_TRUE(fields_of("closed").quantities == QuantitySet{Quantity::vb});
    EXPECT_TRUE(fields_of("bandpass4").quantities == QuantitySet{Quantity::fb});
    EXPECT_TRUE(fields_of("bandpass6").quantities.empty());
}

// The last handler: whatever a run throws ends in status 1 and a line that
// says what failed (the library's own words where they are its); a run that
// throws nothing gives its own result.
TEST(CommandLine, TheLastHandlerSaysWhatFailed) {
    struct Case {
        const char* what;
        // The lambdas that just throw name their return type. Without it they would be deduced to
        // return void, which doesn't fit this function type.
        std::function<CommandResult()> run;
        CommandResult expected;
    };
    CommandResult own;
    // A status of 2 and text in both outputs, none of which the handler produces itself, so the
    // last case shows that a normal result passes through unchanged.
    own.status = 2, own.out = "out", own.err = "err";
    const std::string interrupted = ": obliczenie przerwane\n";
    // The handler has to tell three kinds apart. bad_alloc is a std::exception as well, but gets
    // its own line about memory without the library's words. Other exceptions show their what() in
    // brackets. A thrown int has no message, so the brackets are left out.
    const Case cases[] = {
        {"memory", []() -> CommandResult { throw std::bad_alloc(); }, {1, "", "rezonatrix: za malo pamieci" + interrupted}},
        {"message", []() -> CommandResult { throw std::runtime_error("zly stan"); },
         {1, "", "rezonatrix: blad wewnetrzny (zly stan)" + interrupted}},
        {"other", []() -> CommandResult { throw 7; }, {1, "", "rezonatrix: blad wewnetrzny" + interrupted}},
        {"none", [&] { return own; }, own},
    };
    for (const Case& c : cases) {
        const CommandResult r = last_handler(c.run);
        EXPECT_EQ(r.status, c.expected.status) << c.what;
        EXPECT_EQ(r.out, c.expected.out) << c.what;
        EXPECT_EQ(r.err, c.expected.err) << c.what;
    }
    // A vector longer than any: the library throws.
    const CommandResult r = last_handler([] {
        CommandResult never;
        never.out.assign(std::vector<char>(std::vector<char>().max_size() + 1).size(), ' ');
        return never;
    });
    EXPECT_EQ(r.status, 1);
    // The words in the brackets are the standard library's and differ from one to another, so the
    // check covers what stands before and after them.
    EXPECT_EQ(r.err.rfind("rezonatrix: blad wewnetrzny (", 0), 0u) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - interrupted.size()), interrupted) << r.err;
}

}  // namespace
