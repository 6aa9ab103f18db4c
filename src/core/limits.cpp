// The limits of a speaker, each read from the curves of its box's circuit.
#include "core/limits.h"

#include <cmath>
#include <vector>

#include "core/air.h"
#include "core/bracket_search.h"

namespace {

bool known(double v) { return std::isfinite(v) && v > 0; }

// The searches for a largest value: a logarithmic grid of 800 steps over
// the range, its largest point refined between its neighbours by golden
// sections to a millionth of the frequency. Golden sections take a kink
// (where the most power turns from Pe to Xmax) as well as a smooth peak.
constexpr int grid_steps = 800;
constexpr double peak_precision = 1e-6;
constexpr int golden_sections = 100;  // 20 reach the precision; tiny values may never

// The frequency of the largest value of `value` from low to high.
template <class Value>
double largest_frequency(double low, double high, const Value& value) {
    const double ratio = std::pow(high / low, 1.0 / grid_steps);
    std::vector<double> grid(grid_steps + 1);
    std::vector<double> values(grid.size());
    grid[0] = low;
    for (std::size_t i = 1; i < grid.size(); ++i) grid[i] = grid[i - 1] * ratio;
    std::size_t best = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        values[i] = value(grid[i]);
        if (values[i] > values[best] || std::isnan(values[best])) best = i;
    }
    double a = grid[best > 0 ? best - 1 : 0], b = grid[best + 1 < grid.size() ? best + 1 : best];
    auto wide = [](double lo, double hi) { return hi - lo > peak_precision * lo; };
    golden_sections_to_largest(a, b, golden_sections, wide, value);
    // At an end of the range the largest value is the end's own.
    const double refined = a + (b - a) / 2;
    return values[best] > value(refined) ? grid[best] : refined;
}

std::size_t index_of(PortVent vent) { return static_cast<std::size_t>(vent); }

Speaker with_unit_vent(Speaker sp, PortVent vent) {
    if (sp.box.vents.size() > index_of(vent)) sp.box.vents[index_of(vent)].area = 1;
    return sp;
}

}  // namespace

double reference_efficiency(double fs, double vas, double qes) {
    const long double c = sound_speed, f = fs;
    const long double eta0 = 4 * pi_l * pi_l * f * f * f * (vas / 1000.0L) / (c * c * c * qes);
    return static_cast<double>(eta0 * 100);
}

double half_space_sensitivity(double efficiency) {
    const long double eta0 = static_cast<long double>(efficiency) / 100;
    const long double p2 = static_cast<long double>(reference_pressure) * reference_pressure;
    return static_cast<double>(10 * std::log10(static_cast<long double>(air_density) * sound_speed * eta0 / (two_pi * p2)));
}

SpeakerLimits::SpeakerLimits(const Speaker& speaker, double drive_power, const PortSize& port, PortVent vent)
    : curves_(speaker),
      unit_vent_(with_unit_vent(speaker, vent)),
      unit_vent_same_circuit_(box_well_formed(speaker.box) == box_well_formed(unit_vent_.speaker().box)),
      drive_power_(drive_power),
      port_(port),
      vent_(vent) {}

Reading SpeakerLimits::reading(Curve curve, double f) const { return curves_.at(curve, f); }

bool SpeakerLimits::has_displaced_volume() const {
    return speaker().driver.cone_area && known(speaker().driver.xmax);
}
bool SpeakerLimits::has_efficiency() const { return speaker().driver.qes_known; }
bool SpeakerLimits::has_level() const { return missing_inputs(speaker(), Curve::spl).empty(); }
bool SpeakerLimits::has_excursion() const { return missing_inputs(speaker(), Curve::excursion).empty(); }
bool SpeakerLimits::has_port_velocity() const { return has_excursion() && has_port(); }
bool SpeakerLimits::has_maximum_level() const {
    return has_excursion() && known(speaker().driver.xmax) && known(speaker().driver.pe);
}
bool SpeakerLimits::has_vent() const { return speaker().box.vents.size() > index_of(vent_); }
bool SpeakerLimits::has_port() const { return has_vent() && known(port_.area) && known(port_.length); }
Curve SpeakerLimits::vent_velocity_curve() const {
    return vent_ == PortVent::front ? Curve::vent_velocity : Curve::vent_velocity_rear;
}

double SpeakerLimits::displaced_volume() const {
    const EquivalentDriver& d = speaker().driver;
    return static_cast<double>(static_cast<long double>(d.sd) * d.xmax * 1e6L);  // m^3 in cm^3
}

