// The search of one family of candidate boxes under bounds: the
// candidates of one quantity x (a closed box's Qtc, a box's tuning) from lo
// to hi, each measured and held against every bound by the family, and of
// those within them the best by the goal's score. Whether a candidate within
// them all is found does not depend on the goal: only the best one does.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/bracket_search.h"
#include "drivers/bounded_ranking.h"

namespace bounded_search {

constexpr double infinite = std::numeric_limits<double>::infinity();

// A logarithmic grid of 8 steps over the range (the candidates' figures
// are smooth in Qtc and fb, with one best point or a bound between two
// steps); the goal's search about the grid's best to a part in 1e3 of x,
// a best against a bound then moved to the bound by regula falsi, to a
// margin of 1e-5 of it; against the port (the last bound, dearer to
// measure) to 1e-3 of the port's size; the searches for a start to a part
// in 1e4 of x.
constexpr std::size_t grid_steps = 8;
constexpr int brent_steps = 40;  // golden sections alone reach the precision in 25
constexpr int falsi_steps = 30;
constexpr double start_precision = 1e-4, goal_precision = 1e-3;
constexpr double close_to_bound = 1e-5, close_to_last_bound = 1e-3;
// A score the same to a part in 1e12 at the goal's first two candidates as
// at its start is a plateau (a closed box's level at Xmax is every box's).
constexpr int plateau_points = 2;
constexpr double plateau_closeness = 1e-12;

// The margins a candidate is held to, each relative to its bound (a
// level's in steps of 20 dB): at or above 0 within it.
enum MarginKind : std::size_t { box_margin, mass_margin, f3_margin, level_margin, last_margin, margin_kinds };

inline std::size_t margin_kind(BrokenBound b) {
    switch (b) {
        case BrokenBound::radiator_mass: return mass_margin;
        case BrokenBound::max_f3: return f3_margin;
        case BrokenBound::min_spl: return level_margin;
        case BrokenBound::port:
        case BrokenBound::radiator_xmax: return last_margin;
        default: return box_margin;
    }
}

// A candidate held against the bounds, its figures in its box.
struct Trial {
    BoundedBox box;
    BrokenBound broken = BrokenBound::none;  // the first bound it breaks
    std::array<double, margin_kinds> margins{NAN, NAN, NAN, NAN, NAN};  // NaN: not measured
    double score = infinite;  // lower is better; infinite where a bound is broken
    // False where the last bound (the port, the radiator's excursion) is
    // still to be measured: it is measured only where the score may win.
    bool complete = true;
    bool whole = true;  // false where a figure neither a bound nor the goal needs was left out

    double margin() const {
        double m = infinite;
        for (const double k : margins)
            if (!std::isnan(k)) m = std::fmin(m, k);
        return m;
    }
};

// Whether the trial keeps a bound of this margin (NaN: none measured);
// the first bound broken is the trial's.
inline bool keeps(Trial& t, BrokenBound bound, double margin) {
    if (std::isnan(margin)) margin = -infinite;
    t.margins[margin_kind(bound)] = margin;
    if (margin >= 0) return true;
    if (t.broken == BrokenBound::none) t.broken = bound;
    t.score = infinite;
    return false;
}

// Where within a step of the grid, from its point a (0) to b (1), the
// margins measured at both, each taken as a straight line between them,
// are all at or above 0; empty where first > last.
struct Window {
    double first = 0, last = 1;
    bool empty() const { return first > last; }
};
inline Window window_between(const Trial& a, const Trial& b) {
    Window w;
    for (std::size_t k = 0; k < margin_kinds; ++k) {
        const double m0 = a.margins[k], m1 = b.margins[k];
        if (!std::isfinite(m0) || !std::isfinite(m1) || (m0 >= 0 && m1 >= 0)) continue;
        if (m0 < 0 && m1 < 0) return {1, 0};
        const double zero = m0 / (m0 - m1);
        if (m0 < 0)
            w.first = std::fmax(w.first, zero);
        else
            w.last = std::fmin(w.last, zero);
    }
    return w;
}

// The kind of a trial's smallest margin measured.
inline std::size_t weakest(const Trial& t) {
    std::size_t k = 0;
    for (std::size_t j = 1; j < margin_kinds; ++j)
        if (!std::isnan(t.margins[j]) && !(t.margins[j] >= t.margins[k])) k = j;
    return k;
}

using Falsi = RegulaFalsi<double>;

// The search: `measure(x, whole)` measures a candidate (`whole`: every
// figure, else those its bounds and the goal need), `complete(trial)` its
// last bound, `guess(x)` a cheap guess of its score (NaN where none). First
// a candidate within every bound, by steps whose outcome does not depend on
// the goal: the grid's, tried in the order of their guesses (or scores),
// and where none is, one where the margins broken at the two ends of a
// step of the grid cross, where they, straight between its points, leave a
// window. Then the goal's best from it: the best within the bounds
// measured first, and where that breaks the last bound, the point between
// it and the start where the last bound's margin falls to 0.
template <class Measure, class Complete, class Guess>
class FamilySearch {
public:
    FamilySearch(double lo, double hi, const Measure& measure, const Complete& complete, const Guess& guess)
        : lo_(lo), hi_(hi), ratio_(std::pow(hi / lo, 1.0 / grid_steps)), measure_(measure), complete_(complete),
          guess_(guess) {}

