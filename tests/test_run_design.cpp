// The run of a design on its typed outcome: the results by their keys with
// their units, the marks, the curves at the run's frequencies and the
// refusals, against the closed forms and the figures the command line
// prints for the same requests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cli/options.h"
#include "design/run_design.h"

namespace {

DesignOutcome run(const std::vector<std::string>& args) { return run_design(read_options(args), DesignFiles{}); }

// The value under a group's key ("" the results' own), with its unit.
const ResultValue* value_of(const DesignOutcome& out, const char* group, const char* key) {
    for (const ResultGroup& g : out.results.groups)
        if (std::strcmp(g.key, group) == 0)
            for (const ResultValue& v : g.values)
                if (std::strcmp(v.key, key) == 0) return &v;
    return nullptr;
}

double number_of(const DesignOutcome& out, const char* group, const char* key) {
    const ResultValue* v = value_of(out, group, key);
    return v ? v->value : NAN;
}

// The normalised level of the outcome's speaker at one frequency, from the
// run's curves (--from and --to that frequency).
double level_at(const std::vector<std::string>& args, double f) {
    DesignRequest request = read_options(args);
    request.numbers.from = f;
    request.numbers.to = f;
    request.csv_path = "-";
    const DesignOutcome out = run_design(request, DesignFiles{});
    EXPECT_EQ(out.curves.frequencies.size(), 1u);
    if (out.curves.frequencies.size() != 1) return NAN;
    return out.curves.of(Curve::normalised_level).values.front();
}

}  // namespace

TEST(RunDesign, TheAlignmentsVentedBoxAndItsPort) {
    // As the command line prints it: Vb = 45.3934 l, f3 = 40.8228 Hz, fb = 40.3114 Hz, l = 18.2436 cm.
    const DesignOutcome out = run({"--fs", "40", "--qts", "0.4", "--vas", "50", "--rect", "5x12.5"});
    ASSERT_TRUE(out.found) << out.message;
    EXPECT_NEAR(out.design.vb, 45.3934, 5e-5);
    EXPECT_NEAR(out.design.f3, 40.8228, 5e-5);
    EXPECT_NEAR(out.design.fb, 40.3114, 5e-5);
    EXPECT_EQ(number_of(out, "", "vb"), out.design.vb);
    EXPECT_EQ(number_of(out, "port", "area"), 62.5);
    EXPECT_NEAR(number_of(out, "port", "length"), 18.2436, 5e-5);
    EXPECT_NEAR(number_of(out, "limits", "pipe_resonance"), 679.212, 5e-4);
    EXPECT_STREQ(value_of(out, "port", "length")->unit, " cm");
    EXPECT_STREQ(value_of(out, "", "f3")->unit, " Hz");
    ASSERT_TRUE(out.speaker.has_value());
    ASSERT_EQ(out.marks.size(), 2u);
    EXPECT_EQ(out.marks[0].frequency, out.design.f3);
    EXPECT_EQ(out.marks[0].role, MarkRole::cutoff);
    EXPECT_EQ(out.marks[1].frequency, out.design.fb);
    EXPECT_EQ(out.marks[1].role, MarkRole::tuning);
}

TEST(RunDesign, APortAloneHasNoSpeaker) {
    // As in JSON: "area":65.69551269745868, "match":0.041472384588185925, "pipe_resonance":630.9063647534324.
    const DesignOutcome out = run({"--vb", "45", "--fb", "40", "--length", "20"});
    ASSERT_TRUE(out.found);
    EXPECT_FALSE(out.box);
    EXPECT_FALSE(out.speaker.has_value());
    EXPECT_DOUBLE_EQ(number_of(out, "port", "area"), 65.69551269745868);
    EXPECT_DOUBLE_EQ(number_of(out, "port", "match"), 0.041472384588185925);
    EXPECT_DOUBLE_EQ(number_of(out, "limits", "pipe_resonance"), 630.9063647534324);
}

TEST(RunDesign, AClosedBoxByItsQtc) {
    // Qtc/Qts = sqrt(1 + Vas/Vb) = fc/fs.
    struct Case {
        double fs, qts, vas, qtc;
    };
    for (const Case c : {Case{40, 0.4, 50, 0.8}, Case{25, 0.33, 120, 0.707}, Case{60, 0.5, 12, 1.1}}) {
        const std::vector<std::string> args = {"--fs", std::to_string(c.fs), "--qts", std::to_string(c.qts), "--vas",
                                               std::to_string(c.vas), "--box", "closed", "--qtc", std::to_string(c.qtc)};
        const DesignOutcome out = run(args);
        ASSERT_TRUE(out.found) << out.message;
        const double ratio = c.qtc / c.qts;
        EXPECT_NEAR(number_of(out, "box", "vb"), c.vas / (ratio * ratio - 1), 1e-9 * c.vas);
        EXPECT_NEAR(number_of(out, "box", "fc"), c.fs * ratio, 1e-9 * c.fs);
        // f3 is where the speaker's level is 3 dB below its passband.
        const double f3 = number_of(out, "box", "f3");
        EXPECT_NEAR(level_at(args, f3), -3, 1e-3) << f3;
    }
}

