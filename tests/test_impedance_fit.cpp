// The impedance fit: the worked example, curves made from a driver's
// physical parts (clean, with a lossy coil, with noise, thinned, with and
// without phase, with Re given or not, with their columns amiss, long ones)
// against their true parameters, curves that fall short of a measurement,
// and curves without a resonance in them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/impedance_fit.h"
#include "core/impedance_model.h"
#include "synthetic_impedance.h"

namespace {

// The worked example: Re 6 ohm, fs 40 Hz, Qms 4.4, Qes 0.44, Mms 21.71 g.
constexpr double re = 6, fs = 40, qms = 4.4, qes = 0.44, mms = 0.02171;
constexpr double qts = qms * qes / (qms + qes);  // 0.4

synthetic::Parts plain_driver() { return synthetic::from_datasheet(re, fs, qms, qes, mms); }

// A woofer's coil: 0.3 mH in series with 0.8 mH || 4 ohm.
synthetic::Parts lossy_driver() {
    synthetic::Parts p = plain_driver();
    p.le = 0.3e-3;
    p.l2 = 0.8e-3;
    p.r2 = 4;
    return p;
}

TEST(ImpedanceFit, TheWorkedExample) {
    // Zmax = Re (1 + Qms / Qes) = 66 ohm; f1 f2 = fs^2 and f2 - f1 = fs sqrt(r0) / Qms.
    const ImpedanceFit f = fit_impedance(synthetic::curve(plain_driver(), {}), re);
    ASSERT_TRUE(f.fitted) << f.reason;
    EXPECT_NEAR(f.classic.zmax, 66.00, 0.005);
    EXPECT_NEAR(f.classic.r0, 11.00, 0.005);
    EXPECT_NEAR(f.classic.f1, 27.67, 0.005);
    EXPECT_NEAR(f.classic.f2, 57.82, 0.005);
    EXPECT_NEAR(f.classic.fs, fs, 0.005);
    EXPECT_NEAR(f.classic.qms, qms, 0.005);
    EXPECT_NEAR(f.classic.qes, qes, 0.0005);
    EXPECT_EQ(f.classic.re, re);
    EXPECT_NEAR(f.model.fs, fs, fs * 1e-9);
    EXPECT_NEAR(f.model.qms, qms, qms * 1e-9);
    EXPECT_NEAR(f.model.qes, qes, qes * 1e-9);
    EXPECT_NEAR(f.qts, qts, qts * 1e-9);
    EXPECT_EQ(f.model.re, re);  // given: held
    EXPECT_FALSE(f.re_from_curve);
    EXPECT_TRUE(f.used_phase);
    EXPECT_EQ(f.coil, CoilModel::inductance);
    EXPECT_LT(f.model.le, 1e-6);  // mH: a coil without inductance
    EXPECT_LT(f.residual, 1e-4);
}

TEST(ImpedanceFit, TheModelIsTheDriversCircuit) {
    // The Q form of the fit's model against the circuit of Bl, Mms, Cms and
    // Rms: the same impedance at every frequency.
    const synthetic::Parts p = lossy_driver();
    const ImpedanceModel m{re, fs, qms, qes, 0.3, 0.8, 4};
    for (double f : {1.0, 12.5, 27.67, 40.0, 57.82, 300.0, 4000.0, 50000.0}) {
        const std::complex<long double> z = synthetic::impedance(p, f);
        const std::complex<double> got = model_impedance(m, f);
        EXPECT_NEAR(got.real(), static_cast<double>(z.real()), static_cast<double>(std::abs(z)) * 1e-13) << f;
        EXPECT_NEAR(got.imag(), static_cast<double>(z.imag()), static_cast<double>(std::abs(z)) * 1e-13) << f;
    }
}

// Noise of 1 % on the magnitude and 0.5 degrees on the phase. Over 100
// seeds the fit's errors had RMS values of 0.02 % (fs), 0.2 % (Qms),
// 0.08 % (Qes) and 0.1 % (Re when fitted), the classic estimate's 0.8 %
// (fs) and 3 % (Qms, biased up by the noise on the peak's top): the
// tolerances below are about five times those.
TEST(ImpedanceFit, CurvesOfKnownDriversGiveTheirParameters) {
    synthetic::Sampling clean, noisy, thinned, magnitude, noisy_magnitude;
    noisy.magnitude_noise = noisy_magnitude.magnitude_noise = 0.01;
    noisy.phase_noise = noisy_magnitude.phase_noise = 0.5;
    thinned.points = 50;  // 16 % apart
    magnitude.phase = noisy_magnitude.phase = false;
    const double noise_rms = 100 * std::hypot(0.01, 0.5 * static_cast<double>(synthetic::pi) / 180);  // the complex relative error [%]
    const struct {
        const char* name;
        synthetic::Parts parts;
        synthetic::Sampling sampling;
        bool re_given;
        double classic_fs, classic_q;  // relative tolerances of the classic estimate
        double fit_fs, fit_q;          // and of the fit (Re with the Q's)
        double residual;               // the RMS residual expected [%]: 0 on a clean curve
    } cases[] = {
        // Clean curves: the fit meets the parameters to the precision of its
        // stopping test; the classic estimate to the interpolation between
        // points 0.76 % apart, and on the lossy coil to what the coil adds
        // to |Z| around the peak (its Qms 0.9 % high).
        {"plain coil", plain_driver(), clean, true, 1e-3, 2e-3, 1e-8, 1e-8, 0},
        {"lossy coil", lossy_driver(), clean, true, 2e-3, 2e-2, 1e-8, 1e-8, 0},
        {"thinned to 50 points", lossy_driver(), thinned, true, 1e-2, 5e-2, 1e-8, 1e-8, 0},
        {"magnitude alone", lossy_driver(), magnitude, true, 2e-3, 2e-2, 1e-8, 1e-8, 0},
        // Re from the curve: its lowest point (10 Hz) holds 1.2 ohm of the
        // motional part, 20 % over Re, and the classic Qes 25 % over.
        {"Re from the curve", lossy_driver(), clean, false, 2e-3, 0.3, 1e-8, 1e-8, 0},
        {"noise", lossy_driver(), noisy, true, 3e-2, 0.1, 1e-3, 1e-2, noise_rms},
        {"noise, magnitude alone", lossy_driver(), noisy_magnitude, true, 3e-2, 0.1, 2e-3, 2e-2, 1},
        {"noise, Re from the curve", lossy_driver(), noisy, false, 3e-2, 0.3, 1e-3, 1e-2, noise_rms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImpedanceFit f = fit_impedance(synthetic::curve(c.parts, c.sampling), c.re_given ? re : 0);
        ASSERT_TRUE(f.fitted) << f.reason;
        EXPECT_EQ(f.re_from_curve, !c.re_given);
        EXPECT_EQ(f.used_phase, c.sampling.phase);
        EXPECT_NEAR(f.classic.fs, fs, fs * c.classic_fs);
        EXPECT_NEAR(f.classic.qms, qms, qms * c.classic_q);
        EXPECT_NEAR(f.classic.qes, qes, qes * c.classic_q);
        EXPECT_NEAR(f.model.fs, fs, fs * c.fit_fs);
        EXPECT_NEAR(f.model.qms, qms, qms * c.fit_q);
        EXPECT_NEAR(f.model.qes, qes, qes * c.fit_q);
        EXPECT_NEAR(f.qts, qts, qts * c.fit_q);
        EXPECT_NEAR(f.model.re, re, re * c.fit_q);
        if (c.residual == 0) {
            EXPECT_LT(f.residual, 1e-4);
        } else {
            // What is left is the noise: its RMS, less the share the fit's
            // seven parameters take of 1000 points.
            EXPECT_NEAR(f.residual, c.residual, c.residual * 0.05);
        }
        // The lossy coil is found; on clean curves its parts too.
        EXPECT_EQ(f.coil, c.parts.l2 > 0 ? CoilModel::lossy_inductance : CoilModel::inductance);
        if (c.residual == 0 && c.parts.l2 > 0) {
            EXPECT_NEAR(f.model.le, 0.3, 0.3 * 1e-6);
            EXPECT_NEAR(f.model.l2, 0.8, 0.8 * 1e-6);
            EXPECT_NEAR(f.model.r2, 4, 4 * 1e-6);
        }
    }
}

TEST(ImpedanceFit, ReFromTheCurveIsItsLowestPointBelowTheResonance) {
    synthetic::Sampling s;
    s.low = 5;
    const ImpedanceCurve curve = synthetic::curve(lossy_driver(), s);
    const ImpedanceFit f = fit_impedance(curve, NAN);  // not a number: unknown
    ASSERT_TRUE(f.fitted) << f.reason;
    EXPECT_TRUE(f.re_from_curve);
    EXPECT_EQ(f.classic.re, curve.points.front().magnitude);  // |Z| falls all the way from 5 Hz to fs
    EXPECT_GT(f.classic.re, re);
    EXPECT_NEAR(f.model.re, re, re * 1e-8);
}

using synthetic::Fault;

TEST(ImpedanceFit, ACurveWithItsColumnsAmissIsReadAsADriversCurve) {
    const struct {
        const char* name;
        Fault fault;
        bool khz, radians, reversed, set_aside;
    } cases[] = {
        {"as measured", Fault::none, false, false, false, false},
        {"phase in radians", Fault::radians, false, true, false, false},
        {"phase reversed", Fault::reversed, false, false, true, false},
        {"phase reversed, in radians", Fault::reversed_radians, false, true, true, false},
        {"frequencies in kHz", Fault::kilohertz, true, false, false, false},
        // Phases no impedance of the model has: the magnitude alone.
        {"phase off by 30 degrees", Fault::phase_offset, false, false, false, true},
        {"phase 0 throughout", Fault::phase_zero, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImpedanceFit f = fit_impedance(synthetic::with_fault(synthetic::curve(lossy_driver(), {}), c.fault), re);
        ASSERT_TRUE(f.fitted) << f.reason;
        EXPECT_EQ(f.reading.frequencies_in_khz, c.khz);
        EXPECT_EQ(f.reading.phase_in_radians, c.radians);
        EXPECT_EQ(f.reading.phase_reversed, c.reversed);
        EXPECT_EQ(f.phase_set_aside, c.set_aside);
        EXPECT_EQ(f.used_phase, !c.set_aside);
        // The fit as of the curve in Hz, ohm and degrees: the driver whole.
        EXPECT_NEAR(f.model.fs, fs, fs * 1e-8);
        EXPECT_NEAR(f.model.qms, qms, qms * 1e-8);
        EXPECT_NEAR(f.model.qes, qes, qes * 1e-8);
        EXPECT_NEAR(f.model.le, 0.3, 0.3 * 1e-6);
        EXPECT_NEAR(f.model.l2, 0.8, 0.8 * 1e-6);
        EXPECT_NEAR(f.model.r2, 4, 4 * 1e-6);
        EXPECT_LT(f.residual, 1e-4);
        if (c.set_aside) {
            EXPECT_GT(f.phase_residual, poor_fit_residual);
        }
        EXPECT_NEAR(f.span.first, 10, 1e-9);
        EXPECT_NEAR(f.span.last, 20000, 1e-9);
    }
}

TEST(ImpedanceFit, ACurveThatFallsShortOfADriversMeasurementSaysWhere) {
    // The worked example's f1 27.67 Hz and f2 57.82 Hz; a midrange of
    // fs 400 Hz (f1 277 Hz) measured from 150 Hz.
    const synthetic::Parts midrange = synthetic::from_datasheet(re, 400, qms, qes, 0.002);
    const struct {
        const char* name;
        synthetic::Parts parts;
        double low, high;
        bool starts_high, ends_low, peak_at_start, peak_at_end;
    } cases[] = {
        {"10 Hz to 20 kHz", lossy_driver(), 10, 20000, false, false, false, false},
        {"to 500 Hz", lossy_driver(), 10, 500, false, true, false, false},
        {"from 25 Hz, under a sixth of an octave below f1", lossy_driver(), 25, 20000, false, false, true, false},
        {"from 24 Hz", lossy_driver(), 24, 20000, false, false, false, false},
        {"to 60 Hz", lossy_driver(), 10, 60, false, true, false, true},
        {"a midrange from 150 Hz", midrange, 150, 20000, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        synthetic::Sampling s;
        s.low = c.low;
        s.high = c.high;
        const ImpedanceFit f = fit_impedance(synthetic::curve(c.parts, s), re);
        ASSERT_TRUE(f.fitted) << f.reason;
        EXPECT_EQ(f.span.first, c.low);
        EXPECT_NEAR(f.span.last, c.high, c.high * 1e-12);
        EXPECT_EQ(f.span.starts_high, c.starts_high);
        EXPECT_EQ(f.span.ends_low, c.ends_low);
        EXPECT_EQ(f.span.peak_at_start, c.peak_at_start);
        EXPECT_EQ(f.span.peak_at_end, c.peak_at_end);
    }
}

// Curves of many points are fitted on at most largest_fitted_curve of them,
// spaced evenly on log f: the parameters within the tolerances of noise.
TEST(ImpedanceFit, ALongCurveIsFittedOnAtMostItsLimitOfPoints) {
    for (int points : {5000, 5001, 100000}) {
        SCOPED_TRACE(points);
        synthetic::Sampling s;
        s.points = points;
        s.magnitude_noise = 0.01;
        s.phase_noise = 0.5;
        const ImpedanceFit f = fit_impedance(synthetic::curve(lossy_driver(), s), re);
        ASSERT_TRUE(f.fitted) << f.reason;
        if (points <= static_cast<int>(largest_fitted_curve))
            EXPECT_EQ(f.points_fitted, static_cast<std::size_t>(points));
        else
            EXPECT_LE(f.points_fitted, largest_fitted_curve);
        EXPECT_GT(f.points_fitted, largest_fitted_curve * 9 / 10);
        EXPECT_NEAR(f.model.fs, fs, fs * 1e-3);
        EXPECT_NEAR(f.model.qms, qms, qms * 1e-2);
        EXPECT_NEAR(f.model.qes, qes, qes * 1e-2);
        EXPECT_EQ(f.coil, CoilModel::lossy_inductance);
    }
}

// A peak of the largest double, its next point farther than the one before
// it: the parabola through the three tops it, and the classic estimate
// takes the peak's own point.
TEST(ImpedanceFit, APeakAtTheLargestDoubleGivesFiniteEstimates) {
    ImpedanceCurve c = synthetic::curve(lossy_driver(), {});
    const auto peak = std::max_element(c.points.begin(), c.points.end(),
                                       [](const ImpedancePoint& a, const ImpedancePoint& b) { return a.magnitude < b.magnitude; });
    peak->magnitude = std::numeric_limits<double>::max();
    c.points.erase(peak + 1, peak + 20);
    const ImpedanceFit f = fit_impedance(c, 0);
    ASSERT_TRUE(f.fitted) << f.reason;
    EXPECT_EQ(f.classic.zmax, std::numeric_limits<double>::max());
    EXPECT_NEAR(f.classic.fs, peak->frequency, peak->frequency * 1e-15);
    for (double v : {f.classic.r0, f.classic.qms, f.classic.qes, f.classic.qts, f.model.fs, f.residual})
        EXPECT_TRUE(std::isfinite(v)) << v;
}

ImpedanceCurve flat(double magnitude, double phase) {
    ImpedanceCurve c;
    c.has_phase = true;
    for (int i = 0; i < 100; ++i) c.points.push_back({10 * std::pow(1.05, i), magnitude, phase});
    return c;
}

TEST(ImpedanceFit, CurvesWithoutAResonanceGiveAReasonNotNumbers) {
    synthetic::Sampling below_fs, above_fs;
    below_fs.low = 10;
    below_fs.high = 35;
    below_fs.points = 100;
    above_fs.low = 60;
    above_fs.high = 2000;
    above_fs.points = 100;
    ImpedanceCurve spike = flat(6, 0);  // one point of 12 ohm on 6
    spike.points[50].magnitude = 12;
    ImpedanceCurve short_curve = synthetic::curve(plain_driver(), {});
    short_curve.points.resize(19);
    ImpedanceCurve falling = synthetic::curve(plain_driver(), {});
    falling.points[500].frequency = falling.points[499].frequency;
    ImpedanceCurve vanishing = synthetic::curve(plain_driver(), {});  // one point of 1e-310 ohm weighs 1e310
    vanishing.points[700].magnitude = 1e-310;
    const std::string no_peak = "brak rezonansu: zaden szczyt krzywej nie opada z obu stron do Re*sqrt(r0)";
    const std::string at_end = "rezonans poza krzywa: jej najwyzszy punkt lezy na jej krancu";
    const struct {
        const char* name;
        ImpedanceCurve curve;
        double re;
        std::string reason;
    } cases[] = {
        {"flat, Re given", flat(8, 0), re, no_peak},
        {"flat, Re from the curve", flat(8, 0), 0, no_peak},
        {"flat at Re", flat(re, 0), re, no_peak},
        {"rising to the end", synthetic::curve(plain_driver(), below_fs), re, at_end},
        {"falling from the start", synthetic::curve(plain_driver(), above_fs), 0, at_end},
        // A peak the classic estimate takes, which the fit can match only
        // with an ever sharper resonance.
        {"a lone spike", spike, re, "dopasowanie nie daje wyniku fizycznego: Qms na granicy mozliwych wartosci"},
        {"a vanishing magnitude", vanishing, re, "dopasowanie nie daje wyniku: jego blad nie jest liczba skonczona"},
        {"19 points", short_curve, re, "krzywa ma mniej niz 20 punktow"},
        {"a frequency twice", falling, re, "czestotliwosci krzywej nie rosna od liczby wiekszej od 0"},
    };
    for (const auto& c : cases) {
        const ImpedanceFit f = fit_impedance(c.curve, c.re);
        EXPECT_FALSE(f.fitted) << c.name;
        EXPECT_EQ(f.reason, c.reason) << c.name;
        EXPECT_EQ(f.model.fs, 0) << c.name;
        EXPECT_EQ(f.model.qms, 0) << c.name;
    }
}

}  // namespace
