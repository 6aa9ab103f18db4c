// The closed and vented boxes' circuit as rational functions of s, and
// their levels, excursion, vent flow and -3 dB point read from them.
#include "core/chamber_response.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/air.h"
#include "core/bracket_search.h"
#include "core/limits.h"

namespace {

// The -3 dB point: Newton's steps, then the bracket and regula falsi.
constexpr int newton_steps = 8;
constexpr long double newton_last_step = 1e-7L;
constexpr double bracket_step = 1.1;
constexpr int bracket_steps = 100;  // 1.1^100: over four decades each way
constexpr int falsi_steps = 100;
constexpr long double precision = 1e-13L;

// The vent's loudest flow: a grid over two decades, 16 steps (under half
// an octave: the vent's flow at the most power rises and falls over an
// octave or more about fb, so that no peak hides between two points), its
// largest point refined between its neighbours by Brent's search to a
// millionth of the frequency, as the limits' own search refines by golden
// sections (limits.cpp): a kink, where the most power turns from the rated
// power to Xmax's, as well as a smooth peak.
constexpr int vent_grid_steps = 16;
constexpr double vent_grid_ratio = 1.333521432163324;  // 100^(1/16)
constexpr int brent_steps = 80;  // golden sections alone reach the precision in 30
constexpr double peak_precision = 1e-6;
constexpr long double next_hump_share = 0.95;  // of the loudest grid point's flow

}  // namespace

ChamberDrive chamber_drive(const EquivalentDriver& d, double power) {
    ChamberDrive drive;
    const Drive at_power = drive_at_power(d, power);
    drive.voltage = at_power.voltage;
    drive.power = drive.voltage * drive.voltage / d.re;
    drive.spl_offset = passband_level(passband_pressure(d, at_power));
    return drive;
}

ChamberResponse::ChamberResponse(const EquivalentDriver& d, const Chamber& chamber, const Vent* vent) {
    exists_ = chamber.absorption == 0 && chamber.compliance > 0 && std::isfinite(chamber.compliance) &&
              (!vent || (vent->resistance == 0 && vent->mass > 0 && std::isfinite(vent->mass)));
    if (!exists_) {
        numerator_ = cms_bl_ = sd_ = xmax_ = tau_squared_ = 0;
        std::fill(std::begin(d_), std::end(d_), 0.0L);
        std::fill(std::begin(p_), std::end(p_), 0.0L);
        return;
    }
    const long double cab = chamber.compliance, gl = chamber.leak, cms = d.cms, bl = d.bl, sd = d.sd;
    vented_ = vent != nullptr;
    cms_bl_ = cms * bl;
    sd_ = sd;
    xmax_ = d.xmax;
    tuning_ = chamber.tuning;
    const long double re = d.re, le = d.le, a = d.rms * cms, b = d.mms * cms, bl2 = cms * bl * bl;
    // E(s) = e0 + e1 s + e2 s^2 = (Re + s Le) C + s L2, C = 1 + s tau, tau = L2 / R2 (0 without them).
    const long double l2 = d.l2 > 0 && d.r2 > 0 ? d.l2 : 0, tau = l2 > 0 ? l2 / d.r2 : 0;
    tau_squared_ = tau * tau;
    const long double e0 = re, e1 = le + tau * re + l2, e2 = le * tau;
    // Q(s) = s Cms Bl^2 C + E (1 + s a + s^2 b), a = Rms Cms, b = Mms Cms.
    const long double q0 = e0, q1 = e0 * a + e1 + bl2, q2 = e0 * b + e1 * a + e2 + bl2 * tau, q3 = e1 * b + e2 * a,
                      q4 = e2 * b;
    const long double k = cms * sd * sd;
    if (vent) {
        // D = s^2 k Map E + (1 + s GL Map + s^2 Cab Map) Q.
        const long double map = vent->mass, p1 = gl * map, p2 = cab * map;
        p_[0] = 1, p_[1] = p1, p_[2] = p2;
        d_[0] = q0;
        d_[1] = q1 + p1 * q0;
        d_[2] = q2 + p1 * q1 + p2 * q0 + k * map * e0;
        d_[3] = q3 + p1 * q2 + p2 * q1 + k * map * e1;
        d_[4] = q4 + p1 * q3 + p2 * q2 + k * map * e2;
        d_[5] = p1 * q4 + p2 * q3;
        d_[6] = p2 * q4;
        numerator_ = cab * cms * re * d.mms * map;
        power_ = 4;
    } else {
        // D = s k E + (GL + s Cab) Q.
        p_[0] = gl, p_[1] = cab, p_[2] = 0;
        d_[0] = gl * q0;
        d_[1] = gl * q1 + cab * q0 + k * e0;
        d_[2] = gl * q2 + cab * q1 + k * e1;
        d_[3] = gl * q3 + cab * q2 + k * e2;
        d_[4] = gl * q4 + cab * q3;
        d_[5] = cab * q4;
        d_[6] = 0;
        numerator_ = cab * cms * re * d.mms;
        power_ = 3;
    }
}

