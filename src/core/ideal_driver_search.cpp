// The search for an ideal driver over its grid, and the same search told plainly.
#include "core/ideal_driver_search.h"

#include <algorithm>

#include "core/alignment.h"

namespace {

constexpr int fs_count = 281;   // 10 + 281 × 0.5 lies above 150
constexpr int qts_count = 24;   // 0.26 + 24 × 0.01 lies just above 0.5
constexpr int vas_count = 142;  // 1.05^142 lies above 1000

// The grid with everything that does not depend on a requirement worked out
// once: the fits of each Qts, the box each driver predicts, and the f3 and
// fb of each fs and Qts, rounded as the plain search rounds them. Each axis
// steps on the stored double, by repeated addition or multiplication,
// exactly as the values are visited.
struct Grid {
    double fs[fs_count];
    double qts[qts_count];
    double vas[vas_count];
    double box[qts_count][vas_count];  // rising with Vas
    double fby[fs_count][qts_count];
    double f3y[fs_count][qts_count];

    Grid() {
        MathFaults none;  // the grid's Qts lie inside the fits' range: nothing overflows
        long double tuning[qts_count], compliance[qts_count], cutoff[qts_count];
        int n = 0;
        for (double q = search_qts_start; q <= search_qts_end && n < qts_count; q += search_qts_step) {
            qts[n] = q;
            tuning[n] = tuning_ratio(q, none);
            compliance[n] = compliance_ratio(q, none);
            cutoff[n] = cutoff_ratio(q, none);
            ++n;
        }
        int m = 0;
        for (double v = search_vas_start; v <= search_vas_end && m < vas_count; v *= search_vas_ratio) vas[m++] = v;
        for (int i = 0; i < qts_count; ++i)
            for (int j = 0; j < vas_count; ++j) box[i][j] = static_cast<double>(vas[j] / compliance[i]);
        int k = 0;
        for (double f = search_fs_start; f <= search_fs_end && k < fs_count; f += search_fs_step) {
            fs[k] = f;
            for (int i = 0; i < qts_count; ++i) {
                fby[k][i] = static_cast<double>(tuning[i] * f);
                f3y[k][i] = static_cast<double>(cutoff[i] * f);
            }
            ++k;
        }
    }
};

// The box a candidate predicts.
}  // namespace

double score_of(long double first, long double second, long double third) {
    return static_cast<double>(first * first + second * second + third * third);
}

namespace {

struct Predicted {
    double vb, f3, fb;
};

void set_matches(IdealDriver& best, const Predicted& p, double vb, double f3, double fb) {
    best.vb_match = per_cent_off(p.vb, vb);
    best.f3_match = per_cent_off(p.f3, f3);
    best.fb_match = per_cent_off(p.fb, fb);
}

// Takes a candidate as the new best.
void take(IdealDriver& best, double score, const Predicted& p, double fs, double qts, double vas, double vb, double f3,
          double fb, const SearchProgress& progress) {
    best.found = true;
    best.score = score;
    set_matches(best, p, vb, f3, fb);
    best.fs = fs;
    best.qts = qts;
    best.vas = vas;
    if (progress) progress(best);
}

// The scores of one fs and Qts over the Vas of the grid: the two frequency
// terms fixed, the volume term from the predicted box. The score is summed
// as score_of sums it: volume, f3, fb, in extended precision. Its
// estimate, the same sums in double precision, lies within a relative 1e-15
// of it (the terms are not negative), so an estimate above a bound by more
// than a relative 1e-14 (and a little more, for values near the least double)
// proves the score not below it; only the others are scored exactly.
struct Row {
    const double* box;
    double vb;
    double f3_term, fb_term;  // estimates
    long double exact_f3_term = 0, exact_fb_term = 0;

