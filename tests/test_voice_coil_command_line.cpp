// The voice coil's whole model on the command line: a driver fitted from
// its impedance with Le and the lossy inductance L2 || R2 (Re 5.6 ohm, fs
// 32 Hz, Qms 5, Qes 0.38, Mms 30 g, Sd 220 cm^2; Le 0.3 mH, L2 1.2 mH,
// R2 8 ohm), the same typed with --le --l2 --r2, its .wdr and its design
// files: each in a closed box of 20 l has the impedance worked by hand from
// its parts. And what --l2 and --r2 refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/design_file.h"
#include "core/air.h"
#include "drivers/wdr_reader.h"
#include "arguments.h"
#include "synthetic_impedance.h"
#include "test_files.h"
#include "text/json_writer.h"
#include "text/number_text.h"

namespace {

constexpr long double pi = synthetic::pi;
constexpr double re = 5.6, fs = 32, qms = 5, qes = 0.38, mms = 0.030, sd = 220, added = 20, vb = 20;

// The driver, its cone heavier by `grams_added`.
synthetic::Parts driver(double grams_added = 0) {
    synthetic::Parts p = synthetic::from_datasheet(re, fs, qms, qes, mms);
    p.mms += grams_added / 1000;
    p.le = 0.3e-3;
    p.l2 = 1.2e-3;
    p.r2 = 8;
    return p;
}

// The air of `litres` on the cone as a compliance [m/N], Vb / (rho0 c^2 Sd^2).
long double air_on_cone(long double litres) {
    const long double area = sd / 1e4L;
    return (litres / 1000) / (air_density * static_cast<long double>(sound_speed) * sound_speed * area * area);
}

using synthetic::zma_text;

// The points of the box's --zma at 1, 2 and 4 kHz worked by hand: the coil,
// Re + s Le + s L2 R2 / (s L2 + R2), and the cone's motion with the box's
// air as a spring beside its suspension, Bl^2 / (Rms + s Mms + 1 / (s Cms')),
// Cms' = Cms Cab / (Cms + Cab).
std::string impedance_in_box() {
    synthetic::Parts boxed = driver();
    boxed.cms = boxed.cms * air_on_cone(vb) / (boxed.cms + air_on_cone(vb));
    std::string lines;
    for (double f : {1000.0, 2000.0, 4000.0}) {
        const std::complex<long double> z = synthetic::impedance(boxed, f);
        lines += number_text(f) + " " + number_text(static_cast<double>(std::abs(z))) + " " +
                 number_text(static_cast<double>(std::arg(z) * 180 / pi)) + "\n";
    }
    return lines;
}

// The data lines of a curve file, its comments left out.
std::string data_lines(const std::string& text) {
    std::string lines;
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (text[at] != '*') lines += text.substr(at, end - at) + "\n";
    }
    return lines;
}

struct Folder {
    TemporaryFolder dir;
    std::string free = dir / "free.zma", loaded = dir / "mass.zma";
    Folder() {
        write_bytes(free, zma_text(synthetic::curve(driver(), {})));
        write_bytes(loaded, zma_text(synthetic::curve(driver(added), {})));
    }
};