inline long double ChamberResponse::excess(long double u, long double* slope) const {
    // D(j w) = (d0 - d2 u + d4 u^2 - d6 u^3) + j w (d1 - d3 u + d5 u^2), u = w^2;
    // |C(j w)|^2 = 1 + u tau^2 beside |N|^2.
    const long double even = d_[0] - d_[2] * u + d_[4] * u * u - d_[6] * u * u * u;
    const long double odd = d_[1] - d_[3] * u + d_[5] * u * u;
    const long double n2 = numerator_ * numerator_ * u * u;  // |N / C|^2 / u^(power - 2)
    const long double n_over_u = power_ == 4 ? n2 * u : n2;  // |N / C|^2 / u
    const long double coil = 1 + u * tau_squared_;
    if (slope) {
        const long double d_even = 2 * d_[4] * u - d_[2] - 3 * d_[6] * u * u, d_odd = 2 * d_[5] * u - d_[3];
        *slope = power_ * n_over_u * coil + n_over_u * u * tau_squared_ -
                 minus_3_db * (2 * even * d_even + odd * odd + 2 * u * odd * d_odd);
    }
    return n_over_u * u * coil - minus_3_db * (even * even + u * odd * odd);
}

long double ChamberResponse::denominator(long double u) const {
    const long double even = d_[0] - d_[2] * u + d_[4] * u * u - d_[6] * u * u * u;
    const long double odd = d_[1] - d_[3] * u + d_[5] * u * u;
    const long double d2 = even * even + u * odd * odd;
    return tau_squared_ > 0 ? d2 / (1 + u * tau_squared_) : d2;
}

long double ChamberResponse::normalised(double f) const {
    if (!exists_) return NAN;
    const long double w = two_pi * f, u = w * w;
    long double n = numerator_ * numerator_;
    for (int i = 0; i < power_; ++i) n *= u;
    return n / denominator(u);
}

ChamberResponse::Point ChamberResponse::at(double f, const ChamberDrive& drive) const { return point_at(f, drive); }

inline ChamberResponse::Point ChamberResponse::point_at(double f, const ChamberDrive& drive) const {
    if (!exists_ || !(f > 0)) return {NAN, NAN, NAN};
    const long double w = two_pi * f, u = w * w, d2 = denominator(u);
    long double n = numerator_ * numerator_;
    for (int i = 0; i < power_; ++i) n *= u;
    // P(j w) = (p0 - p2 u) + j w p1.
    const long double p_even = p_[0] - p_[2] * u, p2 = p_even * p_even + u * p_[1] * p_[1];
    const long double flow = cms_bl_ * drive.voltage * sd_ / std::sqrt(d2);  // |Ud| / (w |P|)
    Point point;
    point.normalised = n / d2;
    point.excursion = root_two * flow * std::sqrt(p2) / sd_;
    point.vent_flow = vented_ ? root_two * w * flow : 0;
    return point;
}

long double ChamberResponse::power_ratio(const Point& point, double power, const ChamberDrive& drive) const {
    return most_power(static_cast<long double>(power) / drive.power, power_at_xmax(1, xmax_, point.excursion));
}

long double ChamberResponse::maximum_level_ratio(double f, double power, const ChamberDrive& drive) const {
    const Point point = point_at(f, drive);
    return point.normalised * power_ratio(point, power, drive);
}

double ChamberResponse::maximum_level(double f, double power, const ChamberDrive& drive) const {
    return level_of_ratio(maximum_level_ratio(f, power, drive), drive);
}

double ChamberResponse::level_of_ratio(long double ratio, const ChamberDrive& drive) {
    return static_cast<double>(10 * stored_log10(ratio) + drive.spl_offset);
}

long double ChamberResponse::vent_flow_squared(double f, double power, const ChamberDrive& drive) const {
    // Squared, without a root: the vent's peak flow 2 w^2 (Cms Bl V Sd)^2 / |D|^2
    // and the excursion 2 (Cms Bl V)^2 |P|^2 / |D|^2 at the drive.
    const long double w = two_pi * f, u = w * w, d2 = denominator(u);
    const long double p_even = p_[0] - p_[2] * u, p2 = p_even * p_even + u * p_[1] * p_[1];
    const long double a = cms_bl_ * drive.voltage, a2 = 2 * a * a / d2;
    const long double vent2 = a2 * u * sd_ * sd_, x2 = a2 * p2;
    return vent2 * most_power(static_cast<long double>(power) / drive.power, xmax_ * xmax_ / x2);
}