    double estimate(int j) const {
        double dv = box[j] - vb;
        return dv * dv + f3_term + fb_term;
    }
    long double score(int j) const {
        long double dv = box[j] - static_cast<long double>(vb);
        return dv * dv + exact_f3_term + exact_fb_term;
    }
};

// The least estimate that proves a score not below the bound.
double proof_of(double bound) { return bound + bound * 1e-14 + 1e-300; }
bool surely_not_below(double estimate, double bound) { return estimate >= proof_of(bound); }

// The first index of [lo, hi) where holds(index) is true, found by halving;
// it is false before that index and true from it on. hi when it holds nowhere.
template <class Holds>
int first_where(int lo, int hi, Holds holds) {
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (holds(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// The Vas whose score may lie below `bound`, as [first, last]. The box rises
// with Vas, so the volume term falls while the box lies below the required
// volume and rises after; rounding keeps that order, so the scores that may
// lie below a bound form one run, found by halving each side.
void candidates(const Row& row, double bound, int& first, int& last) {
    const int split = static_cast<int>(std::lower_bound(row.box, row.box + vas_count, row.vb) - row.box);
    auto may_beat = [&](int j) { return !surely_not_below(row.estimate(j), bound); };
    // The lowest scores stand on either side of the split: where neither may
    // beat the bound, none does.
    if (!(split > 0 && may_beat(split - 1)) && !(split < vas_count && may_beat(split))) {
        first = split;
        last = split - 1;
        return;
    }
    // On the left the scores fall: the first that may lie below the bound.
    first = first_where(0, split, may_beat);
    // On the right they rise: the one after the last that may.
    last = first_where(split, vas_count, [&](int j) { return !may_beat(j); }) - 1;
}

}  // namespace

double per_cent_off(double predicted, double required) {
    return static_cast<double>((static_cast<long double>(predicted) / required - 1) * 100);
}

namespace {

// One search over the grid: the requirements, the best so far and what the
// candidates of one fs and Qts need to be scored against it.
class PrunedSearch {
public:
    PrunedSearch(const Grid& grid, double vb, double f3, double fb, const SearchProgress& progress)
        : grid_(grid), vb_(vb), f3_(f3), fb_(fb), progress_(progress) {}

    IdealDriver run() {
        for (int k = 0; k < fs_count; ++k)
            for (int i = 0; i < qts_count; ++i) visit(k, i);
        if (best_.found) set_matches(best_, predicted_, vb_, f3_, fb_);
        return best_;
    }

private:
    void visit(int k, int i) {
        const double fby = grid_.fby[k][i], f3y = grid_.f3y[k][i];
        const double d3 = f3y - f3_, db = fby - fb_;
        // The frequency terms alone, as the score sums them with a volume
        // term of 0: where they reach the best, no Vas can beat it.
        if (0 + d3 * d3 + db * db >= passed_over_) return;
        Row row{grid_.box[i], vb_, d3 * d3, db * db};
        int first, last;
        candidates(row, best_.score, first, last);
        if (first > last) return;
        const long double exact_d3 = static_cast<long double>(f3y) - f3_;
        const long double exact_db = static_cast<long double>(fby) - fb_;
        row.exact_f3_term = exact_d3 * exact_d3;
        row.exact_fb_term = exact_db * exact_db;
        // Every candidate that could win is scored, in order, against the
        // best as it stands: rounding is monotonic, so a sum not below the
        // best cannot round to a double below it.
        for (int j = first; j <= last; ++j) {
            if (surely_not_below(row.estimate(j), best_.score)) continue;
            const long double s = row.score(j);
            if (s < best_.score && static_cast<double>(s) < best_.score)
                improve(static_cast<double>(s), k, i, j, {row.box[j], f3y, fby});
        }
    }

    // The per-cent figures are worked out where they are shown: at each
    // improvement when it is reported, else for the last.
    void improve(double score, int k, int i, int j, const Predicted& predicted) {
        best_.found = true;
        best_.score = score;
        best_.fs = grid_.fs[k];
        best_.qts = grid_.qts[i];
        best_.vas = grid_.vas[j];
        predicted_ = predicted;
        passed_over_ = proof_of(score);
        if (!progress_) return;
        set_matches(best_, predicted_, vb_, f3_, fb_);
        progress_(best_);
    }

    const Grid& grid_;
    const double vb_, f3_, fb_;
    const SearchProgress& progress_;
    IdealDriver best_;
    Predicted predicted_{0, 0, 0};
    double passed_over_ = proof_of(no_score_yet);  // frequency terms at least this: the pair is passed over
};

}  // namespace

IdealDriver search_ideal_driver(double vb, double f3, double fb, const SearchProgress& progress) {
    // The grid is the same for every search: a constant, worked out at the
    // first search (building it costs more than a search).
    static const Grid grid;
    return PrunedSearch(grid, vb, f3, fb, progress).run();
}

IdealDriver search_ideal_driver_plain(double vb, double f3, double fb, const SearchProgress& progress) {
    IdealDriver best;
    MathFaults none;
    for (double fs = search_fs_start; fs <= search_fs_end; fs += search_fs_step)
        for (double qts = search_qts_start; qts <= search_qts_end; qts += search_qts_step)
            for (double vas = search_vas_start; vas <= search_vas_end; vas *= search_vas_ratio) {
                double vby = static_cast<double>(vas / compliance_ratio(qts, none));
                double fby = static_cast<double>(tuning_ratio(qts, none) * fs);
                double f3y = static_cast<double>(cutoff_ratio(qts, none) * fs);
                const double score = score_of(static_cast<long double>(vby) - vb, static_cast<long double>(f3y) - f3,
                                              static_cast<long double>(fby) - fb);
                if (score < best.score) take(best, score, {vby, f3y, fby}, fs, qts, vas, vb, f3, fb, progress);
            }
    return best;
}
