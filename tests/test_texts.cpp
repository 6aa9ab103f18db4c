// The table of texts: its rows well formed, every code the sources use in
// it and every row used, the placeholders filled; the files whose texts all
// come from the table holding no text of their own; the fit's unknown
// quantities as its measurement tells them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cli/fit_command.h"
#include "core/measured_driver.h"
#include "design/parameters.h"
#include "synthetic_impedance.h"
#include "test_files.h"
#include "text/texts.h"

namespace {

const std::string source_dir = REZ_SOURCE_DIR;

// The sources that take texts from the table, where its codes are used.
const std::vector<std::string> using_files = {
    "src/text/texts.cpp",          "src/design/design_warnings.cpp", "src/cli/limits_results.cpp",
    "src/cli/results.cpp",         "src/cli/fit_command.cpp",        "src/design/tasks.cpp",
    "src/chart/design_charts.cpp", "src/chart/frequency_chart.cpp",  "src/chart/impedance_charts.cpp",
    "src/design/speakers.cpp",     "src/design/design_limits.cpp",   "src/design/results.cpp",
    "src/cli/options.cpp",         "src/cli/command_line.cpp",       "src/design/parameters.cpp",
    "src/cli/value_names.cpp",     "src/cli/finite_outputs.cpp",     "src/cli/library_on_disk.cpp",
    "src/cli/file_system.cpp",     "src/cli/designs.cpp",            "src/drivers/impedance_reader.cpp",
    "src/drivers/wdr_reader.cpp",  "src/text/messages.h",            "src/cli/design_file.cpp",
    "src/cli/ranking_under_bounds.cpp", "src/cli/curve_outputs.cpp", "src/cli/box_type_tasks.cpp",
    "src/design/box_types.cpp",    "src/cli/driver_listing.cpp",      "src/design/design_outcome.cpp",
    "src/design/design_outcome.h",
};

// The sources whose every text a user reads comes from the table: no string
// literal of theirs is a text.
const std::vector<std::string> converted_files = {
    "src/text/texts.cpp",            "src/design/design_warnings.cpp", "src/chart/design_charts.cpp",
    "src/chart/frequency_chart.cpp", "src/chart/impedance_charts.cpp", "src/cli/results.cpp",
    "src/cli/limits_results.cpp",    "src/cli/fit_command.cpp",        "src/design/speakers.cpp",
    "src/design/design_limits.cpp",  "src/design/results.cpp",         "src/cli/options.cpp",
    "src/design/parameters.cpp",     "src/cli/command_line.cpp",       "src/cli/value_names.cpp",
    "src/cli/finite_outputs.cpp",    "src/cli/library_on_disk.cpp",    "src/cli/file_system.cpp",
    "src/cli/designs.cpp",           "src/drivers/impedance_reader.cpp", "src/drivers/wdr_reader.cpp",
    "src/text/messages.h",           "src/cli/design_file.cpp",     "src/cli/box_type_tasks.cpp",
    "src/design/box_types.cpp",      "src/cli/ranking_under_bounds.cpp", "src/cli/curve_outputs.cpp",
    "src/cli/driver_listing.cpp",    "src/design/tasks.cpp",           "src/design/design_outcome.cpp",
    "src/design/design_outcome.h",
};

// Whether the literal starting at `quote` is the key of a JsonWriter's
// member: json.number("key", ...), begin_object("key").
bool is_json_key(const std::string& source, std::size_t quote) {
    std::size_t end = source.find_last_not_of(" \n", quote - 1);
    if (end == std::string::npos || source[end] != '(') return false;
    std::size_t start = end;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(source[start - 1])) || source[start - 1] == '_')) --start;
    static const std::set<std::string> members = {"begin_object", "begin_array", "number", "integer",
                                                  "string",       "boolean",     "literal"};
    return start > 0 && source[start - 1] == '.' && members.count(source.substr(start, end - start)) > 0;
}

// The string literals of C++ source, comments, #include lines and JSON's
// keys left out, adjacent literals joined as the compiler joins them.
std::vector<std::string> string_literals(const std::string& source) {
    std::vector<std::string> out;
    bool joining = false;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (c == '#' && source.compare(i, 8, "#include") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (c == '\'') {  // a character literal, '"' among them
            i = source.find('\'', i + (source[i + 1] == '\\' ? 3 : 2));
            continue;
        }
        if (c != '"') {
            if (!std::isspace(static_cast<unsigned char>(c))) joining = false;
            continue;
        }
        const bool key = is_json_key(source, i);
        std::string literal;
        for (++i; i < source.size() && source[i] != '"'; ++i) {
            if (source[i] == '\\') literal += source[i++];
            literal += source[i];
        }
        if (key) continue;
        if (joining) out.back() += literal;
        else out.push_back(literal);
        joining = true;
    }
    return out;
}

