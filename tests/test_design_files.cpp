// Designs kept as files: a design saved and opened again gives the same
// outputs byte for byte for every box type, with no file of the user's
// left; a file that is not a design is refused for its one reason; options
// beside a design replace its values as typed in its place; several designs
// on one chart and in one CSV.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arguments.h"
#include "cli/command_line.h"
#include "cli/design_file.h"
#include "drivers/wdr_reader.h"
#include "test_files.h"
#include "text/json_writer.h"

namespace {

const std::string library = REZ_DRIVER_LIBRARY;
const std::string data = REZ_TEST_DATA;

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> dayton = {"--driver", "Dayton RS225-8", "--library", library};

// A passive radiator's file, as its maker gives it (SI units).
const char* const radiator_wdr = "[Driver]\nBrand=Test\nModel=PR-12\nFs=21\nVas=0,08\nSd=0,05\nQms=8\nXmax=0,012\n";

struct Case {
    const char* what;
    std::vector<std::string> args;  // DRIVER: a library's driver; FILE: a driver file; RADIATOR: a radiator file
};

const std::vector<Case> every_box_type = {
    {"key 1 with a port", {"--fs", "40", "--qts", "0.4", "--vas", "50", "--diameter", "7.5"}},
    {"key 2", {"--vb", "50", "--f3", "40", "--fb", "35"}},
    {"key 3 with a rectangle", {"--vb", "50", "--f3", "40", "--fs", "30", "--rect", "5x12.5"}},
    {"key 7 with limits", {"--vb", "50", "--fs", "40", "--vas", "50", "--qes", "0.5", "--sd", "220", "--xmax", "6",
                           "--pe", "100", "--at", "40"}},
    {"key 8", {"--vb", "45", "--fb", "40", "--length", "20"}},
    {"own vented box, a library's driver", {"--driver", "DRIVER", "--vb", "40", "--fb", "32", "--diameter", "7.5",
                                            "--at", "40", "--at", "80", "--power", "50"}},
    {"a library's driver with values typed over it", {"--driver", "DRIVER", "--qts", "0.38", "--qes", "0.5", "--re",
                                                      "6", "--vb", "40", "--fb", "32"}},
    {"closed, a driver's file", {"--driver", "FILE", "--box", "closed", "--qtc", "0.8", "--count", "2", "--wiring",
                                 "series"}},
    {"closed, isobaric, losses", {"--driver", "DRIVER", "--box", "closed", "--vb", "30", "--isobaric", "--count", "2",
                                  "--ql", "10", "--qa", "20"}},
    {"radiator typed", {"--fs", "40", "--qts", "0.4", "--qes", "0.44", "--vas", "50", "--re", "6", "--sd", "220",
                        "--box", "radiator", "--vb", "45.39", "--fb", "40.31", "--pr-fs", "36.09", "--pr-vas", "30",
                        "--pr-sd", "330", "--pr-qms", "20"}},
    {"radiator's file, added mass, voltage", {"--driver", "DRIVER", "--box", "radiator", "--vb", "40", "--pr-added", "20",
                                              "--radiator", "RADIATOR", "--pr-count", "2", "--voltage", "10", "--rg",
                                              "0.5"}},
    {"bandpass4 by S and gain", {"--fs", "40", "--qts", "0.4", "--qes", "0.44", "--vas", "50", "--re", "6", "--sd",
                                 "220", "--box", "bandpass4", "--s", "0.7", "--gain", "-1.5", "--diameter", "7.5"}},
    {"bandpass4 chambers", {"--driver", "DRIVER", "--box", "bandpass4", "--vr", "30", "--vf", "20", "--fb", "60",
                            "--qp", "30"}},
    {"bandpass6 with a rear vent", {"--driver", "DRIVER", "--box", "bandpass6", "--vr", "30", "--fr", "40", "--vf",
                                    "20", "--ff", "90", "--rear-diameter", "5", "--diameter", "7.5", "--le", "0"}},
    {"curves' frequencies, title, note", {"--driver", "DRIVER", "--vb", "40", "--fb", "32", "--from", "10", "--to",
                                          "400", "--per-octave", "6", "--title", "Sub \"40 l\", 32 Hz",
                                          "--note", "zolw: \xc5\xbc\xc3\xb3\xc5\x82w\nwiersz 2"}},
};

// The files a case names, in a folder of the test's own.
struct CaseFiles {
    TemporaryFolder folder;
    std::string driver = folder / "driver.wdr";
    std::string radiator = folder / "radiator.wdr";
    CaseFiles() {
        write_bytes(driver, file_contents(data + "/drivers/STX W.30.300.8.MC.wdr"));
        write_bytes(radiator, radiator_wdr);
    }
    std::vector<std::string> args_of(const Case& c) const {
        std::vector<std::string> args;
        for (const std::string& a : c.args)
            args.push_back(a == "DRIVER" ? "Dayton RS225-8.wdr" : a == "FILE" ? driver : a == "RADIATOR" ? radiator : a);
        if (std::find(args.begin(), args.end(), "Dayton RS225-8.wdr") != args.end()) args = with(args, {"--library", library});
        return args;
    }
};

// The outputs a design gives: its results as text with its charts, as
// JSON, and its curves as CSV, FRD and ZMA (those it has).
std::vector<CommandResult> outputs_of(const std::vector<std::string>& args) {
    std::vector<CommandResult> out;
    // The SVG at a width too, as the page draws it.
    const std::vector<std::vector<std::string>> outputs = {{"--plot"},      {},
                                                           {"--json"},      {"--csv", "-"},
                                                           {"--frd", "-"},  {"--zma", "-"},
                                                           {"--svg", "-", "--svg-width", "390"}};
    for (const std::vector<std::string>& more : outputs) {
        std::vector<std::string> a = args;
        a.insert(a.end(), more.begin(), more.end());
        out.push_back(run_command_line(a));
    }
    return out;
}

void expect_same(const std::vector<CommandResult>& a, const std::vector<CommandResult>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].status, b[i].status);
        EXPECT_EQ(a[i].out, b[i].out);
        EXPECT_EQ(a[i].err, b[i].err);
    }
}

