// The amplifier's series resistance Rg in the built program's figures: a
// closed box behind Rg against the second-order formulas, every box type
// behind Rg against the law that Rg plays as a larger Qes, the drive's power
// the driver receives behind Rg, and the f3 cross-check at the run's losses
// and Rg.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "program.h"

namespace {

// The worked driver: fs 40 Hz, Qes 0.44, Qms 4.4 (Qts 0.4), Vas 50 l, Re 6 ohm, Sd 220 cm^2.
const std::vector<std::string> driver = {"--fs", "40",   "--qts", "0.4", "--qes", "0.44",
                                         "--vas", "50", "--re",  "6",   "--sd",  "220"};
constexpr double qms = 4.4, qes = 0.44, re = 6;

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A double as text that reads back to the same double.
std::string exact_text(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

ProgramRun run_ok(const std::vector<std::string>& args) {
    ProgramRun r = run_command(args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return r;
}

// Every member "key":number of a JSON text, in order.
std::vector<std::pair<std::string, double>> json_numbers(const std::string& json) {
    std::vector<std::pair<std::string, double>> found;
    for (std::size_t at = json.find('"'); at != std::string::npos; at = json.find('"', at + 1)) {
        const std::size_t end = json.find('"', at + 1);
        if (end == std::string::npos) break;
        if (json.compare(end + 1, 1, ":") == 0) {
            const char* start = json.c_str() + end + 2;
            char* stop = nullptr;
            const double v = std::strtod(start, &stop);
            if (stop != start) found.emplace_back(json.substr(at + 1, end - at - 1), v);
        }
        at = end;
    }
    return found;
}

double json_number(const std::string& json, const std::string& key) {
    for (const auto& m : json_numbers(json))
        if (m.first == key) return m.second;
    return NAN;
}

// The value of a result line "label = value unit"; not-a-number where there is none.
double result(const std::string& out, const std::string& label) {
    const std::size_t at = out.rfind("\n" + label + " = ");
    return at == std::string::npos ? NAN : std::strtod(out.c_str() + at + label.size() + 4, nullptr);
}

// The line that starts with `start`, with its line break; "" where there is none.
std::string line_starting(const std::string& out, const std::string& start) {
    const std::size_t at = out.find(start);
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) + 1 - at);
}

// The driver's total Q behind Rg: Qes (Re + Rg) / Re with Qms in parallel.
double total_q_behind(double rg) { return 1 / (1 / qms + 1 / (qes * (re + rg) / re)); }

// The -3.000 dB point of a second-order high-pass of Q at fc: with
// u = (f/fc)^2 and g = 10^(-0.3), u^2 / ((1 - u)^2 + u / Q^2) = g, so
// (1 - g) u^2 + g (2 - 1/Q^2) u - g = 0.
double second_order_f3(double q, double fc) {
    const double g = std::pow(10.0, -0.3), b = g * (2 - 1 / (q * q));
    const double u = (-b + std::sqrt(b * b + 4 * (1 - g) * g)) / (2 * (1 - g));
    return fc * std::sqrt(u);
}

// A closed box (no losses, Le 0) behind Rg is the second-order high-pass of
// Qtc = Qts' sqrt(1 + Vas/Vb), Qts' the driver's total Q behind Rg, at the
// fc of the box alone; a typed --qtc sizes the box from Qts as without Rg.
TEST(AmplifierProgram, AClosedBoxBehindRgIsTheSecondOrderHighPassOfItsQtc) {
    const struct {
        std::vector<std::string> args;
        double rg;
        double root;  // sqrt(1 + Vas/Vb)
    } cases[] = {
        // Vb = Vas / ((0.707/0.4)^2 - 1) = 23.54 l; Qtc = 0.73333 * 1.7675 = 1.29617.
        {{"--box", "closed", "--qtc", "0.707", "--voltage", "2.83", "--rg", "6"}, 6, 0.707 / 0.4},
        {{"--box", "closed", "--vb", "30", "--rg", "3"}, 3, std::sqrt(1 + 50.0 / 30)},
        {{"--box", "closed", "--vb", "30"}, 0, std::sqrt(1 + 50.0 / 30)},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run_ok(joined(joined(driver, c.args), {"--json"}));
        const double qtc = total_q_behind(c.rg) * c.root, fc = 40 * c.root;
        SCOPED_TRACE(r.out);
        EXPECT_NEAR(json_number(r.out, "vb"), 50 / (c.root * c.root - 1), 1e-9 * 50);
        EXPECT_NEAR(json_number(r.out, "qtc"), qtc, qtc * 1e-12);
        EXPECT_NEAR(json_number(r.out, "fc"), fc, fc * 1e-12);
        EXPECT_NEAR(json_number(r.out, "f3"), second_order_f3(qtc, fc), fc * 1e-9);
    }
    EXPECT_NEAR(total_q_behind(6) * 0.707 / 0.4, 1.296, 5e-4) << "the worked Qtc";
}

// Behind Rg a driver plays as one of Qes' = Qes (Re + Rg) / Re without Rg:
// the coil's damping Bl^2 / (Re + Rg) is the same, and at an open-circuit
// voltage V sqrt(Re / (Re + Rg)) so is its force; the force at Pe received
// behind Rg is the other driver's at Pe (Re + Rg) / Re. So every figure of
// the box but the driver's own (Qts, eta0, sensitivity) and the drive's
// power is the same, for every box type.
TEST(AmplifierProgram, BehindRgEveryBoxPlaysAsADriverOfTheLargerQes) {
    const double rg = 6, voltage = 4;
    const std::vector<std::string> behind = joined(driver, {"--xmax", "8", "--pe", "100", "--rg", "6", "--voltage", "4"});
    // Qes' = 0.88, Qts' = 1 / (1/4.4 + 1/0.88) = 11/15; Pe' = 200 W.
    const std::vector<std::string> larger_qes = {
        "--fs",   "40", "--qts", "0.73333333333333333", "--qes", "0.88", "--vas", "50", "--re", "6", "--sd", "220",
        "--xmax", "8",  "--pe",  "200", "--voltage", exact_text(voltage * std::sqrt(re / (re + rg)))};
    const std::vector<std::vector<std::string>> boxes = {
        {"--vb", "45.39", "--fb", "40.31", "--diameter", "7.5", "--at", "40"},
        {"--box", "closed", "--vb", "30", "--at", "100"},
        {"--box", "radiator", "--vb", "45.39", "--fb", "40.31", "--pr-fs", "36.09", "--pr-vas", "30", "--pr-sd", "330",
         "--pr-qms", "20", "--pr-xmax", "10", "--at", "40"},
        {"--box", "bandpass4", "--vr", "20", "--vf", "10", "--fb", "60", "--diameter", "7.5", "--at", "60"},
        {"--box", "bandpass6", "--vr", "30", "--fr", "40", "--vf", "20", "--ff", "90", "--diameter", "10",
         "--rear-diameter", "6", "--at", "60"},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box[1]);
        const auto a = json_numbers(run_ok(joined(joined(behind, box), {"--json"})).out);
        const auto b = json_numbers(run_ok(joined(joined(larger_qes, box), {"--json"})).out);
        std::vector<std::pair<std::string, double>> a_box, b_box;
        for (const auto* run : {&a, &b})
            for (const auto& m : *run)
                if (m.first != "qts" && m.first != "eta0" && m.first != "sensitivity" && m.first != "drive" &&
                    m.first != "received_drive")
                    (run == &a ? a_box : b_box).push_back(m);
        ASSERT_EQ(a_box.size(), b_box.size());
        ASSERT_GT(a_box.size(), 8u);
        for (std::size_t i = 0; i < a_box.size(); ++i) {
            EXPECT_EQ(a_box[i].first, b_box[i].first);
            EXPECT_NEAR(a_box[i].second, b_box[i].second, std::fabs(b_box[i].second) * 1e-9 + 1e-12) << a_box[i].first;
        }
    }
}

