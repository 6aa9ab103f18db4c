// One chamber's circuit solved by hand, and the levels, the most power and
// the vent's loudest flow read from it.
#include "core/single_chamber.h"

#include <array>
#include <cfloat>
#include <cmath>

#include "core/air.h"
#include "core/limits.h"

namespace {

constexpr long double two_pi = 6.283185307179586476925286766559005768L;
constexpr long double root_two = 1.414213562373095048801688724209698079L;  // peak over RMS
constexpr long double distance = 1;  // [m]

// The vent's loudest flow: a grid over two decades, 24 steps (under a
// third of an octave: the vent's flow at the most power rises and falls
// over an octave or more about fb, so that no peak hides between two
// points), its largest point refined between its neighbours by golden
// sections to a millionth of the frequency, as the limits' own search does
// (limits.cpp): golden sections take a kink, where the most power turns
// from the rated power to Xmax's, as well as a smooth peak.
constexpr int vent_grid_steps = 24;
constexpr int golden_sections = 60;  // 30 reach the precision
constexpr double peak_precision = 1e-6;
constexpr double golden_section = 0.6180339887498949;

// |z| in double where it is a normal double (within a unit of its last
// place, as box_curves.cpp takes it), quicker than the general hypot.
long double magnitude(const Complex& z) {
    const long double n = std::norm(z);
    return n >= DBL_MIN && n <= DBL_MAX ? std::sqrt(static_cast<double>(n)) : std::sqrt(n);
}

}  // namespace

bool SingleChamber::fits(const Box& box) {
    return box_well_formed(box) && box.chambers.size() == 1 && box.vents.size() <= 1 && box.radiators.size() <= 1 &&
           box.cone_back == 0 && box.cone_front == outside;
}

SingleChamber::SingleChamber(const EquivalentDriver& driver, const Box& box, const Drive& drive)
    : SingleChamber(driver, box.chambers.empty() ? Chamber{} : box.chambers[0],
                    box.vents.empty() ? nullptr : &box.vents[0], box.radiators.empty() ? nullptr : &box.radiators[0],
                    drive) {
    fits_ = fits_ && fits(box);
}

SingleChamber::SingleChamber(const EquivalentDriver& driver, const Chamber& chamber, const Vent* vent,
                             const Radiator* radiator, const Drive& drive)
    : driver_(driver), chamber_(chamber), has_vent_(vent), has_radiator_(radiator), drive_(drive) {
    if (vent) vent_ = *vent;
    if (radiator) radiator_ = *radiator;
    // The parts' values that the solution divides by (a whole box: fits()).
    fits_ = chamber.compliance > 0 && std::isfinite(chamber.compliance) && (!vent || vent->mass > 0) &&
            (!radiator || (radiator->mass > 0 && radiator->compliance > 0 && radiator->area > 0));
    passband_ = static_cast<long double>(air_density) * driver.sd * driver.bl * drive.voltage /
                (two_pi * distance * (static_cast<long double>(driver.re) + drive.series_resistance) * driver.mms);
    spl_offset_ = 20 * std::log10(passband_ / static_cast<long double>(reference_pressure));
    drive_power_ = static_cast<long double>(drive.voltage) * drive.voltage / driver.re;
}