// The datasheet's figures in the digits that read back as the same doubles.
std::vector<std::string> typed_driver() {
    const double qts = qes * qms / (qes + qms);
    const double vas = static_cast<double>(air_density * static_cast<long double>(sound_speed) * sound_speed *
                                           (sd / 1e4L) * (sd / 1e4L) * driver().cms * 1000);
    return {"--fs", "32", "--qts", json_number(qts), "--vas", json_number(vas), "--qes", "0.38", "--re", "5.6",
            "--sd", "220"};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The impedance at 1, 2 and 4 kHz, of the design or in a closed box of 20 l.
const std::vector<std::string> zma = {"--zma", "-", "--from", "1000", "--to", "4000", "--per-octave", "1"};
const std::vector<std::string> closed_zma = std::vector<std::string>{"--box", "closed", "--vb", "20"} + zma;

TEST(VoiceCoilCommandLine, TheFittedCoilGoesIntoTheBoxAndEveryFile) {
    const Folder m;
    const std::vector<std::string> fit = {"--fit", m.free, "--re", "5.6", "--sd", "220", "--added-mass", "20",
                                          "--loaded", m.loaded};
    const std::vector<std::string> coil = {"--le", "0.3", "--l2", "1.2", "--r2", "8"};
    const std::string wdr = m.dir / "coil.wdr";
    // Each run in turn, the later ones opening the files of the earlier.
    const std::vector<std::vector<std::string>> runs = {
        with(fit, {"--write-driver", wdr, "--save", m.dir / "fit.rzx.json"}) + closed_zma,
        with(typed_driver() + coil, {"--save", m.dir / "typed.rzx.json"}) + closed_zma,
        std::vector<std::string>{"--driver", wdr, "--save", m.dir / "wdr.rzx.json"} + closed_zma,
        std::vector<std::string>{"--open", m.dir / "fit.rzx.json"} + zma,
        std::vector<std::string>{"--open", m.dir / "typed.rzx.json"} + zma,
        std::vector<std::string>{"--open", m.dir / "wdr.rzx.json"} + zma,
    };
    const std::string hand = impedance_in_box();
    for (const std::vector<std::string>& args : runs) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const CommandResult r = run_command_line(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(data_lines(r.out), hand);
    }
    // The files hold the coil: the .wdr's L2 [H] and R2 [ohm], the designs'
    // driver.values (of a driver's record) and driver.typed (typed).
    const DriverFile file = read_driver_file(file_contents(wdr), "coil.wdr");
    ASSERT_TRUE(file.is_driver) << file.reason;
    const std::string wdr_text = file_contents(wdr);
    for (const char* key : {"\r\nL2=", "\r\nR2="}) EXPECT_NE(wdr_text.find(key), std::string::npos) << wdr_text;
    for (const char* name : {"fit.rzx.json", "wdr.rzx.json"}) {
        const DesignRead design = read_design_file(file_contents(m.dir / name));
        ASSERT_TRUE(design.is_design && design.design.driver) << name << ": " << design.reason;
        EXPECT_EQ(design.design.driver->record.l2, file.driver.l2) << name;
        EXPECT_EQ(design.design.driver->record.r2, file.driver.r2) << name;
    }
    EXPECT_NEAR(file.driver.l2, 1.2, 1e-9);
    EXPECT_NEAR(file.driver.r2, 8, 1e-9);
    const DesignRead typed = read_design_file(file_contents(m.dir / "typed.rzx.json"));
    ASSERT_TRUE(typed.is_design) << typed.reason;
    EXPECT_EQ(typed.design.request.numbers.l2, 1.2);
    EXPECT_EQ(typed.design.request.numbers.r2, 8);
}

TEST(VoiceCoilCommandLine, L2AndR2GoTogetherWithTheCoilsLeAndRe) {
    const std::vector<std::string> datasheet = {"--fs", "32", "--qts", "0.35", "--vas", "56", "--box", "closed", "--vb", "20"};
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {with(datasheet, {"--qes", "0.38", "--re", "5.6", "--le", "0.3", "--l2", "1.2"}),
         "--l2 wymaga --r2 OHM: rezystancji rownoleglej do L2"},
        {with(datasheet, {"--qes", "0.38", "--re", "5.6", "--le", "0.3", "--r2", "8"}),
         "--r2 wymaga --l2 MH: indukcyjnosci rownoleglej do R2"},
        {with(datasheet, {"--l2", "1.2", "--r2", "8"}), "--l2 wymaga Re i Qes glosnika (--re, --qes lub z --driver)"},
        {with(datasheet, {"--qes", "0.38", "--l2", "1.2", "--r2", "8"}),
         "--l2 wymaga Re i Qes glosnika (--re, --qes lub z --driver)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.args));
        const CommandResult r = run_command_line(k.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "rezonatrix: " + k.message + " (rezonatrix --help)\n");
    }
}

// A driver file with one of the two: its coil is Le alone, and the run says so.
TEST(VoiceCoilCommandLine, AFileWithL2WithoutR2SaysItsCoilIsLeAlone) {
    const TemporaryFolder dir;
    const std::string base = "[Driver]\nFs=32\nQts=0.35\nQes=0.38\nVas=0.056\nRe=5.6\nLe=0.0003\nSd=0.022\n";
    write_bytes(dir / "le.wdr", base);
    write_bytes(dir / "half.wdr", base + "L2=0.0012\n");
    const CommandResult half = run_command_line(std::vector<std::string>{"--driver", dir / "half.wdr"} + closed_zma);
    ASSERT_EQ(half.status, 0) << half.err;
    EXPECT_EQ(half.err, "uwaga: plik glosnika: L2 bez R2: cewka liczona bez L2||R2 (oba albo zaden)\n");
    const CommandResult le = run_command_line(std::vector<std::string>{"--driver", dir / "le.wdr"} + closed_zma);
    EXPECT_EQ(data_lines(half.out), data_lines(le.out));
}

}  // namespace