TEST(RunDesign, ADriversOwnVentedBoxHasItsCurvesF3) {
    // As in JSON: "f3":41.10572439382818, "length":20.652250043312584.
    const std::vector<std::string> args = {"--fs", "40", "--qts", "0.4", "--vas", "50", "--vb", "45", "--fb", "38",
                                           "--area", "60"};
    const DesignOutcome out = run(args);
    ASSERT_TRUE(out.found) << out.message;
    EXPECT_DOUBLE_EQ(out.design.f3, 41.10572439382818);
    EXPECT_DOUBLE_EQ(number_of(out, "port", "length"), 20.652250043312584);
    EXPECT_NEAR(level_at(args, out.design.f3), -3, 1e-3);
    EXPECT_LT(level_at(args, 38), -3);
    EXPECT_GT(level_at(args, 60), -3);
}

TEST(RunDesign, TheCurvesAtTheRunsFrequencies) {
    DesignRequest r = read_options({"--fs", "40", "--qts", "0.4", "--vas", "50", "--rect", "5x12.5", "--csv", "-",
                                    "--from", "20", "--to", "200", "--per-octave", "3"});
    const DesignOutcome out = run_design(r, DesignFiles{});
    ASSERT_TRUE(out.found);
    // ceil(3 log2(200 / 20)) = 10 steps: 11 frequencies, each 2^(1/3) times the last nearly.
    const std::vector<double>& f = out.curves.frequencies;
    ASSERT_EQ(f.size(), 11u);
    EXPECT_EQ(f.front(), 20);
    EXPECT_EQ(f.back(), 200);
    for (std::size_t i = 1; i < f.size(); ++i) EXPECT_NEAR(f[i] / f[i - 1], std::pow(10.0, 0.1), 1e-12);
    EXPECT_EQ(out.curves.curves.size(), curve_count);
    for (const DesignCurve& c : out.curves.curves) EXPECT_EQ(c.values.size(), f.size()) << c.name;
    // Without Qes the level is relative to the passband, and there is no impedance.
    EXPECT_FALSE(out.curves.absolute_level);
    EXPECT_FALSE(out.curves.impedance);
    EXPECT_TRUE(out.curves.of(Curve::normalised_level).exists);
    EXPECT_STREQ(out.curves.of(Curve::vent_velocity_rear).name, "vent_velocity_rear");
    EXPECT_STREQ(out.curves.of(Curve::group_delay).unit, "ms");
    EXPECT_STREQ(out.curves.of(Curve::impedance_phase).unit, "deg");
    // A vented box falls at 24 dB an octave far below its tuning.
    const std::vector<std::string> alignment = {"--fs", "40", "--qts", "0.4", "--vas", "50", "--rect", "5x12.5"};
    EXPECT_NEAR(level_at(alignment, 2) - level_at(alignment, 4), -24, 0.1);
    // No curves' file asked for: none computed.
    r.csv_path.clear();
    EXPECT_TRUE(run_design(r, DesignFiles{}).curves.frequencies.empty());
}

TEST(RunDesign, RefusalsAndWhatTheLimitsLack) {
    const DesignOutcome below = run({"--fs", "40", "--qts", "0.4", "--vas", "50", "--box", "closed", "--qtc", "0.3"});
    EXPECT_FALSE(below.found);
    EXPECT_EQ(below.message, "rezonatrix: Qtc = 0.3 nie jest wieksze od Qts = 0.4: obudowa zamknieta nie obniza dobroci");
    const DesignOutcome lacking = run({"--fs", "40", "--qts", "0.4", "--vas", "50", "--vb", "45", "--fb", "38",
                                       "--voltage", "2.83"});
    EXPECT_TRUE(lacking.found);
    EXPECT_EQ(lacking.lacking_re, "--voltage");
    EXPECT_EQ(value_of(lacking, "limits", "pipe_resonance"), nullptr);  // its limits are not computed
    const DesignOutcome none = run({"--fs", "40"});
    EXPECT_FALSE(none.found);
}
