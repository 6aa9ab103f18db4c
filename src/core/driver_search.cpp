// The driver search over its grid, and the same search told plainly.
#include "core/driver_search.h"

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

// Takes a candidate as the new best.
void take(DriverMatch& best, double score, double vby, double f3y, double fby, double fs, double qts,
          double vas, double vb, double f3, double fb, const SearchProgress& progress) {
    best.found = true;
    best.score = score;
    best.vb_match = per_cent_off(vby, vb);
    best.f3_match = per_cent_off(f3y, f3);
    best.fb_match = per_cent_off(fby, fb);
    best.fs = fs;
    best.qts = qts;
    best.vas = vas;
    if (progress) progress(best);
}

// The scores of one fs and Qts over the Vas of the grid: the two frequency
// terms fixed, the volume term from the predicted box. Each is summed in the
// plain search's order: volume, f3, fb.
struct Row {
    const double* box;
    long double vb, f3_term, fb_term;
    long double score(int j) const {
        long double dv = box[j] - vb;
        return dv * dv + f3_term + fb_term;
    }
};

// The Vas that can score below `bound`, as [first, last]. The box rises
// with Vas, so the volume term falls while the box lies below the required
// volume and rises after; rounding keeps that order, so the scores below a
// bound form one run, found by halving each side.
void candidates(const Row& row, long double bound, int& first, int& last) {
    const int split = static_cast<int>(std::lower_bound(row.box, row.box + vas_count, static_cast<double>(row.vb)) - row.box);
    int lo = 0, hi = split;  // on the left the scores fall: the first below the bound
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (row.score(mid) < bound)
            hi = mid;
        else
            lo = mid + 1;
    }
    first = lo;
    lo = split, hi = vas_count;  // on the right they rise: the one after the last below it
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (row.score(mid) < bound)
            lo = mid + 1;
        else
            hi = mid;
    }
    last = lo - 1;
}

}  // namespace

double per_cent_off(double predicted, double required) {
    return static_cast<double>((static_cast<long double>(predicted) / required - 1) * 100);
}

DriverMatch search_driver(double vb, double f3, double fb, const SearchProgress& progress) {
    // The grid is the same for every search: a constant, worked out at the
    // first search (building it costs more than a search).
    static const Grid grid;
    DriverMatch best;
    for (int k = 0; k < fs_count; ++k) {
        for (int i = 0; i < qts_count; ++i) {
            const double fby = grid.fby[k][i], f3y = grid.f3y[k][i];
            const long double d3 = static_cast<long double>(f3y) - f3;
            const long double db = static_cast<long double>(fby) - fb;
            const Row row{grid.box[i], vb, d3 * d3, db * db};
            // The frequency terms alone, summed as the score sums them with a
            // volume term of 0: where they reach the best, no Vas can beat it.
            if (!(0 + row.f3_term + row.fb_term < best.score)) continue;
            int first, last;
            candidates(row, best.score, first, last);
            // Every candidate that could win is scored, in order, against the
            // best as it stands: rounding is monotonic, so a sum not below the
            // best cannot round to a double below it.
            for (int j = first; j <= last; ++j) {
                long double s = row.score(j);
                if (!(s < best.score)) continue;
                double score = static_cast<double>(s);
                if (score < best.score)
                    take(best, score, row.box[j], f3y, fby, grid.fs[k], grid.qts[i], grid.vas[j], vb, f3, fb, progress);
            }
        }
    }
    return best;
}

DriverMatch search_driver_plain(double vb, double f3, double fb, const SearchProgress& progress) {
    DriverMatch best;
    MathFaults none;
    for (double fs = search_fs_start; fs <= search_fs_end; fs += search_fs_step)
        for (double qts = search_qts_start; qts <= search_qts_end; qts += search_qts_step)
            for (double vas = search_vas_start; vas <= search_vas_end; vas *= search_vas_ratio) {
                double vby = static_cast<double>(vas / compliance_ratio(qts, none));
                double fby = static_cast<double>(tuning_ratio(qts, none) * fs);
                double f3y = static_cast<double>(cutoff_ratio(qts, none) * fs);
                long double dv = static_cast<long double>(vby) - vb;
                long double d3 = static_cast<long double>(f3y) - f3;
                long double db = static_cast<long double>(fby) - fb;
                double score = static_cast<double>(dv * dv + d3 * d3 + db * db);
                if (score < best.score) take(best, score, vby, f3y, fby, fs, qts, vas, vb, f3, fb, progress);
            }
    return best;
}
