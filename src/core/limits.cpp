// The limits of a design on the fourth-order model: efficiency, excursion,
// port velocity and the maximum level over frequency.
#include "core/limits.h"

#include <cmath>
#include <vector>

#include "core/air.h"
#include "core/response.h"

namespace {

constexpr long double pi_l = 3.141592653589793238462643383279502884L;
constexpr long double two_pi = 2 * pi_l;

bool known(double v) { return std::isfinite(v) && v > 0; }

// The grid of the search for the loudest port air, and how finely its
// largest point is refined between its neighbours.
constexpr int peak_grid_points = 801;
constexpr double peak_grid_ratio = 1.0057730630017383;  // 100^(1/800): fb/10 to 10 fb
constexpr double peak_precision = 1e-6;
constexpr int golden_sections = 100;  // 20 reach the precision; tiny values may never
constexpr double golden_section = 0.6180339887498949;  // (sqrt(5) - 1) / 2

// The frequency of the largest value of f over a logarithmic grid from
// low to high, refined between the grid's neighbours by golden sections.
template <class Value>
double largest_on_grid(double low, double ratio, const Value& value) {
    std::vector<double> grid(peak_grid_points);
    grid[0] = low;
    for (std::size_t i = 1; i < grid.size(); ++i) grid[i] = grid[i - 1] * ratio;
    std::size_t best = 0;
    for (std::size_t i = 1; i < grid.size(); ++i)
        if (value(grid[i]) > value(grid[best])) best = i;
    double a = grid[best > 0 ? best - 1 : 0], b = grid[best + 1 < grid.size() ? best + 1 : best];
    for (int i = 0; i < golden_sections && b - a > peak_precision * a; ++i) {
        const double m1 = b - golden_section * (b - a), m2 = a + golden_section * (b - a);
        if (value(m1) < value(m2))
            a = m1;
        else
            b = m2;
    }
    // At an end of the range the largest value is the end's own.
    const double refined = a + (b - a) / 2;
    return value(grid[best]) > value(refined) ? grid[best] : refined;
}

// Where the port's air is fastest with the driver at Pmax(f): the volume
// velocity at Pmax, U(f) sqrt(Pmax(f) / P), up to constant factors:
//   min(sqrt(Pe) f / |D|, Xmax f / (sqrt(2) x0(1 W) |N|)),
// N(s) = (sTB)^2 + sTB/QL + 1. It is looked for in double precision alone,
// with no function of the C library but the square root (correctly rounded
// everywhere), so that every platform finds the same frequency; the values
// at that frequency are then worked out as all the others.
struct PeakSearch {
    double a1, a2, a3, centre, fb, root_pe, xmax_over_x1;

    explicit PeakSearch(const Design& d, const LimitQuantities& x) {
        const double ql = box_losses, h = d.fb / d.fs, alpha = d.vas / d.vb, q = d.qts, root_h = std::sqrt(h);
        a1 = (ql + h * q) / (root_h * ql * q);
        a2 = (h + (alpha + 1 + h * h) * ql * q) / (h * ql * q);
        a3 = (h * ql + q) / (root_h * ql * q);
        centre = std::sqrt(d.fs * d.fb);
        fb = d.fb;
        root_pe = std::sqrt(x.pe);
        const double c = sound_speed, sd = x.sd / 1e4, full_turn = 6.283185307179586;  // 2 pi
        const double x0 = std::sqrt((d.vas / 1000) / (full_turn * d.fs * x.qes * air_density * c * c * sd * sd));
        xmax_over_x1 = (x.xmax / 1000) / (std::sqrt(2.0) * x0);
    }
    double value(double f) const {
        const double x = f / centre, x2 = x * x;
        const double re = x2 * x2 - a2 * x2 + 1, im = a3 * x - a1 * x2 * x;
        const double w = f / fb, nre = 1 - w * w, nim = w / box_losses;
        return std::fmin(root_pe * f / std::sqrt(re * re + im * im), xmax_over_x1 * f / std::sqrt(nre * nre + nim * nim));
    }
    double fastest() const {
        return largest_on_grid(fb / 10, peak_grid_ratio, [this](double f) { return value(f); });
    }
};

}  // namespace

DesignLimits::DesignLimits(const Design& design, const LimitQuantities& driver)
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

double DesignLimits::efficiency() const { return reference_efficiency(d_.fs, d_.vas, driver_.qes); }

double DesignLimits::sensitivity() const { return half_space_sensitivity(efficiency()); }

double DesignLimits::drive() const { return driver_.power; }

long double DesignLimits::magnitude_d(long double f) const { return std::sqrt(response_.denominator_squared(f)); }

long double DesignLimits::static_displacement(long double power) const {
    const long double c = sound_speed, sd = driver_.sd / 1e4L, ws = two_pi * d_.fs;
    return std::sqrt(power * (d_.vas / 1000.0L) / (ws * driver_.qes * air_density * c * c * sd * sd));
}

long double DesignLimits::level_at(long double f, long double power) const {
    return sensitivity() + 10 * std::log10(power) + 10 * std::log10(response_.gain_squared(f));
}

double DesignLimits::level(double f) const { return static_cast<double>(level_at(f, driver_.power)); }

long double DesignLimits::excursion_m(long double f, long double power) const {
    const long double w_tb = f / d_.fb;  // omega TB
    const long double re = 1 - w_tb * w_tb, im = w_tb / box_losses;
    return std::sqrt(2.0L) * static_displacement(power) * std::sqrt(re * re + im * im) / magnitude_d(f);
}

double DesignLimits::excursion(double f) const { return static_cast<double>(excursion_m(f, driver_.power) * 1000); }

long double DesignLimits::volume_velocity(long double f, long double power) const {
    return std::sqrt(2.0L) * two_pi * f * (driver_.sd / 1e4L) * static_displacement(power) / magnitude_d(f);
}

double DesignLimits::port_velocity(double f) const {
    return static_cast<double>(volume_velocity(f, driver_.power) / (d_.port_area / 1e4L));
}

double DesignLimits::maximum_power(double f) const {
    // The excursion grows with the square root of the power: Xmax is reached
    // at P (Xmax / x(f))^2 whatever P is; the excursion of 1 W stands for it.
    const long double x1 = excursion_m(f, 1);
    const long double xmax = driver_.xmax / 1000.0L;
    return static_cast<double>(std::fmin(static_cast<long double>(driver_.pe), xmax * xmax / (x1 * x1)));
}

double DesignLimits::maximum_level(double f) const { return static_cast<double>(level_at(f, maximum_power(f))); }

DesignLimits::Peak DesignLimits::loudest_port_air() const {
    // The largest of a logarithmic grid from fb/10 to 10 fb, refined between
    // its neighbours by golden sections.
    const long double f = PeakSearch(d_, driver_).fastest();
    const long double u = volume_velocity(f, maximum_power(static_cast<double>(f)));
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

DesignLimits::Largest DesignLimits::largest_excursion(double f_low, double f_high) const {
    const double ratio = std::pow(f_high / f_low, 1.0 / (peak_grid_points - 1));
    const double f = largest_on_grid(f_low, ratio, [this](double at) { return excursion(at); });
    return {f, excursion(f)};
}