TEST(DesignFiles, EveryBoxTypeSavedAndOpenedGivesTheSameOutputsByteForByteWithoutTheFilesItCameFrom) {
    for (const Case& c : every_box_type) {
        SCOPED_TRACE(c.what);
        std::string saved;
        std::vector<CommandResult> direct;
        TemporaryFolder designs;
        const std::string path = designs / "design.rzx.json";
        {
            const CaseFiles files;
            const std::vector<std::string> args = files.args_of(c);
            direct = outputs_of(args);
            ASSERT_EQ(direct[1].status, 0) << direct[1].err;
            const CommandResult save = run_command_line(with(args, {"--save", path}));
            ASSERT_EQ(save.status, 0) << save.err;
            EXPECT_EQ(save.out, direct[1].out) << "--save writes the design beside the results";
            saved = file_contents(path);
        }  // the driver's and the radiator's files gone
        expect_same(outputs_of({"--open", path}), direct);
        // Opened and saved again, it is the same file.
        const std::string again = designs / "again.rzx.json";
        ASSERT_EQ(run_command_line({"--open", path, "--save", again}).status, 0);
        EXPECT_EQ(file_contents(again), saved);
        const CommandResult standard_output = run_command_line({"--open", path, "--save", "-"});
        EXPECT_EQ(standard_output.out, saved);
    }
}

TEST(DesignFiles, AFileIsKeptWholeWithWhereTheDriverCameFrom) {
    const CaseFiles files;
    TemporaryFolder designs;
    const std::string path = designs / "d.rzx.json";
    ASSERT_EQ(run_command_line({"--driver", files.driver, "--box", "closed", "--save", path}).status, 0);
    const DesignRead read = read_design_file(file_contents(path));
    ASSERT_TRUE(read.is_design) << read.reason;
    ASSERT_TRUE(read.design.driver);
    EXPECT_EQ(read.design.driver->source, DriverSource::file);
    EXPECT_EQ(read.design.driver->record.file, "driver.wdr");
    EXPECT_EQ(read.design.driver->contents, file_contents(files.driver)) << "not UTF-8: kept as base64";
    EXPECT_NE(file_contents(path).find("\"contents_base64\""), std::string::npos);
    ASSERT_EQ(run_command_line({"--driver", "Dayton RS225-8", "--library", library, "--box", "closed", "--save", path})
                  .status,
              0);
    const DesignRead from_library = read_design_file(file_contents(path));
    ASSERT_TRUE(from_library.design.driver);
    EXPECT_EQ(from_library.design.driver->source, DriverSource::library);
    EXPECT_EQ(from_library.design.driver->record.file, "Dayton RS225-8.wdr");
    EXPECT_EQ(from_library.design.driver->record.model, "RS225-8");
}

TEST(DesignFiles, AFittedDriverIsItsFittedValuesWithTheCurvesNamesKept) {
    TemporaryFolder folder;
    const std::string library_design = folder / "library.rzx.json", fitted = folder / "fitted.rzx.json";
    ASSERT_EQ(run_command_line(joined(dayton, {"--vb", "40", "--fb", "32", "--save", library_design})).status, 0);
    // The same values, as a fit of two measured curves would give them.
    std::string text = file_contents(library_design);
    const std::string source = "\"source\": \"library\",\n    \"file\": \"Dayton RS225-8.wdr\",";
    ASSERT_NE(text.find(source), std::string::npos) << text;
    text.replace(text.find(source), source.size(), "\"source\": \"fit\", \"curves\": [\"wolna.zma\", \"z masa.zma\"],");
    write_bytes(fitted, text);
    const CommandResult by_library = run_command_line({"--open", library_design, "--plot"});
    const CommandResult by_fit = run_command_line({"--open", fitted, "--plot"});
    EXPECT_EQ(by_fit.status, 0) << by_fit.err;
    EXPECT_EQ(by_fit.out, by_library.out);
    const DesignRead read = read_design_file(text);
    ASSERT_TRUE(read.is_design) << read.reason;
    ASSERT_TRUE(read.design.driver);
    EXPECT_EQ(read.design.driver->source, DriverSource::fit);
    EXPECT_EQ(read.design.driver->curves, (std::vector<std::string>{"wolna.zma", "z masa.zma"}));
    EXPECT_NE(design_file_text(read.design).find("\"curves\": [\n      \"wolna.zma\",\n      \"z masa.zma\"\n    ]"),
              std::string::npos)
        << design_file_text(read.design);
}

