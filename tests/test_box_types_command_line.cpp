// The box types on the command line: the worked figures of each, the
// curves' files read back, the drive and the drivers' arrangement as the
// laws of the circuit say, the options' bad values, and the designs that
// have no box.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "arguments.h"
#include "cli/command_line.h"
#include "test_files.h"

namespace {

// The worked example's driver: fs 40 Hz, Qes 0.44, Qms 4.4 (Qts 0.4), Vas 50 l, Re 6 ohm, Sd 220 cm^2.
const std::vector<std::string> driver = {"--fs", "40",   "--qts", "0.4", "--qes", "0.44",
                                         "--vas", "50", "--re",  "6",   "--sd",  "220"};

// The value of a result line "label = value unit"; not-a-number where there is none.
double result(const std::string& out, const std::string& label) {
    const std::string start = label + " = ";
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\n', at);
        if (out.compare(at, start.size(), start) == 0) return std::strtod(out.c_str() + at + start.size(), nullptr);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return NAN;
}

// A curve file as the test reads it: its comment lines, its columns by the
// CSV's header (or the FRD's and ZMA's fixed ones), its rows of numbers.
struct CurveFileRead {
    std::vector<std::string> comments;
    std::vector<std::string> columns;
    std::vector<std::vector<double>> rows;
    double at(std::size_t row, const std::string& column) const {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == column) return rows.at(row).at(i);
        return NAN;
    }
};

CurveFileRead read_curve_file(const std::string& text, char separator, std::vector<std::string> columns = {}) {
    CurveFileRead f;
    f.columns = std::move(columns);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("* ", 0) == 0) {
            f.comments.push_back(line.substr(2));
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, separator);) fields.push_back(field);
        if (f.columns.empty()) {
            f.columns = fields;
            continue;
        }
        std::vector<double> row;
        for (const std::string& field : fields) {
            char* end = nullptr;
            row.push_back(std::strtod(field.c_str(), &end));
            EXPECT_TRUE(!field.empty() && *end == '\0') << "a number: \"" << field << "\" in " << line;
        }
        EXPECT_EQ(row.size(), f.columns.size()) << line;
        f.rows.push_back(row);
    }
    return f;
}

TEST(BoxTypesCommandLine, TheWorkedFiguresOfEachBoxType) {
    const struct {
        std::vector<std::string> args;
        std::map<std::string, double> figures;  // each to the worked figure's last digit
        double tolerance;                       // of the last digit's place, relative
    } cases[] = {
        {{"--box", "closed", "--qtc", "0.7071"}, {{"Vb", 23.53}, {"fc", 70.71}, {"f3", 70.79}}, 2e-4},
        {{"--box", "closed"}, {{"Vb", 23.53}, {"Qtc", 0.7071}, {"fc", 70.71}, {"f3", 70.79}}, 2e-4},
        {{"--box", "closed", "--vb", "30"}, {{"Qtc", 0.6532}, {"fc", 65.32}, {"f3", 71.25}}, 2e-4},
        {{"--box", "radiator", "--vb", "45.39", "--fb", "40.31", "--pr-sd", "330", "--pr-vas", "30", "--pr-fs", "36.09",
          "--pr-qms", "1e9"},
         {{"Mmp", 133.1}, {"Mmp0", 100}, {"masa dodana", 33.1}, {"fp", 31.28}},
         2e-3},
        {{"--box", "bandpass4", "--s", "0.7", "--gain", "0"},
         {{"Qbp", 0.7143}, {"fb", 71.43}, {"Vf", 15.68}, {"Vr", 22.84}, {"poziom szczytu", -1.48}, {"fl", 42.4},
          {"fh", 121.7}},
         2e-3},
        // Practically lossless: the peak of the alignment's design.
        {{"--box", "bandpass4", "--s", "0.7", "--gain", "0", "--ql", "1e9"}, {{"poziom szczytu", 0.002}}, 0.2},
        // The radiator's tuning for the mass it is given.
        {{"--box", "radiator", "--vb", "45.39", "--pr-added", "33.137", "--pr-sd", "330", "--pr-vas", "30", "--pr-fs",
          "36.09", "--pr-qms", "1e9"},
         {{"fb", 40.31}},
         1e-4},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = driver;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandResult r = run_command_line(args);
        ASSERT_EQ(r.status, 0) << c.args[1] << ": " << r.err;
        for (const auto& f : c.figures)
            EXPECT_NEAR(result(r.out, f.first), f.second, std::fabs(f.second) * c.tolerance + 1e-12)
                << c.args[1] << " " << f.first << "\n"
                << r.out;
        // JSON names the box's type beside today's keys.
        const CommandResult json = run_command_line(with(args, {"--json"}));
        EXPECT_NE(json.out.find("\"box\":{\"type\":\"" + c.args[1] + "\""), std::string::npos) << json.out;
    }
}

