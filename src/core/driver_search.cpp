// The driver search over its grid, and the same search told plainly.
#include "core/driver_search.h"

#include "core/alignment.h"

namespace {

constexpr int qts_count = 24;   // 0.26 + 24 × 0.01 lies just above 0.5
constexpr int vas_count = 142;  // 1.05^142 lies above 1000

// The grid with the fits of each Qts worked out once. Each axis steps on the
// stored double, by repeated addition or multiplication, exactly as the
// values are visited.
struct Grid {
    double qts[qts_count];
    double vas[vas_count];
    long double tuning[qts_count], compliance[qts_count], cutoff[qts_count];
    double box[qts_count][vas_count];  // the box volume each driver predicts

    Grid() {
        MathFaults none;  // the grid's Qts lie inside the fits' range: nothing overflows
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
    }
};

double per_cent_off(double predicted, double required) {
    return static_cast<double>((static_cast<long double>(predicted) / required - 1) * 100);
}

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

}  // namespace

DriverMatch search_driver(double vb, double f3, double fb, const SearchProgress& progress) {
    // The grid and its fits are the same for every search: a constant,
    // worked out at the first search (building it costs more than half a search).
    static const Grid grid;
    DriverMatch best;
    // The predicted volumes depend on Qts and Vas only, the frequency terms
    // on fs and Qts: each is worked out once. The score keeps its order of
    // addition: volume, f3, fb.
    const long double vb_ = vb;
    for (double f = search_fs_start; f <= search_fs_end; f += search_fs_step) {
        for (int i = 0; i < qts_count; ++i) {
            double fby = static_cast<double>(grid.tuning[i] * f);
            double f3y = static_cast<double>(grid.cutoff[i] * f);
            long double d3 = static_cast<long double>(f3y) - f3;
            long double db = static_cast<long double>(fby) - fb;
            long double d3_sq = d3 * d3;
            long double db_sq = db * db;
            const double* row = grid.box[i];
            // Rounding is monotonic: a sum not below the best score cannot round
            // to a double below it, so only the few others are rounded and compared.
            long double below = best.score;
            for (int j = 0; j < vas_count; ++j) {
                long double dv = row[j] - vb_;
                long double s = dv * dv + d3_sq + db_sq;
                if (s < below) {
                    double score = static_cast<double>(s);
                    if (score < best.score) {
                        take(best, score, row[j], f3y, fby, f, grid.qts[i], grid.vas[j], vb, f3, fb, progress);
                        below = best.score;
                    }
                }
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