TEST(DesignFiles, TheFileIsAMemberALineAndEmptyPartsStayShort) {
    JsonWriter j(true);
    j.begin_object().string("a", "x").begin_object("b").end_object().begin_array("c").number(nullptr, 1.5);
    j.begin_object().boolean("d", true).end_object().end_array().literal("e", "-0.0").end_object();
    EXPECT_EQ(j.text(), "{\n  \"a\": \"x\",\n  \"b\": {},\n  \"c\": [\n    1.5,\n    {\n      \"d\": true\n    }\n  ],\n"
                        "  \"e\": -0.0\n}");
    JsonWriter plain;
    plain.begin_object().string("a", "x").begin_array("c").number(nullptr, 1.5).end_array().end_object();
    EXPECT_EQ(plain.text(), "{\"a\":\"x\",\"c\":[1.5]}");
    // A negative zero stays negative, a whole number has no fraction.
    DesignRead read = read_design_file(R"({"format":"rezonatrix-design","version":1,"driver":{"source":"typed",)"
                                       R"("typed":{"le":-0.0,"fs":40.0}}})");
    ASSERT_TRUE(read.is_design) << read.reason;
    EXPECT_NE(design_file_text(read.design).find("\"fs\": 40,\n      \"le\": -0.0\n"), std::string::npos)
        << design_file_text(read.design);
}

// A design of every part, for the reasons below: one value of it changed.
std::string design_with(const std::string& replaced, const std::string& by) {
    std::string d = R"({"format":"rezonatrix-design","version":1,"title":"t",)"
                    R"("driver":{"source":"library","file":"a.wdr","values":{"fs":30,"qts":0.4,"vas":50,"qes":0.5}},)"
                    R"("drivers":{"count":2,"wiring":"series"},"box":{"type":"closed","vb":40},)"
                    R"("losses":{"ql":10},"drive":{"rg":0.5},"curves":{"at":[40],"per_octave":12}})";
    if (!replaced.empty()) {
        const std::size_t at = d.find(replaced);
        EXPECT_NE(at, std::string::npos) << replaced;
        if (at != std::string::npos) d.replace(at, replaced.size(), by);
    }
    return d;
}

TEST(DesignFiles, AFileThatIsNotADesignIsRefusedForItsReason) {
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "to nie jest JSON (blad skladni w bajcie 1)"},
        {std::string("\x7f" "ELF\x02\x01\x01\0\0", 9), "to nie jest JSON (blad skladni w bajcie 1)"},
        {"{\"format\":", "to nie jest JSON (blad skladni w bajcie 11)"},
        {"[1, 2]", "to nie jest projekt (brak \"format\": \"rezonatrix-design\")"},
        {design_with("rezonatrix-design", "rezonatrix"), "to nie jest projekt (brak \"format\": \"rezonatrix-design\")"},
        {design_with("\"version\":1,", ""), "brak wersji formatu (\"version\")"},
        {design_with("\"version\":1", "\"version\":2"),
         "wersja formatu 2 jest nowsza niz ta, ktora ten program czyta (1): potrzebny nowszy rezonatrix"},
        {design_with("\"version\":1", "\"version\":\"1\""), "version: oczekiwano liczby calkowitej od 1"},
        {design_with("\"version\":1", "\"version\":0"), "version: oczekiwano liczby calkowitej od 1"},
        {design_with("\"vb\":40", "\"vb\":\"40\""), "box.vb: oczekiwano: liczba, jest: tekst"},
        {design_with("\"vb\":40", "\"vb\":-40"), "box.vb: oczekiwano liczby wiekszej od 0: -40 (jak --vb)"},
        {design_with("\"vb\":40", "\"vb\":0"), "box.vb: wartosc 0 nie jest dozwolona (jak --vb)"},
        {design_with("\"vb\":40", "\"vb\":1e-400"), "box.vb: wartosc 0 nie jest dozwolona (jak --vb)"},
        {design_with("\"vb\":40", "\"vb\":1e400"),
         "to nie jest JSON, ktory ten program czyta: liczba poza zakresem liczb podwojnej precyzji"},
        {design_with("\"rg\":0.5", "\"rg\":-1"), "drive.rg: oczekiwano liczby nie mniejszej od 0: -1 (jak --rg)"},
        {design_with("\"type\":\"closed\"", "\"type\":\"sphere\""),
         "box.type: oczekiwano jednej z: closed, vented, radiator, bandpass4, bandpass6: sphere"},
        {design_with("\"box\":{\"type\":\"closed\",\"vb\":40}", "\"box\":[40]"), "box: oczekiwano: obiekt, jest: tablica"},
        {design_with("\"count\":2", "\"count\":2.5"), "drivers.count: oczekiwano: liczba calkowita, jest: liczba"},
        {design_with("\"count\":2", "\"count\":0"), "drivers.count: oczekiwano liczby calkowitej od 1 do 999999999"},
        {design_with("\"count\":2", "\"count\":1000000000"),
         "drivers.count: oczekiwano liczby calkowitej od 1 do 999999999"},
        {design_with("\"wiring\":\"series\"", "\"wiring\":true"), "drivers.wiring: oczekiwano: tekst, jest: true/false"},
        {design_with("\"source\":\"library\",", ""), "driver.source: brak"},
        {design_with("\"fs\":30,", ""), "driver.values: glosnik wymaga fs, qts i vas wiekszych od 0"},
        {design_with("\"qes\":0.5", "\"qes\":null"), "driver.values.qes: oczekiwano: liczba, jest: null"},
        {design_with("\"file\":\"a.wdr\",", ""), "driver.file: brak"},
        {design_with("\"source\":\"library\"", "\"source\":\"file\""), "driver.contents: brak"},
        {design_with("\"source\":\"library\",", "\"source\":\"file\",\"contents_base64\":\"QUJD=\","),
         "driver.contents_base64: to nie jest base64"},
        {design_with("\"source\":\"library\"", "\"source\":\"fit\""), "driver.curves: brak"},
        {design_with("\"losses\"", "\"port\":{\"form\":\"hexagon\",\"value\":5},\"losses\""),
         "port.form: oczekiwano jednej z: area, diameter, rect, square, length: hexagon"},
        {design_with("\"losses\"", "\"port\":{\"form\":\"rect\",\"a\":5},\"losses\""), "port.b: brak"},
        {design_with("\"losses\"", "\"rear_port\":{\"form\":\"length\",\"value\":5},\"losses\""),
         "rear_port.form: oczekiwano jednej z: area, diameter, rect, square: length"},
        {design_with("\"at\":[40]", "\"at\":[40,\"80\"]"), "curves.at[1]: oczekiwano: liczba, jest: tekst"},
        {design_with("\"title\":\"t\"", "\"title\":7"), "title: oczekiwano: tekst, jest: liczba"},
        {"{\"format\":\"rezonatrix-design\",\"version\":1,\"note\":\"" + std::string(largest_design_file, 'x') + "\"}",
         "plik wiekszy niz 4 MiB"},
    };
    ASSERT_TRUE(read_design_file(design_with("", "")).is_design) << read_design_file(design_with("", "")).reason;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 300));
        const DesignRead read = read_design_file(c.bytes);
        EXPECT_FALSE(read.is_design);
        EXPECT_EQ(read.reason, c.reason);
    }
}

