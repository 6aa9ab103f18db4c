// The search for an ideal driver: the driver on a grid of fs, Qts and Vas
// (no real one) whose box, by the alignment, comes closest to a required box
// volume, -3 dB frequency and tuning frequency.
#pragma once

#include <functional>

// The grid: fs 10 to 150 Hz in steps of 0.5, Qts 0.26 to 0.5 in steps of
// 0.01, Vas 1 to 1000 l in steps of 5 %.
constexpr double search_fs_start = 10, search_fs_step = 0.5, search_fs_end = 150;
constexpr double search_qts_start = 0.26, search_qts_step = 0.01, search_qts_end = 0.5;
constexpr double search_vas_start = 1, search_vas_ratio = 1.05, search_vas_end = 1000;

// A candidate counts only when its score, the sum of the squared
// differences of volume, f3 and fb, lies below this.
constexpr double no_score_yet = 1000000;

// The best driver so far, and how far its box is off the requirements, in
// per cent.
struct IdealDriver {
    bool found = false;  // false: no candidate counted; fs, qts and vas are 0
    double fs = 0, qts = 0, vas = 0;
    double score = no_score_yet;
    double vb_match = 0, f3_match = 0, fb_match = 0;
};

// How far a predicted value lies off the required one, in per cent: above 0
// when it lies above.
double per_cent_off(double predicted, double required);

// A candidate's score: its three deviations from the requirements squared
// and summed in extended precision, rounded as it is stored. The search
// scores differences of volume, f3 and fb; the ranking of real drivers the
// per-cent figures.
double score_of(long double first, long double second, long double third);

// Called at every strict improvement of the score.
using SearchProgress = std::function<void(const IdealDriver&)>;

IdealDriver search_ideal_driver(double vb, double f3, double fb, const SearchProgress& progress = {});

// The same search told plainly, one candidate at a time, each with its three
// fits evaluated anew; the yardstick of the fast one.
IdealDriver search_ideal_driver_plain(double vb, double f3, double fb, const SearchProgress& progress = {});
