// The built program with --fit as a shell meets it: the measured driver's
// results on the standard output, the .wdr written to its file or alone on
// the standard output, messages on the standard error, the exit status.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "program.h"

namespace {

// A driver's curve in the fit's own form, Re 6 ohm, Zmax 66 ohm, resonating
// at fs with Qms 4.4 x 40 / fs, from 10 Hz to 20 kHz: the worked example in
// free air (fs 40 Hz) or with a mass added (the resonance lower, Re Qms / Qes
// the same).
std::string curve_text(double fs) {
    const double pi = 3.141592653589793, qms = 4.4 * 40 / fs;
    std::string text = "Freq\tZ\tPhase\n";
    for (int i = 0; i < 300; ++i) {
        const double f = 10 * std::pow(2000.0, i / 299.0);
        const std::complex<double> z = 6.0 + 60.0 / std::complex<double>(1, qms * (f / fs - fs / f));
        char line[96];
        std::snprintf(line, sizeof line, "%.17g\t%.17g\t%.17g\n", f, std::abs(z), std::arg(z) * 180 / pi);
        text += line;
    }
    return text;
}

TEST(FitProgram, ResultsAndTheDriverFileGoWhereTheyAreAsked) {
    TemporaryFolder dir;
    write_bytes(dir / "free.zma", curve_text(40));
    write_bytes(dir / "mass.zma", curve_text(28.857));
    const std::vector<std::string> fit = {"--fit", dir / "free.zma", "--re", "6", "--sd", "220",
                                          "--added-mass", "20", "--loaded", dir / "mass.zma"};
    std::vector<std::string> args = fit;
    args.insert(args.end(), {"--write-driver", dir / "w.wdr"});
    const ProgramRun written = run_command(args);
    EXPECT_EQ(written.exit_code, 0) << written.err;
    EXPECT_EQ(written.out.rfind("driver = free.zma\nfs = 40 Hz\nRe = 6 ohm\n", 0), 0u) << written.out;
    EXPECT_NE(written.out.find("\nVas = 50"), std::string::npos) << written.out;
    EXPECT_EQ(written.err, "");
    const std::string file = file_contents(dir / "w.wdr");
    EXPECT_EQ(file.rfind("[Driver]\r\nBrand=\r\nModel=\r\nFs=", 0), 0u) << file;
    args = fit;
    args.insert(args.end(), {"--write-driver", "-"});
    const ProgramRun piped = run_command(args);
    EXPECT_EQ(piped.exit_code, 0) << piped.err;
    EXPECT_EQ(piped.out, file);
    EXPECT_EQ(piped.err, "");
    const ProgramRun box = run_command({"--driver", dir / "w.wdr", "--box", "closed", "--qtc", "0.707"});
    args = fit;
    args.insert(args.end(), {"--box", "closed", "--qtc", "0.707"});
    const ProgramRun measured = run_command(args);
    EXPECT_EQ(measured.exit_code, 0) << measured.err;
    EXPECT_EQ(measured.out.substr(measured.out.find('\n')), box.out.substr(box.out.find('\n')));
    const ProgramRun missing = run_command({"--fit", dir / "none.zma"});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "rezonatrix: nie ma takiego pliku: " + dir / "none.zma" + "\n");
    const ProgramRun usage = run_command({"--fit", dir / "free.zma", "--loaded", dir / "mass.zma"});
    EXPECT_EQ(usage.exit_code, 2);
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err, "rezonatrix: --loaded wymaga --added-mass G: masy dodanej do membrany (rezonatrix --help)\n");
}

}  // namespace