TEST(DesignFiles, KeysItDoesNotKnowAreLeftOut) {
    const DesignRead plain = read_design_file(design_with("", ""));
    const DesignRead more = read_design_file(
        design_with("\"title\":\"t\",", "\"title\":\"t\",\"colour\":[1,{\"a\":null}],\"made_by\":\"other\",")
            .replace(std::string::size_type{0}, 1, "{\"x\":{},"));
    ASSERT_TRUE(plain.is_design && more.is_design) << more.reason;
    EXPECT_EQ(design_file_text(more.design), design_file_text(plain.design));
}

TEST(DesignFiles, TheRefusalsOfTheCommandLine) {
    TemporaryFolder folder;
    const std::string bad = folder / "bad.rzx.json", good = folder / "good.rzx.json";
    write_bytes(bad, "{\"format\":\"rezonatrix-design\",\"version\":3}");
    ASSERT_EQ(run_command_line({"--fs", "40", "--qts", "0.4", "--vas", "50", "--save", good}).status, 0);
    const std::string port = folder / "port.rzx.json";
    ASSERT_EQ(run_command_line({"--vb", "45", "--fb", "40", "--length", "20", "--save", port}).status, 0);
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"--open", bad}, 1,
         "rezonatrix: nie mozna otworzyc projektu " + bad +
             ": wersja formatu 3 jest nowsza niz ta, ktora ten program czyta (1): potrzebny nowszy rezonatrix\n"},
        {{"--open", folder.path()}, 1, "rezonatrix: nie mozna odczytac pliku " + folder.path() + ": to nie jest zwykly plik\n"},
        {{"--open", good, "--save", "-", "--json"}, 2,
         "rezonatrix: --save - i --json wykluczaja sie: standardowe wyjscie ma tylko projekt (rezonatrix --help)\n"},
        {{"--vb", "50", "--f3", "40", "--fb", "35", "--rank", "--save", good}, 2,
         "rezonatrix: --rank nie idzie z --open ani z --save: to nie projekt (rezonatrix --help)\n"},
        {{"--open", good, "--open", good, "--vb", "60", "--zma", "-"}, 2,
         "rezonatrix: obok kilku --open tylko wyjscia (--plot, --svg, --csv, --json); podane: --vb, --zma "
         "(rezonatrix --help)\n"},
        {{"--open", good, "--open", good, "--open", good, "--open", good, "--open", good}, 2,
         "rezonatrix: --open: najwyzej cztery projekty (rezonatrix --help)\n"},
        {{"--open", good, "--open", good, "--plot", "--json"}, 2,
         "rezonatrix: --plot i --json wykluczaja sie (rezonatrix --help)\n"},
        {{"--open", good, "--open", port, "--plot"}, 2,
         "rezonatrix: projekt " + port +
             ":\nrezonatrix: wykres wymaga kolumny: zestawu wielkosci glosnika i obudowy (rezonatrix --help)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandResult r = run_command_line(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
    // A design that cannot be saved: the platform's reason, no result, nothing written.
    const std::string unwritable = folder / "no/x.rzx.json";
    const CommandResult r = run_command_line({"--open", good, "--save", unwritable});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("rezonatrix: nie mozna zapisac pliku " + unwritable + ": ", 0), 0u) << r.err;
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"bad.rzx.json", "good.rzx.json", "port.rzx.json"}));
}

