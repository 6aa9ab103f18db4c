// What the web page computes at a keystroke, natively: the results' text and
// the charts of a design with all seven charts, as two runs of the command
// line (the arguments, then with --svg -), as one run for both, and as the
// page's workers compute them side by side: the text, and the charts alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/file_system.h"

namespace {

const std::vector<std::string> design = {"--fs", "40", "--qts", "0.4", "--vas", "50", "--qes", "0.44", "--re", "6",
                                         "--sd", "220", "--xmax", "5", "--pe", "100", "--box", "vented", "--vb",
                                         "45.39", "--fb", "40.31", "--diameter", "7.5"};
constexpr int width = 726;  // [px], the page's charts on a wide screen

void BM_Keystroke_TwoRuns(benchmark::State& state) {
    std::vector<std::string> chart = design;
    chart.insert(chart.end(), {"--svg", "-", "--svg-width=" + std::to_string(width)});
    const FileSystem files = files_on_disk();
    for (auto _ : state) {
        benchmark::DoNotOptimize(run_command_line(design, files));
        benchmark::DoNotOptimize(run_command_line(chart, files));
    }
}
BENCHMARK(BM_Keystroke_TwoRuns)->Unit(benchmark::kMillisecond);

void BM_Keystroke_TextAndChart(benchmark::State& state) {
    const FileSystem files = files_on_disk();
    for (auto _ : state) benchmark::DoNotOptimize(run_text_and_chart(design, width, files));
}
BENCHMARK(BM_Keystroke_TextAndChart)->Unit(benchmark::kMillisecond);

void BM_Keystroke_Text(benchmark::State& state) {
    const FileSystem files = files_on_disk();
    for (auto _ : state) benchmark::DoNotOptimize(run_command_line(design, files));
}
BENCHMARK(BM_Keystroke_Text)->Unit(benchmark::kMillisecond);

void BM_Keystroke_ChartsAlone(benchmark::State& state) {
    const FileSystem files = files_on_disk();
    for (auto _ : state) benchmark::DoNotOptimize(run_charts_alone(design, width, files));
}
BENCHMARK(BM_Keystroke_ChartsAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
