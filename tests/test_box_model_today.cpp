// The box model against today's vented-box formulas and an independent
// derivation with every loss: the fourth-order level and its -3 dB point,
// the excursion, port velocity and maximum level of the limits, and a
// vented box with finite QL, QA and QP reduced by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "core/box_curves.h"
#include "core/box_cutoffs.h"
#include "core/box_tasks.h"
#include "core/box_types.h"
#include "core/limits.h"
#include "core/port.h"
#include "worked_driver.h"

namespace {

using C = std::complex<long double>;
constexpr long double pi_l = 3.141592653589793238462643383279502884L;
constexpr long double rho = 1.204L, c_air = 343, p_ref = 20e-6L;

double at(const CurvePoint& p, Curve c) { return p[static_cast<std::size_t>(c)].value; }

// Today's design: the alignment's box for fs 40 Hz, Qts 0.4, Vas 50 l, with
// a port of 50 cm^2, and the driver's Qes 0.44, Sd 200 cm^2, Xmax 5 mm,
// Pe 100 W, driven at 10 W.
struct Today {
    Design d;
    struct {
        double qes, sd, xmax, pe, power;
    } x{0.44, 200, 5, 100, 10};
    Today() {
        MathFaults faults;
        d = box_for_driver(40, 0.4, 50, faults).design;
        d.port_area = 50;
        d.port_length = port_length(50, d.fb, d.vb, faults);
    }
    // D(s) of the fourth-order model with QL = 7, and sT0 at f.
    C st(long double f) const { return {0, f / std::sqrt(static_cast<long double>(d.fs) * d.fb)}; }
    C denominator(long double f) const {
        const long double ql = 7, h = static_cast<long double>(d.fb) / d.fs, q = d.qts, root_h = std::sqrt(h);
        const long double alpha = static_cast<long double>(d.vas) / d.vb;
        const long double a1 = (ql + h * q) / (root_h * ql * q), a2 = (h + (alpha + 1 + h * h) * ql * q) / (h * ql * q);
        const long double a3 = (h * ql + q) / (root_h * ql * q);
        const C s = st(f);
        return s * s * s * s + a1 * s * s * s + a2 * s * s + a3 * s + 1.0L;
    }
    long double level(long double f) const {  // 20 log10 |G|
        const C s = st(f);
        return 20 * std::log10(std::abs(s * s * s * s / denominator(f)));
    }
    long double x0(long double power) const {  // static displacement [m rms]
        const long double sd = x.sd / 1e4L;
        return std::sqrt(power * (d.vas / 1000.0L) / (2 * pi_l * d.fs * x.qes * rho * c_air * c_air * sd * sd));
    }
    long double excursion(long double f, long double power) const {  // peak [m]
        const C tb(0, f / d.fb);
        return std::sqrt(2.0L) * x0(power) * std::abs(tb * tb + tb / 7.0L + 1.0L) / std::abs(denominator(f));
    }
    long double port_velocity(long double f, long double power) const {  // peak [m/s]
        return std::sqrt(2.0L) * 2 * pi_l * f * (x.sd / 1e4L) * x0(power) / std::abs(denominator(f)) /
               (d.port_area / 1e4L);
    }
    long double sensitivity() const {
        const long double eta0 = 4 * pi_l * pi_l * std::pow(static_cast<long double>(d.fs), 3) * (d.vas / 1000.0L) /
                                 (c_air * c_air * c_air * x.qes);
        return 10 * std::log10(rho * c_air * eta0 / (2 * pi_l * p_ref * p_ref));
    }
    long double maximum_level(long double f) const {
        const long double xmax = x.xmax / 1000.0L, x1 = excursion(f, 1);
        const long double pmax = std::fmin(static_cast<long double>(x.pe), xmax * xmax / (x1 * x1));
        return sensitivity() + 10 * std::log10(pmax) + level(f);
    }
};

// The same design as the box model has it.
Speaker model_of(const Today& t) {
    DriverDatasheet r;
    r.fs = t.d.fs;
    r.qts = t.d.qts;
    r.qes = t.x.qes;
    r.vas = t.d.vas;
    r.re = 6.2;
    r.sd = t.x.sd;
    r.xmax = t.x.xmax;
    r.pe = t.x.pe;
    const EquivalentDriver driver = equivalent_driver(r).driver;
    const VentedBoxDesign v = vented_box(driver, t.d.vb, t.d.fb, t.d.port_area);
    EXPECT_EQ(v.fault, BoxFault::none);
    return {driver, v.box, drive_at_power(driver, t.x.power)};
}

TEST(BoxModelToday, TheFourthOrderLevelAndItsMinus3dBPoint) {
    const Today t;
    const Speaker sp = model_of(t);
    for (double f : {3.0, 12.0, 25.0, 31.0, 40.0, 63.0, 200.0, 5000.0}) {
        SCOPED_TRACE(f);
        EXPECT_NEAR(normalised_level(sp, f), static_cast<double>(t.level(f)), 1e-9);
    }
    const Cutoff f3 = low_cutoff(sp);
    ASSERT_TRUE(f3.found);
    EXPECT_NEAR(static_cast<double>(t.level(f3.frequency)), -3, 1e-9);
    for (double f = f3.frequency / 8; f < f3.frequency * 0.999; f *= 1.001)
        ASSERT_LT(static_cast<double>(t.level(f)), -3) << f;
}

TEST(BoxModelToday, TheLimitsExcursionPortVelocityAndMaximumLevel) {
    const Today t;
    const Speaker sp = model_of(t);
    for (double f : {1.0, 15.0, 25.0, 30.0, 40.0, 48.5, 80.0, 300.0}) {
        SCOPED_TRACE(f);
        const CurvePoint p = curves_at(sp, f);
        const auto excursion = static_cast<double>(t.excursion(f, t.x.power) * 1000);
        const auto velocity = static_cast<double>(t.port_velocity(f, t.x.power));
        const auto level = static_cast<double>(t.sensitivity() + 10 * std::log10(10.0L) + t.level(f));
        const auto maximum = static_cast<double>(t.maximum_level(f));
        EXPECT_NEAR(at(p, Curve::excursion), excursion, excursion * 1e-9);
        EXPECT_NEAR(at(p, Curve::vent_velocity), velocity, velocity * 1e-9);
        EXPECT_NEAR(at(p, Curve::spl), level, 1e-9);
        EXPECT_NEAR(at(p, Curve::spl_max), maximum, 1e-9);
    }
}

// A vented box with every loss, reduced by hand: the box's impedance is its
// compliance (with absorption), its leak and its port (with its loss) side
// by side; the cone drives it from a pressure Bl V / (Re Sd) behind
// (Bl^2 / Re + Zm) / Sd^2; what leaves the box is the cone's front, less
// what the port and the leak take in.
struct LossyVentedBox {
    long double fs = 40, qes = 0.44, qms = 4.4, vas = 0.05, re = 6, sd = 0.022, vb = 0.04539, fb = 40.31;
    long double ql = 5, qa = 12, qp = 20, volts = 2.83;