SingleChamber::Point SingleChamber::at(double f) const {
    if (!fits_ || !(f > 0)) return {NAN, NAN, NAN, NAN};
    const long double omega = two_pi * f;
    const Complex s(0, omega);
    const EquivalentDriver& d = driver_;
    const long double bl = d.bl, sd = d.sd, v = drive_.voltage;
    // The cone: J = Bl V Sd / (Bl^2 + Ze Zm), Y = Sd^2 Ze / (Bl^2 + Ze Zm).
    const Complex ze = Complex(static_cast<long double>(drive_.series_resistance) + d.re, omega * d.le);
    const Complex s_cms = s * static_cast<long double>(d.cms);
    const Complex zm_s_cms = product(s_cms, Complex(d.rms, omega * d.mms)) + Complex(1);
    const Complex q = product(s_cms, reciprocal(s_cms * (bl * bl) + product(ze, zm_s_cms)));
    const Complex j = q * (bl * v * sd), y = product(ze, q) * (sd * sd);
    // The chamber's parts.
    const Chamber& c = chamber_;
    const long double ca = c.compliance, rab = c.absorption;
    const Complex yc = rab == 0 ? s * ca : product(s * ca, reciprocal(Complex(1) + s * (ca * rab)));
    Complex yb = yc + Complex(c.leak);
    Complex y_vent(0), y_radiator(0);
    if (has_vent_) {
        y_vent = reciprocal(Complex(vent_.resistance, omega * vent_.mass));
        yb += y_vent;
    }
    if (has_radiator_) {
        const Radiator& r = radiator_;
        const Complex s_c = s * static_cast<long double>(r.compliance);
        y_radiator = product(s_c, reciprocal(product(Complex(r.resistance, omega * r.mass), s_c) + Complex(1)));
        yb += y_radiator;
    }
    const Complex p = -product(j, reciprocal(y + yb));
    const Complex radiated = -product(yc, p);
    const Complex pressure = s * radiated * (static_cast<long double>(air_density) / (two_pi * distance));
    Point point{};
    point.normalised = std::norm(pressure) / (passband_ * passband_);
    point.excursion = root_two * magnitude(j + product(y, p)) / (omega * sd);
    point.vent_flow = has_vent_ ? root_two * magnitude(product(p, y_vent)) : 0;
    point.radiator_excursion =
        has_radiator_ ? root_two * magnitude(product(p, y_radiator)) / (omega * radiator_.area) : 0;
    return point;
}

double SingleChamber::normalised_level(double f) const {
    return static_cast<double>(10 * std::log10(at(f).normalised));
}

double SingleChamber::level(double f) const {
    return static_cast<double>(10 * std::log10(at(f).normalised) + spl_offset_);
}

long double SingleChamber::power_ratio(const Point& point, double power) const {
    // The excursion grows as the voltage: Xmax is reached at P (Xmax / x)^2.
    const long double xmax = driver_.xmax;
    long double ratio = (xmax / point.excursion) * (xmax / point.excursion);
    if (has_radiator_ && radiator_.xmax > 0) {
        const long double xr = point.radiator_excursion, xmax_r = radiator_.xmax;
        ratio = std::fmin(ratio, (xmax_r / xr) * (xmax_r / xr));
    }
    return std::fmin(static_cast<long double>(power) / drive_power_, ratio);
}

double SingleChamber::maximum_level(double f, double power) const {
    const Point point = at(f);
    const long double ratio = point.normalised * power_ratio(point, power);
    // The logarithm in double of the ratio rounded to double, as box_curves.cpp takes it.
    const double db = ratio >= DBL_MIN && ratio <= DBL_MAX ? 10 * std::log10(static_cast<double>(ratio))
                                                           : static_cast<double>(10 * std::log10(ratio));
    return static_cast<double>(db + spl_offset_);
}

long double SingleChamber::loudest_vent_flow(double power) const {
    if (!fits_ || !has_vent_) return 0;
    const double fb = chamber_.tuning;
    auto flow = [&](double f) {
        const Point point = at(f);
        return static_cast<double>(point.vent_flow * std::sqrt(power_ratio(point, power)));
    };
    const double low = fb / 10, ratio = std::pow(100.0, 1.0 / vent_grid_steps);
    double best_f = low, best = flow(low), f = low;
    for (int i = 1; i <= vent_grid_steps; ++i) {
        f = low * std::pow(ratio, i);
        const double v = flow(f);
        if (v > best || std::isnan(best)) best = v, best_f = f;
    }
    // Golden sections: one new point each, the other kept from the last.
    double a = best_f / ratio, b = best_f * ratio;
    double m1 = b - golden_section * (b - a), m2 = a + golden_section * (b - a);
    double v1 = flow(m1), v2 = flow(m2);
    for (int i = 0; i < golden_sections && b - a > peak_precision * a; ++i) {
        if (v1 < v2) {
            a = m1, m1 = m2, v1 = v2;
            m2 = a + golden_section * (b - a), v2 = flow(m2);
        } else {
            b = m2, m2 = m1, v2 = v1;
            m1 = b - golden_section * (b - a), v1 = flow(m1);
        }
    }
    return std::fmax(static_cast<long double>(best), static_cast<long double>(flow(a + (b - a) / 2)));
}

namespace {

// Polynomials in s of degree up to 5, lowest power first.
using Polynomial = std::array<long double, 6>;

Polynomial times(const Polynomial& a, const Polynomial& b) {
    Polynomial c{};
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; i + j < c.size(); ++j) c[i + j] += a[i] * b[j];
    return c;
}