// A design file is read to the design reader's 4 MiB, not to a driver
// file's 1 MiB: a design padded in its note (so that a file cut short is not
// JSON) just over 1 MiB and at 4 MiB opens, one byte more is refused for its
// size, a design followed by spaces past 1 MiB and something else is not
// JSON, and a design saved with two driver files of 1 MiB opens again.
TEST(DesignFiles, ADesignFileIsReadToTheDesignReadersLimit) {
    const CaseFiles files;
    TemporaryFolder folder;
    const std::string small = folder / "small.rzx.json", big_files = folder / "big-files.rzx.json";
    const std::vector<std::string> vented = joined(dayton, {"--vb", "40", "--fb", "32"});
    ASSERT_EQ(run_command_line(joined(vented, {"--note", "x", "--save", small})).status, 0);
    const std::string saved = file_contents(small);
    const std::string results = run_command_line({"--open", small}).out;
    // The driver's and the radiator's files each at 1 MiB: the design holds them whole.
    std::string driver = file_contents(files.driver) + "\r\n;";
    driver += std::string(largest_driver_file - driver.size(), 'x');
    std::string radiator = std::string(radiator_wdr) + ";";
    radiator += std::string(largest_driver_file - radiator.size(), 'x');
    write_bytes(files.driver, driver);
    write_bytes(files.radiator, radiator);
    const std::vector<std::string> radiator_box = {"--driver", files.driver, "--box", "radiator", "--vb", "40",
                                                   "--pr-added", "20", "--radiator", files.radiator};
    ASSERT_EQ(run_command_line(joined(radiator_box, {"--save", big_files})).status, 0);
    // The design with its note `size` bytes long; with spaces and more after it.
    auto noted = [&](std::size_t size) {
        std::string text = saved;
        const std::string note = "\"note\": \"x\"";
        text.replace(text.find(note), note.size(), "\"note\": \"" + std::string(size - (saved.size() - 1), 'x') + "\"");
        return text;
    };
    ASSERT_EQ(noted(largest_design_file).size(), largest_design_file);
    const std::string followed = saved + std::string(largest_driver_file, ' ') + "}{ and the rest";
    const struct {
        const char* what;
        std::string bytes;  // "" the file saved with the big driver files
        int status;
        std::string err;  // PATH: the design's file
    } cases[] = {
        {"just under 1 MiB", noted(largest_driver_file), 0, ""},
        {"just over 1 MiB", noted(largest_driver_file + 16), 0, ""},
        {"at 4 MiB", noted(largest_design_file), 0, ""},
        {"one byte over 4 MiB", noted(largest_design_file + 1), 1,
         "rezonatrix: nie mozna otworzyc projektu PATH: plik wiekszy niz 4 MiB\n"},
        {"followed by spaces and more", followed, 1,
         "rezonatrix: nie mozna otworzyc projektu PATH: to nie jest JSON (blad skladni w bajcie " +
             std::to_string(saved.size() + largest_driver_file + 1) + ")\n"},
        {"saved with two driver files of 1 MiB", "", 0, ""},
    };
    const std::string expected_big = run_command_line(radiator_box).out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.bytes.empty() ? big_files : folder / "design.rzx.json";
        if (!c.bytes.empty()) write_bytes(path, c.bytes);
        const CommandResult r = run_command_line({"--open", path});
        std::string err = c.err;
        if (const std::size_t at = err.find("PATH"); at != std::string::npos) err.replace(at, 4, path);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, err);
        EXPECT_EQ(r.out, c.status ? "" : c.bytes.empty() ? expected_big : results);
    }
}

