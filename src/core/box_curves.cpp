// The curves of a speaker at a frequency, read from the box's circuit.
#include "core/box_curves.h"

#include <cfloat>
#include <cmath>
#include <type_traits>

#include "core/air.h"
#include "core/limits.h"

namespace {

// Turns the solved state of a box's circuit into the readings of a speaker's curves. A
// SpeakerCurves object first settles what no frequency changes: the drive, what each curve lacks
// and the reference levels. Its at() methods then evaluate the circuit at s = j omega and hand the
// state to fill_from, which writes a value only for a wanted curve that lacks nothing. The other
// readings keep the not-a-number they start with. normalised_level takes a shorter way to one
// curve, without the object.
constexpr long double degrees_per_radian = 180 / pi_l;

bool finite_positive(double v) { return std::isfinite(v) && v > 0; }

bool drive_known(const Drive& d) {
    return finite_positive(d.voltage) && std::isfinite(d.series_resistance) && d.series_resistance >= 0;
}

bool series_resistance_known(const Drive& d) { return std::isfinite(d.series_resistance) && d.series_resistance >= 0; }

// The drive the circuit is evaluated at: the speaker's own; without a
// voltage 1 V behind the speaker's Rg (the relative curves are still the
// amplifier's); for a nominal driver 1 V without Rg (its levels are
// relative ones only).
Drive effective_drive(const Speaker& sp) {
    // A nominal driver ignores even a valid drive, so this test comes first. Otherwise 0 V behind
    // 0.5 ohm becomes 1 V behind 0.5 ohm.
    if (!sp.driver.qes_known) return Drive{};
    if (drive_known(sp.drive)) return sp.drive;
    return series_resistance_known(sp.drive) ? Drive{1, sp.drive.series_resistance} : Drive{};
}

// The last step of a value that is stored as a double, taken in double on
// its argument rounded to double where the argument is a normal double: a
// square root or an angle so taken is within about a unit of the stored
// result's last place, as stored_log10's logarithm.
bool normal_double(long double x) {
    const long double size = std::fabs(x);
    // Zero, subnormal, infinite and not-a-number arguments all fail here, which sends the callers
    // to their long double branch.
    return size >= DBL_MIN && size <= DBL_MAX;
}
double magnitude(const Complex& z) {
    // std::norm is the squared magnitude, so it leaves the range of a double long before the
    // magnitude does: 1e-170 squares to 1e-340, below DBL_MIN, and its root is then taken in long
    // double.
    const long double n = std::norm(z);
    return normal_double(n) ? std::sqrt(static_cast<double>(n)) : static_cast<double>(std::sqrt(n));
}
// The angle in (-180, 180].
long double degrees(const Complex& z) {
    // normal_double refuses zero, yet zero converts exactly, so it is admitted separately and a
    // purely real or imaginary z can still take the double branch.
    const bool in_double = (z.real() == 0 || normal_double(z.real())) && (z.imag() == 0 || normal_double(z.imag()));
    const long double a =
        (in_double ? std::atan2(static_cast<double>(z.imag()), static_cast<double>(z.real())) : std::arg(z)) *
        degrees_per_radian;
    return a <= -180 ? a + 360 : a;
}

}  // namespace

long double passband_pressure(const EquivalentDriver& d, const Drive& drive) {
    return static_cast<long double>(air_density) * d.sd * d.bl * drive.voltage /
           (two_pi * listening_distance * (static_cast<long double>(d.re) + drive.series_resistance) * d.mms);
}

long double passband_level(long double passband) {
    return 20 * std::log10(passband / static_cast<long double>(reference_pressure));
}

double stored_log10(long double x) {
    return normal_double(x) ? std::log10(static_cast<double>(x)) : static_cast<double>(std::log10(x));
}

SpeakerCurves::SpeakerCurves(const Speaker& sp) : speaker_(sp), drive_(effective_drive(sp)) {
    // What is missing is judged on the speaker's own drive, not on drive_, so the 1 V fallback
    // does not make a level or an excursion exist.
    for (std::size_t i = 0; i < curve_count; ++i) missing_[i] = missing_inputs(sp, static_cast<Curve>(i));
    passband_ = passband_pressure(sp.driver, drive_);
    spl_offset_ = passband_level(passband_);
    // The power the coil receives, not the source's: 2 V into an Re of 4 ohm is 1 W, an equal Rg
    // leaves a quarter of it, and a Pe of 25 W is then a ratio of 100, or 20 dB.
    const long double v = drive_.voltage, power = v * v / sp.driver.re * received_share(sp.driver, drive_);
    rated_ratio_ = sp.driver.pe / power;
    rated_offset_ = 10 * std::log10(rated_ratio_);
}

