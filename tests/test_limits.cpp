// The limits of a design: the worked example of a real driver, the model's
// values against the formulas worked by hand, the warnings, and the
// options' values.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <string>
#include <vector>

#include "arguments.h"
#include "cli/command_line.h"
#include "core/box_tasks.h"
#include "core/design_speaker.h"
#include "core/limits.h"
#include "core/port.h"
#include "test_files.h"
#include "text/number_text.h"

namespace {

constexpr double pi_value = 3.14159265358979323846;

// A number of the JSON output after "key":, from `from` on.
double json_value(const std::string& json, const std::string& key, std::size_t from = 0) {
    std::size_t at = json.find("\"" + key + "\":", from);
    if (at == std::string::npos) return NAN;
    return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// The driver's voice coil without its inductance (--le 0): the box's
// circuit then gives the figures of the fourth-order formulas, worked by hand.
const std::vector<std::string> rs225 = {"--driver", "Dayton RS225-8", "--library", REZ_DRIVER_LIBRARY,
                                        "--le",     "0",              "--diameter", "7.5"};

TEST(Limits, TheWorkedExampleOfARealDriver) {
    CommandResult json = run_command_line(with(rs225, {"--at", "300", "--at", "48.5", "--json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    const std::string& j = json.out;
    const struct {
        const char* key;
        double value;
        double tolerance;  // relative
    } expected[] = {
        {"vb", 38.4192, 1e-4},           {"fb", 30.6168, 1e-4},          {"area", 44.1786, 1e-4},
        {"length", 30.6668, 1e-4},       {"vd", 147.84, 1e-4},           {"eta0", 0.266817, 1e-4},
        {"sensitivity", 86.4189, 1e-4},  {"port_area_min", 53.882, 1e-4}, {"port_diameter_min", 8.283, 1e-4},
        {"port_velocity", 20.734, 1e-4}, {"port_velocity_at", 26.69, 1e-3}, {"pipe_resonance", 469.13, 1e-4},
    };
    const std::size_t limits = j.find("\"limits\":");
    ASSERT_NE(limits, std::string::npos) << j;
    for (const auto& e : expected) {
        const double v = json_value(j, e.key);
        EXPECT_NEAR(v, e.value, e.value * e.tolerance) << e.key;
    }
    const std::size_t at_300 = j.find("{\"f\":300,"), at_48 = j.find("{\"f\":48.5,");
    ASSERT_NE(at_300, std::string::npos);
    ASSERT_NE(at_48, std::string::npos);
    EXPECT_NEAR(json_value(j, "spl_max", at_300), 105.448, 105.448e-4);  // power-limited: Pe
    EXPECT_NEAR(json_value(j, "level", at_300), 105.448, 105.448e-4);    // at 80 W, in the passband
    EXPECT_NEAR(json_value(j, "spl_max", at_48), 103.690, 103.690e-4);   // excursion-limited
    EXPECT_NEAR(json_value(j, "excursion", at_48), 8.21, 8.21e-4);
    EXPECT_EQ(json_value(j, "drive", at_48), 80);  // the level, the excursion and the velocity: at Pe
    // The text gives the same values, six digits each.
    CommandResult text = run_command_line(with(rs225, {"--at", "300", "--at", "48.5"}));
    for (const std::string& line : std::vector<std::string>{
             "Vd = 147.84 cm^3\n", "eta0 = 0.266817 %\n", "skutecznosc (1 W, 1 m) = 86.4189 dB\n", "v kanalu max (Pe, Xmax) = " +
              number_text(json_value(j, "port_velocity")) + " m/s\n",
          "F min (Pe, Xmax) = " + number_text(json_value(j, "port_area_min")) + " cm^2\n",
          "f rezonansu kanalu = " + number_text(json_value(j, "pipe_resonance")) + " Hz\n",
          "przy 48.5 Hz, 80 W: poziom = " + number_text(json_value(j, "level", at_48)) + " dB, wychylenie = " +
              number_text(json_value(j, "excursion", at_48)) + " mm, v kanalu = " +
              number_text(json_value(j, "port_velocity", at_48)) + " m/s; SPL max (Pe, Xmax) = " +
              number_text(json_value(j, "spl_max", at_48)) + " dB\n"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << " in\n" << text.out;
}

// The fourth-order model told with complex numbers, straight from its formulas.
struct ByHand {
    Design d;
    std::complex<long double> denominator(long double f) const {
        const long double ql = 7, h = static_cast<long double>(d.fb) / d.fs, alpha = static_cast<long double>(d.vas) / d.vb;
        const long double q = d.qts;
        const long double a1 = (ql + h * q) / (std::sqrt(h) * ql * q);
        const long double a2 = (h + (alpha + 1 + h * h) * ql * q) / (h * ql * q);
        const long double a3 = (h * ql + q) / (std::sqrt(h) * ql * q);
        const long double t0 = 1 / (2 * 3.14159265358979323846L * std::sqrt(static_cast<long double>(d.fs) * d.fb));
        const std::complex<long double> st{0, 2 * 3.14159265358979323846L * f * t0};
        return st * st * st * st + a1 * st * st * st + a2 * st * st + a3 * st + 1.0L;
    }
};

// The design's driver with Qes 0.5, Sd 200 cm^2, Xmax 5 mm and Pe 100 W in
// its box, at 10 W.
SpeakerLimits limits_of(const Design& d) {
    DriverDatasheet datasheet;
    datasheet.qes = 0.5;
    datasheet.sd = 200;
    datasheet.xmax = 5;
    datasheet.pe = 100;
    Speaker speaker = design_speaker(d, datasheet).speaker;
    speaker.drive = drive_at_power(speaker.driver, 10);
    return SpeakerLimits(speaker, 10, {d.port_area, d.port_length});
}

// The rule of the most power, as every reader of it takes it: the smaller
// of the rated power and the power at Xmax, P (Xmax / x)^2; an excursion
// not known bounds nothing.
TEST(Limits, TheMostPowerIsTheRatedOrXmaxsWhicheverIsLess) {
    struct Case {
        double rated, power, xmax, x, most;
    };
    const Case cases[] = {
        {100, 10, 5, 2.5, 40},      // Xmax at 4 times the drive's 10 W: under Pe
        {100, 10, 5, 0.25, 100},    // Xmax only at 4000 W: Pe
        {100, 1, 5, 0.5, 100},      // exactly at Pe: either
        {100, 1, 5, 10, 0.25},      // past Xmax at the drive already
        {100, 1, 5, 0, 100},        // no excursion: Pe
        {100, 1, 5, INFINITY, 0},   // an excursion beyond any: nothing
        {100, 1, 5, NAN, 100},      // an excursion not known: Pe
        {0, 1, 5, 1, 0},            // no rated power
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const long double at_xmax = power_at_xmax(c.power, c.xmax, c.x);
        EXPECT_EQ(static_cast<double>(most_power(c.rated, at_xmax)), c.most);
    }
    EXPECT_EQ(static_cast<double>(most_power(NAN, 7)), 7) << "a rated power not known: Xmax's";
    EXPECT_TRUE(std::isnan(most_power(NAN, NAN)));
}

TEST(Limits, TheModelAgainstItsFormulasWorkedByHand) {
    MathFaults faults;
    Design d = box_for_driver(40, 0.4, 50, faults).design;
    d.port_area = 50;
    d.port_length = port_length(50, d.fb, d.vb, faults);
    const SpeakerLimits limits = limits_of(d);
    // eta0 = 4 pi^2 fs^3 Vas / (c^3 Qes) = 39.47842 * 64000 * 0.05 / (40353607 * 0.5) = 0.626120 %
    EXPECT_NEAR(limits.efficiency(), 0.626120, 1e-6);
    // sensitivity = 10 log10(rho0 c eta0 / (2 pi p_ref^2)) = 10 log10(412.972 * 0.00626120 / 2.51327e-9) = 90.1234 dB
    EXPECT_NEAR(limits.sensitivity(), 90.1234, 1e-4);
    // x0 at 10 W = sqrt(10 * 0.05 / (2 pi 40 * 0.5 * 1.204 * 343^2 * 0.02^2)) = sqrt(0.5 / 7120.46) = 8.37997 mm rms;
    // far below the box the peak excursion tends to sqrt(2) x0.
    const double x0 = std::sqrt(10 * 0.05 / (2 * pi_value * 40 * 0.5 * 1.204 * 343.0 * 343 * 0.02 * 0.02));
    EXPECT_NEAR(x0 * 1000, 8.37997, 1e-5);
    const ByHand by_hand{d};
    for (double f : {1.0, 25.0, 40.0, 80.0, 300.0}) {
        SCOPED_TRACE(f);
        const std::complex<long double> dd = by_hand.denominator(f);
        const std::complex<long double> tb{0, f / d.fb};
        const auto excursion = static_cast<double>(std::sqrt(2.0L) * x0 * std::abs(tb * tb + tb / 7.0L + 1.0L) / std::abs(dd));
        EXPECT_NEAR(limits.excursion(f), excursion * 1000, excursion * 1000 * 1e-9);
        const auto velocity = static_cast<double>(std::sqrt(2.0L) * 2 * pi_value * f * 0.02 * x0 / std::abs(dd) / 50e-4L);
        EXPECT_NEAR(limits.port_velocity(f), velocity, velocity * 1e-9);
        const long double s4 = std::pow(f / std::sqrt(static_cast<long double>(d.fs) * d.fb), 4);
        const auto level =
            static_cast<double>(limits.sensitivity() + 10 * std::log10(10.0L) + 20 * std::log10(s4 / std::abs(dd)));
        EXPECT_NEAR(limits.level(f), level, 1e-9);
        const double pmax = std::fmin(100.0, 10 * std::pow(5 / (excursion * 1000), 2));
        EXPECT_NEAR(limits.maximum_power(f), pmax, pmax * 1e-9);
    }
    EXPECT_NEAR(limits.excursion(1), 1000 * std::sqrt(2) * x0, 1000 * std::sqrt(2) * x0 * 2e-3) << "near sqrt(2) x0";
}

TEST(Limits, EachWarningWhereItBelongsAndNowhereElse) {
    TemporaryFolder dir;
    // Sd and Xmax written in cm^2 and mm where the file's units are m^2 and m.
    write_bytes(dir / "units.wdr", "[Driver]\nFs=40\nQts=0.4\nVas=0.05\nQes=0.44\nSd=507\nXmax=9\nPe=100\n");
    const std::string rs225_velocity =
        "uwaga: predkosc powietrza w kanale (Pe, Xmax) 20.7338 m/s (przy 26.6862 Hz) przekracza 17 m/s; "
        "najmniejszy przekroj, ktory jej nie przekracza: F = 53.8818 cm^2 (kolo o srednicy 8.28278 cm)\n";
    const std::string rs225_excursion = "uwaga: wychylenie membrany przy 80 W siega 41.6101 mm (przy 5 Hz) i przekracza "
                                        "Xmax = 7 mm\n";
    const std::vector<std::string> rs225_9 = {"--driver", "Dayton RS225-8", "--library", REZ_DRIVER_LIBRARY,
                                              "--le",     "0",              "--diameter", "9"};  // 14.4 m/s
    const std::string rs225_9_length = "uwaga: kanal o dlugosci l = 45.5739 cm nie zmiesci sie prosto w obudowie: "
                                       "szescian o objetosci Vb ma bok 33.7429 cm\n";
    const struct {
        std::vector<std::string> args;
        std::string warnings;  // every warning line, in order; "" for none
    } cases[] = {
        {with(rs225, {}), rs225_velocity + rs225_excursion},
        {rs225_9, rs225_excursion + rs225_9_length},
        // Past Pe; past Xmax at a frequency asked for, and below fb at the drive.
        {with(rs225_9, {"--power", "100", "--at", "48.5", "--at", "300"}),
         "uwaga: moc 100 W (--power) przekracza Pe = 80 W\n"
         "uwaga: wychylenie membrany przy 100 W siega 46.5215 mm (przy 5 Hz) i przekracza Xmax = 7 mm\n"
         "uwaga: przy 48.5 Hz, 100 W wychylenie 9.17949 mm przekracza Xmax = 7 mm\n" + rs225_9_length},
        // Just past a bound: the value with the digits that tell it from the bound's.
        {with(rs225_9, {"--power", "80.00001"}),
         "uwaga: moc 80.00001 W (--power) przekracza Pe = 80 W\n" + rs225_excursion + rs225_9_length},
        {{"--driver", "Dayton SD215-88.wdr", "--library", REZ_DRIVER_LIBRARY, "--le", "0", "--vb", "50", "--fb",
          "34.0436", "--area", "75.7108"},
         "uwaga: predkosc powietrza w kanale (Pe, Xmax) 17.00002 m/s (przy 31.5651 Hz) przekracza 17 m/s; najmniejszy "
         "przekroj, ktory jej nie przekracza: F = 75.7109 cm^2 (kolo o srednicy 9.81825 cm)\n"
         "uwaga: wychylenie membrany przy 80 W siega 32.4851 mm (przy 5 Hz) i przekracza Xmax = 6 mm\n"},
        {{"--vb", "45", "--fb", "40", "--area", "0.1"},
         "uwaga: dlugosc kanalu l = -0.23886 cm nie jest wieksza od 0: przekroj jest za maly dla tej obudowy\n"},
        {{"--vb", "45", "--fb", "40", "--area", "5"}, ""},
        // A port too large for its box, too long for it, its pipe resonating in the band.
        {{"--vb", "45", "--fb", "40", "--length", "300"},
         "uwaga: kanal zajmuje 234.79 l (F l), wiecej niz cwierc Vb = 45 l\n"
         "uwaga: kanal o dlugosci l = 300 cm nie zmiesci sie prosto w obudowie: szescian o objetosci Vb ma bok 35.5689 cm\n"
         "uwaga: rezonans rury kanalu 52.8029 Hz lezy ponizej 4 fb = 160 Hz\n"},
        {{"--vb", "10", "--fs", "30", "--vas", "50"},
         "uwaga: Vas/Vb = 5 lezy poza przedzialem od 0.445887 do 4.12243, ktory dopasowania obejmuja dla Qts od 0.26 do "
         "0.5\nuwaga: model odpowiedzi daje -3 dB przy 59.1867 Hz, a f3 = 42.8776 Hz: roznica ponad 10 %\n"},
        {{"--vb", "40", "--f3", "30.6171", "--vas", "44.0593"}, ""},
        // Beyond the ratios the forward fits give, the inverse fit turns back into the range.
        {{"--vb", "40", "--f3", "36", "--fs", "15"},
         "uwaga: f3/fs = 2.4 lezy poza przedzialem od 0.714809 do 1.87316, ktory dopasowania obejmuja dla Qts od 0.26 do "
         "0.5\nuwaga: model odpowiedzi daje -3 dB przy 21.8849 Hz, a f3 = 36 Hz: roznica ponad 10 %\n"},
        {{"--vb", "40", "--f3", "30.6171", "--fs", "30"}, ""},
        {{"--fs", "40", "--qts", "0.4", "--vas", "50"}, ""},
        // A driver file's values no real driver has.
        {{"--driver", dir / "units.wdr"},
         "uwaga: plik glosnika: Sd = 5.07e+06 cm^2 lezy poza zakresem prawdziwych glosnikow (od 0.5 do 10000 cm^2); "
         "plik podaje je w m^2\n"
         "uwaga: plik glosnika: Xmax = 9000 mm lezy poza zakresem prawdziwych glosnikow (od 0.05 do 60 mm); plik podaje "
         "je w m\n"},
        // A limit's quantity alone: what the others need.
        {{"--fs", "40", "--qts", "0.4", "--vas", "50", "--xmax", "5"},
         "uwaga: granice wymagaja jeszcze: Vd: Sd; eta0 i skutecznosc: Qes; v kanalu max, F min i SPL max: Qes, Sd, Pe\n"},
    };
    for (const auto& c : cases) {
        std::string command;
        for (const std::string& a : c.args) command += a + " ";
        CommandResult r = run_command_line(c.args);
        EXPECT_EQ(r.status, 0) << command << r.err;
        const std::size_t first = r.out.find("uwaga: ");
        const std::string json = run_command_line(with(c.args, {"--json"})).out;
        if (c.warnings.empty()) {
            EXPECT_EQ(first, std::string::npos) << command << r.out;
            EXPECT_EQ(json.find("\"warnings\""), std::string::npos);
            continue;
        }
        ASSERT_NE(first, std::string::npos) << command << r.out;
        EXPECT_EQ(r.out.substr(first), c.warnings) << command;  // the warnings come last
        // In JSON, the same lines in one array.
        std::string array;
        for (std::size_t at = 0; at < c.warnings.size();) {
            const std::size_t end = c.warnings.find('\n', at);
            array += (array.empty() ? "\"" : ",\"") + c.warnings.substr(at + 7, end - at - 7) + "\"";
            at = end + 1;
        }
        EXPECT_NE(json.find(",\"warnings\":[" + array + "]}"), std::string::npos) << json;
    }
    // With the chart alone on the standard output, the warnings go to the error output.
    CommandResult svg = run_command_line({"--vb", "10", "--fs", "30", "--vas", "50", "--svg", "-"});
    EXPECT_EQ(svg.out.rfind("<?xml", 0), 0u);
    EXPECT_EQ(svg.err.rfind("uwaga: Vas/Vb = 5 ", 0), 0u) << svg.err;
    // --at with nothing it could give prints no line of its own, only what it needs.
    CommandResult bare = run_command_line({"--fs", "40", "--qts", "0.4", "--vas", "50", "--at", "30"});
    EXPECT_EQ(bare.out.find("przy 30 Hz"), std::string::npos) << bare.out;
    EXPECT_NE(bare.out.find("uwaga: granice wymagaja jeszcze: "), std::string::npos) << bare.out;
}

// The largest excursion over a range, against a fine scan of the formula
// worked by hand.
TEST(Limits, TheLargestExcursionOfARangeIsTheFormulasLargest) {
    MathFaults faults;
    const Design d = box_for_driver(40, 0.4, 50, faults).design;
    const SpeakerLimits limits = limits_of(d);
    const ByHand by_hand{d};
    const double x0 = std::sqrt(10 * 0.05 / (2 * pi_value * 40 * 0.5 * 1.204 * 343.0 * 343 * 0.02 * 0.02));
    for (const auto& range : {std::pair<double, double>{5, 400}, {25, 60}, {60, 400}}) {
        double best = 0, best_f = 0;
        for (int i = 0; i <= 200000; ++i) {
            const double f = range.first * std::pow(range.second / range.first, i / 200000.0);
            const std::complex<long double> tb{0, f / d.fb};
            const auto e = static_cast<double>(1000 * std::sqrt(2.0L) * x0 * std::abs(tb * tb + tb / 7.0L + 1.0L) /
                                               std::abs(by_hand.denominator(f)));
            if (e > best) best = e, best_f = f;
        }
        const SpeakerLimits::Largest found = limits.largest_excursion(range.first, range.second);
        EXPECT_NEAR(found.value, best, best * 1e-8) << range.first;
        EXPECT_NEAR(found.frequency, best_f, best_f * 1e-4) << range.first;
    }
}

TEST(Limits, WhatAChartStillNeedsIsNamed) {
    const std::vector<std::string> driver = {"--fs", "40", "--qts", "0.4", "--vas", "50"};
    CommandResult some = run_command_line(with(driver, {"--qes", "0.5", "--plot"}));
    ASSERT_EQ(some.status, 0) << some.err;
    EXPECT_NE(some.out.find("uwaga: wykres maksymalnego poziomu wymaga jeszcze: Sd, Xmax, Pe\n"), std::string::npos)
        << some.out;
    EXPECT_NE(some.out.find("uwaga: wykres wychylenia membrany wymaga jeszcze: Sd, moc (--power lub Pe)\n"),
              std::string::npos);
    EXPECT_NE(some.out.find("uwaga: wykres predkosci powietrza w kanale wymaga jeszcze: Sd, moc (--power lub Pe), "
                            "kanal (opcja kanalu)\n"),
              std::string::npos);
    // A port too small for the box has no length: the velocity's chart says so.
    CommandResult short_port = run_command_line(with(driver, {"--qes", "0.5", "--sd", "200", "--power", "10",
                                                              "--area", "0.1", "--plot"}));
    EXPECT_NE(short_port.out.find("uwaga: wykres predkosci powietrza w kanale wymaga jeszcze: kanal o dlugosci wiekszej "
                                  "od 0\n"),
              std::string::npos)
        << short_port.out;
    // Nothing asked of the limits: nothing said.
    EXPECT_EQ(run_command_line(with(driver, {"--plot"})).out.find("uwaga"), std::string::npos);
    // All known: all charts, no word.
    CommandResult all = run_command_line(with(driver, {"--qes", "0.5", "--sd", "200", "--xmax", "5", "--pe", "100",
                                                       "--diameter", "10", "--plot"}));
    EXPECT_EQ(all.out.find("uwaga: wykres"), std::string::npos);
    for (const char* title : {"Maksymalny poziom", "Wychylenie membrany przy 100 W", "Predkosc powietrza w kanale przy 100 W"})
        EXPECT_NE(all.out.find(title), std::string::npos) << title;
}

TEST(Limits, TheNewOptionsTakeFiniteValuesAboveZero) {
    const std::vector<std::string> driver = {"--fs", "40", "--qts", "0.4", "--vas", "50"};
    for (const char* option : {"--qes", "--sd", "--xmax", "--pe", "--power", "--at"})
        for (const char* value : {"0", "-3", "nan", "1e400", "x"}) {
            CommandResult r = run_command_line(with(driver, {option, value}));
            EXPECT_EQ(r.status, 2) << option << " " << value;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err.rfind(std::string("rezonatrix: ") + option + ": ", 0), 0u) << r.err;
        }
    EXPECT_EQ(run_command_line(with(driver, {"--qes", "0.5", "--qes", "0.6"})).status, 2);
    // Given beside a driver file, an option wins over the file's value.
    CommandResult own = run_command_line({"--driver", "Dayton RS225-8", "--library", REZ_DRIVER_LIBRARY, "--xmax", "3.5",
                                          "--json"});
    EXPECT_NEAR(json_value(own.out, "vd"), 211.2 * 3.5 / 10, 1e-9);
}

}  // namespace
