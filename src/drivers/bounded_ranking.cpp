// Ranking under bounds. A box type's candidates for one driver are a family
// of one quantity (a closed box's Qtc; a vented or radiator box of the
// bound's volume at its tuning) or one box (key 1's, where it is within the
// bound on Vb), searched by drivers/bounded_search.h. Each candidate is
// measured on its circuit, a closed or vented box's -3 dB point, maximum
// level and vent flow from the chamber's response as rational functions of
// s (core/chamber_response.h), a radiator box's on the general circuit, so
// that the figures are those the design shows when it is opened with
// --driver; and held against every bound: the bounds given, the port that
// keeps the velocity fitting in the box, the radiator's mass and excursion.
#include "drivers/bounded_ranking.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/air.h"
#include "core/box_curves.h"
#include "core/box_tasks.h"
#include "core/bracket_search.h"
#include "core/chamber_response.h"
#include "core/design_checks.h"
#include "core/limits.h"
#include "core/port.h"
#include "drivers/bounded_search.h"

namespace {

using namespace bounded_search;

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

// A level's margin is counted in steps of 20 dB (a tenfold pressure).
constexpr double level_margin_step = 20;  // [dB]
constexpr long double ceiling_margin = 1e-6L;  // [dB]
constexpr long double port_margin = 1e-6L;
// A radiator's excursion is looked at from its notch to ten times its
// tuning, where it has long fallen away.
constexpr double radiator_excursion_span = 10;

// The closed box's -3 dB point without Le, the guess its search starts
// from: the second-order high-pass of fc = fs Qtc / Qts and Qtc,
// |H|^2 = u^2 / ((1 - u)^2 + u / Qtc^2) with u = (f / fc)^2, is
// r = 10^(-0.3) where (1 - r) u^2 + r (2 - 1 / Qtc^2) u - r = 0.
long double closed_cutoff_without_le(long double fs, long double qts, long double qtc) {
    const long double fc = fs * qtc / qts, r = minus_3_db, b = r * (2 - 1 / (qtc * qtc));
    return fc * std::sqrt((-b + std::sqrt(b * b + 4 * (1 - r) * r)) / (2 * (1 - r)));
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
    // What the closed box's ceiling shares: w^2 Re Mms at the bounds'
    // frequency, and the power over the drive's.
    long double closed_excursion_divisor = NAN, rated_ratio = NAN;
    bool level_bound() const { return !std::isnan(bounds.min_spl); }
    bool needs_level() const { return bounds.at > 0 && limits; }
};

double goal_value(RankingGoal goal, const BoundedBox& b) {
    switch (goal) {
        case RankingGoal::deep: return b.f3;
        case RankingGoal::loud: return b.spl_max;
        case RankingGoal::small: return b.vb;
    }
    return b.f3;
}

// The -3 dB point and the level against their bounds (the -3 dB point is
// always one: a box without it has none), and where both hold, the score
// by the goal `by` (lower is better).
void keep_response_bounds(const DriverContext& c, RankingGoal by, Trial& t, bool with_f3 = true) {
    const double f3 = t.box.f3, most_f3 = c.bounds.max_f3;
    if (with_f3) keeps(t, BrokenBound::max_f3, std::isfinite(most_f3) ? (most_f3 - f3) / most_f3 : f3 > 0 ? 1 : NAN);
    if (c.level_bound()) keeps(t, BrokenBound::min_spl, (t.box.spl_max - c.bounds.min_spl) / level_margin_step);
    if (t.broken != BrokenBound::none) return;
    const double value = goal_value(by, t.box);
    t.score = by == RankingGoal::loud ? -value : value;
}

// `whole`: the -3 dB point too where neither its bound nor the goal needs
// it (a goal's search leaves it out, and measures its best box whole); a
// box below the bound on the level needs it only for a bound on it.
void measure_response(const DriverContext& c, RankingGoal by, const ChamberResponse& response, double f3_guess,
                      bool whole, Trial& t) {
    if (c.needs_level()) t.box.spl_max = response.maximum_level(c.bounds.at, c.power, c.drive);
    const bool below = c.level_bound() && !(t.box.spl_max >= c.bounds.min_spl);
    const bool with_f3 = std::isfinite(c.bounds.max_f3) || (!below && (whole || by == RankingGoal::deep));
    const Cutoff f3 = with_f3 ? response.cutoff_near(f3_guess) : Cutoff{};
    t.box.f3 = f3.found ? f3.frequency : NAN;
    t.whole = with_f3;
    keep_response_bounds(c, by, t, with_f3);
}

// The closed box's maximum level without Le at the bounds' frequency: with
// u = (f / fc)^2 its normalised level |H|^2 = u^2 / ((1 - u)^2 + u / Qtc^2),
// its cone's peak excursion at the drive sqrt(2 |H|^2) Bl V / (w^2 Re Mms)
// (the cone the box's one radiator), and the most power as the circuit's.
double closed_level_without_le(const DriverContext& c, long double qtc) {
    const EquivalentDriver& d = c.driver;
    const long double f = c.bounds.at, fc = d.fs * qtc / d.qts, u = (f / fc) * (f / fc);
    const long double h2 = u * u / ((1 - u) * (1 - u) + u / (qtc * qtc));
    const long double x = std::sqrt(2 * h2) * d.bl * c.drive.voltage / c.closed_excursion_divisor;
    const long double ratio = h2 * most_power(c.rated_ratio, power_at_xmax(1, d.xmax, x));
    return static_cast<double>(10 * std::log10(static_cast<double>(ratio)) + c.drive.spl_offset);
}

// The closed box's loudest at the bounds' frequency without Le, above any
// box of Qtc up to 1.0 with it: at Xmax the level is the same in every box,
// |H|^2 (Xmax / x)^2 = Xmax^2 (w^2 Re Mms)^2 / (2 (Bl V)^2), and at the
// rated power |H|^2 is at most Qtc^4 / (Qtc^2 - 1/4), 4/3 at Qtc 1.0.
long double closed_level_ceiling(const DriverContext& c) {
    const EquivalentDriver& d = c.driver;
    const long double k = d.bl * c.drive.voltage / c.closed_excursion_divisor;
    const long double at_xmax = d.xmax * d.xmax / (2 * k * k), rated = 4 * c.rated_ratio / 3;
    return 10 * std::log10(static_cast<double>(most_power(rated, at_xmax))) + c.drive.spl_offset;
}

BoxSearch closed_search(const DriverContext& c) {
    const long double fs = c.driver.fs, qts = c.driver.qts, vas = c.driver.vas * 1000.0L;  // [l]
    double q_lo = std::max(lowest_qtc, static_cast<double>(qts * std::sqrt(1 + smallest_compliance_ratio)));
    if (!(q_lo <= highest_qtc)) return {BrokenBound::closed_qts, {}};
    if (std::isfinite(c.bounds.max_vb)) {
        const double q_vb = static_cast<double>(qts * std::sqrt(1 + vas / c.bounds.max_vb));
        if (!(q_vb <= highest_qtc)) return {BrokenBound::max_vb, {}};
        q_lo = std::max(q_lo, q_vb);
    }
    // Where no box reaches the bound on the level, each breaks it: the
    // bound reported is the level's where a box keeps the -3 dB point's.
    const bool below_level = c.level_bound() && c.needs_level() && closed_level_ceiling(c) < c.bounds.min_spl - ceiling_margin;
    if (below_level && !std::isfinite(c.bounds.max_f3)) return {BrokenBound::min_spl, {}};
    // Vb = Vas / ((Qtc / Qts)^2 - 1), never above the bound that set the lowest Qtc.
    auto vb_of = [&](double q) {
        return std::min(c.bounds.max_vb, static_cast<double>(vas / ((q / qts) * (q / qts) - 1)));
    };
    auto measure = [&](double q, bool whole) {
        Trial t;
        t.box.type = RankedBoxType::closed;
        t.box.vb = vb_of(q);
        t.box.qtc = static_cast<double>(qts * std::sqrt(1 + vas / t.box.vb));
        const ChamberResponse response(c.driver, closed_chamber(c.driver, t.box.vb), nullptr);
        if (below_level) {
            const Cutoff f3 = response.cutoff_near(static_cast<double>(closed_cutoff_without_le(fs, qts, q)));
            t.box.f3 = f3.found ? f3.frequency : NAN;
            t.box.spl_max = -infinite;
            keep_response_bounds(c, c.goal, t);
            return t;
        }
        measure_response(c, c.goal, response, static_cast<double>(closed_cutoff_without_le(fs, qts, q)), whole, t);
        return t;
    };
    // The goal's value of the box without Le, in closed form, for the
    // order the grid is tried in: Vb as it is, f3 and the level within a
    // few per cent and tenths of a dB of the circuit's.
    auto guess = [&](double q) -> double {
        switch (c.goal) {
            case RankingGoal::deep: return static_cast<double>(closed_cutoff_without_le(fs, qts, q));
            case RankingGoal::loud: return -closed_level_without_le(c, q);
            case RankingGoal::small: return vb_of(q);
        }
        return NAN;
    };
    return family_search(q_lo, highest_qtc, measure, [](Trial&) {}, guess);
}

// The margin of a port of this area in a box of vb tuned to fb: its
// length above 0, its volume within a quarter of Vb and its length within
// the side of a cube of Vb, each relative.
struct PortMargin {
    double length = 0;    // [cm]
    double margin = -infinite;
    bool fits = false;
    bool too_large = false;  // its length above 0, and too long or too large
};
// As port_length and port_fit measure the port, for the searches' many
// ports without their lists of faults; cube_side that of Vb [cm]. Its end
// correction is rounded to a double before it is taken from the length
// (port_length keeps it in long double): the bounds' searches have always
// met the port's margin so, and port_length's own rounding moves the
// ranked box's figures in their last digits.
PortMargin port_margin_of(double area, double fb, double vb, double cube_side) {
    const long double pi_d = pi, f = fb;  // the port formulas' own pi
    const long double helmholtz = helmholtz_constant * static_cast<long double>(area) / (4 * (pi_d * pi_d) * (f * f) * vb);
    const double end = static_cast<double>(0.5L * std::sqrt(static_cast<long double>(static_cast<double>(pi_d * area))));
    PortMargin m;
    m.length = static_cast<double>(helmholtz - end);
    if (!std::isfinite(m.length)) return m;
    const double volume = static_cast<double>(static_cast<long double>(area) * m.length / 1000);
    const double share = largest_port_share * vb;
    m.margin = std::min({m.length / cube_side, (share - volume) / share, (cube_side - m.length) / cube_side});
    m.fits = m.length > 0 && !(volume > share) && !(m.length > cube_side);
    m.too_large = m.length > 0 && !m.fits;
    if (!m.fits) m.margin = std::fmin(m.margin, -std::numeric_limits<double>::denorm_min());
    return m;
}

// The vented box's port: the cross-section that keeps the velocity bound
// at the most power (for a flow a part in 1e5 above the loudest found), its
// length, and whether it fits (not
// sized where the port for the grid's loudest flow, no more than the
// loudest, is already too large by a margin far above the rounding: a
// port of a length above 0 grows in length and volume with its area).
void keep_port(const DriverContext& c, const ChamberResponse& response, double cube_side, Trial& t) {
    t.complete = true;
    if (!c.limits) return;
    const double fb = t.box.fb, vb = t.box.vb;
    const auto area_of = [&](long double flow) {
        return static_cast<double>(flow * (1 + port_flow_margin) / c.bounds.max_velocity * 1e4L);
    };
    // The flow at fb, then the grid's loudest, each no more than the loudest.
    const auto too_large = [&](long double flow) {
        const PortMargin least = port_margin_of(area_of(flow), fb, vb, cube_side);
        if (!(least.too_large && least.length > port_margin * cube_side && least.margin < -port_margin)) return false;
        keeps(t, BrokenBound::port, least.margin);
        return true;
    };
    const ChamberResponse::Point at_fb = response.at(fb, c.drive);
    const long double rated = c.power / c.drive.power;
    if (too_large(at_fb.vent_flow * std::sqrt(most_power(rated, power_at_xmax(1, c.driver.xmax, at_fb.excursion)))))
        return;
    const ChamberResponse::VentPeak on_grid = response.vent_peak_on_grid(c.power, c.drive);
    if (too_large(std::sqrt(on_grid.flow_squared))) return;
    // The grid's loudest hump refined, then its next where the port still fits.
    long double flow =
        std::fmax(std::sqrt(on_grid.flow_squared), response.vent_hump_flow(on_grid.frequency, c.power, c.drive));
    PortMargin port = port_margin_of(area_of(flow), fb, vb, cube_side);
    if (port.fits && on_grid.next_frequency > 0) {
        flow = std::fmax(flow, response.vent_hump_flow(on_grid.next_frequency, c.power, c.drive));
        port = port_margin_of(area_of(flow), fb, vb, cube_side);
    }
    t.box.port_area = area_of(flow);
    MathFaults faults;
    t.box.port_length = port_length(t.box.port_area, fb, vb, faults);
    keeps(t, BrokenBound::port, port.margin);
}

// The volume of the vented box and of the radiators': the alignment's, or
// where the bound on Vb cuts it, the bound's, its tuning still to be
// searched.
struct VentedVolume {
    BrokenBound broken = BrokenBound::none;
    double vb = 0, fb = 0, f3_guess = 0;  // fb and f3 the alignment's
    bool cut = false;
};

VentedVolume vented_volume(const DriverContext& c) {
    MathFaults faults;
    const BoxResult alignment = box_for_driver(c.record.fs, c.record.qts, c.record.vas, faults);
    if (!alignment.qts_in_range || !(alignment.design.vb > 0) || !(alignment.design.fb > 0))
        return {BrokenBound::alignment_qts};
    const Design& a = alignment.design;
    if (a.vb <= c.bounds.max_vb) return {BrokenBound::none, a.vb, a.fb, a.f3, false};
    return {BrokenBound::none, c.bounds.max_vb, a.fb, a.f3, true};
}

// A cut box is the bound's own size for every tuning: for the smallest,
// its tunings by the deepest.
RankingGoal tuning_goal(const DriverContext& c) { return c.goal == RankingGoal::small ? RankingGoal::deep : c.goal; }

// Of the tunings of the box of v: the alignment's alone, or those from
// half the driver's resonance to three times it.
template <class Measure, class Complete>
BoxSearch tuning_search(const DriverContext& c, const VentedVolume& v, const Measure& measure,
                        const Complete& complete) {
    const double fs = c.driver.fs;
    return v.cut ? family_search(lowest_tuning_ratio * fs, highest_tuning_ratio * fs, measure, complete, no_guess)
                 : family_search(v.fb, v.fb, measure, complete, no_guess);
}

BoxSearch vented_search(const DriverContext& c, const VentedVolume& v) {
    if (v.broken != BrokenBound::none) return {v.broken, {}};
    const RankingGoal by = tuning_goal(c);
    double last_f3 = v.f3_guess;  // the last candidate's -3 dB point: the next one's guess
    auto response_of = [&](double fb) {
        const Chamber chamber = vented_chamber(v.vb, fb);
        const Vent vent = tuning_vent(chamber, fb);
        return ChamberResponse(c.driver, chamber, &vent);
    };
    auto measure = [&](double fb, bool whole) {
        Trial t;
        t.box.type = RankedBoxType::vented;
        t.box.vb = v.vb;
        t.box.fb = fb;
        measure_response(c, by, response_of(fb), last_f3, whole, t);
        if (std::isfinite(t.box.f3)) last_f3 = t.box.f3;
        t.complete = !c.limits;
        return t;
    };
    const double cube_side = std::cbrt(v.vb * 1000);  // [cm] of a cube of Vb
    auto complete = [&](Trial& t) { keep_port(c, response_of(t.box.fb), cube_side, t); };
    return tuning_search(c, v, measure, complete);
}

// The radiator's excursion at the ranking's drive, from its notch up,
// within its Xmax (where both are known).
void keep_radiator_excursion(const DriverContext& c, const RadiatorBoxDesign& d, Trial& t) {
    t.complete = true;
    const double xmax = c.bounds.radiator.xmax;
    if (!c.limits || !(xmax > 0) || d.fault != BoxFault::none) return;
    EquivalentDriver at_power = c.driver;
    at_power.pe = c.power;
    const Speaker speaker{at_power, d.box, drive_at_power(at_power, c.power)};
    const SpeakerLimits limits(speaker, c.power, PortSize{});
    if (!limits.has_radiator_excursion()) return;
    const double x = limits.largest_radiator_excursion(d.notch, radiator_excursion_span * d.fb).value;
    keeps(t, BrokenBound::radiator_xmax, (xmax - x) / xmax);
}

// The radiators in the vented box's place, tuned by their mass: none
// heavier as made than the tuning wants, none given more than twice its own
// mass; measured on the general circuit, the most power that of the
// bounds (the speaker's rated power is theirs).
BoxSearch radiator_search(const DriverContext& c, const VentedVolume& v) {
    if (v.broken != BrokenBound::none) return {v.broken, {}};
    const RankingGoal by = tuning_goal(c);
    std::vector<RadiatorBoxDesign> designs;  // of every candidate, for its excursion
    auto measure = [&](double fb, bool) {
        Trial t;
        t.box.type = RankedBoxType::radiator;
        t.box.vb = v.vb;
        t.box.fb = fb;
        designs.push_back(radiator_box(c.driver, v.vb, fb, c.bounds.radiator));
        const RadiatorBoxDesign& d = designs.back();
        const double own = d.mass_as_made;
        if (d.fault == BoxFault::radiator_too_heavy) {
            keeps(t, BrokenBound::radiator_heavy, (d.moving_mass - own) / own);
            return t;
        }
        if (d.fault != BoxFault::none) {
            keeps(t, BrokenBound::no_box, -infinite);
            return t;
        }
        if (!keeps(t, BrokenBound::radiator_mass, (most_added_radiator_mass * own - d.added_mass) / own)) return t;
        t.box.f3 = d.f3.found ? d.f3.frequency : NAN;
        if (c.needs_level()) {
            EquivalentDriver at_power = c.driver;
            at_power.pe = c.power;
            const Speaker speaker{at_power, d.box, drive_at_power(at_power, c.power)};
            t.box.spl_max = SpeakerCurves(speaker).at(Curve::spl_max, c.bounds.at).value;
        }
        keep_response_bounds(c, by, t);
        t.complete = !(c.limits && c.bounds.radiator.xmax > 0);
        return t;
    };
    auto complete = [&](Trial& t) {
        const auto d = std::find_if(designs.rbegin(), designs.rend(),
                                    [&](const RadiatorBoxDesign& r) { return r.fb == t.box.fb; });
        if (d != designs.rend()) keep_radiator_excursion(c, *d, t);
        t.complete = true;
    };
    return tuning_search(c, v, measure, complete);
}

bool known(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

bool better_for(RankingGoal goal, double a, double b) { return goal == RankingGoal::loud ? a > b : a < b; }

namespace {

// Every box type's search for one driver; the types searched (those
// allowed, but for those that cannot rank the driver higher than its
// closed box).
struct DriverSearches {
    std::array<BoxSearch, ranked_box_types> found{};
    std::array<bool, ranked_box_types> searched{};
};

// For the smallest box, the vented box's volume, and so the radiator box's,
// is known before its tuning: where it is no smaller than the closed box
// found, neither ranks the driver higher (the closed box wins a tie).
bool outranked(const DriverContext& c, const BoxSearch& closed, const VentedVolume& volume) {
    return c.goal == RankingGoal::small && closed.broken == BrokenBound::none &&
           volume.broken == BrokenBound::none && !better_for(c.goal, volume.vb, closed.box.vb);
}

// Each box found with the goal's value.
DriverSearches with_goal_values(DriverSearches s, RankingGoal goal) {
    for (BoxSearch& b : s.found) b.box.goal = goal_value(goal, b.box);
    return s;
}

DriverSearches searches(const Driver& record, const RankingBounds& bounds, RankingGoal goal,
                        const std::array<bool, ranked_box_types>& types) {
    DriverSearches out;
    out.searched = types;
    const DriverOutcome built = equivalent_driver(datasheet_of(record));
    if (built.fault != DriverFault::none) {
        for (BoxSearch& s : out.found) s.broken = BrokenBound::no_driver;
        return out;
    }
    DriverContext c{record, built.driver, bounds, goal, ChamberDrive{}, 0, false};
    const EquivalentDriver& d = c.driver;
    c.power = known(bounds.power) ? bounds.power : d.pe;
    c.limits = d.qes_known && d.cone_area && known(d.xmax) && known(c.power);
    if (c.limits) {
        c.drive = chamber_drive(d, c.power);
        const long double w = two_pi * c.bounds.at;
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
        const VentedVolume volume = vented_volume(c);
        if (types[0] && outranked(c, out.found[0], volume)) {
            out.searched[1] = out.searched[2] = false;
            return with_goal_values(out, goal);
        }
        if (types[1]) out.found[1] = vented_search(c, volume);
        if (types[2]) out.found[2] = radiator_search(c, volume);
    }
    return with_goal_values(out, goal);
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