bool is_code(const std::string& s) {
    static const std::regex code("[a-z][a-z0-9_]*(\\.[a-z0-9_]+)+");
    return std::regex_match(s, code);
}

// The names the table of parameters gives: its design file's groups, keys
// and members ("box.type", which looks like a code), its groups of --help.
const std::set<std::string>& parameter_names() {
    static const std::set<std::string> names = [] {
        std::set<std::string> all;
        for (const Parameter& p : parameters()) {
            for (const char* name : {p.design.group, p.design.key})
                if (name) all.insert(name);
            all.insert(design_member_of(p));
        }
        for (const HelpSectionText& s : help_sections()) all.insert(s.name);
        return all;
    }();
    return names;
}

// The lowercase words of the table's texts, their placeholders and the
// options they name left out, and those of --help (its codes help.*), which
// quotes the command line's own names (the values closed, vented, a design
// file's members, the program's name in its examples); and the
// placeholders' names.
struct TableWords {
    std::set<std::string> words, placeholders, names;
};
TableWords table_words() {
    TableWords t;
    static const std::regex placeholder("\\{([a-z0-9_]+)\\}"), option("--[a-z0-9-]+"), token("[A-Za-z]+"),
        word("[a-z]{3,}");
    for (std::size_t i = 0; i < polish_texts.count; ++i) {
        const std::string text = polish_texts.entries[i].text;
        for (std::sregex_iterator m(text.begin(), text.end(), placeholder), end; m != end; ++m)
            t.placeholders.insert((*m)[1]);
        if (std::string(polish_texts.entries[i].code).compare(0, 5, "help.") == 0) continue;
        const std::string bare = std::regex_replace(std::regex_replace(text, placeholder, " "), option, " ");
        for (std::sregex_iterator m(bare.begin(), bare.end(), token), end; m != end; ++m)
            if (std::regex_match(m->str(), word)) t.words.insert(m->str());
    }
    t.names = parameter_names();
    return t;
}

// A literal that is a user's text: words with a space between them ("kanal
// tylny"), or a lowercase word the table's texts use ("membrany"). Codes,
// placeholders' names, the names of the table of parameters, files'
// extensions, option names, symbols (Xmax, Sd), units, JSON keys
// and SVG's markup are none.
bool is_user_text(const std::string& literal, const TableWords& table) {
    if (is_code(literal) || table.placeholders.count(literal) || table.names.count(literal)) return false;
    static const std::regex extension("(\\.[a-z0-9]+)+");  // a file's: ".rzx.json"
    if (std::regex_match(literal, extension)) return false;
    static const std::regex phrase("[A-Za-z]{2,}\\s+[A-Za-z(]{2,}"), option("--[a-z0-9-]+"), token("[A-Za-z0-9_]+");
    // SVG's markup, a tag whole or its start: "<text x=\"".
    static const std::regex markup("<[^>]*(>|$)");
    const std::string bare = std::regex_replace(std::regex_replace(literal, markup, " "), option, " ");
    if (std::regex_search(bare, phrase)) return true;
    // Units are symbols, not words, whatever the table's texts hold.
    static const std::set<std::string> units = {"ohm", "deg"};
    for (std::sregex_iterator m(bare.begin(), bare.end(), token), end; m != end; ++m)
        if (table.words.count(m->str()) && !units.count(m->str())) return true;
    return false;
}

}  // namespace

TEST(Texts, EveryRowACodeOnceWithItsTextAndWellFormedPlaceholders) {
    std::set<std::string> codes;
    for (std::size_t i = 0; i < polish_texts.count; ++i) {
        const TextEntry& e = polish_texts.entries[i];
        EXPECT_TRUE(is_code(e.code)) << e.code;
        EXPECT_TRUE(codes.insert(e.code).second) << "twice: " << e.code;
        EXPECT_NE(std::string(e.text), "") << e.code;
        // Every brace belongs to a placeholder: none open or stray.
        const std::string bare = std::regex_replace(e.text, std::regex("\\{[a-z0-9_]+\\}"), "");
        EXPECT_EQ(bare.find_first_of("{}"), std::string::npos) << e.code << ": " << e.text;
        EXPECT_NE(e.note, nullptr) << e.code;
    }
}

