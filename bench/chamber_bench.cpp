// One candidate box of the ranking measured both ways: on the closed and
// vented chamber reduced by hand to rational functions of s
// (core/chamber_response.h), as the ranking measures it, and on the general
// circuit the design's own figures come from (box_curves.h, box_cutoffs.h,
// limits.h). Each measurement is what the ranking needs of a candidate: the
// maximum level at the bounds' frequency and the -3 dB point, and of a
// vented box the loudest flow its port is sized for; and beside them one
// frequency's level, excursion and vent flow both ways, whatever search
// takes them. The ranking measures some tens of candidates a driver: the
// ratio of the two is what the ranking's time would grow by on the general
// circuit.
#include <benchmark/benchmark.h>

#include "core/box_cutoffs.h"
#include "core/box_curves.h"
#include "core/box_types.h"
#include "core/chamber_response.h"
#include "core/limits.h"
#include "worked_driver.h"

namespace {

constexpr double power = 100;      // [W]
constexpr double at = 40;          // [Hz] the bounds' frequency of the level
constexpr double closed_vb = 30;   // [l]
constexpr double vented_vb = 45.39, vented_fb = 40.31;

// The tests' worked driver with a coil's inductance, Xmax and Pe.
EquivalentDriver example_driver() {
    DriverDatasheet r = worked_driver();
    r.le = 0.5;
    r.xmax = 5;
    r.pe = power;
    return equivalent_driver(r).driver;
}

Box one_chamber_box(const Chamber& chamber, const Vent* vent) {
    Box box;
    box.chambers = {chamber};
    if (vent) box.vents = {*vent};
    return box;
}

// The reduced chamber: its level at `at`, its -3 dB point near a guess (the
// last candidate's, here the circuit's own point off by 5 %), and with a
// vent the loudest flow.
void BM_CandidateOnTheReducedChamber(benchmark::State& state, bool vented) {
    const EquivalentDriver d = example_driver();
    const Chamber chamber = vented ? vented_chamber(vented_vb, vented_fb) : closed_chamber(d, closed_vb);
    const Vent vent = tuning_vent(chamber, vented_fb);
    const ChamberDrive drive = chamber_drive(d, power);
    const Speaker speaker{d, one_chamber_box(chamber, vented ? &vent : nullptr), drive_at_power(d, power)};
    const double guess = low_cutoff(speaker).frequency * 1.05;
    for (auto _ : state) {
        const ChamberResponse response(d, chamber, vented ? &vent : nullptr);
        benchmark::DoNotOptimize(response.maximum_level(at, power, drive));
        benchmark::DoNotOptimize(response.cutoff_near(guess));
        if (vented) benchmark::DoNotOptimize(response.loudest_vent_flow(power, drive));
    }
}
BENCHMARK_CAPTURE(BM_CandidateOnTheReducedChamber, closed, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CandidateOnTheReducedChamber, vented, true)->Unit(benchmark::kMicrosecond);

// The same figures of the same box on the general circuit.
void BM_CandidateOnTheCircuit(benchmark::State& state, bool vented) {
    const EquivalentDriver d = example_driver();
    const Chamber chamber = vented ? vented_chamber(vented_vb, vented_fb) : closed_chamber(d, closed_vb);
    const Vent vent = tuning_vent(chamber, vented_fb);
    const Speaker speaker{d, one_chamber_box(chamber, vented ? &vent : nullptr), drive_at_power(d, power)};
    for (auto _ : state) {
        benchmark::DoNotOptimize(SpeakerCurves(speaker).at(Curve::spl_max, at));
        benchmark::DoNotOptimize(low_cutoff(speaker));
        if (vented) benchmark::DoNotOptimize(SpeakerLimits(speaker, power, PortSize{}).loudest_port_air());
    }
}
BENCHMARK_CAPTURE(BM_CandidateOnTheCircuit, closed, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CandidateOnTheCircuit, vented, true)->Unit(benchmark::kMicrosecond);

// One frequency both ways: the level, the excursion and the vent's flow.
void BM_OneFrequencyOnTheReducedChamber(benchmark::State& state) {
    const EquivalentDriver d = example_driver();
    const Chamber chamber = vented_chamber(vented_vb, vented_fb);
    const Vent vent = tuning_vent(chamber, vented_fb);
    const ChamberDrive drive = chamber_drive(d, power);
    const ChamberResponse response(d, chamber, &vent);
    for (auto _ : state) benchmark::DoNotOptimize(response.at(at, drive));
}
BENCHMARK(BM_OneFrequencyOnTheReducedChamber)->Unit(benchmark::kMicrosecond);

void BM_OneFrequencyOnTheCircuit(benchmark::State& state) {
    const EquivalentDriver d = example_driver();
    const Chamber chamber = vented_chamber(vented_vb, vented_fb);
    const Vent vent = tuning_vent(chamber, vented_fb, 50);  // a port of 50 cm^2: its air's speed is read
    const SpeakerCurves curves(Speaker{d, one_chamber_box(chamber, &vent), drive_at_power(d, power)});
    for (auto _ : state)
        benchmark::DoNotOptimize(curves.at({Curve::normalised_level, Curve::excursion, Curve::vent_velocity}, at));
}
BENCHMARK(BM_OneFrequencyOnTheCircuit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
