// One whole driver search, against the plain candidate-by-candidate search
// and against the bare scoring loop (fits worked out beforehand, one division
// and the score per candidate, nothing reported); the bundled driver library
// read from disk, and parsed from memory; the library ranked for one box,
// and under a builder's bounds (the bundled library and one of 10,000).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/alignment.h"
#include "core/ideal_driver_search.h"
#include "cli/library_on_disk.h"
#include "drivers/bounded_ranking.h"
#include "drivers/ranking.h"
#include "drivers/wdr_reader.h"

namespace {

constexpr double vb = 50, f3 = 40, fb = 35;

// One whole search pass, each improvement reported to a callback as the
// dialogue's display is.
void BM_Search(benchmark::State& state, IdealDriver (*search)(double, double, double, const SearchProgress&)) {
    int improvements = 0;
    SearchProgress count = [&](const IdealDriver&) { ++improvements; };
    for (auto _ : state) benchmark::DoNotOptimize(search(vb, f3, fb, count));
    benchmark::DoNotOptimize(improvements);
}
BENCHMARK_CAPTURE(BM_Search, pass, search_ideal_driver)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, plain, search_ideal_driver_plain)->Unit(benchmark::kMillisecond);

void BM_BareScoringLoop(benchmark::State& state) {
    long double a[24], b[24], c[24];
    MathFaults faults;
    int n = 0;
    for (double q = 0.26; q <= 0.5; q += 0.01, ++n) {
        a[n] = tuning_ratio(q, faults);
        b[n] = compliance_ratio(q, faults);
        c[n] = cutoff_ratio(q, faults);
    }
    for (auto _ : state) {
        double best = 1000000;
        for (double f = 10; f <= 150; f += 0.5)
            for (int i = 0; i < 24; ++i)
                for (double v = 1; v <= 1000; v *= 1.05) {
                    double vby = static_cast<double>(v / b[i]);
                    double fby = static_cast<double>(a[i] * f);
                    double f3y = static_cast<double>(c[i] * f);
                    const double s = score_of(static_cast<long double>(vby) - vb, static_cast<long double>(f3y) - f3,
                                              static_cast<long double>(fby) - fb);
                    if (s < best) best = s;
                }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_BareScoringLoop)->Unit(benchmark::kMillisecond);

DriverLibrary bundled() {
    DriverLibrary library;
    std::string why;
    if (!read_library({REZ_DRIVER_LIBRARY}, false, library, why)) throw std::runtime_error(why);
    return library;
}

void BM_ReadLibrary(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(bundled());
}
BENCHMARK(BM_ReadLibrary)->Unit(benchmark::kMillisecond);

void BM_ParseLibrary(benchmark::State& state) {
    std::vector<std::string> files;
    for (const Driver& d : bundled().drivers) {
        std::string bytes, why;
        read_driver_bytes(std::string(REZ_DRIVER_LIBRARY) + "/" + d.file, bytes, why);
        files.push_back(bytes);
    }
    for (auto _ : state)
        for (const std::string& f : files) benchmark::DoNotOptimize(read_driver_file(f, "x.wdr"));
}
BENCHMARK(BM_ParseLibrary)->Unit(benchmark::kMillisecond);

void BM_RankLibrary(benchmark::State& state) {
    const DriverLibrary library = bundled();
    for (auto _ : state) benchmark::DoNotOptimize(rank_drivers(library.drivers, vb, f3, fb));
}
BENCHMARK(BM_RankLibrary)->Unit(benchmark::kMillisecond);

// The library under a builder's bounds: at most 50 l, at least 105 dB at
// 40 Hz, closed or vented, as deep as possible.
RankingBounds builders_bounds() {
    RankingBounds b;
    b.max_vb = 50;
    b.min_spl = 105;
    b.at = 40;
    return b;
}

void BM_RankUnderBounds(benchmark::State& state, RankingGoal goal) {
    const DriverLibrary library = bundled();
    const RankingBounds bounds = builders_bounds();
    for (auto _ : state) benchmark::DoNotOptimize(rank_under_bounds(library.drivers, bounds, goal));
}
BENCHMARK_CAPTURE(BM_RankUnderBounds, deep, RankingGoal::deep)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RankUnderBounds, loud, RankingGoal::loud)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RankUnderBounds, small, RankingGoal::small)->Unit(benchmark::kMillisecond);

// A library of 10,000 drivers made here: the bundled one's drivers over
// and over, each copy's fs and Vas moved a little, so that no box repeats.
void BM_RankUnderBoundsTenThousand(benchmark::State& state) {
    const DriverLibrary bundled_library = bundled();
    const std::size_t n = bundled_library.drivers.size();
    std::vector<Driver> drivers;
    drivers.reserve(10000);
    for (std::size_t i = 0; drivers.size() < 10000; ++i) {
        Driver d = bundled_library.drivers[i % n];
        const std::size_t copy = i / n;  // the copy of the library this driver is of
        const double shift = 1 + 0.001 * static_cast<double>(copy);
        d.fs *= shift;
        d.vas *= shift;
        drivers.push_back(d);
    }
    const RankingBounds bounds = builders_bounds();
    for (auto _ : state) benchmark::DoNotOptimize(rank_under_bounds(drivers, bounds, RankingGoal::deep));
}
BENCHMARK(BM_RankUnderBoundsTenThousand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
