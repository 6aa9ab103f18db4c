// The impedance fit of a 1,000-point curve (10 Hz to 20 kHz, a lossy voice
// coil, 1 % noise on the magnitude and 0.5 degrees on the phase): with the
// phase, with the magnitude alone, and the reading of the same curve from
// its text; the whole --fit command line on it and on a second curve with a
// mass added, its files in memory, as JSON and with its text charts. Then
// long curves of 100,000 and 1,000,000 points: the fit alone, and the whole
// command line on their files (f and |Z| in seven and four digits, as a
// million points with the phase would not fit in the 16 MiB a curve's file
// may have).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/file_system.h"

#include "core/impedance_fit.h"
#include "drivers/impedance_reader.h"
#include "synthetic_impedance.h"

namespace {

ImpedanceCurve measured(bool phase, double added_grams = 0, int points = 1000) {
    synthetic::Parts parts = synthetic::from_datasheet(6, 40, 4.4, 0.44, 0.02171);
    parts.mms += added_grams / 1000;
    parts.le = 0.3e-3;
    parts.l2 = 0.8e-3;
    parts.r2 = 4;
    synthetic::Sampling s;
    s.points = points;
    s.phase = phase;
    s.magnitude_noise = 0.01;
    s.phase_noise = 0.5;
    return synthetic::curve(parts, s);
}

// The fit of the curve with Re 6 ohm, again and again, its evaluations counted.
void fit_repeatedly(benchmark::State& state, const ImpedanceCurve& curve) {
    int evaluations = 0;
    for (auto _ : state) {
        const ImpedanceFit fit = fit_impedance(curve, 6);
        if (!fit.fitted) state.SkipWithError(fit.reason.c_str());
        evaluations = fit.evaluations;
        benchmark::DoNotOptimize(fit);
    }
    state.counters["evaluations"] = evaluations;
}

// Files the command line reads from memory, by their names.
FileSystem files_in_memory(const std::map<std::string, std::string>& contents) {
    FileSystem files;
    files.kind = [&contents](const std::string& path) {
        return contents.count(path) ? PathKind::regular_file : PathKind::missing;
    };
    files.read = [&contents](const std::string& path, std::size_t limit, std::string& bytes, std::string&) {
        bytes = contents.at(path).substr(0, limit);
        return true;
    };
    return files;
}

void BM_FitImpedance(benchmark::State& state, bool phase) { fit_repeatedly(state, measured(phase)); }
BENCHMARK_CAPTURE(BM_FitImpedance, phase, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FitImpedance, magnitude, false)->Unit(benchmark::kMillisecond);

void BM_FitImpedanceReFromCurve(benchmark::State& state) {
    const ImpedanceCurve curve = measured(true);
    for (auto _ : state) benchmark::DoNotOptimize(fit_impedance(curve, 0));
}
BENCHMARK(BM_FitImpedanceReFromCurve)->Unit(benchmark::kMillisecond);

std::string file_text(const ImpedanceCurve& curve) {
    std::string bytes = "* Freq(Hz) Mag(ohm) Phase(deg)\r\n";
    for (const ImpedancePoint& p : curve.points) {
        char line[96];
        std::snprintf(line, sizeof line, "%.6g\t%.6g\t%.6g\r\n", p.frequency, p.magnitude, p.phase);
        bytes += line;
    }
    return bytes;
}

void BM_ReadImpedanceFile(benchmark::State& state) {
    const std::string bytes = file_text(measured(true));
    for (auto _ : state) benchmark::DoNotOptimize(read_impedance_file(bytes));
}
BENCHMARK(BM_ReadImpedanceFile)->Unit(benchmark::kMillisecond);

void BM_FitCommandLine(benchmark::State& state, const char* output) {
    static const std::map<std::string, std::string> curves = {{"free.zma", file_text(measured(true))},
                                                              {"mass.zma", file_text(measured(true, 20))}};
    const FileSystem files = files_in_memory(curves);
    const std::vector<std::string> args = {"--fit", "free.zma", "--re", "6", "--sd", "220", "--added-mass", "20",
                                           "--loaded", "mass.zma", output};
    if (run_command_line(args, files).status != 0) state.SkipWithError("the fit gives no result");
    for (auto _ : state) benchmark::DoNotOptimize(run_command_line(args, files));
}
BENCHMARK_CAPTURE(BM_FitCommandLine, json, "--json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FitCommandLine, plot, "--plot")->Unit(benchmark::kMillisecond);

void BM_FitLongCurve(benchmark::State& state) {
    fit_repeatedly(state, measured(true, 0, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_FitLongCurve)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_FitLongCurveFile(benchmark::State& state) {
    std::string bytes;
    for (const ImpedancePoint& p : measured(false, 0, static_cast<int>(state.range(0))).points) {
        char line[64];
        std::snprintf(line, sizeof line, "%.7g\t%.4g\r\n", p.frequency, p.magnitude);
        bytes += line;
    }
    const std::map<std::string, std::string> curves = {{"long.zma", bytes}};
    const FileSystem files = files_in_memory(curves);
    const std::vector<std::string> args = {"--fit", "long.zma", "--re", "6", "--json"};
    const CommandResult first = run_command_line(args, files);
    if (first.status != 0) state.SkipWithError(first.err.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(run_command_line(args, files));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_FitLongCurveFile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