    BoxSearch run() {
        if (!(lo_ < hi_)) {
            Trial t = measure_(lo_, true);
            if (t.broken == BrokenBound::none && !t.complete) complete_(t);
            return {t.broken, t.box};
        }
        if (!start_on_grid() && !start_in_window()) return {furthest_, {}};
        best_for_goal();
        return {BrokenBound::none, best_.box};
    }

private:
    static constexpr std::size_t grid_points = grid_steps + 1;

    Trial& grid_trial(std::size_t i) {
        if (!measured_[i]) {
            grid_[i] = measure_(grid_x_[i], true);
            furthest_ = std::max(furthest_, grid_[i].broken);
            measured_[i] = true;
        }
        return grid_[i];
    }

    void complete_grid_trial(Trial& t) {
        complete_(t);
        furthest_ = std::max(furthest_, t.broken);
    }

    // The grid's best point within every bound, where one is (the first
    // better point that breaks only the last bound noted); the grid's
    // points all measured where none is.
    bool start_on_grid() {
        std::array<std::size_t, grid_points> order{};
        std::array<double, grid_points> guesses{};
        double x = lo_;
        for (std::size_t i = 0; i < grid_points; ++i, x *= ratio_) {
            grid_x_[i] = i == grid_steps ? hi_ : x;
            guesses[i] = guess_(grid_x_[i]);
            if (std::isnan(guesses[i])) guesses[i] = grid_trial(i).score;
            // In the order of the guesses, equal ones in the grid's (an insertion).
            std::size_t at = i;
            for (; at > 0 && guesses[order[at - 1]] > guesses[i]; --at) order[at] = order[at - 1];
            order[at] = i;
        }
        for (const std::size_t i : order) {
            Trial& t = grid_trial(i);
            if (t.broken != BrokenBound::none) continue;
            if (!t.complete) complete_grid_trial(t);
            if (t.broken == BrokenBound::none) {
                best_ = t, best_x_ = grid_x_[i];
                return true;
            }
            if (!over_last_ && margin_kind(t.broken) == last_margin)
                over_last_ = true, over_x_ = grid_x_[i], over_margin_ = t.margins[last_margin], over_score_ = guesses[i];
        }
        return false;
    }

    // A window only where the two points' last bound, once measured at
    // both, leaves one.
    bool start_in_window() {
        for (std::size_t i = 0; i < grid_steps; ++i) {
            Window w = window_between(grid_[i], grid_[i + 1]);
            if (w.empty()) continue;
            if (!grid_[i].complete || !grid_[i + 1].complete) {
                for (Trial* t : {&grid_[i], &grid_[i + 1]})
                    if (!t->complete) complete_grid_trial(*t);
                w = window_between(grid_[i], grid_[i + 1]);
                if (w.empty()) continue;
            }
            if (start_at_crossing(i, w)) return true;
        }
        return false;
    }

    Trial measured_whole(double x) {
        Trial t = measure_(x, true);
        if (!t.complete) complete_(t);
        furthest_ = std::max(furthest_, t.broken);
        return t;
    }

    // The margins broken at the window's two ends, one rising and one
    // falling across it, are largest together where they cross: from the
    // window's middle, regula falsi on their difference in the logarithm of
    // x, up to the first candidate within every bound, or to where the two
    // are near each other below 0 (their crossing is then below it).
    bool start_at_crossing(std::size_t i, const Window& w) {
        const std::size_t rising = weakest(grid_[i]), falling = weakest(grid_[i + 1]);
        auto gap = [&](const Trial& t) { return t.margins[rising] - t.margins[falling]; };
        Falsi f{std::log(grid_x_[i]), gap(grid_[i]), std::log(grid_x_[i + 1]), gap(grid_[i + 1])};
        if (!(f.fa < 0 && f.fb > 0)) return false;
        double c = f.a + (f.b - f.a) * (w.first + w.last) / 2;
        for (int step = 0; step < falsi_steps && f.b - f.a > start_precision; ++step, c = f.next()) {
            const Trial t = measured_whole(std::exp(c));
            if (t.broken == BrokenBound::none) {
                best_ = t, best_x_ = std::exp(c);
                return true;
            }
            const double fc = gap(t);
            if (std::isnan(fc) || std::fabs(fc) <= -t.margin() / 4) return false;
            f.take(c, fc, fc < 0);
        }
        return false;
    }

