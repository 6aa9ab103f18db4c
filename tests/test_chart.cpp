// The response chart of the built program: in the terminal after the values,
// and as an SVG file.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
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
              "   +5 |\n"
              "      |\n"
              "    0 |                             ********************************************\n"
              "      |..........................***...................................... -3 dB\n"
              "   -5 |                        **\n"
              "      |                      **\n"
              "  -10 |                    **\n"
              "      |                   *\n"
              "  -15 |                  *\n"
              "      |                **\n"
              "  -20 |               *\n"
              "      |              *\n"
              "  -25 |            **\n"
              "      |           *\n"
              "  -30 |          *\n"
              "      |        **\n"
              "  -35 |       *\n"
              "      |      *\n"
              "  -40 |    **\n"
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
    const std::string& minus_3 = rows[4];  // +5 dB to -40 dB: -3 dB on the fourth row, named at its end
    const std::string& axis = rows[20];
    const std::string& labels = rows[21];
    const std::string& f3_mark = rows[22];
    ASSERT_EQ(minus_3.substr(minus_3.size() - 6), " -3 dB") << minus_3;
    const std::size_t mark = f3_mark.find("^ f3 = 50 Hz");
    ASSERT_NE(mark, std::string::npos) << f3_mark;
    EXPECT_EQ(minus_3[mark], '*') << minus_3;
    // Rows 2.5 dB apart, from -3.75 to -1.25 dB on this one: -3 dB within its crossing.
    EXPECT_LE(minus_3.find('*'), mark) << minus_3;
    EXPECT_GE(minus_3.find_last_of('*'), mark) << minus_3;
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