// The vented box of the worked example through the CSV: impedance, its
// phase and the group delay at 20, 40.31 and 80 Hz.
TEST(BoxTypesCommandLine, TheVentedBoxsImpedanceAndGroupDelayThroughTheCsv) {
    const struct {
        double f, impedance, phase, delay;
    } worked[] = {{20, 19.18, 52.45, 11.78}, {40.31, 7.731, -0.025, 14.39}, {80, 19.53, -52.17, 3.003}};
    for (const auto& w : worked) {
        const std::string f = std::to_string(w.f);
        const CommandResult r =
            run_command_line(with(driver, {"--vb", "45.39", "--fb", "40.31", "--csv", "-", "--from", f, "--to", f}));
        ASSERT_EQ(r.status, 0) << r.err;
        const CurveFileRead csv = read_curve_file(r.out, ',');
        ASSERT_EQ(csv.rows.size(), 1u) << r.out;
        EXPECT_NEAR(csv.at(0, "f"), w.f, 1e-4);
        EXPECT_NEAR(csv.at(0, "impedance"), w.impedance, 0.005) << w.f;
        EXPECT_NEAR(csv.at(0, "impedance_phase"), w.phase, w.f == 40.31 ? 0.0005 : 0.005) << w.f;
        EXPECT_NEAR(csv.at(0, "group_delay"), w.delay, w.delay * 5e-4) << w.f;
    }
}

TEST(BoxTypesCommandLine, CurveFilesHoldWhatTheDesignHasAndAgreeWithOneAnother) {
    // With a drive (Pe), Xmax and a port: every column of a vented box.
    const std::vector<std::string> vented =
        with(driver, {"--vb", "45.39", "--fb", "40.31", "--xmax", "5", "--pe", "100", "--diameter", "7.5"});
    const CommandResult csv_run = run_command_line(with(vented, {"--csv", "-", "--from", "10", "--to", "1000"}));
    ASSERT_EQ(csv_run.status, 0) << csv_run.err;
    EXPECT_EQ(csv_run.out.substr(0, csv_run.out.find('\n')),
              "f,spl,phase,group_delay,impedance,impedance_phase,excursion,vent_velocity,spl_max");
    const CurveFileRead csv = read_curve_file(csv_run.out, ',');
    // n = ceil(24 log2(100)) = 160 steps of equal ratio, from 10 to 1000 Hz.
    ASSERT_EQ(csv.rows.size(), 161u);
    EXPECT_EQ(csv.at(0, "f"), 10);
    EXPECT_EQ(csv.at(160, "f"), 1000);
    EXPECT_NEAR(csv.at(80, "f"), 100, 1e-3);
    // The results go to the error output's warnings only: the standard output is the file's.
    EXPECT_EQ(csv_run.out.find("fs = "), std::string::npos);
    const CommandResult frd_run = run_command_line(with(vented, {"--frd", "-", "--from", "10", "--to", "1000"}));
    const CurveFileRead frd = read_curve_file(frd_run.out, ' ', {"f", "spl", "phase"});
    const CommandResult zma_run = run_command_line(with(vented, {"--zma", "-", "--from", "10", "--to", "1000"}));
    const CurveFileRead zma = read_curve_file(zma_run.out, ' ', {"f", "impedance", "impedance_phase"});
    ASSERT_EQ(frd.rows.size(), csv.rows.size());
    ASSERT_EQ(zma.rows.size(), csv.rows.size());
    ASSERT_GE(frd.comments.size(), 2u);
    EXPECT_EQ(frd.comments[1].rfind("fs = 40 Hz, Qts = 0.4, Vas = 50 l, Vb = 45.39 l, f3 = ", 0), 0u)
        << "the box named: " << frd.comments[1];
    EXPECT_NE(zma.comments.back().find("bez Rg"), std::string::npos);
    for (std::size_t i = 0; i < csv.rows.size(); ++i) {
        EXPECT_EQ(frd.rows[i], (std::vector<double>{csv.at(i, "f"), csv.at(i, "spl"), csv.at(i, "phase")}));
        EXPECT_EQ(zma.rows[i],
                  (std::vector<double>{csv.at(i, "f"), csv.at(i, "impedance"), csv.at(i, "impedance_phase")}));
        EXPECT_LE(csv.at(i, "spl_max") - 1e-3, std::fmax(csv.at(i, "spl"), csv.at(i, "spl_max")));
        EXPECT_GT(csv.at(i, "phase"), -180);
        EXPECT_LE(csv.at(i, "phase"), 180);
    }
    // Without Re, Qes and a drive only the curves of fs, Qts and Vas: no level, no impedance.
    const CommandResult nominal =
        run_command_line({"--fs", "40", "--qts", "0.4", "--vas", "50", "--csv", "-", "--per-octave", "1"});
    ASSERT_EQ(nominal.status, 0) << nominal.err;
    EXPECT_EQ(nominal.out.substr(0, nominal.out.find('\n')), "f,phase,group_delay");
    const CommandResult no_zma = run_command_line({"--fs", "40", "--qts", "0.4", "--vas", "50", "--zma", "-"});
    EXPECT_EQ(no_zma.status, 2);
    EXPECT_EQ(no_zma.out, "");
    // A sixth-order box's both vents; a radiator's excursion.
    const CommandResult six = run_command_line(with(driver, {"--box", "bandpass6", "--vr", "30", "--fr", "40", "--vf", "20",
                                                             "--ff", "90", "--diameter", "7", "--rear-diameter", "6",
                                                             "--voltage", "2.83", "--csv", "-"}));
    ASSERT_EQ(six.status, 0) << six.err;
    EXPECT_EQ(six.out.substr(0, six.out.find('\n')),
              "f,spl,phase,group_delay,impedance,impedance_phase,excursion,vent_velocity,vent_velocity_rear");
    const CommandResult pr = run_command_line(with(driver, {"--box", "radiator", "--vb", "45.39", "--fb", "40.31", "--pr-sd",
                                                            "330", "--pr-vas", "30", "--pr-fs", "36.09", "--pr-qms",
                                                            "20", "--voltage", "2.83", "--csv", "-"}));
    ASSERT_EQ(pr.status, 0) << pr.err;
    EXPECT_EQ(pr.out.substr(0, pr.out.find('\n')),
              "f,spl,phase,group_delay,impedance,impedance_phase,excursion,radiator_excursion");
}

