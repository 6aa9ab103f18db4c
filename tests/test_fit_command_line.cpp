// A measured driver on the command line: --fit with its second curve, on
// .zma files made from a driver's physical parts (the worked example: Re 6
// ohm, fs 40 Hz, Qms 4.4, Qes 0.44, Vas 50 l with Sd 220 cm^2), its text and
// JSON against the true parameters, the .wdr it writes read back, the box
// it designs as that .wdr does, its charts, and what it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "core/air.h"
#include "drivers/driver.h"
#include "drivers/wdr_reader.h"
#include "arguments.h"
#include "synthetic_impedance.h"
#include "test_files.h"
#include "text/json_writer.h"
#include "text/number_text.h"

namespace {

// Checks the measured-driver options by running run_command_line on curves whose true parameters
// are known beforehand. Parts from the synthetic helpers become curves, zma_text turns these into
// file text, and write_bytes puts them in a TemporaryFolder of each test's own. The status, output
// and error text that come back are compared with figures worked out here from the same parts:
// whole texts once without_residuals has masked the residuals, single numbers through json_object
// and json_value. Several tests then feed a written driver or design file back in and expect the
// same results.
constexpr long double pi = synthetic::pi;
// Air's density and the speed of sound come from the program's own header, so the expected
// efficiency and level rest on the same air as the results they are compared with.
constexpr long double rho0 = air_density, c = sound_speed;
using synthetic::worked::cms, synthetic::worked::mms, synthetic::worked::driver, synthetic::worked::with_mass,
    synthetic::worked::in_box;
using synthetic::worked::fs, synthetic::worked::qes, synthetic::worked::qms, synthetic::worked::re,
    synthetic::worked::sd, synthetic::worked::vas;
// Grams and litres, as --added-mass and --test-box take them. The formulas below divide the mass
// by 1000 before adding it to Mms, which is in kilograms, while the box stays in litres beside
// Vas.
constexpr double added = 20, test_box = 30;

using synthetic::zma_text;

// The worked example's driver with a coil of its resistance alone.
synthetic::Parts without_inductance() {
    synthetic::Parts p = driver();
    // All three go together: with Le, L2 and R2 at zero the coil is Re alone, the case in which
    // the text prints no Le line and names its model "bez indukcyjnosci".
    p.le = p.l2 = p.r2 = 0;
    return p;
}

// A folder with the curves of the worked example: in free air, with 20 g
// added, in a 30 l box.
struct Measurements {
    // Stays the first member: the paths below are built from it as members are initialized in
    // order of declaration, and the folder with its curves lives exactly as long as the
    // Measurements value.
    TemporaryFolder dir;
    std::string free = dir / "free.zma", loaded = dir / "mass.zma", boxed = dir / "box.zma";
    // The three files differ in the driver's mechanical state alone. Each is sampled with the
    // default Sampling, and a test that needs noise, fewer points or no phase writes a curve of
    // its own beside them.
    Measurements() {
        write_bytes(free, zma_text(synthetic::curve(driver(), {})));
        write_bytes(loaded, zma_text(synthetic::curve(with_mass(added), {})));
        write_bytes(boxed, zma_text(synthetic::curve(in_box(test_box), {})));
    }
};

// The number after `key` in JSON text (the first one after `after`), NaN where there is none.
double json_value(const std::string& json, const std::string& key, const std::string& after = "") {
    // `after` is matched as plain text, wherever it stands, and the empty default matches at 0, so
    // the search then covers the whole text. It is needed for a key that occurs more than once,
    // such as the "fs" of the fit and that of the second curve.
    const std::size_t from = json.find(after);
    if (from == std::string::npos) return NAN;
    const std::size_t at = json.find("\"" + key + "\":", from);
    if (at == std::string::npos) return NAN;
    // The 3 counts the two quotes and the colon: for "fs":40 the number starts 5 characters after
    // the opening quote. A missing key has already given NaN, which fails EXPECT_NEAR, EXPECT_LT
    // and EXPECT_GT alike, so an absent value cannot pass for a right one.
    return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// The JSON object under a key, braces included.
std::string json_object(const std::string& json, const std::string& key) {
    // The object's end is found by counting braces, wherever they stand, so strings inside it must
    // hold no unpaired one. A missing key gives an empty text, in which json_value finds nothing
    // and returns NaN.
    const std::size_t at = json.find("\"" + key + "\":{");
    if (at == std::string::npos) return "";
    std::size_t end = at + key.size() + 3;
    for (int depth = 0; end < json.size(); ++end) {
        if (json[end] == '{') ++depth;
        if (json[end] == '}' && --depth == 0) break;
    }
    // `end` stands on the closing brace, hence the + 1. In {"fit":{"a":1}} the key's quote is at
    // 1, the object starts at 1 + 3 + 3 = 7 and its brace closes at 13, so 7 characters are taken:
    // {"a":1}.
    return json.substr(at + key.size() + 3, end + 1 - (at + key.size() + 3));
}

// The text with its residuals' values taken out into `residuals`.
std::string without_residuals(const std::string& text, std::vector<double>& residuals) {
    // Residuals of a curve that fits exactly are tiny numbers left by rounding, which no expected
    // text could spell out. Each is replaced by the letter R and kept in order of appearance, so
    // the rest can be compared whole and the numbers against a limit. The text must end with a
    // newline, since the next line's start is counted from the one found.
    std::string out;
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        const std::size_t value = line.find(" = ");
        if (line.rfind("residuum RMS", 0) == 0 && value != std::string::npos) {
            residuals.push_back(std::strtod(line.c_str() + value + 3, nullptr));
            // Only what follows " = " goes, so "residuum RMS (druga krzywa) = 0.00000002 %"
            // becomes "residuum RMS (druga krzywa) = R %" and the two residual lines stay
            // distinct.
            line = line.substr(0, value + 3) + "R %";
        }
        out += line + "\n";
    }
    return out;
}

// The worked example's figures in six digits, from the driver's parts.
struct Figures {
    // The parts are in SI units and the program prints grams and mm/N, hence the factors of 1000.
    // number_text is the program's own formatting, so the expected texts round as the printed ones
    // do.
    std::string mms_text = number_text(static_cast<double>(mms * 1000));
    std::string cms_text = number_text(static_cast<double>(cms * 1000));
    std::string bl = number_text(static_cast<double>(driver().bl));
    // eta0 = 4 pi^2 fs^3 Vas / (c^3 Qes); 1 W radiated into half space at 1 m:
    // p^2 = eta0 rho0 c / (2 pi), in dB over 20 uPa.
    long double efficiency = 4 * pi * pi * fs * fs * fs * (vas / 1000.0L) / (c * c * c * qes);
    // The efficiency must be declared above this member and the next, since default member values
    // are worked out in order of declaration and both are made from it. It is a plain ratio,
    // printed as a percentage.
    std::string eta0 = number_text(static_cast<double>(efficiency * 100));
    std::string spl = number_text(static_cast<double>(
        10 * std::log10(efficiency * rho0 * c / (2 * pi) / (20e-6L * 20e-6L))));
};

// These are the lines every coil with inductance ends its parameters with; "R %" is what
// without_residuals leaves of the residual.
const std::string coil = "model cewki = Le + L2||R2\nL2 = 0.8 mH\nR2 = 4 ohm\nresiduum RMS = R %\n";
// The Qts line follows from the two above it: 4.4 * 0.44 / (4.4 + 0.44) = 1.936 / 4.84 = 0.4.
const std::string driver_lines = "fs = 40 Hz\nRe = 6 ohm\nLe = 0.3 mH\nQms = 4.4\nQes = 0.44\nQts = 0.4\n";

TEST(FitCommandLine, TheTextTellsTheTrueParametersAndWhatIsUnknown) {
    // Whole texts are compared here, so the order of the lines, their units and the place of the
    // warnings after the results are all part of what is fixed. A new line in the program's output
    // has to be added to each case it shows up in.
    const Measurements m;
    const Figures f;
    const TemporaryFolder own;
    const std::string resistive = own / "resistive.zma";
    write_bytes(resistive, zma_text(synthetic::curve(without_inductance(), {})));
    // fs' = fs sqrt(Mms / (Mms + M)); in the box fct = fs sqrt(1 + Vas / Vt), and Qect and Qtct as much over Qes and Qts.
    const std::string loaded_fs = number_text(static_cast<double>(fs * std::sqrt(mms / (mms + added / 1000.0L))));
    // With Vas 50 l in a 30 l box this is sqrt(1 + 50 / 30), about 1.633. The resonance then goes
    // from 40 to about 65.3 Hz, Qes from 0.44 to about 0.7185 and Qts from 0.4 to about 0.653.
    const double rise = std::sqrt(1 + vas / test_box);
    // What a second curve and Sd together add, in the order printed. Both methods have to arrive
    // at these same lines, so the added-mass and the test-box case share them.
    const std::string with_vas = "Vas = 50 l\nSd = 220 cm^2\nMms = " + f.mms_text + " g\nCms = " + f.cms_text + " mm/N\nBl = " +
                                 f.bl + " T*m\neta0 = " + f.eta0 + " %\nskutecznosc (1 W, 1 m) = " + f.spl + " dB\n";
    struct Case {
        std::vector<std::string> args;
        std::string text;
    };
    const Case cases[] = {
        {{"--fit", m.free, "--re", "6"},
         "driver = free.zma\n" + driver_lines + coil +
             "uwaga: Vas, Mms, Cms, Bl, eta0 i skutecznosc nieznane: brak drugiej krzywej (z dodana masa albo w "
             "pudle testowym)\n"},
        {{"--fit", m.free, "--re", "6", "--sd", "220", "--added-mass", "20", "--loaded", m.loaded},
         "driver = free.zma\n" + driver_lines + with_vas + coil + "fs' = " + loaded_fs +
             " Hz\nresiduum RMS (druga krzywa) = R %\n"},
        {{"--fit", m.free, "--re", "6", "--sd", "220", "--test-box", "30", "--boxed", m.boxed, "--brand", "Moj",
          "--model", "W8"},
         "driver = Moj W8\n" + driver_lines + with_vas + coil + "fct = " + number_text(fs * rise) +
             " Hz\nQect = " + number_text(qes * rise) + "\nQtct = " + number_text(0.4 * rise) +
             "\nresiduum RMS (druga krzywa) = R %\n"},
        // Without Sd the mass gives Mms, Cms and Bl; Re unknown is taken from the curve, and said so.
        {{"--fit", m.free, "--added-mass", "20", "--loaded", m.loaded},
         "driver = free.zma\n" + driver_lines + "Mms = " + f.mms_text + " g\nCms = " + f.cms_text + " mm/N\nBl = " + f.bl +
             " T*m\n" + coil + "fs' = " + loaded_fs + " Hz\nresiduum RMS (druga krzywa) = R %\n" +
             "uwaga: Re = 6 ohm z krzywej (jej najmniejszy modul ponizej fs, dopasowany), nie zmierzone: Re "
             "zmierzone omomierzem (--re OHM) daje dokladniejsze Qes\n"
             "uwaga: Vas, eta0 i skutecznosc nieznane: metoda dodanej masy potrzebuje Sd\n"},
        // A coil without inductance: no Le line, and its model says so.
        {{"--fit", resistive, "--re", "6"},
         "driver = resistive.zma\nfs = 40 Hz\nRe = 6 ohm\nQms = 4.4\nQes = 0.44\nQts = 0.4\nmodel cewki = bez indukcyjnosci\n"
         "residuum RMS = R %\n"
         "uwaga: Vas, Mms, Cms, Bl, eta0 i skutecznosc nieznane: brak drugiej krzywej (z dodana masa albo w "
         "pudle testowym)\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.args));
        const CommandResult r = run_command_line(k.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // One residual is collected from a run with a single curve and two from a run with a
        // second one; the limit applies to each.
        std::vector<double> residuals;
        EXPECT_EQ(without_residuals(r.out, residuals), k.text);
        for (double residual : residuals) EXPECT_LT(residual, 1e-6) << "a curve of the model's own form fits whole";
    }
}

TEST(FitCommandLine, CurvesAsMeasuredGiveTheParametersWithinTheirTolerance) {
    // Noise of 1 % and 0.5 degrees over 1000 points, 50 points of f and |Z|
    // alone, comma-separated with CRLF: the fit stays near the true values.
    TemporaryFolder dir;
    // Each case is a way of writing the curve as well as of sampling it: the separator and line
    // end go to zma_text, so the reader's handling of tabs, commas and CRLF is tested along with
    // the fit.
    struct Case {
        const char* name;
        synthetic::Sampling sampling;
        const char* separator;
        const char* line_end;
        double tolerance;  // relative
    };
    synthetic::Sampling noisy, thin;
    // A fraction, so 0.01 is 1 %; the phase's noise below is in degrees.
    noisy.magnitude_noise = 0.01;
    noisy.phase_noise = 0.5;
    thin.points = 50;
    thin.phase = false;
    const Case cases[] = {{"noisy.zma", noisy, "\t", "\n", 0.02}, {"thin.csv", thin, ",", "\r\n", 0.01}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        write_bytes(dir / k.name, zma_text(synthetic::curve(driver(), k.sampling), k.separator, k.line_end));
        synthetic::Sampling loaded = k.sampling;
        // Gives the second curve a noise seed of its own. With the first curve's seed the two
        // measurements would not stand for independent ones.
        loaded.seed = 2;
        write_bytes(dir / "mass", zma_text(synthetic::curve(with_mass(added), loaded), k.separator, k.line_end));
        const CommandResult r = run_command_line(
            {"--fit", dir / k.name, "--re", "6", "--sd", "220", "--added-mass", "20", "--loaded", dir / "mass", "--json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string d = json_object(r.out, "driver");
        // For the noisy case this allows 0.8 Hz on fs, 4 % on Qms, 2 % on Qes and 8 %, or 4 l, on
        // Vas. Vas gets the widest margin because it rests on how far the resonance moved between
        // two curves: Mms = M / ((fs / fs')^2 - 1), which magnifies small errors of either
        // frequency.
        EXPECT_NEAR(json_value(d, "fs"), fs, fs * k.tolerance);
        EXPECT_NEAR(json_value(d, "qms"), qms, qms * k.tolerance * 2);
        EXPECT_NEAR(json_value(d, "qes"), qes, qes * k.tolerance);
        EXPECT_NEAR(json_value(d, "vas"), vas, vas * k.tolerance * 4);
        // A file of f and |Z| alone can be matched by its magnitude only, and the JSON has to say
        // so rather than claim a phase.
        EXPECT_NE(r.out.find(k.sampling.phase ? "\"matched\":\"magnitude_and_phase\"" : "\"matched\":\"magnitude\""),
                  std::string::npos);
        EXPECT_EQ(json_value(r.out, "points"), k.sampling.points);
    }
}

TEST(FitCommandLine, TheJsonHoldsTheDriverAsADriverFileGivesItAndTheFit) {
    const Measurements m;
    const std::string wdr = m.dir / "fitted.wdr";
    const CommandResult r = run_command_line({"--fit", m.free, "--re", "6", "--sd", "220", "--added-mass", "20",
                                              "--loaded", m.loaded, "--json", "--write-driver", wdr});
    ASSERT_EQ(r.status, 0) << r.err;
    // Comparing rfind at position 0 with 0 asks whether the text starts with this. Brand and model
    // are empty as neither was typed, and the file is given by its name without its folder.
    EXPECT_EQ(r.out.rfind("{\"driver\":{\"brand\":\"\",\"model\":\"\",\"file\":\"free.zma\",\"fs\":", 0), 0u) << r.out;
    // The first newline is also the last character: the JSON is one line, with nothing after it.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);
    // The driver's object is the one --driver gives for the .wdr it wrote, but for the file's name.
    const CommandResult read_back = run_command_line({"--driver", wdr, "--json"});
    ASSERT_EQ(read_back.status, 0) << read_back.err;
    std::string as_file = json_object(read_back.out, "driver");
    // The 12 characters are fitted.wdr with its two quotes. The file's name is the one difference
    // allowed; after the swap the objects are compared as text, so each number has to agree to its
    // last digit.
    as_file.replace(as_file.find("\"fitted.wdr\""), 12, "\"free.zma\"");
    EXPECT_EQ(json_object(r.out, "driver"), as_file);
    // The fit: its model, its values near the true ones, its residual, the classic estimate and the second curve.
    const std::string fit = json_object(r.out, "fit");
    EXPECT_EQ(fit.rfind("{\"model\":\"lossy_inductance\",\"re\":6,\"fs\":", 0), 0u) << fit;
    const struct {
        const char* key;
        double value;
    } values[] = {{"fs", fs}, {"qms", qms}, {"qes", qes}, {"qts", 0.4}, {"le", 0.3}, {"l2", 0.8}, {"r2", 4}};
    // The tolerance is relative: for fs it is 40 * 1e-8, or 4e-7 Hz. So tight a limit holds
    // because the curve is free of noise and has the form of the fitted model.
    for (const auto& v : values) EXPECT_NEAR(json_value(fit, v.key), v.value, v.value * 1e-8) << v.key;
    EXPECT_LT(json_value(fit, "residual"), 1e-6);
    EXPECT_NE(fit.find("\"re_source\":\"given\""), std::string::npos);
    // Zmax = Re (1 + Qms / Qes) = 66 ohm, f1 27.67 Hz and f2 57.82 Hz, shifted a little by the coil.
    EXPECT_NEAR(json_value(fit, "zmax", "classic"), 66.00, 0.1);
    // The search starts at "classic", since the names in the estimate may also stand earlier in
    // the fit. The half-power frequencies get wider limits than the fit does, as the estimate
    // reads them off a curve that the coil has shifted.
    EXPECT_NEAR(json_value(fit, "f1", "classic"), 27.67, 0.2);
    EXPECT_NEAR(json_value(fit, "f2", "classic"), 57.82, 0.4);
    // The fit's own fs comes first in the text, so the search has to start at "second". Here
    // 28.857 = 40 * sqrt(Mms / (Mms + 20 g)), with Mms about 21.7 g.
    EXPECT_NEAR(json_value(fit, "fs", "second"), 28.857, 0.0005);
    EXPECT_NE(fit.find("\"second\":{\"curve\":\"added_mass\",\"mass\":20,\"model\":"), std::string::npos) << fit;
    // The expected value went through a six-digit text, so the comparison leaves room for that
    // rounding instead of asking for equality.
    EXPECT_NEAR(json_value(fit, "eta0"), std::stod(Figures().eta0), 1e-5);
    // Re was typed, Sd was typed and a second curve was given, so none of the causes for a warning
    // is left.
    EXPECT_EQ(r.out.find("\"warnings\""), std::string::npos) << "all is known";
}

TEST(FitCommandLine, TheWrittenDriverReadsBackWithTheSameNumbers) {
    const Measurements m;
    // Both ways to Vas are run into the same file name, so the second pass also overwrites the
    // file of the first. Re is not typed in either, and the value taken from the curve has to
    // survive the round trip too.
    for (const std::vector<std::string>& second :
         {std::vector<std::string>{"--added-mass", "20", "--loaded", m.loaded},
          std::vector<std::string>{"--test-box", "30", "--boxed", m.boxed}}) {
        SCOPED_TRACE(::testing::PrintToString(second));
        // The model's name has a newline in it on purpose. A .wdr holds one key on each line, so a
        // raw newline would break the entry; the name is expected back with a space in its place,
        // "W8 A".
        std::vector<std::string> args = {"--fit", m.free, "--sd", "220", "--xmax", "6.5", "--pe", "80", "--brand",
                                         "Moj", "--model", "W8\nA", "--json", "--write-driver", m.dir / "w.wdr"};
        args.insert(args.end(), second.begin(), second.end());
        const CommandResult r = run_command_line(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const DriverFile file = read_driver_file(file_contents(m.dir / "w.wdr"), "w.wdr");
        ASSERT_TRUE(file.is_driver) << file.reason;
        EXPECT_EQ(file.driver.brand, "Moj");
        EXPECT_EQ(file.driver.model, "W8 A");
        const std::string driver = json_object(r.out, "driver");
        // Goes through the program's own table of fields by pointer to member, so a field added
        // there is checked here without a change to this test.
        for (const DriverField& f : driver_fields) {
            const double v = file.driver.*f.member;
            const std::size_t at = driver.find("\"" + std::string(f.key) + "\":");
            // In a Driver 0 stands for an unknown value. The JSON leaves such a key out altogether
            // instead of printing 0, so the two have to agree on what is unknown as well as on
            // what is known.
            if (v == 0) {
                EXPECT_EQ(at, std::string::npos) << f.key << " unknown in both";
                continue;
            }
            ASSERT_NE(at, std::string::npos) << f.key;
            // The number read from the file is written again by json_number and looked for right
            // after its key. This compares the text of the numbers, which catches a digit lost in
            // the .wdr that a tolerance would let through.
            EXPECT_EQ(driver.substr(at).rfind("\"" + std::string(f.key) + "\":" + json_number(v), 0), 0u) << f.key;
        }
        EXPECT_EQ(file.driver.xmax, 6.5);
        EXPECT_EQ(file.driver.pe, 80);
        EXPECT_EQ(file.driver.znom, 0);
        EXPECT_EQ(m.dir.names(), (std::vector<std::string>{"box.zma", "free.zma", "mass.zma", "w.wdr"}))
            << "nothing beside it";
    }
    // On the standard output, the file's text alone, and the warnings on the error output.
    const std::vector<std::string> boxed = {"--fit", m.free, "--re", "6", "--test-box", "30", "--boxed", m.boxed};
    // Without Sd the box method still gives Vas, which a driver file needs, but not Mms, Cms and
    // Bl. That makes this run both valid and one with a warning to route.
    const CommandResult out = run_command_line(with(boxed, {"--write-driver", "-"}));
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out.rfind("[Driver]\r\nBrand=\r\nModel=\r\nFs=", 0), 0u) << out.out;
    ASSERT_EQ(run_command_line(with(boxed, {"--write-driver", m.dir / "w.wdr"})).status, 0);
    // The file's bytes, CRLF included, must be the same whether they go to disk or to the output.
    // The warning therefore goes to the error output, where it cannot end up in a redirected file.
    EXPECT_EQ(out.out, file_contents(m.dir / "w.wdr"));
    EXPECT_EQ(out.err, "uwaga: Mms, Cms i Bl nieznane: brak Sd\n");
}

TEST(FitCommandLine, TheMeasuredDriverDesignsTheBoxItsDriverFileDesigns) {
    const Measurements m;
    const std::string wdr = m.dir / "fitted.wdr";
    const std::vector<std::string> fit = {"--fit", m.free, "--re", "6", "--sd", "220", "--added-mass", "20",
                                          "--loaded", m.loaded};
    // The driver file is written once, from the same measurement the tasks below use directly, so
    // any difference between the two runs of a task comes from the way the driver was handed over.
    ASSERT_EQ(run_command_line({"--fit", m.free, "--re", "6", "--sd", "220", "--added-mass", "20", "--loaded",
                                m.loaded, "--write-driver", wdr})
                  .status,
              0);
    const std::vector<std::vector<std::string>> tasks = {
        {"--box", "closed", "--qtc", "0.707"}, {"--diameter", "7.5"}, {"--vb", "40", "--fb", "35", "--diameter", "7.5"},
        {"--box", "closed", "--vb", "30", "--plot"}};
    for (const std::vector<std::string>& task : tasks) {
        SCOPED_TRACE(::testing::PrintToString(task));
        std::vector<std::string> measured = fit, from_file = {"--driver", wdr};
        measured.insert(measured.end(), task.begin(), task.end());
        from_file.insert(from_file.end(), task.begin(), task.end());
        const CommandResult a = run_command_line(measured), b = run_command_line(from_file);
        ASSERT_EQ(a.status, 0) << a.err;
        // The first line names the driver's source and differs by design. From the first newline
        // on the results must be the same characters, though one run had its numbers from the fit
        // and the other from a file.
        EXPECT_EQ(a.out, "driver = free.zma" + b.out.substr(b.out.find('\n')));
        EXPECT_EQ(a.err, b.err);
    }
    // A closed box for Qtc 0.707: Vb = Vas / ((Qtc / Qts)^2 - 1), fc = fs Qtc / Qts.
    const CommandResult closed = run_command_line(
        {"--fit", m.free, "--sd", "220", "--added-mass", "20", "--loaded", m.loaded, "--box", "closed", "--qtc", "0.707"});
    ASSERT_EQ(closed.status, 0) << closed.err;
    // The ratio is 1.7675 and its square about 3.124, so Vb = 50 / 2.124, about 23.54 l, and fc =
    // 40 * 1.7675 = 70.7 Hz. This run leaves out --re, so that the warning about a Re taken from
    // the curve can be looked for below.
    const double ratio = 0.707 / 0.4;
    EXPECT_EQ(closed.out.rfind("driver = free.zma\nfs = 40 Hz\nQts = 0.4\nVas = 50 l\nVb = " +
                                   number_text(vas / (ratio * ratio - 1)) + " l\nQtc = 0.707\nfc = " +
                                   number_text(fs * ratio) + " Hz\n",
                               0),
              0u)
        << closed.out;
    // Re taken from the curve is said first among the warnings.
    EXPECT_NE(closed.out.find("\nuwaga: Re = 6 ohm z krzywej"), std::string::npos) << closed.out;
    // A Vas typed beside a single curve serves as the datasheet's.
    const CommandResult typed = run_command_line({"--fit", m.free, "--re", "6", "--vas", "50", "--json"});
    ASSERT_EQ(typed.status, 0) << typed.err;
    EXPECT_NE(typed.out.find(",\"vas\":50,\"vb\":"), std::string::npos) << typed.out;
}

// The rows of a text chart that hold a symbol, from its top: the row of
// the highest one and the values of the labelled rows.
struct ChartRows {
    // Still -1 when the symbol is nowhere in the chart. The scale stays NaN with fewer than two
    // labelled rows, so a comparison made with it fails.
    int highest = -1;
    double top = NAN, per_row = NAN;
};

// The chart's text is read back into numbers: two labelled rows give the value of each row, and
// the symbol's first row gives its height. The first line is the heading and is skipped, since its
// legend shows the same symbols.
ChartRows rows_of(const std::string& chart, char symbol) {
    ChartRows rows;
    std::vector<std::pair<int, double>> labels;
    int row = 0;
    for (std::size_t at = chart.find('\n') + 1, end; at < chart.size(); at = end + 1, ++row) {
        end = chart.find('\n', at);
        const std::string line = chart.substr(at, end - at);
        // Columns 0 to 5 hold the label and column 6 the axis. The first line without the axis
        // there is below the plot and ends the reading.
        if (line.size() < 7 || line[6] != '|') break;
        if (rows.highest < 0 && line.find(symbol, 7) != std::string::npos) rows.highest = row;
        if (line.find_first_not_of(' ') < 6) labels.push_back({row, std::stod(line.substr(0, 6))});
    }
    if (labels.size() >= 2) {
        // Values fall from the top by an equal step. With 60 in row 2 and 50 in row 7 the step is
        // (60 - 50) / (7 - 2) = 2, and row 0 stands for 60 + 2 * 2 = 64.
        rows.per_row = (labels[0].second - labels[1].second) / (labels[1].first - labels[0].first);
        rows.top = labels[0].second + labels[0].first * rows.per_row;
    }
    return rows;
}

// A design of the measured driver kept as a file opens to the same results
// without its curves: the fit's values stand in the file.
TEST(FitCommandLine, AMeasuredDriversDesignOpensWithoutItsCurves) {
    Measurements m;
    const std::string design = m.dir / "fitted.rzx.json";
    const std::vector<std::string> fit = {"--fit", m.free, "--re", "6", "--sd", "220", "--added-mass", "20", "--loaded",
                                          m.loaded, "--box", "closed", "--qtc", "0.707"};
    const CommandResult made = run_command_line(with(fit, {"--save", design}));
    ASSERT_EQ(made.status, 0) << made.err;
    // With both measurements gone, opening can succeed only if the design file itself holds the
    // values. Removing them is the point of the test, so it must stay between saving and opening.
    std::remove(m.free.c_str());
    std::remove(m.loaded.c_str());
    const CommandResult opened = run_command_line({"--open", design});
    ASSERT_EQ(opened.status, 0) << opened.err;
    // The first line still names free.zma although that file no longer exists: the name is kept as
    // the driver's, not used to read anything.
    EXPECT_EQ(opened.out, made.out);
    EXPECT_EQ(opened.err, made.err);
    EXPECT_NE(opened.out.rfind("driver = free.zma\n", 0), std::string::npos) << opened.out;
}

// The fit alone keeps the measured driver as a design without a box: the
// file of --save, with its title and note, opens without its curves to the
// driver the fit gave; --save - writes it alone on the standard output.
TEST(FitCommandLine, TheFitAloneSavesTheMeasuredDriversDesign) {
    Measurements m;
    const std::string design = m.dir / "w8.rzx.json";
    const std::vector<std::string> fit = {"--fit", m.free, "--re", "6", "--sd", "220", "--test-box", "30", "--boxed", m.boxed};
    // The run without --save is the reference: the saved one must print the same JSON, and the
    // opened design must give the same driver object.
    const CommandResult alone = run_command_line(with(fit, {"--json"}));
    ASSERT_EQ(alone.status, 0) << alone.err;
    const CommandResult saved =
        run_command_line(with(fit, {"--json", "--save", design, "--title", "Moj W8", "--note", "pomiar 1"}));
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, alone.out);
    EXPECT_EQ(saved.err, "");
    const std::string file = file_contents(design);
    // The head of the file is compared by its exact text, so the order of the keys, the
    // indentation and the place of the title and note are fixed too. The curves are listed by name
    // alone, without their folder.
    EXPECT_EQ(file.rfind("{\n  \"format\": \"rezonatrix-design\",\n  \"version\": 1,\n  \"title\": \"Moj W8\",\n"
                         "  \"note\": \"pomiar 1\",\n  \"driver\": {\n    \"source\": \"fit\",\n    \"curves\": [\n"
                         "      \"free.zma\",\n      \"box.zma\"\n    ],\n    \"values\": {\n",
                         0),
              0u)
        << file;
    EXPECT_EQ(file.find("\"box\""), std::string::npos) << file;
    const CommandResult standard = run_command_line(with(fit, {"--save", "-", "--title", "Moj W8", "--note", "pomiar 1"}));
    ASSERT_EQ(standard.status, 0) << standard.err;
    // Writing to the output must give the same bytes as writing to disk. --json is left out of
    // this run, as the output then holds the design and nothing else.
    EXPECT_EQ(standard.out, file);
    EXPECT_EQ(standard.err, "");
    std::remove(m.free.c_str());
    std::remove(m.boxed.c_str());
    const CommandResult opened = run_command_line({"--open", design, "--json"});
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(json_object(opened.out, "driver"), json_object(alone.out, "driver"));
}

TEST(FitCommandLine, TheChartsShowTheMeasuredCurveAndTheModel) {
    const Measurements m;
    // A curve with noise, so that the measurement shows beside the model.
    synthetic::Sampling noisy;
    noisy.points = 300;
    noisy.magnitude_noise = 0.05;
    noisy.phase_noise = 3;
    write_bytes(m.dir / "noisy.zma", zma_text(synthetic::curve(driver(), noisy)));
    const CommandResult r = run_command_line({"--fit", m.dir / "noisy.zma", "--re", "6", "--plot"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Each heading is looked for with the blank line before it, which also fixes the order of the
    // charts and their distance from the text above.
    const std::size_t first = r.out.find("\n\n  ohm   Impedancja: pomiar i model   * model   o pomiar\n");
    const std::size_t second = r.out.find("\n\n  deg   Faza impedancji: pomiar i model   * model   o pomiar\n");
    ASSERT_NE(first, std::string::npos) << r.out;
    ASSERT_NE(second, std::string::npos) << r.out;
    // first + 2 steps over the two newlines. The length second - first - 1 ends the piece just
    // after the newline at `second`, so that the last line of the first chart is complete for the
    // loop below.
    for (const std::string& chart : {r.out.substr(first + 2, second - first - 1), r.out.substr(second + 2)}) {
        int lines = 0;
        for (std::size_t at = 0, end; at < chart.size(); at = end + 1, ++lines) {
            end = chart.find('\n', at);
            // Together with the count of lines this keeps each chart within a terminal of 80
            // columns and 24 rows.
            EXPECT_LE(end - at, 80u);
        }
        EXPECT_LE(lines, 24);
        // 39.98 is what the fit makes of this very noise. Another number of points, noise level or
        // seed in the sampling above gives another curve, and this label may have to follow.
        EXPECT_NE(chart.find("^ fs = 39.98"), std::string::npos) << chart;
        // The search begins after the heading, whose legend and words hold the letter o in any
        // case.
        EXPECT_NE(chart.find('o', chart.find('\n')), std::string::npos) << "the measurement shows:\n" << chart;
    }
    // The model's peak, Zmax = 66 ohm, stands in the row of its value.
    const ChartRows z = rows_of(r.out.substr(first + 2, second - first - 1), '*');
    ASSERT_GE(z.highest, 0);
    // Takes the value of the row with the topmost model mark and allows half a row either way, the
    // best a chart of characters can show.
    EXPECT_NEAR(z.top - z.highest * z.per_row, 66, z.per_row / 2);
    // f and |Z| alone: the magnitude's chart alone.
    synthetic::Sampling no_phase;
    no_phase.phase = false;
    write_bytes(m.dir / "two.zma", zma_text(synthetic::curve(driver(), no_phase)));
    const CommandResult two = run_command_line({"--fit", m.dir / "two.zma", "--re", "6", "--plot"});
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_NE(two.out.find("Impedancja: pomiar i model"), std::string::npos);
    // Without a phase column there is no measurement to set beside the model's phase, so the
    // second chart must be gone rather than empty.
    EXPECT_EQ(two.out.find("Faza impedancji"), std::string::npos);
    // SVG: a file of both charts, or the charts alone on the standard output.
    const CommandResult svg = run_command_line({"--fit", m.free, "--re", "6", "--svg", m.dir / "fit.svg"});
    ASSERT_EQ(svg.status, 0) << svg.err;
    const std::string file = file_contents(m.dir / "fit.svg");
    EXPECT_EQ(file.rfind("<?xml", 0), 0u);
    EXPECT_NE(file.find(">Impedancja: pomiar i model</text>"), std::string::npos);
    EXPECT_NE(file.find(">Faza impedancji: pomiar i model</text>"), std::string::npos);
    // A chart written to a file leaves the results on the output. With "-" below the SVG takes the
    // output's place, and the warnings move to the error output.
    EXPECT_EQ(svg.out.rfind("driver = free.zma\n", 0), 0u);
    const CommandResult standard = run_command_line({"--fit", m.free, "--re", "6", "--svg", "-"});
    EXPECT_EQ(standard.out, file);
    EXPECT_EQ(standard.err.rfind("uwaga: Vas", 0), 0u);
}

// The lines of a text that begin with "uwaga: ", without it.
std::vector<std::string> warning_lines(const std::string& text) {
    // The prefix counts only at the start of a line, and its 7 characters are cut off. The order
    // is kept, as the tests compare whole lists. As in without_residuals, the text must end with a
    // newline.
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (text.compare(at, 7, "uwaga: ") == 0) lines.push_back(text.substr(at + 7, end - at - 7));
    }
    return lines;
}

// The text with each {KEY} of `values` replaced by its value.
std::string filled_in(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
    // The braces belong to what is searched for, so {R} does not touch {RP}; they are the 2 added
    // to the key's length. The search repeats until none is left, so a value must not hold its own
    // placeholder.
    for (const auto& [key, value] : values)
        for (std::size_t at; (at = text.find("{" + key + "}")) != std::string::npos;) text.replace(at, key.size() + 2, value);
    return text;
}

// No run of the next test has a second curve, so this warning closes the list each time, after
// those about the curve itself.
const std::string unknown_vas =
    "Vas, Mms, Cms, Bl, eta0 i skutecznosc nieznane: brak drugiej krzywej (z dodana masa albo w pudle testowym)";

// Curves as a measuring program may write them, their columns amiss or
// short of a driver's measurement, each warned of by name: a curve whose
// columns show what they are is read as a driver's curve in Hz, ohm and
// degrees and gives the true parameters; {R} stands for the fit's residual,
// {RP} for its fit with the phase's, {F1} and {F2} for the classic
// estimate's f1 and f2, all as the JSON has them.
TEST(FitCommandLine, ACurveThatDoesNotMatchADriversCurveSaysWhyByName) {
    TemporaryFolder dir;
    using synthetic::Fault;
    const ImpedanceCurve clean = synthetic::curve(driver(), {});
    // The same parts over a chosen span of frequencies, for curves that begin too high or end too
    // low.
    const auto sampled = [](const synthetic::Parts& parts, double low, double high) {
        synthetic::Sampling s;
        s.low = low;
        s.high = high;
        return synthetic::curve(parts, s);
    };
    synthetic::Sampling noisy;  // f and |Z| alone, 10 % of noise
    noisy.phase = false;
    noisy.magnitude_noise = 0.1;
    // A driver with its resonance at 400 Hz: measured from 150 Hz its peak lies well inside the
    // curve, so the late start is the one thing to warn about.
    const synthetic::Parts midrange = synthetic::from_datasheet(re, 400, qms, qes, 0.002);
    struct Case {
        const char* file;
        ImpedanceCurve curve;
        // Set where the fault can be undone, or its column set aside, without loss. The printed
        // results must then equal those of the clean curve; for the other cases the warnings alone
        // are compared.
        bool true_parameters;
        std::vector<std::string> warnings;
    };
    const std::string radians = "faza w radianach (nigdzie poza +-pi, choc rezonans daje wiecej stopni): przeliczona na stopnie";
    const std::string reversed = "faza z odwroconym znakiem (ujemna tuz ponizej rezonansu, gdzie impedancja glosnika jest "
                                 "indukcyjna): odwrocona";
    const std::string ends_low = " Hz, ponizej 1 kHz: Le, L2 i R2 z niej niepewne; zmierz do wyzszej czestotliwosci lub "
                                 "sprawdz jednostki";
    // The spans are chosen around the worked example's f1 of 27.67 Hz and f2 of 57.82 Hz: a start
    // at 25 Hz leaves little room below the first, an end at 60 Hz little above the second. The
    // latter also stops short of 1 kHz and so has two warnings. The curve with both faults of the
    // phase lists the radians before the sign.
    const Case cases[] = {
        {"radians.zma", synthetic::with_fault(clean, Fault::radians), true, {"{C}: " + radians}},
        {"reversed.zma", synthetic::with_fault(clean, Fault::reversed), true, {"{C}: " + reversed}},
        {"both.zma", synthetic::with_fault(clean, Fault::reversed_radians), true, {"{C}: " + radians, "{C}: " + reversed}},
        {"khz.zma", synthetic::with_fault(clean, Fault::kilohertz), true,
         {"{C}: czestotliwosci w kHz (rezonans ponizej 1 Hz): przeliczone na Hz"}},
        {"offset.zma", synthetic::with_fault(clean, Fault::phase_offset), true,
         {"{C}: faza nie pasuje do modulu (residuum RMS z faza {RP} %): dopasowany sam modul"}},
        {"noisy.zma", synthetic::curve(driver(), noisy), false,
         {"{C}: residuum RMS {R} %, ponad 5 %: model nie oddaje krzywej; sprawdz kolumny pliku (Hz, ohm, stopnie) i "
          "pomiar"}},
        {"to-500.zma", sampled(driver(), 10, 500), false, {"{C}: konczy sie na 500" + ends_low}},
        {"from-25.zma", sampled(driver(), 25, 20000), false,
         {"{C}: szczyt rezonansu przy jej poczatku (od 25 Hz, f1 = {F1} Hz): zmierz od nizszej czestotliwosci"}},
        {"to-60.zma", sampled(driver(), 10, 60), false,
         {"{C}: konczy sie na 60" + ends_low,
          "{C}: szczyt rezonansu przy jej koncu (do 60 Hz, f2 = {F2} Hz): zmierz do wyzszej czestotliwosci"}},
        {"midrange.zma", sampled(midrange, 150, 20000), false,
         {"{C}: zaczyna sie od 150 Hz, powyzej 100 Hz: zmierz od nizszej czestotliwosci lub sprawdz jednostki"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        const std::string path = dir / k.file;
        write_bytes(path, zma_text(k.curve));
        const CommandResult text = run_command_line({"--fit", path, "--re", "6"});
        // The same fit once more as JSON, as that is where the numbers quoted in the warnings are
        // taken from. Only the wording has to be spelled out in the table.
        const CommandResult json = run_command_line({"--fit", path, "--re", "6", "--json"});
        ASSERT_EQ(text.status, 0) << text.err;
        ASSERT_EQ(json.status, 0) << json.err;
        const std::string fit = json_object(json.out, "fit");
        // A key that the JSON does not have turns into NaN here, which does no harm unless a
        // warning of that case uses its placeholder.
        const std::vector<std::pair<std::string, std::string>> values = {
            {"C", "krzywa " + path},
            {"R", number_text(json_value(fit, "residual"))},
            {"RP", number_text(json_value(fit, "phase_residual"))},
            {"F1", number_text(json_value(fit, "f1", "classic"))},
            {"F2", number_text(json_value(fit, "f2", "classic"))}};
        std::vector<std::string> expected;
        for (const std::string& w : k.warnings) expected.push_back(filled_in(w, values));
        expected.push_back(unknown_vas);
        // Equality of the lists means no warning too many, none missing, and the order as given.
        EXPECT_EQ(warning_lines(text.out), expected);
        if (k.true_parameters) {
            std::vector<double> residuals;
            // The text is cut at the first warning, which starts a line, so what is left holds the
            // results alone and still ends with a newline.
            const std::string results = without_residuals(text.out.substr(0, text.out.find("uwaga: ")), residuals);
            EXPECT_EQ(results, "driver = " + std::string(k.file) + "\n" + driver_lines + coil);
        }
    }
    // The phase set aside was more than 5 % off; f1 and f2 those of the worked example.
    const CommandResult offset = run_command_line({"--fit", dir / "offset.zma", "--re", "6", "--json"});
    // The residual quoted is that of the fit with the phase, which was dropped. Without this check
    // the test would compare the program's number only with itself.
    EXPECT_GT(json_value(offset.out, "phase_residual"), 5);
    EXPECT_NE(offset.out.find("\"matched\":\"magnitude\""), std::string::npos);
    EXPECT_NEAR(json_value(run_command_line({"--fit", dir / "from-25.zma", "--re", "6", "--json"}).out, "f1", "classic"),
                27.67, 0.2);
}

// A curve of more than 5000 points is fitted on 5000 or fewer of them, and
// the fit says so, of either curve; its parameters stay the driver's.
TEST(FitCommandLine, ALongCurveIsThinnedForTheFitAndSaysSo) {
    TemporaryFolder dir;
    // 5000 is the longest curve fitted whole and 5001 the shortest that is thinned, so the first
    // two cases stand on either side of the limit. The last one thins the second curve and leaves
    // the first alone.
    const struct {
        int free, loaded;  // points
    } cases[] = {{5000, 1000}, {5001, 1000}, {100000, 1000}, {1000, 100000}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.free) + " and " + std::to_string(k.loaded));
        synthetic::Sampling s;
        s.magnitude_noise = 0.01;
        s.phase_noise = 0.5;
        s.points = k.free;
        write_bytes(dir / "free.zma", zma_text(synthetic::curve(driver(), s)));
        s.points = k.loaded;
        s.seed = 2;
        write_bytes(dir / "mass.zma", zma_text(synthetic::curve(with_mass(added), s)));
        const std::vector<std::string> args = {"--fit", dir / "free.zma", "--re", "6", "--sd", "220", "--added-mass", "20",
                                               "--loaded", dir / "mass.zma"};
        const CommandResult text = run_command_line(args);
        const CommandResult json = run_command_line(with(args, {"--json"}));
        ASSERT_EQ(text.status, 0) << text.err;
        ASSERT_EQ(json.status, 0) << json.err;
        const std::string fit = json_object(json.out, "fit"), second = json_object(fit, "second");
        std::vector<std::string> expected;
        // Pairs each curve's name and length with its own part of the JSON, the free one first, as
        // its warning is printed first. Naming std::tuple in the first entry gives the list its
        // type, which the second then takes.
        for (const auto& [name, points, object] : {std::tuple{"free.zma", k.free, fit}, {"mass.zma", k.loaded, second}}) {
            EXPECT_EQ(json_value(object, "points"), points);
            const double fitted = json_value(object, "points_fitted");
            if (points <= 5000) {
                EXPECT_EQ(fitted, points) << "all of a short curve";
            } else {
                EXPECT_LE(fitted, 5000);
                // The lower limit matters as much as the upper one: thinning must come close to
                // the 5000 points allowed, and not throw away more of the measurement than it has
                // to.
                EXPECT_GE(fitted, 4500);
                expected.push_back("krzywa " + dir / name + ": " + std::to_string(points) + " punktow, dopasowanie na " +
                                   number_text(fitted) + " z nich (rowno na skali log f, z punktami szczytu rezonansu)");
            }
        }
        // A curve that was fitted whole adds nothing to the list, so the first case expects no
        // warning at all.
        EXPECT_EQ(warning_lines(text.out), expected);
        const std::string d = json_object(json.out, "driver");
        // The noise is that of the 1 % case above but the limits are tighter: 0.08 Hz on fs, 2 %
        // on Qes and 2 l on Vas. They hold alike for whole and thinned curves.
        EXPECT_NEAR(json_value(d, "fs"), fs, fs * 0.002);
        EXPECT_NEAR(json_value(d, "qes"), qes, qes * 0.02);
        EXPECT_NEAR(json_value(d, "vas"), vas, vas * 0.04);
    }
}

TEST(FitCommandLine, OptionsThatDoNotGoTogetherAreUsageErrors) {
    // The curves named in the table exist and are readable, so that a refusal can only come from
    // the options.
    const Measurements m;
    const std::string f = m.free;
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // One row for each rule, with the whole message after the program's name. The limits that hold
    // with --fit print the number as parsed, so 1e9 comes back as 1e+09 and 1e5 as 100000, while
    // an option's own range quotes it as typed, 1e300.
    const Case cases[] = {
        {{"--loaded", m.loaded}, "--loaded tylko z --fit"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--write-driver", "x.wdr"}, "--write-driver tylko z --fit"},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--brand", "X", "--model", "Y"}, "--brand, --model: tylko z --fit"},
        {{"--fit", f, "--loaded", m.loaded}, "--loaded wymaga --added-mass G: masy dodanej do membrany"},
        {{"--fit", f, "--added-mass", "20"}, "--added-mass wymaga --loaded PLIK: krzywej glosnika z ta masa"},
        {{"--fit", f, "--boxed", m.boxed}, "--boxed wymaga --test-box L: objetosci pudla testowego"},
        {{"--fit", f, "--test-box", "30"}, "--test-box wymaga --boxed PLIK: krzywej glosnika w tym pudle"},
        {{"--fit", f, "--added-mass", "20", "--loaded", m.loaded, "--test-box", "30", "--boxed", m.boxed},
         "--added-mass i --test-box wykluczaja sie: Vas z jednej drugiej krzywej"},
        {{"--fit", f, "--driver", "x.wdr"}, "--fit i --driver wykluczaja sie: glosnik z pomiaru albo z pliku"},
        {{"--fit", f, "--fit", f}, "opcja --fit podana drugi raz"},
        {{"--fit", ""}, "--fit: brak nazwy pliku"},
        {{"--fit", f, "--brand", ""}, "--brand: pusta nazwa"},
        {{"--fit", f, "--at", "40", "--qes", "0.4"},
         "sam --fit podaje parametry glosnika, nie uzywa: --qes, --at; glosnik w obudowie: z --box, --vb --fb lub "
         "opcja kanalu"},
        {{"--fit", f, "--plot", "--json"}, "--plot i --json wykluczaja sie"},
        {{"--fit", f, "--test-box", "30", "--boxed", m.boxed, "--write-driver", "-", "--json"},
         "--write-driver - i --json wykluczaja sie: standardowe wyjscie ma tylko plik glosnika"},
        {{"--fit", f, "--test-box", "30", "--boxed", m.boxed, "--write-driver", "-", "--box", "closed"},
         "--write-driver - tylko z samym --fit: z obudowa plik .wdr tylko na dysku"},
        {{"--fit", f, "--save", "x.rzx.json", "--title", "W8"},
         "--save wymaga Vas, jak kazdy projekt: --added-mass G --loaded PLIK z --sd CM2 lub --test-box L --boxed PLIK"},
        {{"--fit", f, "--test-box", "30", "--boxed", m.boxed, "--write-driver", "-", "--save", "-"},
         "--write-driver - i --save - wykluczaja sie: standardowe wyjscie ma tylko plik glosnika"},
        {{"--fit", f, "--test-box", "30", "--boxed", m.boxed, "--save", "-", "--plot"},
         "--save - i --plot wykluczaja sie: standardowe wyjscie ma tylko projekt"},
        {{"--fit", f, "--box", "closed", "--qtc", "0.707"},
         "glosnik z --fit w obudowie wymaga Vas: --added-mass G --loaded PLIK z --sd CM2, --test-box L --boxed PLIK "
         "lub --vas L"},
        {{"--fit", f, "--added-mass", "20", "--loaded", m.loaded, "--vb", "40", "--fb", "35"},
         "glosnik z --fit w obudowie wymaga Vas: --added-mass G --loaded PLIK z --sd CM2, --test-box L --boxed PLIK "
         "lub --vas L"},
        {{"--fit", f, "--vas", "50", "--vb", "40"},
         "--driver w obudowie: --vb --fb (obudowa wentylowana) lub --box z wielkosciami jej typu; f3 wynika wtedy "
         "z charakterystyki"},
        {{"--fit", f, "--list-drivers"}, "--list-drivers stoi sam (najwyzej z --library i --json)"},
        {{"--fit", f, "--write-driver", "x.wdr"},
         "--write-driver wymaga Vas, jak kazdy plik glosnika: --added-mass G --loaded PLIK z --sd CM2 lub --test-box "
         "L --boxed PLIK"},
        {{"--fit", f, "--added-mass", "20", "--loaded", m.loaded, "--write-driver", "x.wdr"},
         "--write-driver wymaga Vas, jak kazdy plik glosnika: --added-mass G --loaded PLIK z --sd CM2 lub --test-box "
         "L --boxed PLIK"},
        // Bad values: 0, below 0, not a number, beyond a double, beyond any measurement.
        {{"--fit", f, "--added-mass", "0", "--loaded", m.loaded}, "--added-mass: wartosc 0 nie jest dozwolona"},
        {{"--fit", f, "--test-box", "-30", "--boxed", m.boxed}, "--test-box: oczekiwano liczby wiekszej od 0: -30"},
        {{"--fit", f, "--re", "nan"}, "--re: to nie jest liczba: nan"},
        {{"--fit", f, "--sd", "1e400"}, "--sd: liczba poza zakresem: 1e400"},
        {{"--fit", f, "--added-mass", "1e9", "--loaded", m.loaded}, "--added-mass: z --fit najwyzej 10000 g: 1e+09"},
        {{"--fit", f, "--test-box", "20000", "--boxed", m.boxed}, "--test-box: z --fit najwyzej 10000 l: 20000"},
        {{"--fit", f, "--sd", "1e300"}, "--sd: liczba poza zakresem: 1e300 (od 0.01 do 100000 cm^2)"},
        {{"--fit", f, "--re", "1e5"}, "--re: z --fit najwyzej 10000 ohm: 100000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.args));
        const CommandResult r = run_command_line(k.args);
        // Status 2 and the pointer to --help mark an error in the command itself; files that
        // cannot be used end with 1 and no such pointer, as the next test expects.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "rezonatrix: " + k.message + " (rezonatrix --help)\n");
    }
    EXPECT_EQ(m.dir.names(), (std::vector<std::string>{"box.zma", "free.zma", "mass.zma"})) << "nothing written";
}

TEST(FitCommandLine, FilesThatGiveNoDriverSayWhy) {
    const Measurements m;
    // A curve without a resonance: |Z| of the coil alone, highest at its top.
    synthetic::Parts coil_alone = driver();
    // Without Bl the cone's motion does not show in the impedance. What remains is the coil, whose
    // |Z| rises with frequency, so its highest point is the last one.
    coil_alone.bl = 0;
    write_bytes(m.dir / "flat.zma", zma_text(synthetic::curve(coil_alone, {})));
    // The cone with a mass on it (the resonance lower), its Bl a twentieth
    // lower (Qes higher by 1/0.95^2): fct Qect over fs Qes, as in a box.
    synthetic::Parts weaker = with_mass(added);
    // The mass lowers the resonance and raises Qes in the same proportion, so their product would
    // stay as it was. The weaker Bl lifts it by 1 / 0.9025, about 1.108. The curve thus passes the
    // check of fc*Qec and is stopped by the one under test, that the resonance must rise in a box.
    weaker.bl *= 0.95;
    write_bytes(m.dir / "lower.zma", zma_text(synthetic::curve(weaker, {})));
    // Two points, well formed but far below the 20 a curve needs. The driver file on the next line
    // has no points at all and has to give the same reason.
    write_bytes(m.dir / "short.zma", "20 6 0\n30 7 10\n");
    write_bytes(m.dir / "driver.wdr", "[Driver]\nFs=40\nQts=0.4\nVas=0.05\n");
    std::filesystem::create_directory(m.dir / "folder.zma");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The free-air curve serves as its own second curve in two rows: nothing moved between the
    // measurements, so neither the mass nor the box can have had an effect. The flat curve appears
    // both as the first and as the second one, and the message says which of them failed.
    const Case cases[] = {
        {{"--fit", m.dir / "none.zma"}, "nie ma takiego pliku: " + m.dir / "none.zma"},
        {{"--fit", m.dir / "folder.zma"}, "nie mozna odczytac pliku " + m.dir / "folder.zma" + ": to nie jest zwykly plik"},
        {{"--fit", m.dir / "short.zma"}, m.dir / "short.zma" + " to nie krzywa impedancji: krzywa ma mniej niz 20 punktow"},
        {{"--fit", m.dir / "driver.wdr"},
         m.dir / "driver.wdr" + " to nie krzywa impedancji: krzywa ma mniej niz 20 punktow"},
        {{"--fit", m.dir / "flat.zma", "--re", "6"},
         "krzywa " + m.dir / "flat.zma" +
             " nie daje parametrow: rezonans poza krzywa: jej najwyzszy punkt lezy na jej krancu"},
        {{"--fit", m.free, "--added-mass", "20", "--loaded", m.dir / "none.zma"},
         "nie ma takiego pliku: " + m.dir / "none.zma"},
        {{"--fit", m.free, "--added-mass", "20", "--loaded", m.free},
         "Vas nie wynika z " + m.free + ": z dodana masa fs nie spada: druga krzywa nie pasuje do pierwszej"},
        {{"--fit", m.free, "--test-box", "30", "--boxed", m.free},
         "Vas nie wynika z " + m.free +
             ": w pudle testowym fc*Qec nie rosnie ponad fs*Qes: druga krzywa nie pasuje do pierwszej"},
        {{"--fit", m.free, "--re", "6", "--sd", "220", "--test-box", "20", "--boxed", m.dir / "lower.zma"},
         "Vas nie wynika z " + m.dir / "lower.zma" + ": w pudle testowym fs nie rosnie: druga krzywa nie pasuje do pierwszej"},
        {{"--fit", m.free, "--added-mass", "20", "--loaded", m.dir / "flat.zma"},
         "Vas nie wynika z " + m.dir / "flat.zma" +
             ": druga krzywa: rezonans poza krzywa: jej najwyzszy punkt lezy na jej krancu"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.args));
        const CommandResult r = run_command_line(k.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "rezonatrix: " + k.message + "\n");
    }
    // Files are read up to the curve reader's 16 MiB, not a driver file's 1 MiB.
    const std::string comments(2 << 20, '*');
    // The 2 MiB of asterisks form one comment line ahead of a good curve, so the file is too large
    // for a driver file yet well within what a curve may take.
    write_bytes(m.dir / "large.zma", comments + "\n" + zma_text(synthetic::curve(driver(), {})));
    const CommandResult large = run_command_line({"--fit", m.dir / "large.zma", "--re", "6"});
    EXPECT_EQ(large.status, 0) << large.err;
    // 17 MiB, one above the limit. The message has to name the size, and not the lack of points
    // that the content would also give.
    write_bytes(m.dir / "large.zma", std::string(17 << 20, '*'));
    const CommandResult too_large = run_command_line({"--fit", m.dir / "large.zma", "--re", "6"});
    EXPECT_EQ(too_large.status, 1);
    EXPECT_EQ(too_large.err, "rezonatrix: " + m.dir / "large.zma" + " to nie krzywa impedancji: plik wiekszy niz 16 MiB\n");
    // Removed so that the listing at the end of the test holds just the files made on purpose.
    std::filesystem::remove(m.dir / "large.zma");
    // A .wdr that cannot be written: a clear error, nothing left beside it.
    const CommandResult unwritable =
        run_command_line({"--fit", m.free, "--test-box", "30", "--boxed", m.boxed, "--write-driver", m.dir / "missing/x.wdr", "--vas", "50"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.out, "");
    // Only the start is compared, since what follows the colon is the reason given by the system
    // and differs between hosts.
    EXPECT_EQ(unwritable.err.rfind("rezonatrix: nie mozna zapisac pliku " + m.dir / "missing/x.wdr" + ": ", 0), 0u)
        << unwritable.err;
    // The target is an existing folder, so the write must fail there too. The listing afterwards
    // shows that neither attempt left a partial file behind.
    const CommandResult folder =
        run_command_line({"--fit", m.free, "--test-box", "30", "--boxed", m.boxed, "--write-driver", m.dir.path()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.out, "");
    EXPECT_EQ(m.dir.names(),
              (std::vector<std::string>{"box.zma", "driver.wdr", "flat.zma", "folder.zma", "free.zma", "lower.zma",
                                        "mass.zma", "short.zma"}));
}

TEST(FitCommandLine, TheHelpsExamplesOfMeasuredDriversRunBesideTheirCurves) {
    TemporaryFolder dir;
    // The file names are the ones the help's examples use, so a name changed there has to be
    // changed here.
    write_bytes(dir / "wolny.zma", zma_text(synthetic::curve(driver(), {})));
    write_bytes(dir / "masa.zma", zma_text(synthetic::curve(with_mass(added), {})));
    const std::string help = run_command_line({"--help"}).out;
    const std::filesystem::path was = std::filesystem::current_path();
    // The examples name their files without a folder, so they must run from inside it. The setting
    // belongs to the whole process; the loop uses EXPECT, which carries on after a failure, so the
    // line that restores it is reached.
    std::filesystem::current_path(dir.path());
    int ran = 0;
    // An example goes on in the lines indented under it.
    std::vector<std::string> examples;
    // The 12 characters are the heading with the newline on each side, so reading starts at the
    // first example and goes on to the end of the help.
    for (std::size_t at = help.find("\nPrzyklady:\n") + 12, end; at < help.size(); at = end + 1) {
        end = help.find('\n', at);
        const std::string line = help.substr(at, end - at);
        // Six spaces mark a continuation. Cutting 5 of them leaves one, which keeps the last word
        // of the line before apart from the first of this one.
        if (line.rfind("      ", 0) == 0 && !examples.empty())
            examples.back() += line.substr(5);
        else
            examples.push_back(line);
    }
    for (const std::string& example : examples) {
        if (example.find(".zma") == std::string::npos) continue;
        std::vector<std::string> args;
        std::string word;
        // Skips the program's name with its space, 11 characters, and adds a space at the end so
        // that the last word is stored like the others. Words are split at spaces alone, with no
        // regard for quotes.
        for (char ch : example.substr(example.find("rezonatrix ") + 11) + " ") {
            if (ch != ' ') word += ch;
            else if (!word.empty()) args.push_back(word), word.clear();
        }
        const CommandResult r = run_command_line(args);
        EXPECT_EQ(r.status, 0) << example << ": " << r.err;
        ++ran;
    }
    // Goes back before the folder is removed at the end of the test, as some hosts refuse to
    // delete a folder that is in use.
    std::filesystem::current_path(was);
    // Guards against a loop that found nothing to run. An example with a .zma file added to the
    // help raises this number, and may add to the files listed below.
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"masa.zma", "moj.wdr", "wolny.zma"}));
}

}  // namespace