    void best_for_goal() {
        const Trial start = best_;
        const double x = best_x_;
        if (over_last_ && over_score_ < start.score) {
            to_bound(last_margin, std::log(x), start.margins[last_margin], std::log(over_x_), over_margin_);
        } else if (!best_within_first_bounds(start, x)) {
            const Trial over = best_;
            const double over_x = best_x_;
            best_ = start, best_x_ = x;
            to_bound(last_margin, std::log(x), start.margins[last_margin], std::log(over_x), over.margins[last_margin]);
        }
        if (best_x_ == x) {
            best_ = start;
        } else if (!best_.whole) {
            // The best measured whole, its last bound as found.
            Trial whole = measure_(best_x_, true);
            if (whole.broken != BrokenBound::none) {
                best_ = start;
                return;
            }
            whole.box.port_area = best_.box.port_area;
            whole.box.port_length = best_.box.port_length;
            best_ = whole;
        }
    }

    // The best within the bounds measured first, Brent's search between the
    // start's neighbours on the grid, then an end of the bracket it lies
    // at, or the bound it lies against; its last bound measured: whether
    // it keeps that too.
    bool best_within_first_bounds(const Trial& start, double x) {
        int level_with_start = 0, measured = 0;
        Trial beyond;  // of the candidates beyond a bound, the nearest to the best
        double beyond_x = 0;
        auto note_beyond = [&](const Trial& t, double at) {
            if (beyond.broken == BrokenBound::none ||
                std::fabs(std::log(at / best_x_)) < std::fabs(std::log(beyond_x / best_x_)))
                beyond = t, beyond_x = at;
        };
        auto within_first = [&](double at) {
            if (level_with_start == plateau_points) return infinite;
            Trial t = measure_(at, false);
            if (++measured <= plateau_points && t.broken == BrokenBound::none &&
                std::fabs(t.score - start.score) <= plateau_closeness * std::fabs(start.score))
                ++level_with_start;
            if (t.broken != BrokenBound::none) {
                note_beyond(t, at);
                return infinite;
            }
            if (t.score <= best_.score) best_ = t, best_x_ = at;
            return t.score;
        };
        const double from = std::max(lo_, x / ratio_), to = std::min(hi_, x * ratio_);
        brent_minimum(from, to, x, start.score, goal_precision, brent_steps, within_first);
        auto near_best = [&](double at) { return std::fabs(std::log(at / best_x_)) <= 4 * goal_precision; };
        for (const double end : {from, to}) {
            if (end == best_x_ || !near_best(end)) continue;
            const Trial t = measure_(end, false);
            if (t.broken != BrokenBound::none)
                note_beyond(t, end);
            else if (t.score <= best_.score)
                best_ = t, best_x_ = end;
        }
        const std::size_t wall = margin_kind(beyond.broken);
        if (beyond.broken != BrokenBound::none && wall != last_margin && near_best(beyond_x))
            to_bound(wall, std::log(best_x_), best_.margins[wall], std::log(beyond_x), beyond.margins[wall]);
        if (!best_.complete) complete_(best_);
        return best_.broken == BrokenBound::none;
    }

    // Regula falsi on one bound's margin, in the logarithm of x, from a
    // within every bound to b beyond that one, up to a candidate within it
    // by less than its closeness; the best within the bounds measured (the
    // last one too where it is that bound).
    void to_bound(std::size_t kind, double a, double fa, double b, double fb) {
        if (!(fa >= 0) || !(fb < 0)) return;
        const bool last = kind == last_margin;
        const double close = last ? close_to_last_bound : close_to_bound;
        Falsi f{a, fa, b, fb};
        for (int i = 0; i < falsi_steps && std::fabs(f.b - f.a) > start_precision; ++i) {
            const double c = f.next(), at = std::exp(c);
            Trial t = measure_(at, false);
            if (last && !t.complete) complete_(t);
            const double fc = t.margins[kind];
            if (t.broken == BrokenBound::none) {
                if (t.score <= best_.score) best_ = t, best_x_ = at;
                if (fc <= close) return;
            } else if (margin_kind(t.broken) != kind) {
                return;
            }
            f.take(c, fc, t.broken == BrokenBound::none);
        }
    }

    double lo_, hi_, ratio_;
    const Measure& measure_;
    const Complete& complete_;
    const Guess& guess_;
    std::array<Trial, grid_points> grid_;
    std::array<double, grid_points> grid_x_{};
    std::array<bool, grid_points> measured_{};
    Trial best_;
    double best_x_ = 0;
    BrokenBound furthest_ = BrokenBound::none;  // the latest bound a candidate reached
    // The grid's first point before the start in the order tried that
    // breaks only the last bound.
    bool over_last_ = false;
    double over_x_ = 0, over_margin_ = 0, over_score_ = 0;
};

// The best box of a family from lo to hi (one candidate where they are
// equal), or the latest bound any candidate reached.
template <class Measure, class Complete, class Guess>
BoxSearch family_search(double lo, double hi, const Measure& measure, const Complete& complete, const Guess& guess) {
    return FamilySearch<Measure, Complete, Guess>(lo, hi, measure, complete, guess).run();
}

inline double no_guess(double) { return NAN; }

}  // namespace bounded_search
