// The built program's --json diagnostics as a script reads them: each
// warning's code and the option it concerns, in the order of "warnings",
// with the same text.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "program.h"
#include "test_files.h"

namespace {

using CodeAndField = std::pair<std::string, std::string>;

struct Diagnostics {
    std::vector<CodeAndField> codes;
    std::vector<std::string> texts;     // of "diagnostics"
    std::vector<std::string> warnings;  // of "warnings"
};

// The JSON strings of one array member ("warnings":[...]); the texts hold
// no quotes or brackets of their own here.
std::vector<std::string> strings_of(const std::string& json, const std::string& member) {
    std::vector<std::string> out;
    const std::size_t start = json.find("\"" + member + "\":[");
    if (start == std::string::npos) return out;
    const std::string array = json.substr(start, json.find(']', start) - start);
    static const std::regex element("\"([^\"]*)\"[,\\]]?");
    for (std::sregex_iterator m(array.begin() + static_cast<long>(member.size()) + 4, array.end(), element), end;
         m != end; ++m)
        out.push_back((*m)[1]);
    return out;
}

Diagnostics diagnostics_of(const std::string& json) {
    Diagnostics d;
    static const std::regex item("\\{\"code\":\"([^\"]*)\",\"field\":\"([^\"]*)\",\"text\":\"([^\"]*)\"\\}");
    for (std::sregex_iterator m(json.begin(), json.end(), item), end; m != end; ++m) {
        d.codes.emplace_back((*m)[1], (*m)[2]);
        d.texts.push_back((*m)[3]);
    }
    d.warnings = strings_of(json, "warnings");
    return d;
}

// A driver's curve in the fit's own form (Re 6 ohm, Zmax 66 ohm at fs 40 Hz),
// from 10 Hz to `top` Hz.
std::string curve_text(double top) {
    const double pi = 3.141592653589793, fs = 40, qms = 4.4;
    std::string text = "Freq\tZ\tPhase\n";
    for (int i = 0; i < 300; ++i) {
        const double f = 10 * std::pow(top / 10, i / 299.0);
        const std::complex<double> z = 6.0 + 60.0 / std::complex<double>(1, qms * (f / fs - fs / f));
        char line[96];
        std::snprintf(line, sizeof line, "%.17g\t%.17g\t%.17g\n", f, std::abs(z), std::arg(z) * 180 / pi);
        text += line;
    }
    return text;
}

}  // namespace

TEST(DiagnosticsProgram, EachWarningsCodeAndOptionBesideItsText) {
    TemporaryFolder dir;
    write_bytes(dir / "free.zma", curve_text(20000));
    write_bytes(dir / "short.zma", curve_text(500));
    const std::vector<std::string> driver = {"--fs", "30", "--qts", "0.38", "--vas", "60", "--qes", "0.42",
                                             "--sd", "330", "--xmax", "8", "--pe", "150"};
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& more) {
        a.insert(a.end(), more.begin(), more.end());
        a.push_back("--json");
        return a;
    };
    const struct {
        std::vector<std::string> args;
        std::vector<CodeAndField> codes;
    } cases[] = {
        // A port too narrow for its air, the cone past Xmax at the power typed and at --at.
        {with(driver, {"--vb", "50", "--fb", "30", "--diameter", "5", "--power", "200", "--at", "20"}),
         {{"drive.power_over", "--power"},
          {"port.velocity_over", "--diameter"},
          {"cone.excursion_over", "--power"},
          {"cone.excursion_over_at", "--at"}}},
        // Past Xmax at Pe (no option of a drive typed); a port too long for its box.
        {with(driver, {"--vb", "50", "--fb", "30", "--area", "200"}),
         {{"cone.excursion_over", ""}, {"port.volume_over", "--area"}, {"port.length_over", "--area"}}},
        // The limits asked for lacking quantities; a ratio beyond the fits,
        // and its f3 away from the response's.
        {with({"--fs", "40", "--qts", "0.4", "--vas", "50", "--xmax", "5"}, {}), {{"limits.need", ""}}},
        {with({"--vb", "10", "--fs", "30", "--vas", "50"}, {}), {{"fit.ratio_outside", ""}, {"fit.f3_disagrees", ""}}},
        // The fit alone: Re read from the curve, no second curve; a curve
        // ending below 1 kHz; a fit's notes carried into a box's design.
        {with({"--fit", dir / "free.zma"}, {}),
         {{"fit.re_from_curve", "--re"}, {"fit.unknown_without_second_curve", ""}}},
        {with({"--fit", dir / "short.zma", "--re", "6"}, {}),
         {{"fit.ends_low", "--fit"}, {"fit.unknown_without_second_curve", ""}}},
        {with({"--fit", dir / "short.zma", "--vas", "50", "--vb", "40", "--fb", "40"}, {}),
         {{"fit.ends_low", "--fit"}, {"fit.re_from_curve", "--re"}}},
        // A bandpass from an S its formulas are not meant for.
        {with(driver, {"--box", "bandpass4", "--s", "0.9"}),
         {{"cone.excursion_over", ""}, {"bandpass.s_outside", "--s"}}},
    };
    for (const auto& c : cases) {
        std::string command;
        for (const std::string& a : c.args) command += a + " ";
        const ProgramRun run = run_command(c.args);
        EXPECT_EQ(run.exit_code, 0) << command << run.err;
        const Diagnostics d = diagnostics_of(run.out);
        EXPECT_EQ(d.codes, c.codes) << command << run.out;
        EXPECT_EQ(d.texts, d.warnings) << command << run.out;
        for (const std::string& t : d.texts) EXPECT_EQ(t.find('{'), std::string::npos) << t;
    }
    // No warning, no member of either.
    const ProgramRun quiet = run_command({"--fs", "40", "--qts", "0.4", "--vas", "50", "--json"});
    EXPECT_EQ(quiet.out.find("\"diagnostics\""), std::string::npos) << quiet.out;
    // A refused run writes no JSON: its message on the error output, as in text.
    const ProgramRun refused = run_command({"--fs", "40", "--qts", "0.7", "--vas", "50", "--json"});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err, "");
}