// A message about an opened file's values names the file and their members
// there, not options never typed; where nothing was typed beside the file,
// the file alone is at fault (no result, exit 1). A value typed beside it is
// named by its option, and the run is a usage error.
TEST(DesignFiles, MessagesAboutAnOpenedFileNameTheFileAndItsMembers) {
    TemporaryFolder folder;
    const std::string typed_path = folder / "typed.rzx.json", library_path = folder / "library.rzx.json";
    ASSERT_EQ(run_command_line({"--fs", "40", "--qts", "0.4", "--vas", "50", "--qes", "0.44", "--vb", "40", "--fb", "32",
                                "--save", typed_path})
                  .status,
              0);
    ASSERT_EQ(run_command_line(joined(dayton, {"--vb", "40", "--fb", "32", "--save", library_path})).status, 0);
    const std::string typed = file_contents(typed_path), from_library = file_contents(library_path);
    // The saved text with one part replaced.
    auto edited = [](std::string text, const std::string& part, const std::string& by) {
        const std::size_t at = text.find(part);
        EXPECT_NE(at, std::string::npos) << part;
        return at == std::string::npos ? text : text.replace(at, part.size(), by);
    };
    const std::string closed = edited(edited(typed, ",\n    \"fb\": 32", ""), "\"box\": {", "\"box\": {\"type\": \"closed\",");
    const struct {
        const char* what;
        std::string design;
        std::vector<std::string> beside;
        int status;
        std::string err;  // FILE: the design's file
    } cases[] = {
        {"a library's driver in a box without fb", edited(from_library, ",\n    \"fb\": 32", ""), {}, 1,
         "FILE: driver w obudowie: box.vb box.fb (obudowa wentylowana) lub box.type z wielkosciami jej typu; f3 "
         "wynika wtedy z charakterystyki"},
        {"the same with --vb typed", edited(from_library, ",\n    \"fb\": 32", ""), {"--vb", "30"}, 2,
         "FILE: driver w obudowie: --vb --fb (obudowa wentylowana) lub --box z wielkosciami jej typu; f3 wynika "
         "wtedy z charakterystyki (rezonatrix --help)"},
        {"a qtc added by hand", edited(typed, "\"fb\": 32", "\"fb\": 32, \"qtc\": 0.7"), {"--title", "t"}, 1,
         "FILE: box.qtc tylko z box.type closed"},
        {"--qtc typed", typed, {"--qtc", "0.7"}, 2, "--qtc tylko z --box closed (rezonatrix --help)"},
        {"a closed box tuned", edited(typed, "\"box\": {", "\"box\": {\"type\": \"closed\","), {}, 1,
         "FILE: box.type closed nie ma strojenia: box.fb nie idzie z nia"},
        {"a closed box tuned by --fb", closed, {"--fb", "30"}, 2,
         "FILE: box.type closed nie ma strojenia: --fb nie idzie z nia (rezonatrix --help)"},
        {"a closed box with a port", edited(closed, "\n}", ",\"port\": {\"form\": \"diameter\", \"value\": 5}}"), {}, 1,
         "FILE: box.type closed nie ma kanalu: port nie idzie z nia"},
        {"a rear port in a vented box", edited(typed, "\n}", ",\"rear_port\": {\"form\": \"diameter\", \"value\": 5}}"),
         {}, 1, "FILE: rear_port tylko z box.type bandpass6"},
        {"power and voltage", edited(typed, "\n}", ",\"drive\": {\"power\": 10, \"voltage\": 3}}"), {}, 1,
         "FILE: drive.voltage i drive.power wykluczaja sie: zasilanie jest jedno"},
        {"a voltage without Re", edited(typed, "\n}", ",\"drive\": {\"voltage\": 3}}"), {}, 1,
         "FILE: drive.voltage wymaga Re i Qes glosnika (driver.typed.re, driver.typed.qes lub z driver)"},
        {"a radiator box without its radiator", edited(typed, "\"box\": {", "\"box\": {\"type\": \"radiator\","), {}, 1,
         "FILE: box.type radiator wymaga membrany biernej: radiator lub radiator.typed.fs, radiator.typed.vas, "
         "radiator.typed.sd, radiator.typed.qms"},
        {"quantities of no task", edited(typed, ",\n      \"vas\": 50", ""), {}, 1,
         "FILE: te wielkosci nie wyznaczaja zadania; dozwolone zestawy: --fs --qts --vas; --vb --f3 --fb; --vb --f3 z "
         "--fs, --qts lub --vas; --vb --fs z --qts lub --vas; --vb --fb z opcja kanalu; glosnik z --vb --fb; --box z "
         "glosnikiem"},
        {"curves from above 20 kHz", edited(typed, "\n}", ",\"curves\": {\"from\": 30000}}"), {"--csv", "-"}, 1,
         "FILE: curves.from 30000 Hz: bez curves.to krzywe koncza sie na 20000 Hz (podaj curves.to)"},
        {"L2 without R2", edited(typed, "\"qes\": 0.44", "\"qes\": 0.44, \"re\": 6, \"l2\": 1.2"), {}, 1,
         "FILE: driver.typed.l2 wymaga driver.typed.r2: rezystancji rownoleglej do L2"},
        {"compared with another", edited(typed, "\"fb\": 32", "\"fb\": 32, \"qtc\": 0.7"), {"--open", typed_path}, 1,
         "FILE: box.qtc tylko z box.type closed"},
    };
    const std::string path = folder / "edited.rzx.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(path, c.design);
        const CommandResult r = run_command_line(joined({"--open", path}, c.beside));
        std::string err = "rezonatrix: " + c.err + "\n";
        if (const std::size_t at = err.find("FILE"); at != std::string::npos) err.replace(at, 4, path);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, err);
        EXPECT_EQ(r.out, "");
    }
}

