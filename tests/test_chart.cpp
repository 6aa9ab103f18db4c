// The response chart of the built program: in the terminal after the values,
// and as an SVG file.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "arguments.h"
#include "program.h"

namespace {

const std::vector<std::string> driver = {"--fs", "40", "--qts", "0.4", "--vas", "50"};

TEST(Chart, InTheTerminalAfterTheValues) {
    ProgramRun r = run_command(with(driver, {"--plot"}));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out,
              "fs = 40 Hz\n"
              "Qts = 0.4\n"
              "Vas = 50 l\n"
              "Vb = 45.3934 l\n"
              "f3 = 40.8228 Hz\n"
              "fb = 40.3114 Hz\n"
              "\n"
              "  dB   Charakterystyka przenoszenia\n"
              "   +3 |\n"
              "      |\n"
              "    0 |                              *******************************************\n"
              "      |                           ***\n"
              "   -3 |..........................*..............................................\n"
              "      |                        **\n"
              "   -6 |                       *\n"
              "      |                      *\n"
              "   -9 |                     *\n"
              "      |                    *\n"
              "  -12 |                    *\n"
              "      |                   *\n"
              "  -15 |                  *\n"
              "      |                 *\n"
              "  -18 |                *\n"
              "      |               *\n"
              "  -21 |               *\n"
              "      |              *\n"
              "  -24 |             *\n"
              "      ++------------+----------------+-----------+------------+----------------+\n"
              "  Hz  10           20               50          100          200             500\n"
              "                                 ^ f3 = 40.8228 Hz\n"
              "                                 ^ fb = 40.3114 Hz\n");
    EXPECT_EQ(r.err, "");
}

// The rows of a text.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

TEST(Chart, TheCurveTheAxisAndTheMarksShareTheirColumns) {
    // f3 given as 50 Hz, a tick of the axis: the curve crosses -3 dB, the f3
    // mark points and the 50 Hz tick stands in one column.
    ProgramRun r = run_command({"--vb", "40", "--f3", "50", "--qts", "0.4", "--plot"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> rows = lines_of(r.out.substr(r.out.find("\n\n") + 2));
    ASSERT_EQ(rows.size(), 24u);
    const std::string& minus_3 = rows[5];
    const std::string& axis = rows[20];
    const std::string& labels = rows[21];
    const std::string& f3_mark = rows[22];
    ASSERT_EQ(minus_3.substr(0, 7), "   -3 |");
    const std::size_t mark = f3_mark.find("^ f3 = 50 Hz");
    ASSERT_NE(mark, std::string::npos) << f3_mark;
    EXPECT_EQ(minus_3[mark], '*') << minus_3;
    EXPECT_EQ(minus_3.find_last_of('*', mark + 1), mark) << "the crossing's last column";
    EXPECT_EQ(axis[mark], '+') << axis;
    EXPECT_EQ(labels.substr(mark - 1, 2), "50") << labels;
    // One margin: the axis's corner under the rows' bar, the 0 dB curve ending
    // at the last tick.
    EXPECT_EQ(axis[6], '+');
    EXPECT_EQ(rows[1][6], '|');
    EXPECT_EQ(axis.size(), 80u);
    EXPECT_EQ(rows[3].size(), 80u) << rows[3];
    EXPECT_EQ(axis.back(), '+');
}

TEST(Chart, EveryDesignFitsEightyColumnsAndTwentyFourRows) {
    const std::vector<std::vector<std::string>> designs = {
        driver,
        {"--vb", "50", "--f3", "40", "--fb", "35"},
        {"--vb", "2000", "--fs", "12", "--qts", "0.3"},
        {"--vb", "0.5", "--fs", "400", "--vas", "0.4"},
        {"--vb", "1e-5", "--f3", "1e5", "--qts", "0.26"},
        // Found by fuzzing: a required f3 far below the tuning once put its mark left of the axis.
        {"--vb", "511", "--f3", "40", "--fb", "680"},
        {"--vb", "50", "--f3", "1e-6", "--fb", "35"},
    };
    for (const auto& args : designs) {
        ProgramRun r = run_command(with(args, {"--plot"}));
        ASSERT_EQ(r.exit_code, 0) << r.err;
        std::string chart = r.out.substr(r.out.find("\n\n") + 2);
        int rows = 0;
        for (std::size_t at = 0, end; at < chart.size(); at = end + 1, ++rows) {
            end = chart.find('\n', at);
            EXPECT_LE(end - at, 80u) << chart.substr(at, end - at);
        }
        EXPECT_EQ(rows, 24) << chart;
        EXPECT_NE(chart.find("^ f3 = "), std::string::npos) << chart;
    }
}

std::string svg_of(const std::vector<std::string>& args, ProgramRun& r) {
    const std::string path = temporary_file();
    r = run_command(with(args, {"--svg", path}));
    std::string svg = file_contents(path);
    std::remove(path.c_str());
    return svg;
}

TEST(Chart, TheSvgFileIsWellFormedAndRenders) {
    const std::string path = temporary_file() + ".svg";
    ProgramRun r = run_command(with(driver, {"--svg", path}));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("fs = 40 Hz\n", 0), 0u) << "the values still go to the standard output";
    const std::string png = path + ".png";
    EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);
    EXPECT_EQ(std::system(("rsvg-convert -o " + png + " " + path).c_str()), 0);
    EXPECT_EQ(file_contents(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
    std::string svg = file_contents(path);
    std::remove(png.c_str());
    std::remove(path.c_str());
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\"", 0), 0u);
    EXPECT_NE(svg.find("version=\"1.1\""), std::string::npos);
    std::size_t first_path = svg.find("<path");
    ASSERT_NE(first_path, std::string::npos);
    EXPECT_EQ(svg.find("<path", first_path + 1), std::string::npos) << "the curve is one path";
    for (const char* shown : {"f3 = 40.8228 Hz", "fb = 40.3114 Hz", "-3 dB", ">500<",
                              "fs = 40 Hz, Qts = 0.4, Vas = 50 l, Vb = 45.3934 l, f3 = 40.8228 Hz, fb = 40.3114 Hz"})
        EXPECT_NE(svg.find(shown), std::string::npos) << shown;
}