CurvePoint SpeakerCurves::at(double f) const {
    CurvePoint point;
    for (std::size_t i = 0; i < curve_count; ++i) point[i] = {NAN, missing_[i]};
    const long double omega = two_pi * f;
    // The variable carries the slope with respect to s through the circuit, which the group delay
    // needs.
    const CircuitState<ComplexDual> st =
        evaluate_circuit(speaker_.driver, speaker_.box, drive_, ComplexDual::variable(Complex(0, omega)));
    // With every bit of the mask set, only what is missing decides which curves are filled. A
    // frequency of zero must not pass, since the excursions divide by omega; a not-a-number fails
    // the test too.
    if (st.solved && f > 0) fill_from(st, omega, ~0u, point);
    return point;
}

Reading SpeakerCurves::at(Curve curve, double f) const {
    return at({curve}, f)[static_cast<std::size_t>(curve)];
}

CurvePoint SpeakerCurves::at(std::initializer_list<Curve> wanted, double f) const {
    unsigned mask = 0;
    // One bit per curve, at its place in the enum: spl and impedance give 1 + 8 = 9. A curve named
    // twice sets the same bit.
    for (Curve c : wanted) mask |= 1u << static_cast<unsigned>(c);
    if (mask & (1u << static_cast<unsigned>(Curve::group_delay))) return at(f);
    CurvePoint point;
    bool any = false;
    for (std::size_t i = 0; i < curve_count; ++i) {
        point[i] = {NAN, missing_[i]};
        any = any || (((mask >> i) & 1u) && missing_[i].empty());
    }
    // The circuit is not evaluated when each wanted curve lacks something, or when none is wanted.
    if (!any) return point;
    const long double omega = two_pi * f;
    const CircuitState<Complex> st = evaluate_circuit(speaker_.driver, speaker_.box, drive_, Complex(0, omega));
    if (st.solved && f > 0) fill_from(st, omega, mask, point);
    return point;
}

// The wanted curves of those the speaker has, from the circuit's state at
// s = j omega; a state without slopes gives no group delay.
template <class State>
void SpeakerCurves::fill_from(const State& st, long double omega, unsigned wanted, CurvePoint& point) const {
    // Decided at compile time, because the pressure of a plain Complex state has no slope member
    // to compile against.
    constexpr bool with_slopes = std::is_same_v<State, CircuitState<ComplexDual>>;
    const EquivalentDriver& d = speaker_.driver;
    const Box& box = speaker_.box;
    auto wants = [&](Curve c) { return has(c) && ((wanted >> static_cast<unsigned>(c)) & 1u); };
    // put tests wants itself, so cheap values are passed to it freely. Values that are costly, or
    // that index a vent or radiator, need their own test before they are computed.
    auto put = [&](Curve c, long double v) {
        if (wants(c)) point[static_cast<std::size_t>(c)].value = static_cast<double>(v);
    };
    // The cone's and the first radiators' peak excursions [m].
    auto excursion_m = [&] { return root_two * magnitude(st.cone_flow) / (omega * d.sd); };
    // Flow over area is velocity, and over omega displacement; root two makes it a peak. It
    // indexes the first radiator, so callers must know that there is one.
    auto radiator_excursion_m = [&] { return root_two * magnitude(st.radiator_flow[0]) / (omega * box.radiators[0].area); };
    // The most power over the drive's at this frequency (core/limits.h):
    // the rated power, or less where the cone (or a radiator of known Xmax)
    // reaches Xmax first. In dB.
    auto most_power_db = [&](long double x) {
        // The drive's own power counts as 1, so the result is a ratio. Excursion grows with the
        // root of power: 2 mm at the drive against an Xmax of 4 mm allows four times the power,
        // about 6 dB.
        long double share = most_power(rated_ratio_, power_at_xmax(1, d.xmax, x));
        if (!box.radiators.empty() && box.radiators[0].xmax > 0)
            share = most_power(share, power_at_xmax(1, box.radiators[0].xmax, radiator_excursion_m()));
        // Where the rated power is the limit, the constructor's logarithm is reused.
        return share == rated_ratio_ ? rated_offset_ : 10 * stored_log10(share);
    };

    const Complex p = value_of(st.pressure);
    // Ten times the logarithm of a squared ratio spares the square root: a tenth of the passband's
    // pressure gives 10 log10(0.01) = -20 dB.
    const long double normalised = 10 * stored_log10(std::norm(p) / (passband_ * passband_));
    put(Curve::normalised_level, normalised);
    if (wants(Curve::phase)) put(Curve::phase, degrees(p));
    // Multiplying by conj(p) and dividing by its norm is the division p'/p. A pure delay
    // exp(-0.002 s) has p'/p = -0.002, which becomes 2 ms.
    if constexpr (with_slopes)
        put(Curve::group_delay, -std::real(product(widened(st.pressure.slope), std::conj(p))) / std::norm(p) * 1000);
    if (wants(Curve::impedance) || wants(Curve::impedance_phase)) {
        // Voltage over current includes Rg, which is taken off again: 8 V at 1 A behind 2 ohm
        // leaves 6 ohm at the terminals.
        const Complex z = static_cast<long double>(drive_.voltage) * reciprocal(st.current) -
                          static_cast<long double>(drive_.series_resistance);
        put(Curve::impedance, magnitude(z));
        if (wants(Curve::impedance_phase)) put(Curve::impedance_phase, degrees(z));
    }
    put(Curve::spl, normalised + spl_offset_);
    // Shared by excursion and spl_max. The zero arises only when neither will be written, as
    // spl_max needs all that excursion needs.
    const long double x = has(Curve::excursion) && (wants(Curve::excursion) || wants(Curve::spl_max)) ? excursion_m() : 0;
    put(Curve::excursion, x * 1000);
    // Testing first keeps the index valid: missing_inputs has already required this vent and an
    // area above zero. The rear vent below relies on the same.
    if (wants(Curve::vent_velocity))
        put(Curve::vent_velocity, root_two * magnitude(st.vent_flow[0]) / box.vents[0].area);
    if (wants(Curve::vent_velocity_rear))
        put(Curve::vent_velocity_rear, root_two * magnitude(st.vent_flow[1]) / box.vents[1].area);
    if (wants(Curve::radiator_excursion)) put(Curve::radiator_excursion, radiator_excursion_m() * 1000);
    if (wants(Curve::spl_max)) put(Curve::spl_max, normalised + spl_offset_ + most_power_db(x));
}