// The drive behind Rg: --power and --voltage are at the amplifier (V^2 / Re),
// and the driver receives V^2 Re / (Re + Rg)^2 of it; Pe is what it may
// receive, so where Pe limits, the maximum level is the level at the drive
// that gives it Pe.
TEST(AmplifierProgram, TheDriverReceivesItsShareOfTheDriveAndPeIsThatShare) {
    const std::vector<std::string> closed = joined(driver, {"--xmax", "8", "--pe", "100", "--box", "closed", "--vb", "30"});
    const struct {
        std::vector<std::string> args;
        std::string line;     // the line that starts so, whole; "" where none may
        std::string absent;   // a start of a line the output must not have
    } cases[] = {
        // V^2 = 100 W * (6 + 6)^2 / 6 = 2400 V^2: 400 W at the amplifier, 100 W received.
        {{"--voltage", "48.98979485566356", "--rg", "6", "--at", "300"}, "", "uwaga: napiecie"},
        {{"--power", "500", "--rg", "6"}, "uwaga: moc 500 W (--power) daje glosnikowi 125 W, wiecej niz Pe = 100 W\n", ""},
        {{"--power", "300", "--rg", "6"}, "", "uwaga: moc"},
        // 40^2 * 6 / 7^2 = 195.918 W.
        {{"--voltage", "40", "--rg", "1"},
         "uwaga: napiecie 40 V (--voltage) daje glosnikowi 195.918 W, wiecej niz Pe = 100 W\n", ""},
        {{"--power", "300"}, "uwaga: moc 300 W (--power) przekracza Pe = 100 W\n", ""},
        // The drive named wherever it stands (Pe by default): V^2 = 100 W * 6, 600 * 6 / 12^2 = 25 W
        // received; at Rg 0 as before.
        {{"--rg", "6", "--plot"}, "  mm   Wychylenie membrany przy 100 W (glosnik dostaje 25 W)\n", ""},
        {{"--rg", "6"},
         "uwaga: wychylenie membrany przy 100 W (glosnik dostaje 25 W) siega 8.97443 mm (przy 52.7168 Hz) i przekracza "
         "Xmax = 8 mm\n",
         ""},
        {{"--plot"}, "  mm   Wychylenie membrany przy 100 W\n", ""},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run_ok(joined(closed, c.args));
        if (!c.line.empty()) {
            EXPECT_EQ(line_starting(r.out, c.line), c.line) << r.out;
        }
        if (!c.absent.empty()) {
            EXPECT_EQ(line_starting(r.out, c.absent), "") << r.out;
        }
    }
    const std::vector<std::string> at_pe = joined(closed, {"--voltage", "48.98979485566356", "--rg", "6", "--at", "300"});
    const ProgramRun text = run_ok(at_pe);
    const std::string line = line_starting(text.out, "przy 300 Hz");
    EXPECT_EQ(line.rfind("przy 300 Hz, 400 W (glosnik dostaje 100 W): poziom = ", 0), 0u) << line;
    const std::string json = run_ok(joined(at_pe, {"--json"})).out;
    EXPECT_NEAR(json_number(json, "drive"), 400, 1e-9);
    EXPECT_NEAR(json_number(json, "received_drive"), 100, 1e-9);
    EXPECT_LT(json_number(json, "excursion"), 8) << "Pe limits at 300 Hz";
    EXPECT_NEAR(json_number(json, "spl_max"), json_number(json, "level"), 1e-9) << json;
}