double SpeakerLimits::efficiency() const {
    // Qes = ws Mms Re / Bl^2 of the equivalent driver; Vas in l.
    const EquivalentDriver& d = speaker().driver;
    const long double ws = two_pi * d.fs;
    const long double qes = ws * d.mms * d.re / (static_cast<long double>(d.bl) * d.bl);
    return reference_efficiency(d.fs, static_cast<double>(d.vas * 1000.0L), static_cast<double>(qes));
}

double SpeakerLimits::sensitivity() const { return half_space_sensitivity(efficiency()); }

double SpeakerLimits::xmax() const { return static_cast<double>(speaker().driver.xmax * 1000.0L); }

double SpeakerLimits::level(double f) const { return reading(Curve::spl, f).value; }
double SpeakerLimits::excursion(double f) const { return reading(Curve::excursion, f).value; }
double SpeakerLimits::maximum_level(double f) const { return reading(Curve::spl_max, f).value; }

double SpeakerLimits::port_velocity(double f) const {
    return static_cast<double>(vent_volume_velocity(f) / (port_.area / 1e4L));
}

long double SpeakerLimits::vent_volume_velocity(double f) const {
    return unit_vent_.at(vent_velocity_curve(), f).value;
}

double SpeakerLimits::maximum_power(double f) const { return maximum_power_at(excursion(f)); }

double SpeakerLimits::maximum_power_at(long double x) const {
    // The excursion grows with the square root of the power: Xmax is reached
    // at P (Xmax / x(f))^2 whatever P is.
    // Pe is the power the driver receives: behind Rg the amplifier gives more.
    const long double xmax_mm = xmax();
    const long double rated = speaker().driver.pe / received_share(speaker().driver, speaker().drive);
    return static_cast<double>(most_power(rated, power_at_xmax(drive_power_, xmax_mm, x)));
}

double SpeakerLimits::received_drive() const {
    return static_cast<double>(drive_power_ * received_share(speaker().driver, speaker().drive));
}

SpeakerLimits::Peak SpeakerLimits::loudest_port_air() const {
    // The volume velocity grows with the square root of the power; the vent's
    // and the cone's from one evaluation of the circuit where it is the same.
    auto at_most_power = [this](double f) {
        const CurvePoint unit = unit_vent_.at({vent_velocity_curve(), Curve::excursion}, f);
        const long double u = unit[static_cast<std::size_t>(vent_velocity_curve())].value;
        const double x = unit_vent_same_circuit_ ? unit[static_cast<std::size_t>(Curve::excursion)].value : excursion(f);
        return static_cast<double>(u * std::sqrt(maximum_power_at(x) / drive_power_));
    };
    const Box& box = speaker().box;
    const double fb = has_vent() ? box.chambers[static_cast<std::size_t>(box.vents[index_of(vent_)].chamber)].tuning
                                 : speaker().driver.fs;
    const double f = largest_frequency(fb / 10, fb * 10, at_most_power);
    const long double u = at_most_power(f);
    Peak p{};
    p.frequency = f;
    p.volume_velocity = static_cast<double>(u);
    p.port_velocity = has_port() ? static_cast<double>(u / (port_.area / 1e4L)) : 0;
    const long double area = u / audible_port_velocity * 1e4L;  // cm^2
    p.port_area_min = static_cast<double>(area);
    p.port_diameter_min = static_cast<double>(std::sqrt(4 * area / pi_l));
    return p;
}

SpeakerLimits::Largest SpeakerLimits::largest_excursion(double f_low, double f_high) const {
    const double f = largest_frequency(f_low, f_high, [this](double at) { return excursion(at); });
    return {f, excursion(f)};
}

bool SpeakerLimits::has_radiator_excursion() const {
    return missing_inputs(speaker(), Curve::radiator_excursion).empty() && has_level();
}

double SpeakerLimits::radiator_xmax() const {
    return speaker().box.radiators.empty() ? 0 : static_cast<double>(speaker().box.radiators[0].xmax * 1000.0L);
}

double SpeakerLimits::radiator_excursion(double f) const { return reading(Curve::radiator_excursion, f).value; }

SpeakerLimits::Largest SpeakerLimits::largest_radiator_excursion(double f_low, double f_high) const {
    const double f = largest_frequency(f_low, f_high, [this](double at) { return radiator_excursion(at); });
    return {f, radiator_excursion(f)};
}

double SpeakerLimits::pipe_resonance() const { return ::pipe_resonance(port_); }

double pipe_resonance(const PortSize& port) {
    // The lengths in m.
    const long double l = port.length / 100.0L;
    const long double end = 0.5L * std::sqrt(pi_l * (port.area / 1e4L));
    return static_cast<double>(sound_speed / (2 * (l + end)));
}