Polynomial plus(const Polynomial& a, const Polynomial& b) {
    Polynomial c{};
    for (std::size_t i = 0; i < a.size(); ++i) c[i] = a[i] + b[i];
    return c;
}

constexpr double response_bracket_step = 1.02;
constexpr int response_bracket_steps = 500;  // 1.02^500: over four decades each way
constexpr int response_falsi_steps = 100;
constexpr long double response_precision = 1e-13L;
constexpr long double minus_3_db = 0.50118723362727228500155418688495L;  // 10^(-3/10)

}  // namespace

ChamberResponse::ChamberResponse(const EquivalentDriver& d, const Chamber& chamber, const Vent* vent) {
    exists_ = chamber.absorption == 0 && chamber.compliance > 0 && std::isfinite(chamber.compliance) &&
              (!vent || (vent->resistance == 0 && vent->mass > 0 && std::isfinite(vent->mass)));
    if (!exists_) return;
    const long double cab = chamber.compliance, gl = chamber.leak, cms = d.cms, mms = d.mms, bl = d.bl;
    const long double sd = d.sd, re = d.re;
    const Polynomial ze{re, d.le};
    const Polynomial q = plus({0, cms * bl * bl}, times(ze, {1, d.rms * cms, mms * cms}));
    Polynomial p{}, r{};
    if (vent) {
        const long double map = vent->mass;
        p = {1, gl * map, cab * map};
        r = {0, map};
    } else {
        p = {gl, cab};
        r = {1};
    }
    const Polynomial den = plus(times(times({0, cms * sd * sd}, ze), r), times(p, q));
    for (std::size_t k = 0; k < den.size(); ++k) d_[k] = den[k];
    // R(s) is a single power of s: the numerator is one term.
    numerator_ = cab * cms * re * mms * (vent ? vent->mass : 1);
    power_ = vent ? 4 : 3;
}

long double ChamberResponse::excess(long double u) const {
    // D(j w) = (d0 - d2 u + d4 u^2) + j w (d1 - d3 u + d5 u^2), u = w^2.
    const long double even = d_[0] - d_[2] * u + d_[4] * u * u, odd = d_[1] - d_[3] * u + d_[5] * u * u;
    long double n = numerator_ * numerator_;
    for (int i = 0; i < power_; ++i) n *= u;
    return n - minus_3_db * (even * even + u * odd * odd);
}

long double ChamberResponse::normalised(double f) const {
    if (!exists_) return NAN;
    const long double w = two_pi * f, u = w * w;
    const long double even = d_[0] - d_[2] * u + d_[4] * u * u, odd = d_[1] - d_[3] * u + d_[5] * u * u;
    long double n = numerator_ * numerator_;
    for (int i = 0; i < power_; ++i) n *= u;
    return n / (even * even + u * odd * odd);
}

Cutoff ChamberResponse::cutoff_near(double guess) const {
    Cutoff c;
    if (!exists_ || !(guess > 0) || !std::isfinite(guess)) return c;
    const long double step = static_cast<long double>(response_bracket_step) * response_bracket_step;  // in w^2
    long double lo = (two_pi * guess) * (two_pi * guess), hi = lo, e_lo = excess(lo), e_hi = e_lo;
    for (int i = 0; i < response_bracket_steps && e_lo >= 0; ++i) hi = lo, e_hi = e_lo, lo /= step, e_lo = excess(lo);
    for (int i = 0; i < response_bracket_steps && e_hi < 0; ++i) lo = hi, e_lo = e_hi, hi *= step, e_hi = excess(hi);
    if (!(e_lo < 0) || !(e_hi >= 0)) return c;
    int side = 0;
    for (int i = 0; i < response_falsi_steps && hi - lo > response_precision * hi; ++i) {
        const long double u = (lo * e_hi - hi * e_lo) / (e_hi - e_lo), e = excess(u);
        if (!(u > lo && u < hi) || std::isnan(e)) break;
        if (e >= 0) {
            hi = u, e_hi = e;
            if (side == 1) e_lo /= 2;
            side = 1;
        } else {
            lo = u, e_lo = e;
            if (side == -1) e_hi /= 2;
            side = -1;
        }
    }
    c.found = true;
    c.frequency = static_cast<double>(std::sqrt(hi) / two_pi);
    return c;
}