// The f3 printed against the -3 dB point of the design's speaker as the run
// has it: a driver's own box (its f3 is its curve's) is never warned of; key
// 1's box, whose f3 is the fits' (QL 7, no Rg), is wherever the run's losses
// or Rg are not the fits' (however near its curve's f3 comes), and the
// warning names the f3 of that box's own curve.
TEST(AmplifierProgram, TheF3CrossCheckIsOfTheRunsLossesAndRg) {
    const std::vector<std::string> key1_driver = {"--fs", "40",   "--qts", "0.4", "--qes",  "0.44", "--vas", "50",
                                                  "--re", "6",    "--sd",  "220", "--xmax", "8",    "--pe",  "100"};
    const std::string warning = "uwaga: model odpowiedzi ";
    const struct {
        std::vector<std::string> args;
        double f3;         // the printed f3 where it is known by other means; 0 for none
        double tolerance;  // [Hz]
    } cases[] = {
        // The fourth-order Butterworth alignment, lossless: f3 = fs.
        {{"--fs", "40", "--qts", "0.383", "--vas", "50", "--vb", "35.36", "--fb", "40", "--ql", "1e12"}, 40, 0.04},
        // An independent simulator's f3 of this box with QL 2.
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--vb", "45.39", "--fb", "40.31", "--ql", "2"}, 56.25, 0.01},
        {joined(key1_driver, {"--diameter", "7.5", "--ql", "2"}), 0, 0},
        {joined(key1_driver, {"--rg", "20"}), 0, 0},
        {joined(key1_driver, {"--rg", "6"}), 0, 0},  // 6 % from the fits' f3
        {joined(key1_driver, {"--qa", "10"}), 0, 0},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run_ok(c.args);
        SCOPED_TRACE(r.out);
        if (c.f3 > 0) {
            EXPECT_NEAR(result(r.out, "f3"), c.f3, c.tolerance);
            EXPECT_EQ(line_starting(r.out, warning), "");
            continue;
        }
        // Key 1's box as the driver's own, to the last digit of its Vb and fb.
        const std::string json = run_ok(joined(c.args, {"--json"})).out;
        const ProgramRun own_box =
            run_ok(joined(c.args, {"--vb", exact_text(json_number(json, "vb")), "--fb", exact_text(json_number(json, "fb"))}));
        EXPECT_EQ(line_starting(own_box.out, warning), "");
        const std::string f3_line = line_starting(own_box.out, "f3 = "), fits_line = line_starting(r.out, "f3 = ");
        ASSERT_FALSE(f3_line.empty());
        const std::string own_f3 = f3_line.substr(5, f3_line.size() - 9), fits_f3 = fits_line.substr(5, fits_line.size() - 9);
        EXPECT_EQ(line_starting(r.out, warning), warning + "ze stratami i Rg projektu daje -3 dB przy " + own_f3 +
                                                     " Hz, a f3 = " + fits_f3 + " Hz jest z dopasowan (QL 7, bez Rg)\n");
    }
}

}  // namespace
