// Every curve of one design at 200 frequencies (20 Hz to 20 kHz), each
// frequency one evaluation of the box's circuit with its slopes: a vented
// box (also of a driver whose coil has a lossy inductance), a radiator box
// and a sixth-order bandpass box. The -3 dB search of the vented box beside
// them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/box_curves.h"
#include "core/box_types.h"
#include "worked_driver.h"

namespace {

constexpr int frequencies = 200;

// The tests' worked driver with a coil's inductance, Xmax and Pe: every curve exists.
EquivalentDriver example_driver() {
    DriverDatasheet r = worked_driver();
    r.le = 0.5;
    r.xmax = 5;
    r.pe = 100;
    return equivalent_driver(r).driver;
}

std::vector<double> log_frequencies() {
    std::vector<double> f(frequencies);
    for (int i = 0; i < frequencies; ++i)
        f[static_cast<std::size_t>(i)] = 20 * std::pow(1000.0, i / (frequencies - 1.0));
    return f;
}

// The same with its coil's lossy inductance, L2 1.2 mH || R2 8 ohm, a fit's.
EquivalentDriver lossy_coil_driver() {
    DriverDatasheet r = worked_driver();
    r.le = 0.5;
    r.l2 = 1.2;
    r.r2 = 8;
    r.xmax = 5;
    r.pe = 100;
    return equivalent_driver(r).driver;
}

Box vented() { return vented_box(example_driver(), 45.39, 40.31, 50).box; }
Box radiator() {
    PassiveRadiator pr;
    pr.fs = 36.09;
    pr.vas = 30;
    pr.sd = 330;
    pr.qms = 8;
    pr.xmax = 12;
    return radiator_box(example_driver(), 45.39, 40.31, pr).box;
}
Box bandpass6() { return bandpass6_box(example_driver(), 30, 40, 20, 90, 30, 30).box; }

void BM_EveryCurveAt200Frequencies(benchmark::State& state, Box (*box)()) {
    const Speaker speaker{example_driver(), box(), drive_at_power(example_driver(), 1)};
    const std::vector<double> f = log_frequencies();
    for (auto _ : state) benchmark::DoNotOptimize(curves_over(speaker, f));
}
BENCHMARK_CAPTURE(BM_EveryCurveAt200Frequencies, vented, vented)->Unit(benchmark::kMicrosecond);

void BM_EveryCurveOfALossyCoilAt200Frequencies(benchmark::State& state) {
    const Speaker speaker{lossy_coil_driver(), vented(), drive_at_power(lossy_coil_driver(), 1)};
    const std::vector<double> f = log_frequencies();
    for (auto _ : state) benchmark::DoNotOptimize(curves_over(speaker, f));
}
BENCHMARK(BM_EveryCurveOfALossyCoilAt200Frequencies)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EveryCurveAt200Frequencies, radiator, radiator)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EveryCurveAt200Frequencies, bandpass6, bandpass6)->Unit(benchmark::kMicrosecond);

void BM_LowCutoff(benchmark::State& state) {
    const Speaker speaker{example_driver(), vented(), Drive{}};
    for (auto _ : state) benchmark::DoNotOptimize(low_cutoff(speaker));
}
BENCHMARK(BM_LowCutoff)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
