// The limits of a design on the fourth-order model: efficiency, excursion,
// port velocity and the maximum level over frequency.
#include "core/limits.h"

#include <cmath>

#include "core/air.h"
#include "core/response.h"

namespace {

constexpr long double pi_l = 3.141592653589793238462643383279502884L;
constexpr long double two_pi = 2 * pi_l;

bool known(double v) { return std::isfinite(v) && v > 0; }

// The grid of the search for the loudest port air, and how finely its
// largest point is refined between its neighbours.
constexpr int peak_grid_points = 801;
constexpr long double peak_precision = 1e-6L;

}  // namespace

DesignLimits::DesignLimits(const Design& design, const DriverData& driver)
    : d_(design), driver_(driver), response_(design) {
    if (driver_.power == 0) driver_.power = driver_.pe;
}

bool DesignLimits::has_displaced_volume() const { return known(driver_.sd) && known(driver_.xmax); }
bool DesignLimits::has_efficiency() const { return known(d_.fs) && known(d_.vas) && known(driver_.qes); }
bool DesignLimits::has_model() const { return VentedBoxResponse::defined_for(d_); }
bool DesignLimits::has_excursion() const {
    return has_model() && known(driver_.qes) && known(driver_.sd) && known(driver_.power);
}
bool DesignLimits::has_port_velocity() const { return has_excursion() && has_port(); }
bool DesignLimits::has_maximum_level() const {
    return has_model() && known(driver_.qes) && known(driver_.sd) && known(driver_.xmax) && known(driver_.pe);
}
bool DesignLimits::has_port() const { return known(d_.port_area) && known(d_.port_length); }

double DesignLimits::displaced_volume() const {
    return static_cast<double>(static_cast<long double>(driver_.sd) * driver_.xmax / 10);  // cm^2 mm in cm^3
}

double DesignLimits::efficiency() const {
    const long double c = sound_speed, fs = d_.fs;
    const long double eta0 = 4 * pi_l * pi_l * fs * fs * fs * (d_.vas / 1000.0L) / (c * c * c * driver_.qes);
    return static_cast<double>(eta0 * 100);
}

double DesignLimits::sensitivity() const {
    const long double eta0 = static_cast<long double>(efficiency()) / 100;
    const long double p2 = static_cast<long double>(reference_pressure) * reference_pressure;
    return static_cast<double>(10 * std::log10(static_cast<long double>(air_density) * sound_speed * eta0 / (two_pi * p2)));
}

double DesignLimits::drive() const { return driver_.power; }

long double DesignLimits::magnitude_d(long double f) const { return std::sqrt(response_.denominator_squared(f)); }

long double DesignLimits::static_displacement(long double power) const {
    const long double c = sound_speed, sd = driver_.sd / 1e4L, ws = two_pi * d_.fs;
    return std::sqrt(power * (d_.vas / 1000.0L) / (ws * driver_.qes * air_density * c * c * sd * sd));
}

double DesignLimits::level(double f) const {
    return static_cast<double>(sensitivity() + 10 * std::log10(static_cast<long double>(driver_.power)) +
                               10 * std::log10(response_.gain_squared(f)));
}

long double DesignLimits::excursion_m(long double f, long double power) const {
    const long double w_tb = f / d_.fb;  // omega TB
    const long double re = 1 - w_tb * w_tb, im = w_tb / box_losses;
    return std::sqrt(2.0L) * static_displacement(power) * std::sqrt(re * re + im * im) / magnitude_d(f);
}

double DesignLimits::excursion(double f) const { return static_cast<double>(excursion_m(f, driver_.power) * 1000); }

double DesignLimits::port_velocity(double f) const {
    const long double u = std::sqrt(2.0L) * two_pi * f * (driver_.sd / 1e4L) * static_displacement(driver_.power) / magnitude_d(f);
    return static_cast<double>(u / (d_.port_area / 1e4L));
}

double DesignLimits::maximum_power(double f) const {
    // The excursion grows with the square root of the power: Xmax is reached
    // at P (Xmax / x(f))^2 whatever P is; the excursion of 1 W stands for it.
    const long double x1 = excursion_m(f, 1);
    const long double xmax = driver_.xmax / 1000.0L;
    return static_cast<double>(std::fmin(static_cast<long double>(driver_.pe), xmax * xmax / (x1 * x1)));
}

double DesignLimits::maximum_level(double f) const {
    return static_cast<double>(sensitivity() + 10 * std::log10(static_cast<long double>(maximum_power(f))) +
                               10 * std::log10(response_.gain_squared(f)));
}

long double DesignLimits::volume_velocity_at_maximum(long double f) const {
    const long double x0 = static_displacement(maximum_power(static_cast<double>(f)));
    return std::sqrt(2.0L) * two_pi * f * (driver_.sd / 1e4L) * x0 / magnitude_d(f);
}

DesignLimits::Peak DesignLimits::loudest_port_air() const {
    // The largest of a logarithmic grid from fb/10 to 10 fb...
    const long double low = d_.fb / 10.0L, ratio = std::pow(100.0L, 1.0L / (peak_grid_points - 1));
    int best = 0;
    long double best_u = -1;
    for (int i = 0; i < peak_grid_points; ++i) {
        long double u = volume_velocity_at_maximum(low * std::pow(ratio, static_cast<long double>(i)));
        if (u > best_u) best_u = u, best = i;
    }
    // ...refined between its neighbours by golden sections, in log frequency.
    long double a = std::log(low) + (best > 0 ? best - 1 : 0) * std::log(ratio);
    long double b = std::log(low) + (best < peak_grid_points - 1 ? best + 1 : best) * std::log(ratio);
    const long double golden = (std::sqrt(5.0L) - 1) / 2;
    while (b - a > peak_precision) {
        long double m1 = b - golden * (b - a), m2 = a + golden * (b - a);
        if (volume_velocity_at_maximum(std::exp(m1)) < volume_velocity_at_maximum(std::exp(m2)))
            a = m1;
        else
            b = m2;
    }
    const long double f = std::exp((a + b) / 2);
    const long double u = volume_velocity_at_maximum(f);
    Peak p{};
    p.frequency = static_cast<double>(f);
    p.volume_velocity = static_cast<double>(u);
    p.port_velocity = has_port() ? static_cast<double>(u / (d_.port_area / 1e4L)) : 0;
    const long double area = u / audible_port_velocity * 1e4L;  // cm^2
    p.port_area_min = static_cast<double>(area);
    p.port_diameter_min = static_cast<double>(std::sqrt(4 * area / pi_l));
    return p;
}

double DesignLimits::pipe_resonance() const {
    // c / (2 (l + 0.5 sqrt(pi F))), with the lengths in m.
    const long double l = d_.port_length / 100.0L;
    const long double end = 0.5L * std::sqrt(pi_l * (d_.port_area / 1e4L));
    return static_cast<double>(sound_speed / (2 * (l + end)));
}