TEST(DesignFiles, OptionsBesideADesignAreAsIfTypedInItsPlace) {
    const std::vector<std::string> vented = joined(dayton, {"--vb", "40", "--fb", "32", "--diameter", "7.5"});
    const std::vector<std::string> radiator = {"--fs", "40", "--qts", "0.4", "--qes", "0.44", "--vas", "50", "--re",
                                               "6", "--sd", "220", "--box", "radiator", "--vb", "45.39", "--pr-fs",
                                               "36.09", "--pr-vas", "30", "--pr-sd", "330", "--pr-qms", "20"};
    const struct {
        const char* what;
        std::vector<std::string> saved, beside, typed;
    } cases[] = {
        {"a value replaced", vented, {"--vb", "60"}, joined(dayton, {"--vb", "60", "--fb", "32", "--diameter", "7.5"})},
        {"a port of another form", vented, {"--length", "30"}, joined(dayton, {"--vb", "40", "--fb", "32", "--length", "30"})},
        {"a box of another type begins anew", vented, {"--box", "closed"}, joined(dayton, {"--box", "closed"})},
        {"--vb in place of --qtc", joined(dayton, {"--box", "closed", "--qtc", "0.8"}), {"--vb", "30"},
         joined(dayton, {"--box", "closed", "--vb", "30"})},
        {"--pr-added in place of --fb", joined(radiator, {"--fb", "40.31"}), {"--pr-added", "10"},
         joined(radiator, {"--pr-added", "10"})},
        {"--s and --gain in place of the chambers", joined(dayton, {"--box", "bandpass4", "--vr", "30", "--vf", "20", "--fb", "60"}),
         {"--s", "0.6", "--gain", "0"}, joined(dayton, {"--box", "bandpass4", "--s", "0.6", "--gain", "0"})},
        {"--voltage in place of --power", joined(vented, {"--power", "50"}), {"--voltage", "10"},
         joined(vented, {"--voltage", "10"})},
        {"another driver with the design's box and count",
         {"--fs", "40", "--qts", "0.4", "--vas", "50", "--qes", "0.5", "--vb", "40", "--fb", "32", "--count", "2"},
         dayton, joined(dayton, {"--vb", "40", "--fb", "32", "--count", "2"})},
        {"the frequencies of --at replaced", joined(vented, {"--at", "40", "--at", "50"}), {"--at", "60"},
         joined(vented, {"--at", "60"})},
    };
    TemporaryFolder folder;
    const std::string path = folder / "d.rzx.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(run_command_line(joined(c.saved, {"--save", path})).status, 0);
        for (const std::vector<std::string>& output : {std::vector<std::string>{"--json"}, {"--csv", "-"}}) {
            const CommandResult typed = run_command_line(joined(c.typed, output));
            const CommandResult opened = run_command_line(joined(joined({"--open", path}, c.beside), output));
            ASSERT_EQ(typed.status, 0) << typed.err;
            EXPECT_EQ(opened.status, 0);
            EXPECT_EQ(opened.out, typed.out);
            EXPECT_EQ(opened.err, typed.err);
        }
    }
}

// Two designs of one driver saved: vented as "A", closed as "B"; the
// closed one at a drive of its own where `power` is given.
struct TwoDesigns {
    TemporaryFolder folder;
    std::string a = folder / "a.rzx.json", b = folder / "b.rzx.json";
    std::vector<std::string> a_args = joined(dayton, {"--vb", "40", "--fb", "32", "--diameter", "7.5", "--from", "20",
                                                      "--to", "200", "--per-octave", "3"});
    std::vector<std::string> b_args = joined(dayton, {"--box", "closed", "--vb", "30", "--from", "20", "--to", "200",
                                                      "--per-octave", "3"});
    explicit TwoDesigns(const char* power = nullptr) {
        if (power) b_args = joined(b_args, {"--power", power});
        EXPECT_EQ(run_command_line(joined(a_args, {"--title", "A", "--save", a})).status, 0);
        EXPECT_EQ(run_command_line(joined(b_args, {"--title", "B", "--save", b})).status, 0);
    }
};

TEST(DesignFiles, SeveralDesignsGiveEachOnesResultsInTurn) {
    const TwoDesigns d;
    const CommandResult a = run_command_line(d.a_args), b = run_command_line(d.b_args);
    const CommandResult both = run_command_line({"--open", d.a, "--open", d.b});
    EXPECT_EQ(both.status, 0);
    EXPECT_EQ(both.out, "projekt 1: A\n" + a.out + "\nprojekt 2: B\n" + b.out);
    const CommandResult a_json = run_command_line(joined(d.a_args, {"--json"}));
    const CommandResult b_json = run_command_line(joined(d.b_args, {"--json"}));
    const CommandResult json = run_command_line({"--open", d.a, "--open", d.b, "--json"});
    EXPECT_EQ(json.out, "{\"designs\":[{\"name\":\"A\",\"file\":" + json_string(d.a) + ",\"results\":" +
                            a_json.out.substr(0, a_json.out.size() - 1) + "},{\"name\":\"B\",\"file\":" +
                            json_string(d.b) + ",\"results\":" + b_json.out.substr(0, b_json.out.size() - 1) + "}]}\n");
}

std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        rows.emplace_back();
        const std::string line = text.substr(at, end - at);
        for (std::size_t f = 0, comma;; f = comma + 1) {
            comma = line.find(',', f);
            rows.back().push_back(line.substr(f, comma - f));
            if (comma == std::string::npos) break;
        }
    }
    return rows;
}