long double received_share(const EquivalentDriver& driver, const Drive& drive) {
    // Written as a negation so that a not-a-number Rg also gives 1. For 6 ohm behind 2 ohm the
    // share is (6/8)^2 = 0.5625.
    if (!(drive.series_resistance > 0)) return 1;
    const long double share = driver.re / (static_cast<long double>(driver.re) + drive.series_resistance);
    return share * share;
}

Drive drive_at_power(const EquivalentDriver& driver, double power, double series_resistance) {
    // 100 W into 4 ohm is 20 V. Rg does not raise the voltage, so behind it the driver receives
    // less, by received_share. A negative power gives a not-a-number voltage, which drive_known
    // refuses.
    return {static_cast<double>(std::sqrt(static_cast<long double>(power) * driver.re)), series_resistance};
}

InputSet missing_inputs(const Speaker& sp, Curve curve) {
    InputSet m;
    if (curve == Curve::phase || curve == Curve::group_delay || curve == Curve::normalised_level) return m;
    if (!sp.driver.qes_known) m.add(Input::qes);
    // Returns before the drive is tested: the voltage cancels out of an impedance, so the fallback
    // drive serves.
    if (curve == Curve::impedance || curve == Curve::impedance_phase) {
        if (!sp.driver.re_known) m.add(Input::re);
        return m;
    }
    if (!drive_known(sp.drive)) m.add(Input::drive);
    if (curve == Curve::excursion || curve == Curve::spl_max) {
        if (!sp.driver.cone_area) m.add(Input::cone_area);
    }
    if (curve == Curve::spl_max) {
        if (!(sp.driver.xmax > 0)) m.add(Input::xmax);
        if (!(sp.driver.pe > 0)) m.add(Input::rated_power);
    }
    if (curve == Curve::vent_velocity || curve == Curve::vent_velocity_rear) {
        const std::size_t vent = curve == Curve::vent_velocity ? 0 : 1;
        // The size is tested before the index. A box with one vent lacks the rear's vent, and its
        // area is then not reported as well.
        if (sp.box.vents.size() <= vent)
            m.add(Input::vent);
        else if (!(sp.box.vents[vent].area > 0))
            m.add(Input::vent_area);
    }
    if (curve == Curve::radiator_excursion && sp.box.radiators.empty()) m.add(Input::radiator);
    return m;
}

CurvePoint curves_at(const Speaker& sp, double f) { return SpeakerCurves(sp).at(f); }

std::vector<CurvePoint> curves_over(const Speaker& sp, const std::vector<double>& frequencies) {
    const SpeakerCurves curves(sp);
    std::vector<CurvePoint> points;
    points.reserve(frequencies.size());
    // One point per frequency, in the given order; a frequency without a solution keeps its place
    // with not-a-number values.
    for (double f : frequencies) points.push_back(curves.at(f));
    return points;
}

double normalised_level(const Speaker& sp, double f) {
    if (!(f > 0)) return NAN;
    const Drive drive = effective_drive(sp);
    const CircuitState<Complex> st = evaluate_circuit(sp.driver, sp.box, drive, Complex(0, two_pi * f));
    if (!st.solved) return NAN;
    const long double pass = passband_pressure(sp.driver, drive);
    // The same formula as in fill_from; the two must change together, or the searches would
    // disagree with the plotted curve.
    return 10 * stored_log10(std::norm(st.pressure) / (pass * pass));
}