// A typed QL means what its default of 7 means: the leak of the chambers
// with a vent or radiators, so that --ql 7 gives every such box's default
// results and curves (a fourth-order bandpass's sealed chamber keeps no
// leak); a closed box's one chamber, without a leak by default, takes it.
TEST(BoxTypesCommandLine, ATypedQlIsTheLeakOfTheChambersTheDefaultGivesOne) {
    const struct {
        std::vector<std::string> box;
        bool as_default;
    } cases[] = {
        {{"--vb", "45.39", "--fb", "40.31"}, true},
        {{"--box", "radiator", "--vb", "45.39", "--fb", "40.31", "--pr-fs", "36.09", "--pr-vas", "30", "--pr-sd", "330",
          "--pr-qms", "20"},
         true},
        {{"--box", "bandpass4", "--vr", "20", "--vf", "10", "--fb", "60"}, true},
        {{"--box", "bandpass4", "--s", "0.7", "--gain", "0"}, true},
        {{"--box", "bandpass6", "--vr", "30", "--fr", "40", "--vf", "20", "--ff", "90"}, true},
        {{"--box", "closed", "--vb", "30"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.box));
        std::vector<std::string> args = driver;
        args.insert(args.end(), c.box.begin(), c.box.end());
        for (const std::vector<std::string>& output : {std::vector<std::string>{"--json"}, {"--csv", "-"}}) {
            std::vector<std::string> plain = args, typed = with(args, {"--ql", "7"});
            plain.insert(plain.end(), output.begin(), output.end());
            typed.insert(typed.end(), output.begin(), output.end());
            const CommandResult by_default = run_command_line(plain), seven = run_command_line(typed);
            ASSERT_EQ(by_default.status, 0) << by_default.err;
            ASSERT_EQ(seven.status, 0) << seven.err;
            EXPECT_EQ(seven.out == by_default.out, c.as_default) << output[0];
            EXPECT_EQ(seven.err, by_default.err);
        }
    }
}