TEST(DesignFiles, SeveralDesignsCurvesGoInOneCsvEachCurvesColumnsSideBySide) {
    const TwoDesigns d;
    const auto a = csv_rows(run_command_line(joined(d.a_args, {"--csv", "-"})).out);
    const auto b = csv_rows(run_command_line(joined(d.b_args, {"--csv", "-"})).out);
    const CommandResult both = run_command_line({"--open", d.a, "--open", d.b, "--csv", "-"});
    ASSERT_EQ(both.status, 0) << both.err;
    const auto rows = csv_rows(both.out);
    ASSERT_EQ(rows.size(), a.size());
    // In the CSV's order of curves, each design's column of a curve beside the other's.
    const char* const order[] = {"spl", "phase", "group_delay", "impedance", "impedance_phase", "excursion",
                                 "vent_velocity", "vent_velocity_rear", "radiator_excursion", "spl_max"};
    std::vector<std::string> header = {"f"};
    std::vector<std::pair<const std::vector<std::vector<std::string>>*, std::size_t>> source = {{&a, 0}};
    for (const char* curve : order)
        for (const auto* design : {&a, &b})
            for (std::size_t k = 1; k < design->front().size(); ++k)
                if ((*design)[0][k] == curve) {
                    header.push_back(std::string(curve) + ": " + (design == &a ? "A" : "B"));
                    source.emplace_back(design, k);
                }
    EXPECT_EQ(rows[0], header);
    EXPECT_GT(header.size(), 12u);
    for (std::size_t i = 1; i < rows.size(); ++i)
        for (std::size_t k = 0; k < header.size(); ++k) {
            ASSERT_LT(k, rows[i].size());
            EXPECT_EQ(rows[i][k], (*source[k].first)[i][source[k].second]) << header[k] << " at row " << i;
        }
}

TEST(DesignFiles, SeveralDesignsAreDrawnTogetherEachInItsColourWithALegend) {
    {
        const TwoDesigns d;
        const CommandResult plot = run_command_line({"--open", d.a, "--open", d.b, "--plot"});
        ASSERT_EQ(plot.status, 0) << plot.err;
        EXPECT_NE(plot.out.find("\n  dB   Poziom przy 80 W   * 1: A   o 2: B\n"), std::string::npos) << plot.out;
        EXPECT_NE(plot.out.find("\n  m/s   Predkosc powietrza w kanale przy 80 W   * 1: A\n"), std::string::npos)
            << "only the vented design has a port";
        // Each design's -3 dB point in the key under the axis; the tunings are left to the results.
        const std::size_t key = plot.out.find("\n  * 1: f3 = ");
        EXPECT_NE(key, std::string::npos) << plot.out;
        EXPECT_LT(plot.out.find(" Hz   o 2: f3 = ", key), plot.out.find('\n', key + 1)) << plot.out;
        EXPECT_EQ(plot.out.find("fb (1)"), std::string::npos);
    }
    const TwoDesigns d("50");
    const CommandResult svg = run_command_line({"--open", d.a, "--open", d.b, "--svg", "-"});
    ASSERT_EQ(svg.status, 0) << svg.err;
    EXPECT_NE(svg.out.find(">Poziom</text>"), std::string::npos) << "drives of their own: in the legend";
    EXPECT_NE(svg.out.find(" fill=\"black\">1: A, 80 W</text>"), std::string::npos);
    EXPECT_NE(svg.out.find(" fill=\"#c03000\">2: B, 50 W</text>"), std::string::npos);
    EXPECT_NE(svg.out.find("stroke=\"#c03000\" stroke-width=\"2\""), std::string::npos);
    EXPECT_NE(svg.out.find("<title>Rezonatrix: porownanie projektow: 2</title>"), std::string::npos);
}

TEST(DesignFiles, FourDesignsWithLongTitlesKeepTheTextChartsWithinTheirColumns) {
    TemporaryFolder folder;
    std::vector<std::string> args;
    const char* const boxes[][2] = {{"--vb", "40"}, {"--vb", "60"}, {"--vb", "20"}, {"--vb", "80"}};
    for (int i = 0; i < 4; ++i) {
        const std::string path = folder / (std::to_string(i) + ".rzx.json");
        const std::string title = "Projekt numer " + std::to_string(i + 1) + " o bardzo dlugim tytule, ktory sie nie miesci";
        ASSERT_EQ(run_command_line(joined(dayton, {"--box", "closed", boxes[i][0], boxes[i][1], "--title", title,
                                                   "--save", path}))
                      .status,
                  0);
        args = joined(args, {"--open", path});
    }
    const CommandResult plot = run_command_line(joined(args, {"--plot"}));
    ASSERT_EQ(plot.status, 0) << plot.err;
    const std::string charts = plot.out.substr(plot.out.find("\n  dB   "));
    for (std::size_t at = 0, end; at < charts.size(); at = end + 1) {
        end = charts.find('\n', at);
        EXPECT_LE(end - at, 80u) << charts.substr(at, end - at);
    }
    for (const char* entry : {"* 1: Projekt numer 1 o bardzo dlugim tytule, ...\n", "o 2: Projekt numer 2",
                              "+ 3: Projekt numer 3", "x 4: Projekt numer 4"})
        EXPECT_NE(plot.out.find(entry), std::string::npos) << entry;
}

}  // namespace