    struct Result {
        C pressure, impedance;
    };
    Result at(long double f) const {
        const long double ws = 2 * pi_l * fs, rc2 = rho * c_air * c_air;
        const long double cms = vas / (rc2 * sd * sd), mms = 1 / (ws * ws * cms), rms = ws * mms / qms;
        const long double bl = std::sqrt(ws * mms * re / qes);
        const long double cab = vb / rc2, w0 = 2 * pi_l * fb;
        const long double ral = ql / (w0 * cab), rab = 1 / (w0 * cab * qa), rap = 1 / (w0 * cab * qp);
        const long double map = 1 / (w0 * w0 * cab);
        const C s(0, 2 * pi_l * f);
        const C zm = s * mms + rms + 1.0L / (s * cms);
        const C zc = rab + 1.0L / (s * cab), zp = s * map + rap;
        const C zbox = 1.0L / (1.0L / zc + 1.0L / ral + 1.0L / zp);
        const C ud = (volts * bl / (re * sd)) / ((bl * bl / re + zm) / (sd * sd) + zbox);
        const C box_pressure = -ud * zbox;
        const C u0 = ud + box_pressure / zp + box_pressure / ral;
        return {s * rho * u0 / (2 * pi_l), re + bl * bl / (zm + sd * sd * zbox)};
    }
};

TEST(BoxModelToday, AVentedBoxWithFiniteLossesAgainstItsReductionByHand) {
    const LossyVentedBox hand;
    const EquivalentDriver driver = equivalent_driver(worked_driver()).driver;
    const VentedBoxDesign v = vented_box(driver, 45.39, 40.31, 0, BoxLosses{5, 12, 20});
    const Speaker sp{driver, v.box, Drive{2.83, 0}};
    for (double f : {8.0, 20.0, 35.0, 40.31, 47.0, 80.0, 250.0}) {
        SCOPED_TRACE(f);
        const LossyVentedBox::Result expected = hand.at(f);
        const CurvePoint p = curves_at(sp, f);
        EXPECT_NEAR(at(p, Curve::spl), static_cast<double>(20 * std::log10(std::abs(expected.pressure) / p_ref)), 1e-9);
        EXPECT_NEAR(at(p, Curve::phase), static_cast<double>(std::arg(expected.pressure) * 180 / pi_l), 1e-9);
        const auto z = static_cast<double>(std::abs(expected.impedance));
        EXPECT_NEAR(at(p, Curve::impedance), z, z * 1e-12);
        const auto z_phase = static_cast<double>(std::arg(expected.impedance) * 180 / pi_l);
        EXPECT_NEAR(at(p, Curve::impedance_phase), z_phase, 1e-9);
    }
    // Each loss matters: without any one of them the curve moves.
    for (const BoxLosses& other : {BoxLosses{1e9, 12, 20}, BoxLosses{5, 1e9, 20}, BoxLosses{5, 12, 1e9}}) {
        const Speaker changed{driver, vented_box(driver, 45.39, 40.31, 0, other).box, Drive{2.83, 0}};
        EXPECT_GT(std::fabs(normalised_level(changed, 40.31) - normalised_level(sp, 40.31)), 0.05);
    }
}

}  // namespace