TEST(Texts, PlaceholdersFilledByNameInAnyOrderAndTheRestLeftAsWritten) {
    EXPECT_EQ(text("drive.power_over", {{"pe", "80"}, {"power", "100"}}), "moc 100 W (--power) przekracza Pe = 80 W");
    EXPECT_EQ(text("drive.power_over", {{"power", "100"}}), "moc 100 W (--power) przekracza Pe = {pe} W");
    EXPECT_EQ(text("fit.mass_unknown_without_sd"), "Mms, Cms i Bl nieznane: brak Sd");
    // A value is put in as it stands, braces and all, and not read again.
    EXPECT_EQ(text("limits.need", {{"needs", "{needs} Sd"}}), "granice wymagaja jeszcze: {needs} Sd");
    EXPECT_EQ(text("no.such_code"), "no.such_code");
    EXPECT_EQ(text_entry("no.such_code"), nullptr);
    const Diagnostic d{"bandpass.s_outside", "--s", {{"s", "0.4"}}};
    EXPECT_EQ(diagnostic_text(d),
              "S = 0.4 lezy poza przedzialem od 0.5 do 0.7, dla ktorego projektuje sie obudowe pasmowa z S i Pa");
}

TEST(Texts, EveryCodeTheSourcesUseIsInTheTableAndEveryRowIsUsed) {
    std::set<std::string> used;
    for (const std::string& file : using_files) {
        const std::string source = file_contents(source_dir + "/" + file);
        ASSERT_FALSE(source.empty()) << file;
        for (const std::string& literal : string_literals(source))
            if (is_code(literal) && !parameter_names().count(literal)) {
                used.insert(literal);
                EXPECT_NE(text_entry(literal.c_str()), nullptr) << file << " uses " << literal << ", not in the table";
            }
    }
    for (std::size_t i = 0; i < polish_texts.count; ++i)
        EXPECT_EQ(used.count(polish_texts.entries[i].code), 1u) << polish_texts.entries[i].code << " is used nowhere";
}

TEST(Texts, TheConvertedFilesWriteNoTextOfTheirOwn) {
    const TableWords words = table_words();
    for (const std::string& file : converted_files) {
        const std::string source = file_contents(source_dir + "/" + file);
        ASSERT_FALSE(source.empty()) << file;
        for (const std::string& literal : string_literals(source))
            EXPECT_FALSE(is_user_text(literal, words)) << file << ": \"" << literal << "\" belongs in the table";
    }
}

TEST(Texts, TheScanTellsTextsFromCodesKeysAndSymbols) {
    const TableWords words = table_words();
    for (const char* text : {"kanale tylnym", "membrany", "granice wymagaja jeszcze: ", "moc (--power lub Pe)",
                             "wykres ", "uwaga: ", "<text x=\"1\">Maksymalny poziom</text>"})
        EXPECT_TRUE(is_user_text(text, words)) << text;
    for (const char* other :
         {"port.velocity_over", "--diameter", "--power", "Xmax", "Sd", " cm^2", " ohm", "port_velocity", "model_f3", "; ", "", "driver/typed", "ranking", ".rzx.json",
          "<polygon points=\"", "</defs>\n<rect width=\""})
        EXPECT_FALSE(is_user_text(other, words)) << other;
    const std::vector<std::string> literals =
        string_literals("a(\"one \" \"two\"); // \"not this\"\n#include \"no.h\"\nb('\"', \"x\\\"y\");\n"
                        "json.begin_object(\"model\").string( \"driver\", d);");
    EXPECT_EQ(literals, (std::vector<std::string>{"one two", "x\\\"y"}));
}

// What the fit's results say is unknown, case by case, as the measurement
// itself tells it (its lines in MeasuredDriver::unknown).
TEST(Texts, TheFitsUnknownQuantitiesAsTheMeasurementTellsThem) {
    using synthetic::worked::driver, synthetic::worked::re, synthetic::worked::sd;
    const ImpedanceFit free_air = fit_impedance(synthetic::curve(driver(), {}), re);
    SecondMeasurement mass, box;
    mass.curve = SecondCurve::added_mass;
    mass.fit = fit_impedance(synthetic::curve(synthetic::worked::with_mass(20), {}), re);
    mass.mass = 20;
    box.curve = SecondCurve::test_box;
    box.fit = fit_impedance(synthetic::curve(synthetic::worked::in_box(30), {}), re);
    box.volume = 30;
    for (const SecondMeasurement& second : {SecondMeasurement{}, mass, box})
        for (const double cone : {sd, 0.0}) {
            FittedDriver fitted;
            fitted.second = second;
            fitted.measured = measured_driver(free_air, second, cone);
            ASSERT_TRUE(fitted.measured.measured) << fitted.measured.reason;
            std::vector<std::string> texts;
            for (const Diagnostic& d : unknown_quantities(fitted)) texts.push_back(diagnostic_text(d));
            EXPECT_EQ(texts, fitted.measured.unknown) << static_cast<int>(second.curve) << " " << cone;
        }
}