namespace {

// The worked driver with every quantity of the limits.
const std::vector<std::string> worked = {"--fs", "40", "--qts", "0.4", "--qes", "0.44", "--vas", "50", "--re", "6",
                                         "--sd", "220", "--xmax", "8", "--pe", "100"};
const std::vector<std::string> radiator_box = {"--box", "radiator", "--vb", "45.39", "--fb", "40.31", "--pr-fs", "36.09",
                                               "--pr-vas", "30", "--pr-sd", "330", "--pr-qms", "20"};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A result line's value, "label = value unit".
double result_of(const std::string& out, const std::string& label) {
    const std::size_t at = out.find("\n" + label + " = ");
    return at == std::string::npos ? NAN : std::strtod(out.c_str() + at + label.size() + 4, nullptr);
}

// A text's box as the charts estimate its size: 0.6 of the font's 13 px a
// character, from its capitals' top (10 px above its line) to 3 px below.
struct TextBox {
    double left, top, right, bottom;
};
TextBox box_of(const SvgText& t) {
    const double wide = 0.6 * 13 * static_cast<double>(t.body.size());
    const double from = t.anchor == "start" ? t.x : t.anchor == "middle" ? t.x - wide / 2 : t.x - wide;
    return {from, t.y - 10, from + wide, t.y + 3};
}
bool overlap(const TextBox& a, const TextBox& b) {
    return a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
}

// The pairs of texts of an SVG whose boxes overlap.
std::vector<std::string> overlapping_texts(const std::string& svg) {
    const std::vector<SvgText> texts = svg_texts(svg);
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (overlap(box_of(texts[i]), box_of(texts[j]))) pairs.push_back(texts[i].body + " / " + texts[j].body);
    return pairs;
}

// A chart of an SVG as its texts place it: its plot's top and bottom, and
// its value axis read from its labels (each 4 px under its grid line).
struct SvgChart {
    double plot_top, plot_bottom;
    std::vector<std::pair<double, double>> labels;  // y of the grid line, value
    double value_at(double y) const {
        const auto& a = labels.front();
        const auto& b = labels.back();
        return a.second + (y - a.first) * (b.second - a.second) / (b.first - a.first);
    }
    double top_value() const { return labels.front().second; }
    double bottom_value() const { return labels.back().second; }
};

// The SVG's charts in their order, by their plots' clip rectangles.
std::vector<SvgChart> svg_charts_of(const std::string& svg) {
    std::vector<SvgChart> charts;
    for (std::size_t at = svg.find("<clipPath id=\"plot"); at != std::string::npos;
         at = svg.find("<clipPath id=\"plot", at + 1)) {
        const std::size_t y = svg.find(" y=\"", at), height = svg.find(" height=\"", at);
        const double top = std::strtod(svg.c_str() + y + 4, nullptr);
        charts.push_back({top, top + std::strtod(svg.c_str() + height + 9, nullptr), {}});
    }
    for (const SvgText& t : svg_texts(svg)) {
        char* end = nullptr;
        const double v = std::strtod(t.body.c_str(), &end);
        if (t.anchor != "end" || t.x != 62 || *end != '\0' || t.body.empty()) continue;
        for (SvgChart& c : charts)
            if (t.y - 4 >= c.plot_top - 0.5 && t.y - 4 <= c.plot_bottom + 0.5) c.labels.emplace_back(t.y - 4, v);
    }
    return charts;
}

// The -3 dB line of a bandpass stands 3 dB below the peak that fl and fh are
// measured from: at the curve's level at fl and at fh (in dB SPL, from the
// curves' file), or at the printed peak less 3 dB relative to the passband.
TEST(Chart, OnBandpassChartsTheMinus3DbLineIsWhereFlAndFhAre) {
    const std::vector<std::string> relative = {"--fs", "40", "--qts", "0.4", "--vas", "50"};
    const std::vector<std::string> bandpass6 = {"--box", "bandpass6", "--vr", "30", "--fr", "40", "--vf", "20", "--ff", "90"};
    const struct {
        std::vector<std::string> args;
        bool in_spl;
    } cases[] = {
        {joined(worked, {"--box", "bandpass4", "--s", "0.7", "--gain", "0"}), true},
        {joined(worked, bandpass6), true},
        {joined(relative, bandpass6), false},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run_command(c.args);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const ProgramRun svg = run_command(with(c.args, {"--svg", "-"}));
        const SvgChart chart = svg_charts_of(svg.out).front();
        double line = NAN;
        for (const SvgText& t : svg_texts(svg.out))
            if (t.body == "-3 dB" && t.y < chart.plot_bottom) line = chart.value_at(t.y + 5);
        for (const char* cutoff : {"fl", "fh"}) {
            double expected = result_of(r.out, "poziom szczytu") - 3;
            if (c.in_spl) {
                const std::string f = std::to_string(result_of(r.out, cutoff));
                const ProgramRun csv = run_command(with(c.args, {"--csv", "-", "--from", f, "--to", f}));
                ASSERT_EQ(csv.out.rfind("f,spl,", 0), 0u) << csv.out;
                expected = std::strtod(csv.out.c_str() + csv.out.find(',', csv.out.find('\n')) + 1, nullptr);
            }
            EXPECT_NEAR(line, expected, 0.003) << c.args[c.args.size() - 1] << " " << cutoff;
        }
    }
}

// The first row of a curves' file: its value in a column, by the header.
double csv_value(const std::string& csv, const std::string& column, std::size_t row = 0) {
    std::vector<std::string> lines = lines_of(csv);
    std::size_t k = 0;
    for (std::size_t at = 0; at < lines[0].size(); at = lines[0].find(',', at) + 1, ++k) {
        if (lines[0].compare(at, column.size() + 1, column + ",") == 0 || lines[0].substr(at) == column) break;
        if (lines[0].find(',', at) == std::string::npos) return NAN;
    }
    const std::string& line = lines.at(row + 1);
    std::size_t at = 0;
    for (std::size_t i = 0; i < k; ++i) at = line.find(',', at) + 1;
    return std::strtod(line.c_str() + at, nullptr);
}

// The group delay's axis is scaled to its curve outside a third of an octave
// around a radiator's notch (2^-1/6 to 2^1/6 of fp), alone and among other
// designs; the spike within is clipped, its extreme marked at the axis's edge
// with its value, in SVG and in text.
TEST(Chart, TheGroupDelayIsScaledOutsideANotchAndItsSpikeMarked) {
    TemporaryFolder folder;
    const std::string radiator = folder / "r.rzx.json", vented = folder / "v.rzx.json";
    const std::vector<std::string> radiator_design = joined(worked, radiator_box);
    ASSERT_EQ(run_command(joined(radiator_design, {"--save", radiator})).exit_code, 0);
    ASSERT_EQ(run_command(joined(worked, {"--vb", "45.39", "--fb", "40.31", "--save", vented})).exit_code, 0);
    const ProgramRun results = run_command(radiator_design);
    const double fp = result_of(results.out, "fp");
    ASSERT_NEAR(fp, 31.28, 0.01);
    // The curve from the curves' file, 96 points an octave over the charts' axis (5 to 500 Hz).
    const ProgramRun csv = run_command(joined(radiator_design, {"--csv", "-", "--from", "5", "--to", "500", "--per-octave", "96"}));
    double outside_high = -INFINITY, outside_low = INFINITY, spike = INFINITY;
    for (std::size_t row = 0; row + 2 < lines_of(csv.out).size(); ++row) {
        const double f = csv_value(csv.out, "f", row), delay = csv_value(csv.out, "group_delay", row);
        if (f >= fp / std::pow(2, 1.0 / 6) && f <= fp * std::pow(2, 1.0 / 6)) {
            spike = std::fmin(spike, delay);
        } else {
            outside_high = std::fmax(outside_high, delay);
            outside_low = std::fmin(outside_low, delay);
        }
    }
    ASSERT_LT(spike, -150);  // the notch's spike, far below the rest
    const std::vector<std::string> designs[] = {radiator_design, {"--open", radiator, "--open", vented}};
    for (const std::vector<std::string>& args : designs) {
        const ProgramRun svg = run_command(with(args, {"--svg", "-"}));
        ASSERT_EQ(svg.exit_code, 0) << svg.err;
        // The chart under its title, and the texts in its plot that end in ms.
        const std::vector<SvgText> texts = svg_texts(svg.out);
        SvgChart chart{};
        std::vector<const SvgText*> marked;
        for (const SvgChart& c : svg_charts_of(svg.out)) {
            if (std::none_of(texts.begin(), texts.end(), [&](const SvgText& t) {
                    return t.body == "Opoznienie grupowe" && t.y > c.plot_top - 40 && t.y < c.plot_top;
                }))
                continue;
            chart = c;
            for (const SvgText& t : texts)
                if (t.y > c.plot_top && t.y < c.plot_bottom && t.body.size() > 3 &&
                    t.body.compare(t.body.size() - 3, 3, " ms") == 0)
                    marked.push_back(&t);
        }
        ASSERT_FALSE(chart.labels.empty());
        EXPECT_GE(chart.top_value(), outside_high) << args[0];
        EXPECT_LE(chart.bottom_value(), std::fmin(0.0, outside_low)) << args[0];
        EXPECT_LE(chart.top_value() - chart.bottom_value(), 2 * (outside_high - std::fmin(0.0, outside_low))) << args[0];
        EXPECT_GT(chart.bottom_value(), spike) << args[0];
        // The spike's extreme, marked: no higher than the file's lowest point, and close to it.
        ASSERT_EQ(marked.size(), 1u) << args[0];
        const double value = std::strtod(marked[0]->body.c_str(), nullptr);
        EXPECT_LE(value, spike + 1e-3);
        EXPECT_NEAR(value, spike, std::fabs(spike) * 0.02);
        EXPECT_GT(marked[0]->y, chart.plot_bottom - 20) << "at the bottom edge";
        EXPECT_NE(svg.out.find("<polygon "), std::string::npos);
        const ProgramRun text = run_command(with(args, {"--plot"}));
        const std::size_t delay = text.out.find("   Opoznienie grupowe");
        ASSERT_NE(delay, std::string::npos);
        const std::vector<std::string> rows = lines_of(text.out.substr(text.out.rfind('\n', delay) + 1));
        EXPECT_NE(rows.at(19).find("v " + marked[0]->body), std::string::npos) << rows.at(19);
    }
}

// The level chart's window is fitted to its curve: from a step above its
// peak (and the level its -3 dB points are measured from) down to its
// lowest level on the axis, but not past 40 dB below the peak; no deeper
// than that needs by more than a step. The curve read from the curves' file
// over the chart's axis, 96 points an octave.
TEST(Chart, TheLevelChartsWindowReachesDownItsSlope) {
    const std::vector<std::vector<std::string>> boxes = {
        {"--vb", "45.39", "--fb", "40.31"},
        {"--box", "closed", "--qtc", "0.707"},
        {"--box", "bandpass4", "--s", "0.7", "--gain", "0"},
        {"--box", "bandpass4", "--vr", "20", "--vf", "10", "--fb", "60", "--voltage", "2.83"},
    };
    for (const auto& box : boxes) {
        const std::vector<std::string> args = joined(worked, box);
        const ProgramRun svg = run_command(with(args, {"--svg", "-"}));
        ASSERT_EQ(svg.exit_code, 0) << svg.err;
        const SvgChart chart = svg_charts_of(svg.out).front();
        std::vector<double> axis;  // the frequency labels under the first plot
        for (const SvgText& t : svg_texts(svg.out))
            if (t.anchor == "middle" && std::fabs(t.y - (chart.plot_bottom + 18)) < 0.5) axis.push_back(std::stod(t.body));
        ASSERT_GE(axis.size(), 2u);
        const ProgramRun csv = run_command(joined(args, {"--csv", "-", "--from", std::to_string(axis.front()), "--to",
                                                        std::to_string(axis.back()), "--per-octave", "96"}));
        double peak = -INFINITY, lowest = INFINITY;
        for (std::size_t row = 0; row + 2 < lines_of(csv.out).size(); ++row) {
            peak = std::fmax(peak, csv_value(csv.out, "spl", row));
            lowest = std::fmin(lowest, csv_value(csv.out, "spl", row));
        }
        const double step = chart.labels[0].second - chart.labels[1].second, reach = std::fmax(lowest, peak - 40);
        EXPECT_GT(chart.top_value(), peak + 3) << box[1];
        EXPECT_LE(chart.top_value(), peak + 3 + step + 1e-9) << box[1];
        EXPECT_LE(chart.bottom_value(), reach + 0.05) << box[1] << ": the slope cut off";
        EXPECT_GT(chart.bottom_value(), reach - 15) << box[1];
    }
}

// Compared designs tell their -3 dB points in a key under each chart's axis,
// one entry a design in its colour, not as labels over the curves; in text
// the key's lines keep each chart within 24 rows.
TEST(Chart, ComparedChartsTellTheDesignsCutoffsInAKeyUnderTheAxis) {
    TemporaryFolder folder;
    const std::vector<std::vector<std::string>> boxes = {
        radiator_box,
        {"--box", "bandpass4", "--s", "0.7", "--gain", "0", "--diameter", "7.5"},
        {"--vb", "45.39", "--fb", "40.31", "--diameter", "7.5"},
        {"--box", "closed", "--qtc", "0.707"},
    };
    std::vector<std::string> open;
    std::vector<std::string> entries;  // "1: f3 = 51.472 Hz", as each design's results give it
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::string path = folder / (std::to_string(i) + ".rzx.json");
        const ProgramRun r = run_command(joined(worked, boxes[i]));
        ASSERT_EQ(run_command(joined(joined(worked, boxes[i]), {"--title", "p", "--save", path})).exit_code, 0);
        std::string entry = std::to_string(i + 1) + ": ";
        for (const char* cutoff : {"f3", "fl", "fh"}) {
            const std::size_t at = r.out.find("\n" + std::string(cutoff) + " = ");
            if (at != std::string::npos)
                entry += (entry.back() == ' ' ? "" : ", ") + r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
        }
        entries.push_back(entry);
        open = joined(open, {"--open", path});
    }
    EXPECT_EQ(entries[1].substr(0, 10), "2: fl = 42");
    for (const char* width : {"800", "390"}) {
        const ProgramRun svg = run_command(joined(open, {"--svg", "-", "--svg-width", width}));
        ASSERT_EQ(svg.exit_code, 0) << svg.err;
        const std::vector<SvgChart> charts = svg_charts_of(svg.out);
        const std::vector<SvgText> texts = svg_texts(svg.out);
        ASSERT_GE(charts.size(), 8u);
        for (std::size_t k = 0; k < charts.size(); ++k) {
            const SvgChart& c = charts[k];
            const double next = k + 1 < charts.size() ? charts[k + 1].plot_top - 40 : INFINITY;
            // The designs it shows, by their names in the legend ("2: p"), and the key's entries.
            std::vector<std::string> shown, key;
            for (const SvgText& t : texts) {
                if (t.y < c.plot_top || t.y > next) continue;
                if (t.body.size() == 4 && t.body.compare(1, 3, ": p") == 0) shown.push_back(entries.at(static_cast<std::size_t>(t.body[0] - '1')));
                if (t.body.find(" Hz") == std::string::npos) continue;
                EXPECT_GT(t.y, c.plot_bottom + 38) << width << ": " << t.body << " under the axis's name";
                key.push_back(t.body);
            }
            EXPECT_FALSE(shown.empty());
            EXPECT_EQ(key, shown) << width;
        }
        EXPECT_EQ(overlapping_texts(svg.out), std::vector<std::string>{}) << width;
    }
    const ProgramRun text = run_command(joined(open, {"--plot"}));
    ASSERT_EQ(text.exit_code, 0) << text.err;
    const std::string charts = text.out.substr(text.out.find("\n\n  dB   ") + 2);
    std::size_t count = 0;
    for (std::size_t at = 0; at < charts.size(); ++count) {
        const std::size_t end = std::min(charts.find("\n\n", at), charts.size());
        const std::vector<std::string> rows = lines_of(charts.substr(at, end + 1 - at));  // its last line's end too
        EXPECT_LE(rows.size(), 24u) << charts.substr(at, end - at);
        // Under the axis (its rows 20 and 21 after the head and the plot), the
        // key of the designs the head's legend names.
        std::string expected, told;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string symbol(1, "*o+x"[i]);
            if (rows[0].find(symbol + " " + std::to_string(i + 1) + ": p") != std::string::npos)
                expected += (expected.empty() ? "" : "   ") + symbol + " " + entries[i];
        }
        for (std::size_t r = 22; r < rows.size(); ++r) told += (told.empty() ? "" : "   ") + rows[r].substr(2);
        EXPECT_FALSE(expected.empty()) << rows[0];
        EXPECT_EQ(told, expected);
        at = end + 2;
    }
    EXPECT_GE(count, 8u);
}

// Each design's labels stand clear of one another at the widths the page
// draws for and at 800 px: the marks', the levels', the axes', the legend's.
TEST(Chart, NoLabelMeetsAnother) {
    const std::vector<std::vector<std::string>> designs = {
        joined(worked, {"--box", "bandpass6", "--vr", "30", "--fr", "25", "--vf", "10", "--ff", "150", "--diameter", "6",
                        "--rear-diameter", "4"}),
        joined(worked, {"--box", "bandpass4", "--vr", "20", "--vf", "10", "--fb", "60", "--diameter", "5"}),
        joined(worked, radiator_box),
        real_driver,
    };
    for (const auto& args : designs)
        for (const char* width : {"390", "800", "1200"}) {
            const ProgramRun svg = run_command(joined(args, {"--svg", "-", "--svg-width", width}));
            ASSERT_EQ(svg.exit_code, 0) << svg.err;
            EXPECT_EQ(overlapping_texts(svg.out), std::vector<std::string>{}) << width << " " << args[17];
        }
}

}  // namespace
