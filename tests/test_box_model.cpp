// The box model: the worked figures of the five box types, the laws of its
// limits (radiators of unbounded compliance, several drivers, isobaric
// pairs, losses that vanish, the flows that leave the box), the group delay
// against the closed box's own, and inputs at the ends of the range.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "core/box_curves.h"
#include "core/box_cutoffs.h"
#include "core/box_types.h"
#include "core/equivalent_driver.h"
#include "worked_driver.h"

namespace {

constexpr double pi_value = 3.14159265358979323846;
constexpr double lossless = 1e9;
const BoxLosses no_losses{lossless, lossless, lossless};

// The driver of the worked figures, with Xmax 5 mm and Pe 100 W.
DriverDatasheet example_record() {
    DriverDatasheet r = worked_driver();
    r.xmax = 5;
    r.pe = 100;
    return r;
}

EquivalentDriver driver_of(const DriverDatasheet& r, const DriverArrangement& a = {}) {
    const DriverOutcome o = equivalent_driver(r, a);
    EXPECT_EQ(o.fault, DriverFault::none);
    return o.driver;
}
const EquivalentDriver example = driver_of(example_record());

double curve(const Speaker& sp, Curve c, double f) { return curves_at(sp, f)[static_cast<std::size_t>(c)].value; }

PassiveRadiator example_radiator(double fs = 36.09) {
    PassiveRadiator pr;
    pr.fs = fs;
    pr.vas = 30;
    pr.sd = 330;
    pr.qms = 8;
    pr.xmax = 12;
    return pr;
}

TEST(BoxModel, TheWorkedFigures) {
    const Speaker vented{example, vented_box(example, 45.39, 40.31).box, Drive{2.83, 0}};
    const ClosedBoxDesign butterworth = closed_box(example, 0, 0.7071);
    const ClosedBoxDesign thirty = closed_box(example, 30, 0);
    const RadiatorBoxDesign radiator = radiator_box(example, 45.39, 40.31, example_radiator());
    const Bandpass4Design bandpass = bandpass4_for_gain(example, 0.7, 0, 0, no_losses);
    const Bandpass4Design leaky_bandpass = bandpass4_for_gain(example, 0.7, 0);
    for (BoxFault fault : {butterworth.fault, thirty.fault, radiator.fault, bandpass.fault, leaky_bandpass.fault})
        ASSERT_EQ(fault, BoxFault::none);
    // Each to half a unit of the figure's last digit.
    const struct {
        const char* what;
        double value, figure, tolerance;
    } figures[] = {
        {"vented |Z| at 20 Hz", curve(vented, Curve::impedance, 20), 19.18, 5e-3},
        {"vented Z phase at 20 Hz", curve(vented, Curve::impedance_phase, 20), 52.45, 5e-3},
        {"vented |Z| at fb", curve(vented, Curve::impedance, 40.31), 7.731, 5e-4},
        {"vented Z phase at fb", curve(vented, Curve::impedance_phase, 40.31), -0.025, 5e-4},
        {"vented |Z| at 80 Hz", curve(vented, Curve::impedance, 80), 19.53, 5e-3},
        {"vented Z phase at 80 Hz", curve(vented, Curve::impedance_phase, 80), -52.17, 5e-3},
        {"vented group delay at 20 Hz", curve(vented, Curve::group_delay, 20), 11.78, 5e-3},
        {"vented group delay at fb", curve(vented, Curve::group_delay, 40.31), 14.39, 5e-3},
        {"vented group delay at 80 Hz", curve(vented, Curve::group_delay, 80), 3.003, 5e-4},
        {"closed Vb for Qtc 0.7071", butterworth.vb, 23.53, 5e-3},
        {"closed fc for Qtc 0.7071", butterworth.fc, 70.71, 5e-3},
        {"closed f3 for Qtc 0.7071", butterworth.f3.frequency, 70.79, 5e-3},
        {"closed Qtc in 30 l", thirty.qtc, 0.6532, 5e-5},
        {"closed fc in 30 l", thirty.fc, 65.32, 5e-3},
        {"closed f3 in 30 l", thirty.f3.frequency, 71.25, 5e-3},
        {"radiator's moving mass", radiator.moving_mass, 133.1, 0.05},
        {"radiator's mass as made", radiator.mass_as_made, 100, 0.05},
        {"radiator's mass to add", radiator.added_mass, 33.1, 0.05},
        {"radiator's notch", radiator.notch, 31.28, 5e-3},
        {"bandpass Qbp", bandpass.qbp, 0.7143, 5e-5},
        {"bandpass fb", bandpass.fb, 71.43, 5e-3},
        {"bandpass Vf", bandpass.vf, 15.68, 5e-3},
        {"bandpass Vr", bandpass.vr, 22.84, 5e-3},
        {"bandpass lossless peak", bandpass.band.peak_level, 0.002, 5e-4},
        {"bandpass peak with QL 7", leaky_bandpass.band.peak_level, -1.48, 5e-3},
        {"bandpass fl with QL 7", leaky_bandpass.band.low, 42.4, 0.05},
        {"bandpass fh with QL 7", leaky_bandpass.band.high, 121.7, 0.05},
    };
    for (const auto& f : figures) EXPECT_NEAR(f.value, f.figure, f.tolerance) << f.what;
}

TEST(BoxModel, TheMinus3dBPointsLieAt3dB) {
    const ClosedBoxDesign closed = closed_box(example, 0, 0);
    EXPECT_NEAR(closed.qtc, std::sqrt(0.5), 1e-12) << "neither Vb nor Qtc: Qtc 1/sqrt(2)";
    ASSERT_TRUE(closed.f3.found);
    EXPECT_NEAR(normalised_level(Speaker{example, closed.box, {}}, closed.f3.frequency), -3, 1e-9);
    const Bandpass4Design bandpass = bandpass4_for_gain(example, 0.7, 0);
    ASSERT_TRUE(bandpass.band.found);
    const Speaker sp{example, bandpass.box, {}};
    for (double edge : {bandpass.band.low, bandpass.band.high})
        EXPECT_NEAR(normalised_level(sp, edge), bandpass.band.peak_level - 3, 1e-9);
    EXPECT_NEAR(normalised_level(sp, bandpass.band.peak_frequency), bandpass.band.peak_level, 1e-12);
    for (double f : {bandpass.band.peak_frequency * 0.99, bandpass.band.peak_frequency * 1.01})
        EXPECT_LT(normalised_level(sp, f), bandpass.band.peak_level);
}

// A band's fl and fh are its outermost -3 dB points: the level stays under
// the peak's -3 dB below fl and above fh, however it dips between them (a
// dip deeper than 3 dB is the band's, its lowest level), and however
// narrow the peak is beside the search's grid.
TEST(BoxModel, ABandsEdgesAreItsOutermost3dBPoints) {
    DriverDatasheet loose = worked_driver();  // Qts 0.8
    loose.qes = 1;
    loose.qms = 4;
    const EquivalentDriver high_q = driver_of(loose);
    const Drive behind_4_ohm{1, 4};
    const struct {
        const char* what;
        EquivalentDriver driver;
        Box box;
        Drive drive;
        bool dip;
    } cases[] = {
        {"4th order behind Rg 4", example, bandpass4_box(example, 20, 10, 60, 0, {}, behind_4_ohm).box, behind_4_ohm, true},
        {"4th order, Qts 0.8", high_q, bandpass4_box(high_q, 20, 10, 60).box, {}, true},
        {"4th order, S 0.5 and 60 dB", example, bandpass4_for_gain(example, 0.5, 60).box, {}, false},
        {"6th order", example, bandpass6_box(example, 20, 30, 5, 90).box, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Speaker sp{c.driver, c.box, c.drive};
        const Band band = passband(sp);
        EXPECT_TRUE(band.found);
        EXPECT_LT(band.low, band.high);
        if (!band.found || !(band.low < band.high)) continue;
        const double threshold = band.peak_level - 3;
        EXPECT_NEAR(normalised_level(sp, band.low), threshold, 1e-6);
        EXPECT_NEAR(normalised_level(sp, band.high), threshold, 1e-6);
        // Ten octaves each way from the band's edges, 200 points an octave,
        // and 3999 points between them.
        for (int k = 1; k <= 2000; ++k) {
            const double below = band.low * std::exp2(-k / 200.0), above = band.high * std::exp2(k / 200.0);
            EXPECT_LT(normalised_level(sp, below), threshold) << below << " Hz";
            EXPECT_LT(normalised_level(sp, above), threshold) << above << " Hz";
        }
        const double step = std::pow(band.high / band.low, 1 / 4000.0);
        double lowest_inside = INFINITY, dip_at = 0;
        for (int k = 1; k < 4000; ++k) {
            const double f = band.low * std::pow(step, k), level = normalised_level(sp, f);
            EXPECT_LE(level, band.peak_level + 1e-9) << f << " Hz";
            if (level < lowest_inside) {
                lowest_inside = level;
                dip_at = f;
            }
        }
        EXPECT_EQ(band.dip, c.dip);
        EXPECT_EQ(band.dip, lowest_inside < threshold) << lowest_inside << " dB at " << dip_at << " Hz";
        if (!band.dip) continue;
        EXPECT_NEAR(normalised_level(sp, band.dip_frequency), band.dip_level, 1e-12);
        EXPECT_LE(band.dip_level, lowest_inside + 1e-9);
        EXPECT_NEAR(band.dip_frequency, dip_at, dip_at * (step - 1));
    }
}

TEST(BoxModel, DesignsThatDoNotExistSayWhy) {
    EXPECT_EQ(closed_box(example, 0, 0.4).fault, BoxFault::qtc_not_above_qts);
    EXPECT_EQ(closed_box(example, 0, 0.3).fault, BoxFault::qtc_not_above_qts);
    EXPECT_EQ(bandpass4_for_gain(example, 0.7, -12).fault, BoxFault::qbp_not_above_qts);
    // A radiator as made heavier than the tuning wants.
    const RadiatorBoxDesign heavy = radiator_box(example, 45.39, 40.31, example_radiator(20));
    EXPECT_EQ(heavy.fault, BoxFault::radiator_too_heavy);
    EXPECT_TRUE(heavy.box.chambers.empty());
    EXPECT_EQ(heavy.added_mass, 0);
}

TEST(BoxModel, ARadiatorsAddedMassGivesBackItsTuning) {
    const RadiatorBoxDesign r = radiator_box(example, 45.39, 40.31, example_radiator());
    const RadiatorBoxDesign added = radiator_box_with_added_mass(example, 45.39, r.added_mass, example_radiator());
    ASSERT_EQ(added.fault, BoxFault::none);
    EXPECT_NEAR(added.fb, 40.31, 1e-9);
    // The level falls into the notch, and the radiator moves.
    const Speaker sp{example, r.box, Drive{2.83, 0}};
    EXPECT_LT(normalised_level(sp, r.notch), -20);
    EXPECT_GT(curve(sp, Curve::radiator_excursion, 40), 0);
}

// A bandpass box reduced by hand: the cone's flow Ud passes through the
// rear chamber's impedance and the front's in series (each its compliance
// with absorption, its leak and its vent side by side), so that the rear
// pressure is -Ud Zr and the front's Ud Zf; the leaks and vents carry what
// leaves the box. Losses at each chamber's own tuning.
struct HandChamber {
    long double litres, tuning;
    bool vented;
    long double vent_area;  // [cm^2]
    long double ql, qa, qp;
    long double compliance() const { return litres / 1000 / (1.204L * 343 * 343); }
    std::complex<long double> vent(std::complex<long double> s) const {
        const long double w0 = 2 * 3.141592653589793238462643383279502884L * tuning;
        return s / (w0 * w0 * compliance()) + 1 / (w0 * compliance() * qp);
    }
    std::complex<long double> impedance(std::complex<long double> s) const {
        const long double w0 = 2 * 3.141592653589793238462643383279502884L * tuning, ca = compliance();
        const std::complex<long double> zc = 1 / (w0 * ca * qa) + 1.0L / (s * ca);
        std::complex<long double> y = 1.0L / zc + w0 * ca / ql;
        if (vented) y += 1.0L / vent(s);
        return 1.0L / y;
    }
    std::complex<long double> outflow(std::complex<long double> p, std::complex<long double> s) const {
        const long double w0 = 2 * 3.141592653589793238462643383279502884L * tuning;
        return p * (w0 * compliance() / ql) + (vented ? p / vent(s) : std::complex<long double>(0));
    }
};
struct HandBandpass {
    HandChamber rear, front;
    struct Result {
        std::complex<long double> pressure, impedance, rear_vent_flow, front_vent_flow;
    };
    Result at(long double f) const {
        const long double pi_l = 3.141592653589793238462643383279502884L, ws = 2 * pi_l * 40;
        const long double cms = 0.05L / (1.204L * 343 * 343 * 0.022L * 0.022L), mms = 1 / (ws * ws * cms);
        const long double rms = ws * mms / 4.4L, bl = std::sqrt(ws * mms * 6 / 0.44L), sd = 0.022L;
        const std::complex<long double> s(0, 2 * pi_l * f);
        const auto zm = s * mms + rms + 1.0L / (s * cms);
        const auto zr = rear.impedance(s), zf = front.impedance(s);
        const auto ud = (2.83L * bl / (6 * sd)) / ((bl * bl / 6 + zm) / (sd * sd) + zr + zf);
        const auto u0 = rear.outflow(-ud * zr, s) + front.outflow(ud * zf, s);
        return {s * 1.204L * u0 / (2 * pi_l), 6.0L + bl * bl / (zm + sd * sd * (zr + zf)),
                rear.vented ? -ud * zr / rear.vent(s) : std::complex<long double>(0),
                front.vented ? ud * zf / front.vent(s) : std::complex<long double>(0)};
    }
};

void expect_bandpass(const Speaker& sp, const HandBandpass& hand) {
    for (double f : {12.0, 30.0, 45.0, 70.0, 95.0, 160.0, 600.0}) {
        SCOPED_TRACE(f);
        const HandBandpass::Result r = hand.at(f);
        const CurvePoint p = curves_at(sp, f);
        auto at = [&](Curve c) { return p[static_cast<std::size_t>(c)].value; };
        EXPECT_NEAR(at(Curve::spl), static_cast<double>(20 * std::log10(std::abs(r.pressure) / 20e-6L)), 1e-9);
        EXPECT_NEAR(at(Curve::phase), static_cast<double>(std::arg(r.pressure) * 180 / 3.14159265358979323846L), 1e-9);
        EXPECT_NEAR(at(Curve::impedance), static_cast<double>(std::abs(r.impedance)), 1e-9);
        // The front vent is the box's first, the rear its second.
        if (hand.rear.vented) {
            const auto speed =
                static_cast<double>(std::sqrt(2.0L) * std::abs(r.rear_vent_flow) / (hand.rear.vent_area / 1e4L));
            EXPECT_NEAR(at(Curve::vent_velocity_rear), speed, speed * 1e-9);
        }
        if (hand.front.vented && hand.front.vent_area > 0) {
            const auto speed =
                static_cast<double>(std::sqrt(2.0L) * std::abs(r.front_vent_flow) / (hand.front.vent_area / 1e4L));
            EXPECT_NEAR(at(Curve::vent_velocity), speed, speed * 1e-9);
        }
    }
}

TEST(BoxModel, TheBandpassBoxesAgainstTheirReductionByHand) {
    const BoxLosses losses{9, 15, 25};
    const double fr = 40 * std::sqrt(1 + 50 / 22.84);  // the closed rear chamber's tuning
    // QL is the leak of the vented chamber: the sealed rear chamber has none.
    const long double sealed = std::numeric_limits<long double>::infinity();
    const HandBandpass fourth{{22.84L, fr, false, 0, sealed, 15, 25}, {15.68L, 71.43L, true, 0, 9, 15, 25}};
    expect_bandpass(Speaker{example, bandpass4_box(example, 22.84, 15.68, 71.43, 0, losses).box, Drive{2.83, 0}},
                    fourth);
    const HandBandpass sixth{{30, 40, true, 40, 9, 15, 25}, {20, 90, true, 30, 9, 15, 25}};
    const Bandpass6Design b = bandpass6_box(example, 30, 40, 20, 90, 40, 30, losses);
    expect_bandpass(Speaker{example, b.box, Drive{2.83, 0}}, sixth);
    ASSERT_TRUE(b.band.found);
    EXPECT_LT(b.band.low, b.band.peak_frequency);
    EXPECT_GT(b.band.high, b.band.peak_frequency);
}

// Curves of two speakers compared at a few frequencies.
struct Comparison {
    double level_offset = 0;     // dB the second's level lies above the first's
    double impedance_ratio = 1;  // the second's over the first's
};
void expect_curves(const Speaker& a, const Speaker& b, const Comparison& c, double tolerance) {
    for (double f : {10.0, 25.0, 40.0, 63.0, 150.0, 1000.0}) {
        SCOPED_TRACE(f);
        const CurvePoint pa = curves_at(a, f), pb = curves_at(b, f);
        auto at = [](const CurvePoint& p, Curve cv) { return p[static_cast<std::size_t>(cv)].value; };
        EXPECT_NEAR(at(pb, Curve::spl) - at(pa, Curve::spl), c.level_offset, tolerance);
        EXPECT_NEAR(at(pb, Curve::phase), at(pa, Curve::phase), tolerance);
        EXPECT_NEAR(at(pb, Curve::impedance) / at(pa, Curve::impedance), c.impedance_ratio, tolerance);
        EXPECT_NEAR(at(pb, Curve::impedance_phase), at(pa, Curve::impedance_phase), tolerance);
    }
}

TEST(BoxModel, ARadiatorOfUnboundedComplianceIsAVentOfTheSameTuning) {
    PassiveRadiator soft = example_radiator(0.001);
    soft.vas = 1e12;
    soft.qms = std::numeric_limits<double>::infinity();
    const RadiatorBoxDesign r = radiator_box(example, 45.39, 40.31, soft);
    ASSERT_EQ(r.fault, BoxFault::none);
    const VentedBoxDesign v = vented_box(example, 45.39, 40.31);
    expect_curves(Speaker{example, v.box, Drive{2.83, 0}}, Speaker{example, r.box, Drive{2.83, 0}}, {}, 1e-6);
}

// The worked driver with a coil: Le 0.3 mH and its lossy inductance, 1.2 mH || 8 ohm.
DriverDatasheet with_coil(DriverDatasheet r) {
    r.le = 0.3;
    r.l2 = 1.2;
    r.r2 = 8;
    return r;
}

TEST(BoxModel, DriversInParallelAndInSeries) {
    for (const DriverDatasheet& record : {example_record(), with_coil(example_record())}) {
        SCOPED_TRACE(record.l2);
        const EquivalentDriver one_driver = driver_of(record);
        const VentedBoxDesign one = vented_box(one_driver, 45.39, 40.31);
        const Speaker single{one_driver, one.box, Drive{2.83, 0}};
        for (int n : {2, 3, 5}) {
            SCOPED_TRACE(n);
            // N drivers in N Vb, the same tuning.
            const EquivalentDriver parallel = driver_of(record, {n, Wiring::parallel, false});
            const EquivalentDriver series = driver_of(record, {n, Wiring::series, false});
            const Box box = vented_box(parallel, 45.39 * n, 40.31).box;
            expect_curves(single, Speaker{parallel, box, Drive{2.83, 0}}, {20 * std::log10(n), 1.0 / n}, 1e-9);
            expect_curves(single, Speaker{series, box, Drive{2.83, 0}}, {0, 1.0 * n}, 1e-9);
            EXPECT_NEAR(parallel.vas, n * one_driver.vas, 1e-12);
            EXPECT_NEAR(parallel.pe, n * one_driver.pe, 1e-9);
        }
    }
}

TEST(BoxModel, AnIsobaricPairInHalfTheBox) {
    const Speaker single{example, vented_box(example, 45.39, 40.31).box, Drive{2.83, 0}};
    const EquivalentDriver parallel = driver_of(example_record(), {1, Wiring::parallel, true});
    const EquivalentDriver series = driver_of(example_record(), {1, Wiring::series, true});
    EXPECT_NEAR(parallel.vas, example.vas / 2, 1e-15);
    EXPECT_EQ(parallel.qts, example.qts);
    const Box half = vented_box(parallel, 45.39 / 2, 40.31).box;
    expect_curves(single, Speaker{parallel, half, Drive{2.83, 0}}, {0, 0.5}, 1e-9);
    expect_curves(single, Speaker{series, half, Drive{2.83, 0}}, {20 * std::log10(0.5), 2}, 1e-9);
    // Two pairs are four drivers.
    EXPECT_NEAR(driver_of(example_record(), {2, Wiring::parallel, true}).pe, 4 * example.pe, 1e-9);
}

// The vented box without losses in closed form: H(s) = (sT)^4 / D(sT),
// a1 = 1 / (sqrt(h) Qts), a2 = (alpha + 1 + h^2) / h, a3 = sqrt(h) / Qts.
double lossless_vented_level(double fs, double qts, double vas, double vb, double fb, double f) {
    const long double h = fb / fs, alpha = vas / vb, root_h = std::sqrt(h);
    const long double a1 = 1 / (root_h * qts), a2 = (alpha + 1 + h * h) / h, a3 = root_h / qts;
    const std::complex<long double> st(0, f / std::sqrt(static_cast<long double>(fs) * fb));
    const std::complex<long double> d = st * st * st * st + a1 * st * st * st + a2 * st * st + a3 * st + 1.0L;
    return static_cast<double>(20 * std::log10(std::abs(st * st * st * st / d)));
}

TEST(BoxModel, LossesThatVanishGiveTheLosslessCurve) {
    for (double q : {1e9, 1e12, static_cast<double>(INFINITY)}) {
        SCOPED_TRACE(q);
        const VentedBoxDesign v = vented_box(example, 45.39, 40.31, 0, BoxLosses{q, q, q});
        const Speaker sp{example, v.box, {}};
        for (double f : {5.0, 20.0, 40.31, 80.0, 400.0})
            EXPECT_NEAR(normalised_level(sp, f), lossless_vented_level(40, 0.4, 50, 45.39, 40.31, f), 1e-6) << f;
    }
}

TEST(BoxModel, TheAirThatLeavesTheBoxIsTheSumOfItsOpenings) {
    // U0 comes from the chambers' compliances; the vents', leaks' and the
    // cone's own flows must add up to it.
    const Bandpass6Design b = bandpass6_box(example, 30, 40, 20, 90, 0, 0, BoxLosses{5, 20, 30});
    const Box& box = b.box;
    for (double f : {10.0, 40.0, 70.0, 300.0}) {
        const Complex s(0, 2 * pi_value * f);
        const CircuitState<Complex> st = evaluate_circuit(example, box, Drive{2.83, 0}, s);
        ASSERT_TRUE(st.solved);
        const Complex sum = st.vent_flow[0] + st.vent_flow[1] + st.leak_flow[0] + st.leak_flow[1];
        EXPECT_LT(std::abs(sum - st.radiated_flow), 1e-12 * std::abs(st.radiated_flow)) << f;
    }
    const VentedBoxDesign v = vented_box(example, 45.39, 40.31, 0, BoxLosses{5, 20, 30});
    const CircuitState<Complex> st = evaluate_circuit(example, v.box, Drive{2.83, 0}, Complex(0, 2 * pi_value * 63));
    const Complex sum = st.vent_flow[0] + st.leak_flow[0] + st.cone_flow;
    EXPECT_LT(std::abs(sum - st.radiated_flow), 1e-12 * std::abs(st.radiated_flow));
}

TEST(BoxModel, AVentsAreaSetsOnlyTheSpeedOfItsAir) {
    // The limits' search for the loudest port air reads the cone's excursion
    // from the evaluation of a vent of 1 m^2: every curve but the vents' air
    // speed is the same to the last bit, and the speed goes as 1 / area.
    const Box boxes[] = {vented_box(example, 45.39, 40.31, 44.18).box,
                         bandpass6_box(example, 30, 40, 20, 90, 30, 20).box};  // the vents in cm^2
    for (const Box& box : boxes) {
        Box unit = box;
        unit.vents[0].area = 1;
        const Speaker sp{example, box, drive_at_power(example, 10)}, unit_sp{example, unit, sp.drive};
        for (double f : {10.0, 40.31, 63.0, 300.0}) {
            SCOPED_TRACE(f);
            const CurvePoint a = curves_at(sp, f), b = curves_at(unit_sp, f);
            const std::size_t vent = static_cast<std::size_t>(Curve::vent_velocity);
            for (std::size_t c = 0; c < curve_count; ++c) {
                if (c == vent) continue;
                // The same value, or none in both (a curve the box lacks).
                const bool none = std::isnan(a[c].value) && std::isnan(b[c].value);
                EXPECT_TRUE(a[c].value == b[c].value || none) << c << ": " << a[c].value << ", " << b[c].value;
            }
            EXPECT_NEAR(a[vent].value * box.vents[0].area, b[vent].value, 1e-12 * b[vent].value);
        }
    }
}

TEST(BoxModel, ACurveReadAloneIsTheOneOfEveryCurvesEvaluation) {
    // The searches read a curve (or two) from an evaluation without slopes,
    // the charts (the level at 1 W among them) from every curve's: the same
    // to the last bit, whatever the box, the coil and the drive.
    DriverDatasheet r = example_record();
    r.le = 0.8;
    const EquivalentDriver coil = driver_of(r);
    for (const EquivalentDriver& d : {example, coil}) {
        const Box boxes[] = {closed_box(d, 30, 0).box, vented_box(d, 45.39, 40.31, 44.18, BoxLosses{5, 20, 30}).box,
                             radiator_box(d, 45.39, 40.31, example_radiator()).box,
                             bandpass4_box(d, 30, 20, 60, 30).box, bandpass6_box(d, 30, 40, 20, 90, 30, 20).box};
        for (const Box& box : boxes)
            for (const Drive& drive : {Drive{}, drive_at_power(d, 10), drive_at_power(d, 10, 0.5)}) {
                const Speaker sp{d, box, drive};
                const SpeakerCurves curves(sp);
                for (int i = 0; i <= 40; ++i) {
                    const double f = 2 * std::pow(10000.0, i / 40.0);
                    SCOPED_TRACE(f);
                    const CurvePoint every = curves.at(f);
                    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
                    for (std::size_t c = 0; c < curve_count; ++c)
                        EXPECT_TRUE(same(curves.at(static_cast<Curve>(c), f).value, every[c].value)) << c;
                    const CurvePoint two = curves.at({Curve::vent_velocity, Curve::excursion}, f);
                    for (Curve c : {Curve::vent_velocity, Curve::excursion})
                        EXPECT_TRUE(same(two[static_cast<std::size_t>(c)].value, every[static_cast<std::size_t>(c)].value));
                    EXPECT_TRUE(std::isnan(two[static_cast<std::size_t>(Curve::spl)].value));
                    EXPECT_TRUE(same(normalised_level(sp, f), every[static_cast<std::size_t>(Curve::normalised_level)].value));
                }
            }
    }
}

TEST(BoxModel, TheClosedBoxsGroupDelayIsItsSecondOrderOwn) {
    // A closed box without losses, Le = 0: H = (sT)^2 / ((sT)^2 + sT/Q + 1),
    // whose group delay is (T/Q)(1 + (wT)^2) / ((1 - (wT)^2)^2 + (wT/Q)^2).
    for (double qtc : {0.5, 0.7071, 1.2}) {
        const ClosedBoxDesign c = closed_box(example, 0, qtc);
        const Speaker sp{example, c.box, Drive{2.83, 0}};
        const double t = 1 / (2 * pi_value * c.fc);
        for (double f : {5.0, 30.0, c.fc, 100.0, 2000.0}) {
            const double wt = 2 * pi_value * f * t;
            const double expected =
                (t / c.qtc) * (1 + wt * wt) / ((1 - wt * wt) * (1 - wt * wt) + (wt / c.qtc) * (wt / c.qtc)) * 1000;
            EXPECT_NEAR(curve(sp, Curve::group_delay, f), expected, expected * 1e-12) << qtc << " at " << f;
        }
    }
}

TEST(BoxModel, TheVentedBoxsGroupDelayAgainstItsDenominator) {
    // p / p_pass = (sT)^4 / D(s): the group delay is Re(D'(s) / D(s)) at
    // s = j w, D with the losses QL = 7 of today's response.
    const VentedBoxDesign v = vented_box(example, 45.39, 40.31);
    const Speaker sp{example, v.box, Drive{2.83, 0}};
    const long double ql = 7, h = 40.31L / 40, alpha = 50 / 45.39L, q = 0.4L, root_h = std::sqrt(h);
    const long double a1 = (ql + h * q) / (root_h * ql * q), a2 = (h + (alpha + 1 + h * h) * ql * q) / (h * ql * q);
    const long double a3 = (h * ql + q) / (root_h * ql * q);
    const long double t = 1 / (2 * 3.14159265358979323846L * std::sqrt(40 * 40.31L));
    for (double f : {10.0, 20.0, 40.31, 80.0, 500.0}) {
        const std::complex<long double> st(0, 2 * 3.14159265358979323846L * f * t);
        const auto d = st * st * st * st + a1 * st * st * st + a2 * st * st + a3 * st + 1.0L;
        const auto slope = t * (4.0L * st * st * st + 3 * a1 * st * st + 2 * a2 * st + a3);
        const double expected = static_cast<double>(std::real(slope / d) * 1000);
        EXPECT_NEAR(curve(sp, Curve::group_delay, f), expected, std::fabs(expected) * 1e-12) << f;
    }
}

TEST(BoxModel, ANominalDriverHasOnlyRelativeCurves) {
    DriverDatasheet r;
    r.fs = 40;
    r.qts = 0.4;
    r.vas = 50;
    const DriverOutcome o = equivalent_driver(r);
    ASSERT_EQ(o.fault, DriverFault::none);
    EXPECT_FALSE(o.driver.qes_known);
    const Speaker sp{o.driver, vented_box(o.driver, 45.39, 40.31).box, Drive{2.83, 0}};
    const CurvePoint p = curves_at(sp, 30);
    for (Curve c : {Curve::spl, Curve::impedance, Curve::impedance_phase, Curve::excursion, Curve::spl_max}) {
        const Reading& reading = p[static_cast<std::size_t>(c)];
        EXPECT_FALSE(reading.exists());
        EXPECT_TRUE(reading.missing.has(Input::qes));
        EXPECT_TRUE(std::isnan(reading.value));
    }
    EXPECT_TRUE(p[static_cast<std::size_t>(Curve::vent_velocity)].missing.has(Input::vent_area));
    EXPECT_TRUE(p[static_cast<std::size_t>(Curve::radiator_excursion)].missing.has(Input::radiator));
    // Its level is the full driver's: only Qts matters with Le = 0, Rg = 0.
    const Speaker full{example, vented_box(example, 45.39, 40.31).box, Drive{2.83, 0}};
    for (double f : {15.0, 30.0, 40.31, 90.0}) {
        EXPECT_NEAR(curve(sp, Curve::normalised_level, f), curve(full, Curve::normalised_level, f), 1e-9) << f;
        EXPECT_NEAR(curve(sp, Curve::group_delay, f), curve(full, Curve::group_delay, f), 1e-9) << f;
    }
}

// Re cancels out of every curve at a given power (with Le = 0 and Rg = 0):
// a datasheet without Re gives the full driver's levels, excursion and air
// speed at the same power, and no impedance.
TEST(BoxModel, WithoutReTheCurvesAtAPowerAreTheFullDriversAndTheImpedanceIsMissing) {
    DriverDatasheet r = example_record();
    r.re = 0;
    const EquivalentDriver no_re = driver_of(r);
    EXPECT_TRUE(no_re.qes_known);
    EXPECT_FALSE(no_re.re_known);
    const Box box = vented_box(example, 45.39, 40.31, 50).box;
    const Speaker sp{no_re, box, drive_at_power(no_re, 20)};
    const Speaker full{example, box, drive_at_power(example, 20)};
    for (double f : {15.0, 30.0, 40.31, 90.0})
        for (Curve c : {Curve::spl, Curve::excursion, Curve::vent_velocity, Curve::spl_max})
            EXPECT_NEAR(curve(sp, c, f), curve(full, c, f), std::fabs(curve(full, c, f)) * 1e-12) << f;
    const Reading z = curves_at(sp, 30)[static_cast<std::size_t>(Curve::impedance)];
    EXPECT_TRUE(z.missing.has(Input::re));
    EXPECT_FALSE(z.missing.has(Input::qes));
}

// The coil's lossy inductance, L2 || R2 in series with Le, in every box
// type: at the terminals it adds s L2 R2 / (s L2 + R2) to the impedance Z.
// The box loads the cone as before, so at one voltage the cone's velocity,
// and with it every flow and pressure, goes as 1 / (Rg + Z): the levels
// fall by 20 log10 |(Rg + Z1) / (Rg + Z0)|, their phase by its angle, the
// excursions and the air's speeds by its size, and the group delay moves
// by the angle's slope, -d/dw arg((Rg + Z0) / (Rg + Z1)).
TEST(BoxModel, TheCoilsLossyInductanceIsInSeriesWithItsLe) {
    DriverDatasheet plain = with_coil(example_record());
    plain.l2 = plain.r2 = 0;
    const EquivalentDriver d0 = driver_of(plain), d1 = driver_of(with_coil(example_record()));
    // Only both together, and with Re, as Le.
    for (auto lacks : {&DriverDatasheet::l2, &DriverDatasheet::r2, &DriverDatasheet::re}) {
        DriverDatasheet r = with_coil(example_record());
        r.*lacks = 0;
        EXPECT_EQ(driver_of(r).l2, 0);
        EXPECT_EQ(driver_of(r).r2, 0);
    }
    const Box boxes[] = {closed_box(d0, 30, 0).box, vented_box(d0, 45.39, 40.31, 50).box,
                         radiator_box(d0, 45.39, 40.31, example_radiator()).box, bandpass4_box(d0, 20, 10, 60, 30).box,
                         bandpass6_box(d0, 30, 40, 20, 90, 30, 30).box};
    const double rg = 0.5;
    auto value = [](const CurvePoint& p, Curve c) { return p[static_cast<std::size_t>(c)].value; };
    auto terminals = [&](const EquivalentDriver& d, const Box& box, double f) {
        const CurvePoint p = curves_at(Speaker{d, box, Drive{2.83, rg}}, f);
        return std::polar(value(p, Curve::impedance), value(p, Curve::impedance_phase) * pi_value / 180);
    };
    // arg((Rg + Z0) / (Rg + Z1)) [rad]
    auto angle = [&](const Box& box, double f) {
        return std::arg((rg + terminals(d0, box, f)) / (rg + terminals(d1, box, f)));
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.chambers.size() * 10 + box.vents.size() + box.radiators.size() * 100);
        for (double f : {10.0, 40.0, 150.0, 1000.0, 5000.0}) {
            SCOPED_TRACE(f);
            const std::complex<double> s(0, 2 * pi_value * f), z0 = terminals(d0, box, f), z1 = terminals(d1, box, f);
            EXPECT_NEAR(std::abs(z1 - z0 - s * 1.2e-3 * 8.0 / (s * 1.2e-3 + 8.0)), 0, 1e-12 * std::abs(z1));
            const std::complex<double> ratio = (rg + z0) / (rg + z1);
            const CurvePoint p0 = curves_at(Speaker{d0, box, Drive{2.83, rg}}, f),
                             p1 = curves_at(Speaker{d1, box, Drive{2.83, rg}}, f);
            for (Curve c : {Curve::spl, Curve::normalised_level})
                EXPECT_NEAR(value(p1, c) - value(p0, c), 20 * std::log10(std::abs(ratio)), 1e-9);
            const double turn = value(p1, Curve::phase) - value(p0, Curve::phase);
            EXPECT_NEAR(std::remainder(turn - std::arg(ratio) * 180 / pi_value, 360), 0, 1e-9);
            for (Curve c : {Curve::excursion, Curve::vent_velocity, Curve::vent_velocity_rear, Curve::radiator_excursion})
                if (p0[static_cast<std::size_t>(c)].exists()) {
                    EXPECT_NEAR(value(p1, c) / value(p0, c), std::abs(ratio), 1e-12) << static_cast<int>(c);
                }
            const double h = 1e-6 * f;
            const double slope = (angle(box, f + h) - angle(box, f - h)) / (2 * pi_value * 2 * h);
            EXPECT_NEAR(value(p1, Curve::group_delay) - value(p0, Curve::group_delay), -slope * 1000, 1e-7);
        }
    }
}

TEST(BoxModel, QtsAndQesGiveTheQmsThatKeepsTheTotal) {
    DriverDatasheet r = example_record();
    r.qms = 0;
    r.qts = 0.38;
    const DriverOutcome o = equivalent_driver(r);
    ASSERT_EQ(o.fault, DriverFault::none);
    EXPECT_DOUBLE_EQ(o.driver.qts, 0.38);
    // Qms = Qts Qes / (Qes - Qts) = 0.38 * 0.44 / 0.06 = 2.78667: Rms = ws Mms / Qms.
    EXPECT_NEAR(2 * pi_value * 40 * o.driver.mms / o.driver.rms, 0.38 * 0.44 / 0.06, 1e-12);
    r.qts = 0.44;
    EXPECT_EQ(equivalent_driver(r).fault, DriverFault::qes_not_above_qts);
    r.qts = 0.5;
    EXPECT_EQ(equivalent_driver(r).fault, DriverFault::qes_not_above_qts);
}

}  // namespace