// The files of a folder.
std::vector<std::string> folder(const std::string& path) {
    std::vector<std::string> names;
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

TEST(Chart, AFileIsReplacedOnlyByACompleteChart) {
    char dir_template[] = "/tmp/rezonatrix-chart-XXXXXX";
    const std::string dir = mkdtemp(dir_template);
    const std::string path = dir + "/chart.svg";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fputs("old", f);
        std::fclose(f);
    }
    // A design with no chart (its axis beyond the range of a double): an error, and the old file stays.
    ProgramRun bad = run_command({"--fs", "1e-310", "--qts", "0.4", "--vas", "50", "--svg", path});
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "rezonatrix: wykres wymaga fs, Qts, Vas, Vb, f3 i fb skonczonych i wiekszych od 0\n");
    EXPECT_EQ(file_contents(path), "old");
    ProgramRun good = run_command(with(driver, {"--svg", path}));
    EXPECT_EQ(good.exit_code, 0);
    ProgramRun again;
    EXPECT_EQ(file_contents(path), svg_of(driver, again));
    EXPECT_EQ(folder(dir), std::vector<std::string>{"chart.svg"}) << "nothing else is left beside it";
    // A path that cannot be written: a folder, a missing folder, and (root
    // writes anywhere) a folder without write permission.
    const std::string locked = dir + "/locked";
    mkdir(locked.c_str(), 0500);
    std::vector<std::string> targets = {dir, dir + "/missing/chart.svg"};
    if (geteuid() != 0) targets.push_back(locked + "/chart.svg");
    for (const std::string& target : targets) {
        ProgramRun r = run_command(with(driver, {"--svg", target}));
        EXPECT_EQ(r.exit_code, 1) << target;
        EXPECT_EQ(r.out, "") << target;
        EXPECT_EQ(r.err.rfind("rezonatrix: nie mozna zapisac pliku " + target + ": ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    EXPECT_EQ(folder(dir), (std::vector<std::string>{"chart.svg", "locked"}));
    EXPECT_EQ(folder(locked), std::vector<std::string>{});
    std::remove(path.c_str());
    rmdir(locked.c_str());
    rmdir(dir.c_str());
}

TEST(Chart, ALinkGivenAsTheFileKeepsPointingAtTheChart) {
    TemporaryFolder dir;
    write_bytes(dir / "real.svg", "old");
    ASSERT_EQ(symlink("real.svg", (dir / "link.svg").c_str()), 0);
    ProgramRun r = run_command(with(driver, {"--svg", dir / "link.svg"}));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    struct stat st {};
    ASSERT_EQ(lstat((dir / "link.svg").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(file_contents(dir / "real.svg").rfind("<?xml", 0), 0u);
}

TEST(Chart, OnTheStandardOutputTheChartStandsAlone) {
    ProgramRun r = run_command(with(driver, {"--svg", "-"}));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("<?xml version=\"1.0\"", 0), 0u) << "no values before it";
    EXPECT_EQ(r.out.substr(r.out.size() - 7), "</svg>\n");
    EXPECT_EQ(r.err, "");
    // Through /dev/stdout, a link of the descriptor: the chart, then the values.
    const std::string out = temporary_file();
    std::string command = std::string(REZ_BINARY) + " --fs 40 --qts 0.4 --vas 50 --svg /dev/stdout | cat >" + out;
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string piped = file_contents(out);
    std::remove(out.c_str());
    EXPECT_EQ(piped.rfind("<?xml", 0), 0u);
    EXPECT_NE(piped.find("</svg>\nfs = 40 Hz\n"), std::string::npos);
}

// The worked example of the limits: the library's Dayton RS225-8 typed in,
// with a round port of 7.5 cm.
const std::vector<std::string> real_driver = {"--fs", "27.5133950622823", "--qts", "0.359082799315833", "--vas",
                                              "62.64229644288", "--qes", "0.478370804616223", "--sd", "211.2", "--xmax",
                                              "7", "--pe", "80", "--diameter", "7.5"};

TEST(Chart, TheLimitsChartsFollowTheResponse) {
    ProgramRun r = run_command(with(real_driver, {"--plot"}));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::size_t response = r.out.find("\n\n  dB   Charakterystyka przenoszenia\n");
    const std::size_t limits = r.out.find("\n\n  dB   Maksymalny poziom");
    ASSERT_NE(response, std::string::npos);
    ASSERT_NE(limits, std::string::npos);
    EXPECT_LT(response, limits);
    EXPECT_EQ(r.out.substr(limits + 2), file_contents(std::string(REZ_TEST_DATA) + "/charts/limits-of-a-real-driver.txt"));
}

// The value axis ends at the first labelled step above the curve (and its
// level line): at 5 W the excursion reaches 10.6 mm, under Xmax = 7 mm.
TEST(Chart, TheValueAxisEndsAtTheFirstStepAboveTheCurve) {
    ProgramRun r = run_command(with(real_driver, {"--power", "5", "--plot"}));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("  mm   Wychylenie membrany przy 5 W\n   12 |\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  m/s   Predkosc powietrza w kanale przy 5 W\n   18 |\n"), std::string::npos) << r.out;
}

TEST(Chart, EveryLimitsChartFitsEightyColumnsAndTwentyFourRows) {
    const std::vector<std::vector<std::string>> designs = {
        real_driver,
        {"--fs", "40", "--qts", "0.4", "--vas", "50", "--qes", "0.5", "--sd", "200", "--xmax", "5", "--pe", "100",
         "--power", "1", "--area", "30"},
        {"--vb", "50", "--f3", "40", "--fb", "35", "--qes", "0.4", "--sd", "500", "--xmax", "12", "--pe", "1000",
         "--length", "20"},
        {"--vb", "2000", "--fs", "12", "--qts", "0.3", "--qes", "0.33", "--sd", "1200", "--xmax", "20", "--pe", "2000",
         "--diameter", "30"},
        {"--vb", "0.5", "--fs", "400", "--vas", "0.4", "--qes", "1", "--sd", "10", "--xmax", "0.5", "--pe", "5",
         "--area", "10"},
        {"--vb", "10", "--fs", "30", "--vas", "50", "--qes", "0.35", "--sd", "300", "--xmax", "0.01", "--pe", "1e6",
         "--area", "20"},
    };
    for (const auto& args : designs) {
        ProgramRun r = run_command(with(args, {"--plot"}));
        ASSERT_EQ(r.exit_code, 0) << r.err;
        std::size_t charts = 0;
        for (std::size_t at = r.out.find("\n\n"); at != std::string::npos; at = r.out.find("\n\n", at + 1)) {
            const std::size_t end = r.out.find("\n\n", at + 2);
            std::string chart = r.out.substr(at + 2, (end == std::string::npos ? r.out.size() : end + 1) - at - 2);
            if (end == std::string::npos && chart.find("\nuwaga: ") != std::string::npos)
                chart.erase(chart.find("\nuwaga: ") + 1);
            int rows = 0;
            for (std::size_t a = 0, e; a < chart.size(); a = e + 1, ++rows) {
                e = chart.find('\n', a);
                EXPECT_LE(e - a, 80u) << chart.substr(a, e - a);
            }
            EXPECT_LE(rows, 24) << chart;
            EXPECT_EQ(chart.find("Hz  "), chart.find("\n  Hz") + 3) << "labelled axis";
            ++charts;
        }
        EXPECT_EQ(charts, 4u) << args[1];
    }
}

TEST(Chart, TheSvgFileHoldsEveryChartOneUnderAnother) {
    const std::string path = temporary_file() + ".svg";
    ProgramRun r = run_command(with(real_driver, {"--svg", path}));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string png = path + ".png";
    EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);
    EXPECT_EQ(std::system(("rsvg-convert -o " + png + " " + path).c_str()), 0);
    EXPECT_EQ(file_contents(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
    const std::string svg = file_contents(path);
    std::remove(png.c_str());
    std::remove(path.c_str());
    EXPECT_NE(svg.find("height=\"2000.00\""), std::string::npos) << "four charts of 500";
    for (const char* shown : {"Maksymalny poziom", "Wychylenie membrany przy 80 W", "Predkosc powietrza w kanale przy 80 W",
                              ">Xmax<", ">17 m/s<", ">SPL max<", ">1 W<"})
        EXPECT_NE(svg.find(shown), std::string::npos) << shown;
}

TEST(Chart, ADesignWithoutAChartIsAnError) {
    const std::vector<std::vector<std::string>> designs = {
        {"--fs", "1e-310", "--qts", "0.4", "--vas", "50"},       // no room for the axis below
        {"--fs", "5e307", "--qts", "0.4", "--vas", "50"},        // nor above
        {"--vb", "50", "--f3", "1e-310", "--qts", "0.4"},        // a tiny f3 required
    };
    for (const auto& args : designs) {
        ProgramRun r = run_command(with(args, {"--plot"}));
        EXPECT_EQ(r.exit_code, 1) << args[3];
        EXPECT_EQ(r.out, "") << args[3];
        EXPECT_EQ(r.err, "rezonatrix: wykres wymaga fs, Qts, Vas, Vb, f3 i fb skonczonych i wiekszych od 0\n")
            << args[3];
    }
}

// The 800-pixel SVG, as it was drawn before a width could be asked for.
TEST(Chart, WithoutAWidthTheSvgIsDrawnAsBefore) {
    ProgramRun r = run_command(with(real_driver, {"--svg", "-"}));
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, file_contents(std::string(REZ_TEST_DATA) + "/charts/limits-of-a-real-driver.svg"));
}

struct SvgText {
    double x;
    double y;
    std::string anchor, body;
};

// The SVG's texts: <text x="X" y="Y" text-anchor="A" ...>BODY</text>.
std::vector<SvgText> svg_texts(const std::string& svg) {
    std::vector<SvgText> texts;
    auto attribute = [&](std::size_t from, std::size_t end, const std::string& name) {
        const std::size_t at = svg.find(" " + name + "=\"", from);
        if (at == std::string::npos || at > end) return std::string();
        const std::size_t start = at + name.size() + 3;
        return svg.substr(start, svg.find('"', start) - start);
    };
    for (std::size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
        const std::size_t open_end = svg.find('>', at), close = svg.find("</text>", at);
        if (open_end == std::string::npos || close == std::string::npos) break;
        const std::string x = attribute(at, open_end, "x"), y = attribute(at, open_end, "y");
        const std::string anchor = attribute(at, open_end, "text-anchor");
        if (x.empty() || y.empty() || anchor.empty()) continue;
        texts.push_back({std::stod(x), std::stod(y), anchor, svg.substr(open_end + 1, close - open_end - 1)});
    }
    return texts;
}

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Drawn for a narrow width, every chart keeps its curves and its text size,
// and its text stays inside it: the frequency labels clear of each other,
// the caption broken into lines. A text's width is taken as 0.6 of the
// font's size a character, wide for digits in sans-serif.
TEST(Chart, DrawnForAWidthItsTextStaysInsideAtItsSize) {
    const std::vector<std::vector<std::string>> designs = {
        real_driver,
        with(driver, {"--box", "closed", "--qtc", "0.707", "--re", "6", "--qes", "0.45", "--from", "2", "--to", "40000"}),
        {"--fs", "25", "--qts", "0.3", "--vas", "120", "--re", "6", "--qes", "0.35", "--sd", "500", "--xmax", "10",
         "--pe", "300", "--box", "bandpass6", "--vr", "60", "--fr", "35", "--vf", "30", "--ff", "80", "--diameter", "8",
         "--rear-diameter", "8"},
    };
    for (const auto& args : designs) {
        const ProgramRun wide = run_command(with(args, {"--svg", "-"}));
        ASSERT_EQ(wide.exit_code, 0) << wide.err;
        for (int width : {240, 390, 1200}) {
            const ProgramRun r = run_command(with(args, {"--svg", "-", "--svg-width", std::to_string(width)}));
            ASSERT_EQ(r.exit_code, 0) << r.err;
            const std::string w = std::to_string(width) + ".00";
            EXPECT_NE(r.out.find("width=\"" + w + "\""), std::string::npos) << width;
            EXPECT_NE(r.out.find("viewBox=\"0 0 " + w + " "), std::string::npos) << width;
            EXPECT_EQ(count_of(r.out, "<path"), count_of(wide.out, "<path")) << "every curve drawn";
            EXPECT_EQ(count_of(r.out, "font-size="), count_of(r.out, "font-size=\"13\"")) << "the text not scaled";
            std::vector<SvgText> axis;  // a chart's frequency labels, along its axis
            for (const SvgText& t : svg_texts(r.out)) {
                const double half = 0.6 * 13 * static_cast<double>(t.body.size()) / 2;
                const double from = t.anchor == "start" ? t.x : t.anchor == "middle" ? t.x - half : t.x - 2 * half;
                EXPECT_GE(from, 0) << width << ": " << t.body;
                EXPECT_LE(from + 2 * half, width) << width << ": " << t.body;
                if (t.anchor != "middle" || t.body.find_first_not_of("0123456789.") != std::string::npos) continue;
                if (!axis.empty() && axis.back().y == t.y) {
                    EXPECT_LT(axis.back().x + 0.6 * 13 * static_cast<double>(axis.back().body.size()) / 2, from)
                        << width << ": " << axis.back().body << " and " << t.body;
                }
                axis.push_back(t);
            }
        }
    }
}

TEST(Chart, UsageErrors) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--vb", "45", "--fb", "40", "--area", "50", "--plot"}, "wykres wymaga kolumny"},
        {with(driver, {"--plot", "--json"}), "--plot i --json wykluczaja sie"},
        {with(driver, {"--svg"}), "brak wartosci opcji --svg"},
        {with(driver, {"--svg", "a.svg", "--svg", "b.svg"}), "opcja --svg podana drugi raz"},
        {with(driver, {"--svg="}), "--svg: brak nazwy pliku"},
        {with(driver, {"--svg", "-", "--json"}), "--svg - i --json wykluczaja sie"},
        {with(driver, {"--svg", "-", "--plot"}), "--svg - i --plot wykluczaja sie"},
        {with(driver, {"--svg", "--json"}), "brak wartosci opcji --svg"},
        {with(driver, {"--svg-width", "390"}), "--svg-width tylko z --svg"},
        {with(driver, {"--svg", "-", "--svg-width", "239"}), "--svg-width: od 240 do 4000 pikseli: 239"},
        {with(driver, {"--svg", "-", "--svg-width", "4001"}), "--svg-width: od 240 do 4000 pikseli: 4001"},
        {with(driver, {"--svg", "-", "--svg-width", "39O"}), "--svg-width: oczekiwano liczby calkowitej"},
        {with(driver, {"--svg", "-", "--svg-width", "390", "--svg-width", "400"}), "opcja --svg-width podana drugi raz"},
    };
    for (const auto& c : cases) {
        ProgramRun r = run_command(c.first);
        EXPECT_EQ(r.exit_code, 2) << c.second;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.second), std::string::npos) << r.err;
    }
}

}  // namespace

