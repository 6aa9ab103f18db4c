// Ranking under bounds. Each box type's best box for a driver is found by
// a bounded search; the box found is measured on its circuit, its -3 dB
// point and maximum level from the chamber's response as rational functions
// of s (core/chamber_response.h, a few real products a frequency), so that
// the figures are those the design shows when it is opened with --driver,
// and a bound holds on them. The vented box's candidates are measured so
// too; the closed box's are searched in closed form without Le, corrected
// by the box found (closed_search).
#include "drivers/bounded_ranking.h"

#include <algorithm>
#include <limits>

#include "core/box_curves.h"
#include "core/box_tasks.h"
#include "core/brent_search.h"
#include "core/chamber_response.h"
#include "core/design_checks.h"
#include "core/port.h"

namespace {

constexpr double infinite = std::numeric_limits<double>::infinity();

// A closed box's Qtc: from 0.6 (overdamped, the driver's own resonance
// damped by its smallest useful box) to 1.0 (1.25 dB of peak above fc),
// the range builders hold a closed box within.
constexpr double lowest_qtc = 0.6, highest_qtc = 1.0;
// A closed box larger than ten times Vas raises the driver's Q by less than
// 5 %: the driver then hangs on a baffle, not in a box, so the search stops
// there even without a bound on Vb.
constexpr double smallest_compliance_ratio = 0.1;
// A vented box smaller than its alignment's is tuned from half the driver's
// resonance (its response droops) to three times it (it rings): beyond them
// no tuning of a smaller box is the deepest or the loudest.
constexpr double lowest_tuning_ratio = 0.5, highest_tuning_ratio = 3;

// Every search: a logarithmic grid of 8 steps over its range (the
// candidates' figures are smooth in Qtc and fb, with one best point or a
// bound between two steps), then Brent's search about its best point.
constexpr int grid_steps = 8;
constexpr int brent_steps = 40;  // golden sections alone reach the precision in 25
constexpr double brent_precision = 1e-4;
constexpr int correction_rounds = 5;
constexpr long double rounds_settled = 1e-9L;
// Le moves a woofer's f3 by well under 1 % and its level by well under 0.5 dB.
constexpr double near_f3_bound = 0.01, near_level_bound = 0.5;
constexpr double bound_closeness = 1e-5;
constexpr long double ceiling_margin = 1e-6L;  // [dB]
constexpr long double port_margin = 1e-6L;
constexpr long double pi_l = 3.141592653589793238462643383279502884L;

// The level of the -3 dB points, as a power ratio: 10^(-3/10).
constexpr long double minus_3_db = 0.50118723362727228500155418688495L;

// The closed box's -3 dB point without Le, the guess its search starts
// from: the second-order high-pass of fc = fs Qtc / Qts and Qtc,
// |H|^2 = u^2 / ((1 - u)^2 + u / Qtc^2) with u = (f / fc)^2, is
// r = 10^(-0.3) where (1 - r) u^2 + r (2 - 1 / Qtc^2) u - r = 0.
long double closed_cutoff_without_le(long double fs, long double qts, long double qtc) {
    const long double fc = fs * qtc / qts, r = minus_3_db, b = r * (2 - 1 / (qtc * qtc));
    return fc * std::sqrt((-b + std::sqrt(b * b + 4 * (1 - r) * r)) / (2 * (1 - r)));
}

// The lowest score from lo to hi (infinite: a candidate outside the
// bounds), NaN where every point of the grid is outside them: the grid's
// best point, then Brent's search between its neighbours to a part in 1e4
// of the candidate: a best point's figures are flat to its square there,
// and a bound's box within it.
template <class Score>
double best_on(double lo, double hi, const Score& score) {
    const double ratio = std::pow(hi / lo, 1.0 / grid_steps);
    double x = NAN, fx = infinite;
    double g = lo;
    for (int i = 0; i <= grid_steps; ++i, g *= ratio) {
        const double at = i == grid_steps ? hi : g;
        const double s = score(at);
        if (s < fx) fx = s, x = at;
    }
    if (std::isnan(x)) return NAN;
    return brent_minimum(std::max(lo, x / ratio), std::min(hi, x * ratio), x, fx, brent_precision, brent_steps, score);
}

// What every box of one driver shares.
struct DriverContext {
    const Driver& record;
    EquivalentDriver driver;
    const RankingBounds& bounds;
    RankingGoal goal;
    ChamberDrive drive;  // at `power`
    double power = 0;    // [W]
    bool limits = false;  // the maximum level and the port's flow exist
    // The bound on the level as the response's power ratio, where the
    // goal orders by other than the level (else NaN): see level_compared.
    long double level_bound_ratio = NAN;
    // What closed_ratio_without_le shares over every Qtc: w^2 Re Mms at the
    // bounds' frequency, and the power over the drive's.
    long double closed_excursion_divisor = NAN, rated_ratio = NAN;
    bool level_bound() const { return !std::isnan(bounds.min_spl); }
    bool needs_level() const { return bounds.at > 0 && limits; }
    // The candidates' levels are measured only where they bound or order.
    bool searches_level() const { return needs_level() && (level_bound() || goal == RankingGoal::loud); }
};

// A candidate measured: its -3 dB point and its maximum level (NaN where
// not needed, or where the -3 dB point already breaks its bound).
struct Measure {
    double f3 = NAN, level = NAN;
};

// The power ratio whose level, `shift` dB added, is the bound on the level;
// NaN without a bound, or where the goal orders by the level itself.
long double bound_ratio(const DriverContext& c, long double shift) {
    if (!c.level_bound() || c.goal == RankingGoal::loud) return NAN;
    const double r = std::pow(10.0, static_cast<double>((c.bounds.min_spl - shift - c.drive.spl_offset) / 10));
    return std::isnormal(r) ? r : NAN;
}

// A level where a search only compares it with the bound: where its power
// ratio lies beyond the bound's by a part in 1e9 (4e-9 dB, far above the
// rounding of either), only its side, +infinite or -infinite; else the
// level itself, from the ratio.
template <class Level>
double level_compared(long double ratio, long double bound, const Level& level) {
    constexpr long double margin = 1e-9L;
    if (ratio >= bound * (1 + margin)) return infinite;
    if (ratio <= bound * (1 - margin)) return -infinite;
    return level(ratio);
}

// `compared`: the level only compared with the bound (level_compared).
Measure measure(const DriverContext& c, const ChamberResponse& response, double f3_guess, bool level,
                bool compared = false) {
    const Cutoff f3 = response.cutoff_near(f3_guess);
    Measure m;
    m.f3 = f3.found ? f3.frequency : NAN;
    if (!level || !(m.f3 <= c.bounds.max_f3)) return m;
    if (!compared || std::isnan(c.level_bound_ratio)) {
        m.level = response.maximum_level(c.bounds.at, c.power, c.drive);
        return m;
    }
    auto exact = [&](long double r) { return ChamberResponse::level_of_ratio(r, c.drive); };
    m.level = level_compared(response.maximum_level_ratio(c.bounds.at, c.power, c.drive), c.level_bound_ratio, exact);
    return m;
}

// A candidate's score for the goal (lower is better), infinite outside the
// bounds.
double score_of(const DriverContext& c, RankingGoal goal, const Measure& m, double vb) {
    if (!(m.f3 <= c.bounds.max_f3) || (c.level_bound() && !(m.level >= c.bounds.min_spl))) return infinite;
    switch (goal) {
        case RankingGoal::deep: return m.f3;
        case RankingGoal::loud: return -m.level;
        case RankingGoal::small: return vb;
    }
    return m.f3;
}

// The bound no candidate of a search met: the -3 dB point where none met
// it, else the level.
template <class Measured>
BrokenBound broken_in(const DriverContext& c, double lo, double hi, const Measured& measured) {
    const double ratio = std::pow(hi / lo, 1.0 / grid_steps);
    for (int i = 0; i <= grid_steps; ++i)
        if (measured(lo * std::pow(ratio, i)).f3 <= c.bounds.max_f3) return BrokenBound::min_spl;
    return BrokenBound::max_f3;
}

double goal_value(RankingGoal goal, const BoundedBox& b) {
    switch (goal) {
        case RankingGoal::deep: return b.f3;
        case RankingGoal::loud: return b.spl_max;
        case RankingGoal::small: return b.vb;
    }
    return b.f3;
}

// The box found, with its figures, against the bounds.
BoxSearch checked(const DriverContext& c, BoundedBox box, const Measure& m) {
    BoxSearch out;
    box.f3 = m.f3;
    box.spl_max = m.level;
    if (!(box.f3 <= c.bounds.max_f3)) out.broken = BrokenBound::max_f3;
    else if (c.level_bound() && !(box.spl_max >= c.bounds.min_spl)) out.broken = BrokenBound::min_spl;
    box.goal = goal_value(c.goal, box);
    out.box = box;
    return out;
}

// The closed box's maximum level without Le at the bounds' frequency: with
// u = (f / fc)^2 its normalised level |H|^2 = u^2 / ((1 - u)^2 + u / Qtc^2),
// its cone's peak excursion at the drive sqrt(2 |H|^2) Bl V / (w^2 Re Mms)
// (the cone the box's one radiator), and the most power as the circuit's;
// as its power ratio, |H|^2 at the most power over the drive's power, and
// in dB.
long double closed_ratio_without_le(const DriverContext& c, long double qtc) {
    const EquivalentDriver& d = c.driver;
    const long double f = c.bounds.at, fc = d.fs * qtc / d.qts, u = (f / fc) * (f / fc);
    const long double h2 = u * u / ((1 - u) * (1 - u) + u / (qtc * qtc));
    const long double x = std::sqrt(2 * h2) * d.bl * c.drive.voltage / c.closed_excursion_divisor;
    const long double at_xmax = (d.xmax / x) * (d.xmax / x);
    return h2 * (c.rated_ratio < at_xmax ? c.rated_ratio : at_xmax);
}

long double closed_level_of_ratio(const DriverContext& c, long double ratio) {
    // A search's figure, never stored: its logarithm in double.
    return 10 * std::log10(static_cast<double>(ratio)) + c.drive.spl_offset;
}

long double closed_level_without_le(const DriverContext& c, long double qtc) {
    return closed_level_of_ratio(c, closed_ratio_without_le(c, qtc));
}

// The loudest any closed box of Qtc up to 1.0 is at the bounds' frequency
// without Le, as closed_level_without_le reads it: at Xmax the level is the
// same in every box, |H|^2 (Xmax / x)^2 = Xmax^2 (w^2 Re Mms)^2 / (2 (Bl V)^2),
// and at the rated power |H|^2 is at most Qtc^4 / (Qtc^2 - 1/4), 4/3 at
// Qtc 1.0 (1 below Qtc 0.707).
long double closed_level_ceiling(const DriverContext& c) {
    const EquivalentDriver& d = c.driver;
    const long double k = d.bl * c.drive.voltage / c.closed_excursion_divisor;
    const long double at_xmax = d.xmax * d.xmax / (2 * k * k), rated = 4 * c.rated_ratio / 3;
    return 10 * std::log10(static_cast<double>(rated < at_xmax ? rated : at_xmax)) + c.drive.spl_offset;
}

BoxSearch closed_search(const DriverContext& c) {
    const long double fs = c.driver.fs, qts = c.driver.qts, vas = c.driver.vas * 1000.0L;  // [l]
    double q_lo = std::max(lowest_qtc, static_cast<double>(qts * std::sqrt(1 + smallest_compliance_ratio)));
    if (!(q_lo <= highest_qtc)) return {BrokenBound::no_box, {}};
    if (std::isfinite(c.bounds.max_vb)) {
        const double q_vb = static_cast<double>(qts * std::sqrt(1 + vas / c.bounds.max_vb));
        if (!(q_vb <= highest_qtc)) return {BrokenBound::max_vb, {}};
        q_lo = std::max(q_lo, q_vb);
    }
    // Vb = Vas / ((Qtc / Qts)^2 - 1), never above the bound that set the lowest Qtc.
    auto vb_of = [&](double q) {
        return std::min(c.bounds.max_vb, static_cast<double>(vas / ((q / qts) * (q / qts) - 1)));
    };
    auto measured = [&](double q, bool level) {
        const ChamberResponse response(c.driver, closed_chamber(c.driver, vb_of(q)), nullptr);
        return measure(c, response, static_cast<double>(closed_cutoff_without_le(fs, qts, q)), level);
    };
    // The search runs on the box without Le, in closed form; Le moves the
    // -3 dB point by a near-constant factor and the level by a near-constant
    // step about a box, so that the search's figures are scaled by those of
    // the box found, and the search run again with them: at a bound the
    // rounds close in on the circuit's own box (the factor's change falls
    // by its own ratio each round). The best box that keeps the bounds wins.
    long double f3_scale = 1, level_shift = 0;
    auto cutoff_model = [&](double q) {
        Measure m;
        m.f3 = static_cast<double>(closed_cutoff_without_le(fs, qts, q) * f3_scale);
        return m;
    };
    auto model = [&](double q) {
        Measure m = cutoff_model(q);
        if (c.searches_level()) m.level = static_cast<double>(closed_level_without_le(c, q) + level_shift);
        return m;
    };
    long double round_bound = NAN;  // the bound's power ratio at the round's shift
    auto compared_model = [&](double q) {
        Measure m = cutoff_model(q);
        if (c.searches_level()) {
            auto exact = [&](long double r) { return static_cast<double>(closed_level_of_ratio(c, r) + level_shift); };
            m.level = level_compared(closed_ratio_without_le(c, q), round_bound, exact);
        }
        return m;
    };
    // Where no box reaches the bound on the level, every candidate of the
    // first round is outside the bounds, and the bound broken is told by
    // the -3 dB points alone (the margin far above the levels' rounding).
    if (c.level_bound() && c.needs_level() && closed_level_ceiling(c) < c.bounds.min_spl - ceiling_margin)
        return {broken_in(c, q_lo, highest_qtc, cutoff_model), {}};
    auto score = [&](double q) { return score_of(c, c.goal, compared_model(q), vb_of(q)); };
    BoxSearch best{BrokenBound::max_f3, {}};
    for (int round = 0; round < correction_rounds; ++round) {
        round_bound = bound_ratio(c, level_shift);
        const double q = best_on(q_lo, highest_qtc, score);
        if (std::isnan(q)) return round == 0 ? BoxSearch{broken_in(c, q_lo, highest_qtc, model), {}} : best;
        BoundedBox box;
        box.type = RankedBoxType::closed;
        box.vb = vb_of(q);
        box.qtc = static_cast<double>(qts * std::sqrt(1 + vas / box.vb));
        const Measure m = measured(q, c.needs_level());
        const BoxSearch found = checked(c, box, m);
        if (round == 0 || (found.broken == BrokenBound::none &&
                           (best.broken != BrokenBound::none || better_for(c.goal, found.box.goal, best.box.goal))))
            best = found;
        // Away from the bounds on f3 and the level Le does not move the box;
        // at one, a box within it by a part in 1e5 (of f3, of the level in
        // dB) is the circuit's own to the search's precision.
        const Measure searched = model(q);
        const bool near_bound = !(searched.f3 < c.bounds.max_f3 * (1 - near_f3_bound)) ||
                                (c.level_bound() && !(searched.level > c.bounds.min_spl + near_level_bound));
        const bool at_bound = m.f3 >= c.bounds.max_f3 * (1 - bound_closeness) ||
                              (c.level_bound() && m.level <= c.bounds.min_spl + bound_closeness * std::fabs(m.level));
        if (found.broken == BrokenBound::none && (!near_bound || at_bound)) break;
        const long double scale = m.f3 / closed_cutoff_without_le(fs, qts, q);
        const long double shift = c.searches_level() ? m.level - closed_level_without_le(c, q) : 0;
        if (std::fabs(scale - f3_scale) < rounds_settled * scale && std::fabs(shift - level_shift) < rounds_settled)
            break;
        f3_scale = scale;
        level_shift = shift;
    }
    return best;
}

// Whether the port for a flow no more than the loudest already breaks the
// box, by a margin far above the rounding: where a port's length is above 0,
// its length hA - 0.5 sqrt(pi A) and its volume grow with its area A, so that
// the port for the loudest flow breaks the box too.
bool port_breaks_box(const DriverContext& c, const BoundedBox& box, long double flow) {
    MathFaults faults;
    Design d;
    d.vb = box.vb;
    d.port_area = static_cast<double>(flow / c.bounds.max_velocity * 1e4L);
    d.port_length = port_length(d.port_area, box.fb, box.vb, faults);
    const PortFit fit = port_fit(d);
    const long double over = 1 + port_margin;
    return faults.empty() && d.port_length > port_margin * fit.cube_side &&
           (fit.volume > over * largest_port_share * d.vb || d.port_length > over * fit.cube_side);
}

// The port of a vented box: the smallest cross-section that keeps the
// velocity bound at the most power, its length, and whether it fits (left
// unsized where the port for the grid's loudest flow already breaks it).
bool sized_port(const DriverContext& c, const ChamberResponse& response, BoundedBox& box) {
    if (!c.limits) return true;
    const ChamberResponse::VentPeak on_grid = response.vent_peak_on_grid(c.power, c.drive);
    if (port_breaks_box(c, box, std::sqrt(on_grid.flow_squared))) return false;
    const long double flow = response.loudest_vent_flow(on_grid, c.power, c.drive);  // [m^3/s]
    MathFaults faults;
    box.port_area = static_cast<double>(flow / c.bounds.max_velocity * 1e4L);
    box.port_length = port_length(box.port_area, box.fb, box.vb, faults);
    Design d;
    d.vb = box.vb;
    d.port_area = box.port_area;
    d.port_length = box.port_length;
    const PortFit fit = port_fit(d);
    return faults.empty() && box.port_length > 0 && fit.volume_fits && fit.length_fits;
}

// The vented box: the alignment's, or where the bound on Vb cuts it, the
// box of the bound at its best tuning.
struct VentedChoice {
    BrokenBound broken = BrokenBound::none;
    double vb = 0, fb = 0, f3_guess = 0;
    bool tuned = true;  // false: the bound's box, its tuning still to be searched (fb 0, f3_guess the alignment's)
};

// The vented box's volume, known before its tuning.
VentedChoice vented_volume(const DriverContext& c) {
    MathFaults faults;
    const BoxResult alignment = box_for_driver(c.record.fs, c.record.qts, c.record.vas, faults);
    if (!alignment.qts_in_range || !(alignment.design.vb > 0) || !(alignment.design.fb > 0))
        return {BrokenBound::no_box};
    if (alignment.design.vb <= c.bounds.max_vb)
        return {BrokenBound::none, alignment.design.vb, alignment.design.fb, alignment.design.f3};
    return {BrokenBound::none, c.bounds.max_vb, 0, alignment.design.f3, false};
}

// The bound's box at its best tuning.
VentedChoice vented_choice(const DriverContext& c, const VentedChoice& volume) {
    if (volume.broken != BrokenBound::none || volume.tuned) return volume;
    const double vb = volume.vb, fs = c.driver.fs;
    double last_f3 = volume.f3_guess;  // the last candidate's -3 dB point: the next one's guess
    auto measured = [&](double h, bool level, bool compared = false) {
        const Chamber chamber = vented_chamber(vb, h * fs);
        const Vent vent = tuning_vent(chamber, h * fs);
        const Measure m = measure(c, ChamberResponse(c.driver, chamber, &vent), last_f3, level, compared);
        if (std::isfinite(m.f3)) last_f3 = m.f3;
        return m;
    };
    // A smaller box is the bound's own: of its tunings, the deepest.
    const RankingGoal by = c.goal == RankingGoal::small ? RankingGoal::deep : c.goal;
    auto score = [&](double h) { return score_of(c, by, measured(h, c.searches_level(), true), vb); };
    const double h = best_on(lowest_tuning_ratio, highest_tuning_ratio, score);
    if (std::isnan(h))
        return {broken_in(c, lowest_tuning_ratio, highest_tuning_ratio, [&](double x) { return measured(x, false); })};
    return {BrokenBound::none, vb, h * fs, measured(h, false).f3};
}

BoxSearch vented_search(const DriverContext& c, const VentedChoice& v) {
    if (v.broken != BrokenBound::none) return {v.broken, {}};
    BoundedBox box;
    box.type = RankedBoxType::vented;
    box.vb = v.vb;
    box.fb = v.fb;
    const Chamber chamber = vented_chamber(v.vb, v.fb);
    const Vent vent = tuning_vent(chamber, v.fb);
    const ChamberResponse response(c.driver, chamber, &vent);
    BoxSearch out = checked(c, box, measure(c, response, v.f3_guess, c.needs_level()));
    if (out.broken == BrokenBound::none && !sized_port(c, response, out.box)) out.broken = BrokenBound::port;
    return out;
}

// The radiators in the vented box's place: its volume and tuning, the
// radiators' mass added to tune it; measured on the general circuit, the
// most power that of the bounds (the speaker's rated power is theirs).
BoxSearch radiator_search(const DriverContext& c, const VentedChoice& v) {
    if (v.broken != BrokenBound::none) return {v.broken, {}};
    const RadiatorBoxDesign d = radiator_box(c.driver, v.vb, v.fb, c.bounds.radiator);
    if (d.fault != BoxFault::none) return {BrokenBound::no_box, {}};
    BoundedBox box;
    box.type = RankedBoxType::radiator;
    box.vb = d.vb;
    box.fb = d.fb;
    Measure m;
    m.f3 = d.f3.found ? d.f3.frequency : NAN;
    if (c.needs_level()) {
        EquivalentDriver at_power = c.driver;
        at_power.pe = c.power;
        const Speaker speaker{at_power, d.box, drive_at_power(at_power, c.power)};
        m.level = SpeakerCurves(speaker).at(Curve::spl_max, c.bounds.at).value;
    }
    return checked(c, box, m);
}

bool known(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

bool better_for(RankingGoal goal, double a, double b) { return goal == RankingGoal::loud ? a > b : a < b; }

namespace {

// Every box type's search for one driver, the vented box's choice shared
// with the radiators'; the types searched (those allowed, but for those
// that cannot rank the driver higher than its closed box).
struct DriverSearches {
    std::array<BoxSearch, ranked_box_types> found{};
    std::array<bool, ranked_box_types> searched{};
};

// For the smallest box, the vented box's volume, and so the radiator box's,
// is known before its tuning: where it is no smaller than the closed box
// found, neither ranks the driver higher (the closed box wins a tie).
bool outranked(const DriverContext& c, const BoxSearch& closed, const VentedChoice& volume) {
    return c.goal == RankingGoal::small && closed.broken == BrokenBound::none &&
           volume.broken == BrokenBound::none && !better_for(c.goal, volume.vb, closed.box.goal);
}

DriverSearches searches(const Driver& record, const RankingBounds& bounds, RankingGoal goal,
                        const std::array<bool, ranked_box_types>& types) {
    DriverSearches out;
    out.searched = types;
    const DriverOutcome built = equivalent_driver(datasheet_of(record));
    if (built.fault != DriverFault::none) {
        for (BoxSearch& s : out.found) s.broken = BrokenBound::no_box;
        return out;
    }
    DriverContext c{record, built.driver, bounds, goal, ChamberDrive{}, 0, false};
    const EquivalentDriver& d = c.driver;
    c.power = known(bounds.power) ? bounds.power : d.pe;
    c.limits = d.qes_known && d.cone_area && known(d.xmax) && known(c.power);
    if (c.limits) {
        c.drive = chamber_drive(d, c.power);
        c.level_bound_ratio = bound_ratio(c, 0);
        const long double w = 2 * pi_l * c.bounds.at;
        c.closed_excursion_divisor = w * w * d.re * d.mms;
        c.rated_ratio = c.power / c.drive.power;
    }
    const bool level_needed = c.level_bound() || goal == RankingGoal::loud;
    if (level_needed && !c.needs_level()) {  // the limits, and the frequency of the level
        for (BoxSearch& s : out.found) s.broken = BrokenBound::no_limits;
        return out;
    }
    if (types[0]) out.found[0] = closed_search(c);
    if (types[1] || types[2]) {
        const VentedChoice volume = vented_volume(c);
        if (types[0] && outranked(c, out.found[0], volume)) {
            out.searched[1] = out.searched[2] = false;
            return out;
        }
        const VentedChoice v = vented_choice(c, volume);
        if (types[1]) out.found[1] = vented_search(c, v);
        if (types[2]) out.found[2] = radiator_search(c, v);
    }
    return out;
}

}  // namespace

BoxSearch best_box(const Driver& driver, RankedBoxType type, const RankingBounds& bounds, RankingGoal goal) {
    std::array<bool, ranked_box_types> types{};
    const auto t = static_cast<std::size_t>(type);
    types[t] = true;
    return searches(driver, bounds, goal, types).found[t];
}

BoundedRanking rank_under_bounds(const std::vector<Driver>& drivers, const RankingBounds& bounds, RankingGoal goal) {
    BoundedRanking r;
    r.ranked.reserve(drivers.size());
    for (const Driver& d : drivers) {
        const DriverSearches s = searches(d, bounds, goal, bounds.boxes);
        const std::array<BoxSearch, ranked_box_types>& found = s.found;
        const BoundedBox* best = nullptr;
        UnfitDriver unfit{&d, {}};
        for (std::size_t t = 0; t < found.size(); ++t) {
            if (!s.searched[t]) continue;
            unfit.broken[t] = found[t].broken;
            if (found[t].broken == BrokenBound::none && (!best || better_for(goal, found[t].box.goal, best->goal)))
                best = &found[t].box;
        }
        if (best)
            r.ranked.push_back({&d, *best});
        else
            r.unfit.push_back(unfit);
    }
    std::stable_sort(r.ranked.begin(), r.ranked.end(), [goal](const BoundedEntry& a, const BoundedEntry& b) {
        return better_for(goal, a.box.goal, b.box.goal);
    });
    return r;
}