// The drive and the drivers' arrangement as the circuit's laws give them,
// through the command line's CSV at one voltage.
TEST(BoxTypesCommandLine, DriversInParallelInSeriesAndIsobaricAsTheLawsSay) {
    auto curves = [](std::vector<std::string> args) {
        args = with(args, {"--voltage", "2.83", "--csv", "-", "--from", "20", "--to", "200", "--per-octave", "3"});
        const CommandResult r = run_command_line(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return read_curve_file(r.out, ',');
    };
    const CurveFileRead one = curves(with(driver, {"--box", "closed", "--vb", "30"}));
    const struct {
        std::vector<std::string> args;
        double level_offset, impedance_ratio;
    } laws[] = {
        {{"--box", "closed", "--vb", "60", "--count", "2"}, 20 * std::log10(2.0), 0.5},
        {{"--box", "closed", "--vb", "60", "--count", "2", "--wiring", "series"}, 0, 2},
        {{"--box", "closed", "--vb", "15", "--isobaric"}, 0, 0.5},
        {{"--box", "closed", "--vb", "15", "--isobaric", "--wiring", "series"}, -20 * std::log10(2.0), 2},
    };
    ASSERT_FALSE(one.rows.empty());
    for (const auto& law : laws) {
        std::vector<std::string> args = driver;
        args.insert(args.end(), law.args.begin(), law.args.end());
        const CurveFileRead other = curves(args);
        ASSERT_EQ(other.rows.size(), one.rows.size());
        for (std::size_t i = 0; i < one.rows.size(); ++i) {
            EXPECT_NEAR(other.at(i, "spl") - one.at(i, "spl"), law.level_offset, 2e-4) << law.args[4] << " " << i;
            EXPECT_NEAR(other.at(i, "impedance") / one.at(i, "impedance"), law.impedance_ratio, 1e-5) << i;
            EXPECT_NEAR(other.at(i, "phase"), one.at(i, "phase"), 2e-3) << i;
        }
    }
    // Rg in series: the same speaker behind 0.5 ohm plays as its voltage divided.
    const CurveFileRead behind = curves(with(driver, {"--box", "closed", "--vb", "30", "--rg", "0.5"}));
    for (std::size_t i = 0; i < one.rows.size(); ++i) {
        const double z = one.at(i, "impedance"), phase = one.at(i, "impedance_phase") * 3.14159265358979 / 180;
        const double divider = z / std::hypot(z * std::cos(phase) + 0.5, z * std::sin(phase));
        EXPECT_NEAR(behind.at(i, "spl") - one.at(i, "spl"), 20 * std::log10(divider), 2e-4) << i;
        EXPECT_EQ(behind.at(i, "impedance"), one.at(i, "impedance")) << "without Rg";
    }
}

// The curves' range with --from or --to alone: the other end of the charts'
// axis (here 5 to 500 Hz) where that still makes a range, else 20 kHz or
// 10 Hz; and each output in a file of its own ("X": a file of the test's).
TEST(BoxTypesCommandLine, ALoneFromOrToKeepsTheAxissOtherEndAndEachOutputHasItsOwnFile) {
    const std::vector<std::string> vented = {"--fs", "40", "--qts", "0.4", "--vas", "50", "--vb", "50", "--fb", "35"};
    const std::vector<std::string> high = {"--fs", "100", "--qts", "0.4", "--vas", "10", "--vb", "5", "--fb", "120"};
    const struct {
        std::vector<std::string> args;
        double first, last;  // the CSV's frequencies; 0 where refused
        std::string err;
    } cases[] = {
        {with(vented, {"--from", "600"}), 600, 20000, ""},
        {with(vented, {"--from", "100"}), 100, 500, ""},
        {with(vented, {"--from", "500"}), 500, 20000, ""},
        {with(vented, {"--from", "20000"}), 20000, 20000, ""},
        {with(vented, {"--to", "8"}), 5, 8, ""},
        {with(high, {}), 20, 2000, ""},
        {with(high, {"--to", "20"}), 10, 20, ""},
        {with(vented, {"--from", "30000"}), 0, 0,
         "rezonatrix: --from 30000 Hz: bez --to krzywe koncza sie na 20000 Hz (podaj --to) (rezonatrix --help)\n"},
        {with(vented, {"--to", "4"}), 0, 0,
         "rezonatrix: --to 4 Hz: bez --from krzywe zaczynaja sie od 10 Hz (podaj --from) (rezonatrix --help)\n"},
        {with(vented, {"--from", "100", "--to", "50"}), 0, 0,
         "rezonatrix: --from 100 Hz nie jest mniejsze od --to 50 Hz (rezonatrix --help)\n"},
        {with(vented, {"--frd", "X", "--zma", "X"}), 0, 0,
         "rezonatrix: --frd i --zma do jednego pliku X: kazde wyjscie do innego pliku (rezonatrix --help)\n"},
        {with(vented, {"--svg", "X", "--frd", "./X"}), 0, 0,
         "rezonatrix: --svg i --frd do jednego pliku ./X: kazde wyjscie do innego pliku (rezonatrix --help)\n"},
        {with(vented, {"--zma", "X", "--save", "X", "--re", "6", "--qes", "0.44"}), 0, 0,
         "rezonatrix: --zma i --save do jednego pliku X: kazde wyjscie do innego pliku (rezonatrix --help)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const TemporaryFolder folder;
        // "X" the file, "./X" the same with a "." in its path.
        auto placed = [&](std::string text) {
            for (const auto& [name, path] : {std::pair<std::string, std::string>{"./X", folder.path() + "/./x"},
                                             {"X", folder / "x"}})
                if (const std::size_t at = text.find(name); at != std::string::npos) return text.replace(at, name.size(), path);
            return text;
        };
        std::vector<std::string> args;
        for (const std::string& a : c.args) args.push_back(placed(a));
        const std::string err = placed(c.err);
        const CommandResult r = run_command_line(with(args, {"--csv", "-"}));
        if (!c.err.empty()) {
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, err);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(folder.names(), std::vector<std::string>{}) << "nothing written";
            continue;
        }
        EXPECT_EQ(r.status, 0) << r.err;
        const CurveFileRead csv = read_curve_file(r.out, ',');
        if (csv.rows.empty()) continue;
        EXPECT_EQ(csv.at(0, "f"), c.first);
        EXPECT_EQ(csv.at(csv.rows.size() - 1, "f"), c.last);
    }
}

TEST(BoxTypesCommandLine, BadValuesOfTheNewOptionsAreUsageErrors) {
    const std::vector<std::string> closed = with(driver, {"--box", "closed"});
    const struct {
        std::vector<std::string> before;
        const char* option;
        std::vector<const char*> bad;
    } cases[] = {
        {{"--fs", "40", "--qts", "0.4", "--qes", "0.44", "--vas", "50", "--box", "closed"},
         "--re",
         {"0", "-3", "nan", "1e400", "x"}},
        {closed, "--le", {"-1", "nan", "1e400", "x"}},
        {closed, "--rg", {"-1", "nan", "1e400"}},
        {closed, "--voltage", {"0", "-3", "nan", "1e400"}},
        {closed, "--ql", {"0", "-3", "nan", "1e400"}},
        {closed, "--qa", {"0", "-3", "nan"}},
        {closed, "--qp", {"0", "-3", "nan"}},
        {closed, "--qtc", {"0", "-0.7", "nan", "1e400"}},
        {closed, "--count", {"0", "-1", "1.5", "x", "99999999999"}},
        {closed, "--wiring", {"diagonal", ""}},
        {with(driver, {}), "--box", {"open", "", "Closed"}},
        {with(driver, {"--box", "radiator", "--vb", "40", "--fb", "40", "--pr-vas", "30", "--pr-sd", "330", "--pr-qms", "9"}),
         "--pr-fs",
         {"0", "-36", "nan", "1e400"}},
        {with(driver, {"--box", "bandpass4", "--s", "0.7"}), "--gain", {"nan", "1e400", "x"}},
        {with(driver, {"--box", "bandpass4", "--gain", "0"}), "--s", {"0", "-0.7", "nan"}},
        {with(driver, {"--box", "bandpass6", "--vr", "30", "--fr", "40", "--vf", "20"}), "--ff", {"0", "-90", "nan"}},
        {with(driver, {"--vb", "45", "--fb", "40"}), "--per-octave", {"0", "-24", "2.5"}},
        {with(driver, {"--vb", "45", "--fb", "40"}), "--from", {"0", "-20", "nan"}},
    };
    for (const auto& c : cases)
        for (const char* value : c.bad) {
            const CommandResult r = run_command_line(with(c.before, {c.option, value}));
            EXPECT_EQ(r.status, 2) << c.option << " " << value << ": " << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err.rfind(std::string("rezonatrix: ") + c.option + ": ", 0), 0u) << r.err;
        }
    // What goes together: each a usage error with its reason.
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } together[] = {
        {with(driver, {"--box", "closed", "--f3", "40"}), "--f3 nie idzie z --box closed"},
        {with(driver, {"--box", "closed", "--fb", "40"}), "--box closed nie ma strojenia"},
        {with(driver, {"--qtc", "0.7"}), "--qtc tylko z --box closed"},
        {with(driver, {"--box", "closed", "--diameter", "7"}), "--box closed nie ma kanalu"},
        {with(driver, {"--box", "radiator", "--vb", "40", "--fb", "40"}), "--box radiator wymaga membrany biernej"},
        {with(driver, {"--box", "bandpass4", "--vr", "20"}), "--box bandpass4 wymaga --vr --vf --fb lub --s [--gain]"},
        {{"--box", "closed", "--vb", "30"}, "--box closed wymaga glosnika"},
        {with(driver, {"--box", "closed", "--csv", "-", "--zma", "-"}), "wykluczaja sie"},
        {with(driver, {"--box", "closed", "--csv", "-", "--json"}), "--csv - i --json wykluczaja sie"},
        {{"--vb", "45", "--fb", "40", "--area", "50", "--csv", "-"}, "krzywe (--csv, --frd, --zma) wymagaja glosnika w obudowie"},
        {with(driver, {"--vb", "45", "--fb", "40", "--from", "100", "--to", "50", "--csv", "-"}), "nie jest mniejsze od"},
        {with(driver, {"--vb", "45", "--fb", "40", "--per-octave", "100000000", "--csv", "-"}), "najwyzej 100000"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--box", "closed", "--voltage", "2.83"}, "--voltage wymaga Re"},
        {with(driver, {"--box", "closed", "--voltage", "2.83", "--power", "10"}), "--voltage i --power wykluczaja sie"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--qes", "0.44", "--box", "closed", "--le", "0.5"}, "--le wymaga Re"},
    };
    for (const auto& t : together) {
        const CommandResult r = run_command_line(t.args);
        EXPECT_EQ(r.status, 2) << t.reason << ": " << r.err;
        EXPECT_NE(r.err.find(t.reason), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// A fourth-order bandpass is its chambers or the design from S, never a mix
// of the two: S alone is designed at 0 dB, anything else of the other set a
// usage error that names both.
TEST(BoxTypesCommandLine, AFourthOrderBandpassTakesOneSetWhole) {
    const std::string both = "rezonatrix: --box bandpass4: --vr --vf --fb lub --s [--gain], nie oba zestawy "
                             "(rezonatrix --help)\n";
    const struct {
        std::vector<std::string> args;
        const char* err;
    } refused[] = {
        {{"--vr", "20", "--vf", "10", "--fb", "60", "--s", "0.7"}, both.c_str()},
        {{"--vr", "20", "--vf", "10", "--fb", "60", "--gain", "3"}, both.c_str()},
        {{"--fb", "60", "--s", "0.7", "--gain", "0"}, both.c_str()},
        {{"--vr", "20", "--s", "0.7"}, both.c_str()},
        {{"--gain", "3"},
         "rezonatrix: --box bandpass4: --gain wymaga --s (--vr --vf --fb lub --s [--gain]) (rezonatrix --help)\n"},
        {{"--vr", "20", "--vf", "10"}, "rezonatrix: --box bandpass4 wymaga --vr --vf --fb lub --s [--gain] (rezonatrix --help)\n"},
    };
    for (const auto& c : refused) {
        std::vector<std::string> args = with(driver, {"--box", "bandpass4"});
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandResult r = run_command_line(args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // S = 0.6 alone: Pa = 0 dB, Qbp = 1 / (2 S) = 0.8333; fb = Qbp fs / Qts,
    // Vr = Vas / ((Qbp / Qts)^2 - 1), Vf = (2 S Qts)^2 Vas.
    const CommandResult alone = run_command_line(with(driver, {"--box", "bandpass4", "--s", "0.6"}));
    ASSERT_EQ(alone.status, 0) << alone.err;
    const double qbp = 1 / (2 * 0.6);
    EXPECT_NEAR(result(alone.out, "Qbp"), qbp, 1e-5);
    EXPECT_NEAR(result(alone.out, "fb"), qbp * 40 / 0.4, 1e-3);
    EXPECT_NEAR(result(alone.out, "Vr"), 50 / ((qbp / 0.4) * (qbp / 0.4) - 1), 1e-4);
    EXPECT_NEAR(result(alone.out, "Vf"), (2 * 0.6 * 0.4) * (2 * 0.6 * 0.4) * 50, 1e-4);
    EXPECT_EQ(alone.out, run_command_line(with(driver, {"--box", "bandpass4", "--s", "0.6", "--gain", "0"})).out);
}

TEST(BoxTypesCommandLine, ADesignWithoutABoxSaysWhy) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--box", "closed", "--qtc", "0.35"},
         "rezonatrix: Qtc = 0.35 nie jest wieksze od Qts = 0.4: obudowa zamknieta nie obniza dobroci\n"},
        // A radiator as made heavier than the tuning wants: it would need mass taken away.
        {{"--box", "radiator", "--vb", "45.39", "--fb", "40.31", "--pr-sd", "330", "--pr-vas", "30", "--pr-fs", "20",
          "--pr-qms", "9"},
         "rezonatrix: membrana bierna jest za ciezka dla strojenia fb = 40.31 Hz: potrzeba Mmp = 133.134 g, a ma ona "
         "325.613 g\n"},
        {{"--box", "bandpass4", "--s", "0.7", "--gain", "-20"},
         "rezonatrix: Qbp = 0.225877 (z S i Pa) nie jest wieksze od Qts = 0.4: nie ma takiej obudowy pasmowej\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = driver;
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandResult r = run_command_line(args);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
    // Qes not above Qts is no driver: no box of its own, and for the
    // alignment's design a warning that its limits are left out.
    const CommandResult no_driver =
        run_command_line({"--fs", "40", "--qts", "0.4", "--qes", "0.3", "--vas", "50", "--box", "closed"});
    EXPECT_EQ(no_driver.status, 1);
    EXPECT_EQ(no_driver.err, "rezonatrix: Qes = 0.3 nie jest wieksze od Qts = 0.4: nie ma takiego glosnika\n");
    const CommandResult alignment = run_command_line({"--fs", "40", "--qts", "0.4", "--qes", "0.3", "--vas", "50"});
    EXPECT_EQ(alignment.status, 0);
    EXPECT_NE(alignment.out.find("uwaga: Qes = 0.3 nie jest wieksze od Qts = 0.4: nie ma takiego glosnika; granice "
                                 "pominiete\n"),
              std::string::npos)
        << alignment.out;
}

// A driver with --vb --fb is its own vented box: the f3 of its curve, and
// with --le 0 and the default losses the figures of the alignment's box.
TEST(BoxTypesCommandLine, ADriversOwnVentedBoxIsTheAlignmentsWhereItIsTheSameBox) {
    const CommandResult aligned = run_command_line({"--fs", "40", "--qts", "0.4", "--vas", "50", "--qes", "0.44", "--sd",
                                                    "220", "--xmax", "5", "--pe", "100", "--diameter", "7.5"});
    ASSERT_EQ(aligned.status, 0);
    const std::string vb = "45.3934", fb = "40.3114";
    const CommandResult own = run_command_line({"--fs", "40", "--qts", "0.4", "--vas", "50", "--qes", "0.44", "--sd",
                                                "220", "--xmax", "5", "--pe", "100", "--diameter", "7.5", "--vb", vb,
                                                "--fb", fb});
    ASSERT_EQ(own.status, 0) << own.err;
    // The curve's f3 lies within the fit's error of the fit's (under 1 %); the port and limits are the same.
    EXPECT_NEAR(result(own.out, "f3"), result(aligned.out, "f3"), result(aligned.out, "f3") * 1e-2);
    for (const char* label : {"l", "eta0", "v kanalu max (Pe, Xmax)", "F min (Pe, Xmax)", "f rezonansu kanalu"})
        EXPECT_NEAR(result(own.out, label), result(aligned.out, label), std::fabs(result(aligned.out, label)) * 1e-5)
            << label;
    EXPECT_NE(run_command_line(with({"--fs", "40", "--qts", "0.4", "--vas", "50", "--vb", vb, "--fb", fb}, {"--json"}))
                  .out.find("\"box\":{\"type\":\"vented\"}"),
              std::string::npos);
}

}  // namespace

namespace {

// A radiator driven past its Xmax is warned of, as the cone is; within it, not.
TEST(BoxTypesCommandLine, ARadiatorPastItsXmaxIsWarned) {
    const std::vector<std::string> radiator = with(driver, {"--xmax", "5", "--pe", "100", "--box", "radiator", "--vb", "45.39",
                                                           "--fb", "40.31", "--pr-fs", "36.09", "--pr-vas", "30",
                                                           "--pr-sd", "330", "--pr-qms", "20", "--pr-xmax"});
    const CommandResult past = run_command_line(with(radiator, {"8"}));
    ASSERT_EQ(past.status, 0) << past.err;
    const std::size_t at = past.out.find("uwaga: wychylenie membrany biernej przy 100 W siega ");
    ASSERT_NE(at, std::string::npos) << past.out;
    EXPECT_NE(past.out.find(" Hz) i przekracza jej Xmax = 8 mm\n", at), std::string::npos) << past.out;
    EXPECT_EQ(run_command_line(with(radiator, {"40"})).out.find("membrany biernej przy"), std::string::npos);
}

}  // namespace

namespace {

// A sixth-order bandpass's ports too large for their chambers are told of
// chamber by chamber, against each one's volume and tuning.
TEST(BoxTypesCommandLine, EachChambersPortIsCheckedInItsOwnChamber) {
    const CommandResult r = run_command_line(with(driver, {"--box", "bandpass6", "--vr", "3", "--fr", "40", "--vf", "2",
                                                           "--ff", "90", "--diameter", "12", "--rear-diameter", "12"}));
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* told : {"uwaga: kanal zajmuje ", "wiecej niz cwierc Vf = 2 l\n",
                             " cm nie zmiesci sie prosto w komorze przedniej: szescian o objetosci Vf ma bok ",
                             " Hz lezy ponizej 4 ff = 360 Hz\n", "uwaga: kanal tylny zajmuje ", "wiecej niz cwierc Vr = 3 l\n",
                             " cm nie zmiesci sie prosto w komorze tylnej: szescian o objetosci Vr ma bok ",
                             "uwaga: rezonans rury kanalu tylnego ", " Hz lezy ponizej 4 fr = 160 Hz\n"})
        EXPECT_NE(r.out.find(told), std::string::npos) << told << "\n" << r.out;
}

}  // namespace

namespace {

// A number of a JSON text by its key, the first one: not-a-number where there is none.
double json_number(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":");
    return at == std::string::npos ? NAN : std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// A sixth-order bandpass's rear port has the front port's limits, from its
// own vent: the air at the driver's limits against 17 m/s with the smallest
// port that keeps it there (the vent's volume velocity over 17 m/s, whatever
// port is given), its speed at each --at as its curve has it, and its chart.
TEST(BoxTypesCommandLine, TheRearPortHasTheFrontPortsLimits) {
    const std::vector<std::string> box = with(driver, {"--xmax", "6", "--pe", "100", "--box", "bandpass6", "--vr", "30",
                                                       "--fr", "40", "--vf", "20", "--ff", "90", "--diameter", "10"});
    const CommandResult narrow = run_command_line(with(box, {"--rear-diameter", "3", "--json"}));
    ASSERT_EQ(narrow.status, 0) << narrow.err;
    const double area_min = json_number(narrow.out, "rear_port_area_min");
    const double flow = json_number(narrow.out, "rear_port_velocity") * (3.14159265358979 * 1.5 * 1.5);  // [m/s cm^2]
    EXPECT_NEAR(area_min, flow / 17, area_min * 1e-9);
    const std::string at_min = std::to_string(area_min * (1 + 1e-6));  // just above it
    const struct {
        std::vector<std::string> port;
        bool too_fast;  // the rear port's air past 17 m/s
        double velocity;  // its highest at the driver's limits; 0: no port to have one
    } cases[] = {
        {{"--rear-diameter", "3"}, true, flow / (3.14159265358979 * 1.5 * 1.5)},
        {{"--rear-area", at_min}, false, 17 / (1 + 1e-6)},
        {{}, false, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = box;
        args.insert(args.end(), c.port.begin(), c.port.end());
        const CommandResult r = run_command_line(with(args, {"--at", "20", "--at", "30", "--at", "40"}));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NEAR(result(r.out, "F tylny min (Pe, Xmax)"), area_min, area_min * 1e-5) << r.out;
        EXPECT_NEAR(result(r.out, "srednica tylna min (Pe, Xmax)"), std::sqrt(4 * area_min / 3.14159265358979),
                    1e-4);
        EXPECT_EQ(r.out.find("uwaga: predkosc powietrza w kanale tylnym (Pe, Xmax) ") != std::string::npos, c.too_fast)
            << r.out;
        if (c.velocity == 0) {
            EXPECT_EQ(r.out.find("v kanalu tylnego"), std::string::npos) << r.out;
            continue;
        }
        EXPECT_NEAR(result(r.out, "v kanalu tylnego max (Pe, Xmax)"), c.velocity, c.velocity * 1e-5) << r.out;
        for (const char* f : {"20", "30", "40"}) {
            const CommandResult csv = run_command_line(with(args, {"--csv", "-", "--from", f, "--to", f}));
            const double curve = read_curve_file(csv.out, ',').at(0, "vent_velocity_rear");
            const std::size_t line = r.out.find(std::string("przy ") + f + " Hz, 100 W: ");
            ASSERT_NE(line, std::string::npos) << r.out;
            const std::size_t at = r.out.find("v kanalu tylnego = ", line);
            ASSERT_LT(at, r.out.find('\n', line)) << r.out;
            EXPECT_NEAR(std::strtod(r.out.c_str() + at + 19, nullptr), curve, curve * 1e-5) << f;
        }
        const CommandResult plot = run_command_line(with(args, {"--plot"}));
        EXPECT_NE(plot.out.find("\n  m/s   Predkosc powietrza w kanale tylnym przy 100 W\n"), std::string::npos);
    }
}

}  // namespace

namespace {

// A bandpass's fl and fh are its band's outermost -3 dB points, whatever
// dips between them, and a dip deeper than 3 dB in the band is warned of
// with its depth and frequency, in text and JSON; the narrowest peak has
// fl below fh.
TEST(BoxTypesCommandLine, ABandpasssBandIsItsOutermost3dBPointsAndItsDipIsWarned) {
    const std::vector<std::string> high_q = {"--fs", "40", "--qts", "0.8", "--qes", "1", "--vas", "50", "--re", "6", "--sd", "220"};
    const struct {
        std::vector<std::string> args;
        std::string band;  // the fl and fh lines
        std::string dip;   // the warning, without "uwaga: "; empty: none
    } cases[] = {
        {with(driver, {"--box", "bandpass4", "--vr", "20", "--vf", "10", "--fb", "60", "--rg", "4"}),
         "fl = 31.7894 Hz\nfh = 132.238 Hz\n",
         "w pasmie od fl = 31.7894 Hz do fh = 132.238 Hz poziom spada przy 68.258 Hz o 4.68031 dB ponizej szczytu, "
         "glebiej niz 3 dB"},
        {with(high_q, {"--box", "bandpass4", "--vr", "20", "--vf", "10", "--fb", "60"}),
         "fl = 32.0765 Hz\nfh = 133.924 Hz\n",
         "w pasmie od fl = 32.0765 Hz do fh = 133.924 Hz poziom spada przy 67.5142 Hz o 6.07154 dB ponizej szczytu, "
         "glebiej niz 3 dB"},
        {with(driver, {"--box", "bandpass6", "--vr", "20", "--fr", "30", "--vf", "5", "--ff", "90", "--rg", "4"}),
         "fl = 41.931 Hz\nfh = 178.99 Hz\n",
         "w pasmie od fl = 41.931 Hz do fh = 178.99 Hz poziom spada przy 90.1396 Hz o 6.19863 dB ponizej szczytu, "
         "glebiej niz 3 dB"},
        {with(driver, {"--box", "bandpass4", "--s", "0.5", "--gain", "60"}), "fl = 3102.63 Hz\nfh = 3223.16 Hz\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandResult text = run_command_line(c.args), json = run_command_line(with(c.args, {"--json"}));
        ASSERT_EQ(text.status, 0) << text.err;
        ASSERT_EQ(json.status, 0) << json.err;
        EXPECT_NE(text.out.find(c.band), std::string::npos) << text.out;
        if (c.dip.empty()) {
            EXPECT_EQ(text.out.find("w pasmie"), std::string::npos) << text.out;
            EXPECT_EQ(json.out.find("w pasmie"), std::string::npos) << json.out;
            continue;
        }
        EXPECT_NE(text.out.find("\nuwaga: " + c.dip + "\n"), std::string::npos) << text.out;
        EXPECT_NE(json.out.find("\"warnings\":[\"" + c.dip + "\","), std::string::npos) << json.out;
    }
}

}  // namespace