ChamberResponse::VentPeak ChamberResponse::vent_peak_on_grid(double power, const ChamberDrive& drive) const {
    if (!exists_ || !vented_) return {0, 0};
    const double low = tuning_ / 10;
    double f = low;
    VentPeak peak{low, vent_flow_squared(low, power, drive)};
    long double next = -1;
    for (int i = 1; i <= vent_grid_steps; ++i) {
        f *= vent_grid_ratio;
        const long double v = vent_flow_squared(f, power, drive);
        if (v > peak.flow_squared || std::isnan(peak.flow_squared)) {
            next = peak.flow_squared, peak.next_frequency = peak.frequency;
            peak.frequency = f, peak.flow_squared = v;
        } else if (v > next) {
            next = v, peak.next_frequency = f;
        }
    }
    if (!(next >= next_hump_share * next_hump_share * peak.flow_squared)) peak.next_frequency = 0;
    return peak;
}

long double ChamberResponse::loudest_vent_flow(const VentPeak& on_grid, double power, const ChamberDrive& drive) const {
    if (!exists_ || !vented_) return 0;
    long double loudest = std::sqrt(on_grid.flow_squared);
    for (const double from : {on_grid.frequency, on_grid.next_frequency})
        if (from > 0) loudest = std::fmax(loudest, vent_hump_flow(from, power, drive));
    return loudest;
}

long double ChamberResponse::vent_hump_flow(double grid_frequency, double power, const ChamberDrive& drive) const {
    if (!exists_ || !vented_) return 0;
    auto flow = [&](double f) { return vent_flow_squared(f, power, drive); };
    auto less = [&](double at) { return static_cast<double>(-flow(at)); };
    const double from = grid_frequency;
    const double f_max = brent_minimum(from / vent_grid_ratio, from * vent_grid_ratio, from, less(from), peak_precision,
                                       brent_steps, less);
    return std::sqrt(std::fmax(flow(from), flow(f_max)));
}

long double ChamberResponse::loudest_vent_flow(double power, const ChamberDrive& drive) const {
    return loudest_vent_flow(vent_peak_on_grid(power, drive), power, drive);
}

Cutoff ChamberResponse::cutoff_near(double guess) const {
    Cutoff c;
    if (!exists_ || !(guess > 0) || !std::isfinite(guess)) return c;
    const long double u0 = (two_pi * guess) * (two_pi * guess);
    // Newton's steps first: from a guess within a few per cent they reach
    // the point in three or four; where the level crosses 10^-0.3 rising
    // (the slope above 0) and the steps stay near the guess. Else the
    // bracket. A step below 1e-7 of w^2 leaves the next one's error near
    // its square, under 1e-13: the next point is the answer.
    long double u = u0;
    for (int i = 0; i < newton_steps; ++i) {
        long double slope = 0;
        const long double e = excess(u, &slope);
        if (!(slope > 0)) break;
        const long double next = u - e / slope;
        if (!(next > u0 / 4 && next < u0 * 4)) break;
        if (std::fabs(next - u) <= newton_last_step * next) {
            c.found = true;
            c.frequency = static_cast<double>(std::sqrt(next) / two_pi);
            return c;
        }
        u = next;
    }
    const long double step = static_cast<long double>(bracket_step) * bracket_step;  // in w^2
    long double lo = u0, hi = lo, e_lo = excess(lo), e_hi = e_lo;
    for (int i = 0; i < bracket_steps && e_lo >= 0; ++i) hi = lo, e_hi = e_lo, lo /= step, e_lo = excess(lo);
    for (int i = 0; i < bracket_steps && e_hi < 0; ++i) lo = hi, e_lo = e_hi, hi *= step, e_hi = excess(hi);
    if (!(e_lo < 0) || !(e_hi >= 0)) return c;
    RegulaFalsi<long double> f{hi, e_hi, lo, e_lo};  // a at or above 10^-0.3, b below
    for (int i = 0; i < falsi_steps && f.a - f.b > precision * f.a; ++i) {
        long double v = f.next();
        // Where rounding puts the secant's point on an end (the other end's
        // excess halved to nothing beside it), the bracket is halved instead.
        if (!(v > f.b && v < f.a)) v = f.b + (f.a - f.b) / 2;
        const long double e = excess(v);
        if (std::isnan(e)) break;
        f.take(v, e, e >= 0);
    }
    c.found = true;
    c.frequency = static_cast<double>(std::sqrt(f.a) / two_pi);
    return c;
}
