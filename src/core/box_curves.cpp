// The curves of a speaker at a frequency, read from the box's circuit.
#include "core/box_curves.h"

#include <cmath>

#include "core/air.h"
#include "core/limits.h"

namespace {

constexpr long double pi_l = 3.141592653589793238462643383279502884L;
constexpr long double degrees_per_radian = 180 / pi_l;
constexpr long double root_two = 1.414213562373095048801688724209698079L;  // peak over RMS
constexpr long double distance = 1;  // [m]

bool finite_positive(double v) { return std::isfinite(v) && v > 0; }

bool drive_known(const Drive& d) {
    return finite_positive(d.voltage) && std::isfinite(d.series_resistance) && d.series_resistance >= 0;
}

// The drive the circuit is evaluated at: the speaker's own, or for a
// nominal driver 1 V without Rg (its levels are relative ones only).
Drive effective_drive(const Speaker& sp) {
    return sp.driver.electrical && drive_known(sp.drive) ? sp.drive : Drive{};
}

// The passband's pressure at the drive: the cone mass-controlled, Le = 0.
long double passband_pressure(const EquivalentDriver& d, const Drive& drive) {
    return static_cast<long double>(air_density) * d.sd * d.bl * drive.voltage /
           (2 * pi_l * distance * (static_cast<long double>(d.re) + drive.series_resistance) * d.mms);
}

long double degrees(const Complex& z) {
    long double a = std::arg(z) * degrees_per_radian;
    return a <= -180 ? a + 360 : a;
}

double as_double(long double v) { return static_cast<double>(v); }

// The values of every curve from one state of the circuit at s.
struct CurveValues {
    const Speaker& sp;
    const Drive& drive;
    const CircuitState<ComplexDual>& st;
    Complex s;

    long double excursion_m() const {  // the cone's, peak
        return root_two * std::abs(st.cone_flow.value / (s * static_cast<long double>(sp.driver.sd)));
    }
    long double radiator_excursion_m() const {
        const Radiator& r = sp.box.radiators[0];
        return root_two * std::abs(st.radiator_flow[0].value / (s * static_cast<long double>(r.area)));
    }
    long double spl() const {
        return 20 * std::log10(std::abs(st.pressure.value) / static_cast<long double>(reference_pressure));
    }
    long double spl_max() const {
        // Excursion grows as the voltage: Xmax is reached at P (Xmax / x)^2.
        const long double v = drive.voltage, power = v * v / sp.driver.re;
        const long double x = excursion_m(), xmax = sp.driver.xmax;
        long double most = std::fmin(static_cast<long double>(sp.driver.pe), power * (xmax / x) * (xmax / x));
        if (!sp.box.radiators.empty() && sp.box.radiators[0].xmax > 0) {
            const long double xr = radiator_excursion_m(), xmax_r = sp.box.radiators[0].xmax;
            most = std::fmin(most, power * (xmax_r / xr) * (xmax_r / xr));
        }
        return spl() + 10 * std::log10(most / power);
    }
    long double value(Curve c) const {
        const Complex& p = st.pressure.value;
        switch (c) {
            case Curve::spl: return spl();
            case Curve::phase: return degrees(p);
            case Curve::group_delay: return -std::real(st.pressure.slope / p) * 1000;
            case Curve::impedance: return std::abs(impedance());
            case Curve::impedance_phase: return degrees(impedance());
            case Curve::excursion: return excursion_m() * 1000;
            case Curve::vent_velocity:
                return root_two * std::abs(st.vent_flow[0].value) / sp.box.vents[0].area;
            case Curve::radiator_excursion: return radiator_excursion_m() * 1000;
            case Curve::spl_max: return spl_max();
            case Curve::normalised_level: return 20 * std::log10(std::abs(p) / passband_pressure(sp.driver, drive));
        }
        return NAN;
    }
    Complex impedance() const {
        return static_cast<long double>(drive.voltage) / st.current.value -
               static_cast<long double>(drive.series_resistance);
    }
};

}  // namespace

Drive drive_at_power(const EquivalentDriver& driver, double power, double series_resistance) {
    return {static_cast<double>(std::sqrt(static_cast<long double>(power) * driver.re)), series_resistance};
}

InputSet missing_inputs(const Speaker& sp, Curve curve) {
    InputSet m;
    if (curve == Curve::phase || curve == Curve::group_delay || curve == Curve::normalised_level) return m;
    if (!sp.driver.electrical) m.add(Input::electrical);
    if (curve == Curve::impedance || curve == Curve::impedance_phase) return m;
    if (!drive_known(sp.drive)) m.add(Input::drive);
    if (curve == Curve::excursion || curve == Curve::spl_max) {
        if (!sp.driver.cone_area) m.add(Input::cone_area);
    }
    if (curve == Curve::spl_max) {
        if (!(sp.driver.xmax > 0)) m.add(Input::xmax);
        if (!(sp.driver.pe > 0)) m.add(Input::rated_power);
    }
    if (curve == Curve::vent_velocity) {
        if (sp.box.vents.empty())
            m.add(Input::vent);
        else if (!(sp.box.vents[0].area > 0))
            m.add(Input::vent_area);
    }
    if (curve == Curve::radiator_excursion && sp.box.radiators.empty()) m.add(Input::radiator);
    return m;
}

CurvePoint curves_at(const Speaker& sp, double f) {
    const Drive drive = effective_drive(sp);
    const Complex s(0, 2 * pi_l * f);
    const CircuitState<ComplexDual> st = evaluate_circuit(sp.driver, sp.box, drive, ComplexDual::variable(s));
    const CurveValues values{sp, drive, st, s};
    CurvePoint point;
    for (std::size_t i = 0; i < curve_count; ++i) {
        const auto c = static_cast<Curve>(i);
        point[i].missing = missing_inputs(sp, c);
        point[i].value = point[i].exists() && st.solved && f > 0 ? as_double(values.value(c)) : NAN;
    }
    return point;
}

double normalised_level(const Speaker& sp, double f) {
    if (!(f > 0)) return NAN;
    const Drive drive = effective_drive(sp);
    const CircuitState<Complex> st = evaluate_circuit(sp.driver, sp.box, drive, Complex(0, 2 * pi_l * f));
    if (!st.solved) return NAN;
    return as_double(20 * std::log10(std::abs(st.pressure) / passband_pressure(sp.driver, drive)));
}