// Every box type's charts: in text each within 80 columns and 24 rows, the
// impedance, its phase and the group delay among them where Re and Qes are
// known; in SVG a file that renders.
TEST(Chart, EveryBoxTypesChartsFitTheTerminalAndRender) {
    const std::vector<std::string> full = {"--fs", "40", "--qts", "0.4", "--qes", "0.44", "--vas", "50", "--re", "6",
                                           "--sd", "220", "--xmax", "5", "--pe", "100", "--le", "0.5"};
    const struct {
        std::vector<std::string> box;
        std::vector<const char*> titles;
    } cases[] = {
        {{"--box", "closed"}, {"Poziom przy 100 W", "Maksymalny poziom", "Wychylenie membrany przy 100 W"}},
        {{"--vb", "45.39", "--fb", "40.31", "--diameter", "7.5"}, {"Predkosc powietrza w kanale przy 100 W"}},
        {{"--box", "radiator", "--vb", "45.39", "--fb", "40.31", "--pr-fs", "36.09", "--pr-vas", "30", "--pr-sd", "330",
          "--pr-qms", "20", "--pr-xmax", "8"},
         {"Wychylenie membrany biernej przy 100 W"}},
        {{"--box", "bandpass4", "--s", "0.7", "--gain", "0", "--diameter", "7.5"}, {"Poziom przy 100 W"}},
        {{"--box", "bandpass6", "--vr", "30", "--fr", "40", "--vf", "20", "--ff", "90", "--voltage", "2.83"},
         {"Poziom przy 2.83 V", "Wychylenie membrany przy 2.83 V"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = full;
        args.insert(args.end(), c.box.begin(), c.box.end());
        const ProgramRun text = run_command(with(args, {"--plot"}));
        ASSERT_EQ(text.exit_code, 0) << c.box[0] << ": " << text.err;
        std::vector<const char*> titles = c.titles;
        for (const char* t : {"Impedancja", "Faza impedancji", "Opoznienie grupowe"}) titles.push_back(t);
        for (const char* t : titles) EXPECT_NE(text.out.find("   " + std::string(t)), std::string::npos) << t;
        // Each chart after the results: from its title's line to the line under its marks.
        const std::vector<std::string> lines = lines_of(text.out.substr(text.out.find("\n\n") + 2));
        int rows = 0, charts = 1;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), 80u) << line;
            if (line.empty()) {
                rows = 0;
                ++charts;
            } else {
                EXPECT_LE(++rows, 24) << c.box[0];
            }
        }
        EXPECT_GE(charts, static_cast<int>(titles.size())) << c.box[0];
        const std::string path = temporary_file() + ".svg", png = path + ".png";
        const ProgramRun svg = run_command(with(args, {"--svg", path}));
        ASSERT_EQ(svg.exit_code, 0) << svg.err;
        EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);
        EXPECT_EQ(std::system(("rsvg-convert -o " + png + " " + path + " 2>/dev/null").c_str()), 0);
        EXPECT_EQ(file_contents(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
        std::remove(png.c_str());
        std::remove(path.c_str());
    }
}
