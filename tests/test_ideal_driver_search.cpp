// The driver-parameter search of key 2.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>
#include <string>

#include "text/number_text.h"
#include "cli/command_line.h"
#include "core/alignment.h"
#include "core/ideal_driver_search.h"
#include "dialogues/ideal_driver_dialogue.h"
#include "search_grid.h"
#include "support.h"

namespace {

// Nine different non-zero values, so that a column left alone, cleared or overwritten can be told
// apart afterwards. The order starts fs, Qts, Vas, Vb, f3, fb.
const Column filled = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// Each search resumes one character after the last match, so overlapping occurrences count as
// well.
int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Both globals hold the outcome of the latest search_for only. A test that compares two searches
// has to copy them before it runs the second.
int redraws;
Session searched;

// The design and the screen after one search for the given requirements.
Transcript search_for(IdealDriverSearch how, double vb_, double f3_, double fb_) {
    // Starts from a session holding nothing but the requirements, so a driver left by an earlier
    // search cannot pass for a result.
    searched = session_of({0, 0, 0, vb_, f3_, fb_, 0, 0, 0});
    return run_dialogue([&] { redraws = show_ideal_driver_search(searched.design, how); }, "");
}
const IdealDriverSearch search_fast = search_ideal_driver;
const IdealDriverSearch search_plain = search_ideal_driver_plain;

TEST(IdealDriverSearch, ExampleEndsWithItsDriverAndFigures) {
    Session s = session_of(filled);
    Transcript t = run_dialogue(ideal_driver_dialogue, s, "50\n40\n35\n0\n");
    // Each improvement draws its own display, so the heading appears 188 times and the last screen
    // carries the final driver.
    EXPECT_EQ(count_of(t.out, "Osiagnieto nastepujaca"), 188);
    std::string screen = last_screen(t.out);
    EXPECT_EQ(screen,
              "    Osiagnieto nastepujaca precyzje dopasowania:\n"
              "\n"
              "Vb = 50 l,    dopasowanie 0.0518516 %\n"
              "f3 = 40 Hz,    dopasowanie 0.332581 %\n"
              "fb = 35 Hz,    dopasowanie -0.235687 %\n"
              "\n"
              "\n"
              "    Wynik: \n"
              "            fs  = 29 Hz\n"
              "            Qts = 0.33\n"
              "            Vas = 108.186 l\n"
              "\n"
              "\n"
              "Prosze czekac...\n"
              "KONIEC wyszukiwania (0=wyjscie).\n"
              "\n"
              "Vb[l] : ");
    // Qts seven steps up the grid, Vas 96.
    const double q = grid_qts(7), v = grid_vas(96);
    // The comparison is exact, hence the grid's own doubles: the 0.33 and 108.186 on the screen
    // are rounded to six digits and need not equal them.
    EXPECT_EQ(column_of(s), (Column{29, q, v, 50, 40, 35, 0, 0, 0}));
    EXPECT_EQ(t.err, "");
}

TEST(IdealDriverSearch, HeaderOncePerCallAndPassesBelowEachOther) {
    Session s = session_of(filled);
    Transcript t = run_dialogue(ideal_driver_dialogue, s, "50\n40\n35\n5000\n40\n35\n0\n");
    EXPECT_EQ(t.out.find("\x1b[H\x1b[2J"
                         "Dane obudowa i wymagania.\n"
                         "\n"
                         "Wyszukiwanie wyniku bedzie sie odbywalo w nastepujacym przedziale:\n"
                         "\n"
                         "  fs  od 10   do 150  Hz,\n"
                         "  Qts od 0.26 do 0.5,\n"
                         "  Vas od 1    do 1000 l.\n"
                         "\n"
                         "0=wyjscie:\n"
                         "\n"
                         "Vb[l] : f3[Hz]: fb[Hz]: \x1b[H\x1b[2JProsze czekac...\n"),
              0u);
    EXPECT_EQ(count_of(t.out, "Dane obudowa i wymagania."), 1);
    // The second pass (Vb 5000) finds nothing below 1000000: no display at all.
    EXPECT_EQ(last_screen(t.out),
              "Prosze czekac...\n"
              "KONIEC wyszukiwania (0=wyjscie).\n"
              "\n"
              "Vb[l] : ");
    // The driver of the first pass is gone: a pass that finds nothing leaves fs, Qts and Vas at 0
    // and keeps only its requirements.
    EXPECT_EQ(column_of(s), (Column{0, 0, 0, 5000, 40, 35, 0, 0, 0}));
}

TEST(IdealDriverSearch, TheRangeShownIsTheGrids) {
    Session s;
    const std::string shown = run_dialogue(ideal_driver_dialogue, s, "0\n").out;
    // The texts are built from the search constants, so changing a bound of the grid without
    // changing the dialogue fails here.
    for (const std::string& bounds :
         {"fs  od " + number_text(search_fs_start) + "   do " + number_text(search_fs_end) + "  Hz,",
          "Qts od " + number_text(search_qts_start) + " do " + number_text(search_qts_end) + ",",
          "Vas od " + number_text(search_vas_start) + "    do " + number_text(search_vas_end) + " l."})
        EXPECT_NE(shown.find(bounds), std::string::npos) << bounds;
    // Vb 5000 finds no driver, which makes the command line name the searched range in its error
    // text.
    const std::string none = run_command_line({"--vb", "5000", "--f3", "40", "--fb", "35"}).err;
    const std::string in_words = "fs " + number_text(search_fs_start) + "-" + number_text(search_fs_end) + " Hz, Qts " +
                                 number_text(search_qts_start) + "-" + number_text(search_qts_end) + ", Vas " +
                                 number_text(search_vas_start) + "-" + number_text(search_vas_end) + " l";
    EXPECT_NE(none.find(in_words), std::string::npos) << none;
}

TEST(IdealDriverSearch, SecondPassStartsBelowThePreviousResult) {
    Session s = session_of(filled);
    Transcript t = run_dialogue(ideal_driver_dialogue, s, "50\n40\n35\n40\n30\n0\n");
    std::size_t first_end = t.out.find("KONIEC wyszukiwania (0=wyjscie).\n\nVb[l] : f3[Hz]: ");
    ASSERT_NE(first_end, std::string::npos);
    EXPECT_EQ(t.out.find("\x1b[H", first_end), std::string::npos);  // nothing cleared after it
    // The second pass is left at the fb prompt, after Vb 40 and f3 30. The first driver is already
    // cleared by then, and the ninth value holds the Vb just typed.
    EXPECT_EQ(column_of(s), (Column{0, 0, 0, 40, 30, 0, 0, 0, 40}));
}

TEST(IdealDriverSearch, MatchesThePlainCandidateByCandidateSearch) {
    // Same redraws, same figures, same driver, whatever the requirements.
    const double cases[][3] = {{50, 40, 35}, {20, 60, 50}, {300, 20, 22}, {1, 200, 200},
                               {-30, 40, 35}, {80, -25, 30}, {900, 15, 12}};
    for (const auto& c : cases) {
        Transcript fast = search_for(search_fast, c[0], c[1], c[2]);
        int fast_redraws = redraws;
        // Copied now, since the plain search below overwrites searched and redraws.
        Column fast_column = column_of(searched);
        Transcript plain = search_for(search_plain, c[0], c[1], c[2]);
        EXPECT_EQ(redraws, fast_redraws) << c[0];
        EXPECT_EQ(fast.out, plain.out) << c[0];
        EXPECT_EQ(column_of(searched), fast_column) << c[0];
        // Without this, two searches that both found nothing would agree and pass.
        EXPECT_GT(fast_redraws, 0) << c[0];
    }
}

// Every candidate of the grid scored, with the fits of each Qts worked out
// once (the plain search's arithmetic, a hundred times faster): the
// yardstick of the pruned search over many requirements.
struct Fits {
    std::vector<double> qts, vas;
    // Indexed like qts: one tuning and one cutoff ratio for each Qts, to be multiplied by fs
    // later.
    std::vector<long double> tuning, cutoff;
    std::vector<std::vector<double>> box;  // [Qts][Vas]
    Fits() {
        MathFaults none;
        // Qts is summed step by step and Vas multiplied step by step, so the rounding builds up
        // along the grid. Computing start + i * step instead could give slightly different
        // doubles, and the results are compared for equality.
        for (double q = search_qts_start; q <= search_qts_end; q += search_qts_step) qts.push_back(q);
        for (double v = search_vas_start; v <= search_vas_end; v *= search_vas_ratio) vas.push_back(v);
        for (double q : qts) {
            tuning.push_back(tuning_ratio(q, none));
            cutoff.push_back(cutoff_ratio(q, none));
            box.emplace_back();
            for (double v : vas) box.back().push_back(static_cast<double>(v / compliance_ratio(q, none)));
        }
    }
};

// Gives the best driver and reports each improvement on the way. The nesting, fs outside, then
// Qts, then Vas, is part of the result: it decides which of two equal scores is met first and
// which improvements are reported.
IdealDriver every_candidate_scored(double vb, double f3, double fb, const SearchProgress& progress) {
    // Built on the first call and shared by the later ones; the ratios depend on the grid alone,
    // not on the requirements.
    static const Fits fits;
    const std::vector<double>& qts = fits.qts;
    IdealDriver best;
    for (double fs = search_fs_start; fs <= search_fs_end; fs += search_fs_step)
        for (std::size_t i = 0; i < qts.size(); ++i) {
            // Narrowed to double here, while the differences below are taken in long double.
            // Moving either conversion could change the last bits of a score and break the exact
            // comparison.
            const double fby = static_cast<double>(fits.tuning[i] * fs);
            const double f3y = static_cast<double>(fits.cutoff[i] * fs);
            for (std::size_t j = 0; j < fits.vas.size(); ++j) {
                const double v = fits.vas[j];
                const double vby = fits.box[i][j];
                const double score = score_of(static_cast<long double>(vby) - vb,
                                              static_cast<long double>(f3y) - f3, static_cast<long double>(fby) - fb);
                // Only a strictly lower score wins, so the earlier of two equals stays. Written as
                // a negation, the test also skips a score that is not a number.
                if (!(score < best.score)) continue;
                best = IdealDriver{true, fs, qts[i], v, score, per_cent_off(vby, vb), per_cent_off(f3y, f3),
                                   per_cent_off(fby, fb)};
                if (progress) progress(best);
            }
        }
    return best;
}

TEST(IdealDriverSearch, EveryCandidateThatCouldWinIsScoredForAnyRequirement) {
    // The fixed seed gives the same requirements on every run, so a failure can be repeated.
    std::mt19937_64 random(31122026);
    std::uniform_real_distribution<double> exponent(-3, 7), unit(0, 1);
    auto requirement = [&] {
        // Spread evenly over the powers of ten from 0.001 to 10000000, with about one value in ten
        // made negative.
        double v = std::pow(10.0, exponent(random));
        return unit(random) < 0.1 ? -v : v;
    };
    // Magnitudes near the ends of the double range, where scores can overflow or a requirement all
    // but vanishes beside the box.
    std::vector<std::array<double, 3>> cases = {{1e300, 40, 35}, {50, -1e300, 35}, {50, 40, 1e-300},
                                                {1e-300, 1e-300, 1e-300}, {1e150, 1e150, 1e150}};
    // The braces fix the order of the three draws from left to right, so the seed determines each
    // case fully.
    for (int i = 0; i < 200; ++i) cases.push_back({requirement(), requirement(), requirement()});
    // Some near what the grid gives, where the best moves often.
    for (int i = 0; i < 50; ++i) cases.push_back({5 + 500 * unit(random), 15 + 100 * unit(random), 15 + 100 * unit(random)});
    for (const auto& c : cases) {
        // Improvements of the pruned search go into the first list, those of the full scan into
        // the second.
        std::vector<IdealDriver> steps[2];
        IdealDriver pruned = search_ideal_driver(c[0], c[1], c[2], [&](const IdealDriver& m) { steps[0].push_back(m); });
        IdealDriver all = every_candidate_scored(c[0], c[1], c[2], [&](const IdealDriver& m) { steps[1].push_back(m); });
        SCOPED_TRACE(json_number(c[0]) + " " + json_number(c[1]) + " " + json_number(c[2]));
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // length of the first.
        ASSERT_EQ(steps[0].size(), steps[1].size());
        for (std::size_t k = 0; k < steps[0].size(); ++k) {
            const IdealDriver &a = steps[0][k], &b = steps[1][k];
            // Compares each improvement exactly, not just the winner: pruning may skip only
            // candidates that would not have improved on the best so far.
            ASSERT_EQ(std::make_tuple(a.fs, a.qts, a.vas, a.score, a.vb_match, a.f3_match, a.fb_match),
                      std::make_tuple(b.fs, b.qts, b.vas, b.score, b.vb_match, b.f3_match, b.fb_match))
                << "improvement " << k;
        }
        // Needed for requirements that no candidate meets: both lists are then empty and the loop
        // has compared nothing.
        EXPECT_EQ(pruned.found, all.found);
    }
}

TEST(IdealDriverSearch, ADriverOnTheGridIsFoundFromItsOwnBox) {
    struct Case {
        double fs_;
        int qts_steps, vas_steps;  // grid indices
    };
    // Includes the edges of the grid: fs 150, Qts step 0 (0.26) and step 23 (0.49), and Vas step
    // 141 (972.056), the last one below 1000.
    const Case cases[] = {{30, 9, 60}, {150, 0, 10}, {12.5, 23, 141}, {75, 15, 100}};
    for (const Case& c : cases) {
        const double q = grid_qts(c.qts_steps), v = grid_vas(c.vas_steps);
        MathFaults faults;
        // The box as the user would type it from the screen: six digits.
        double vb_ = std::stod(number_text(static_cast<double>(v / compliance_ratio(q, faults))));
        double f3_ = std::stod(number_text(static_cast<double>(cutoff_ratio(q, faults) * c.fs_)));
        double fb_ = std::stod(number_text(static_cast<double>(tuning_ratio(q, faults) * c.fs_)));
        Transcript t = search_for(search_fast, vb_, f3_, fb_);
        // Exact equality holds although the box was rounded to six digits: that error is far
        // smaller than the distance to the neighbouring grid points.
        EXPECT_EQ(searched.design.fs, c.fs_);
        EXPECT_EQ(searched.design.qts, q);
        EXPECT_EQ(searched.design.vas, v);
        std::string screen = last_screen(t.out);
        int figures = 0;
        // Reads the number after each "dopasowanie ", which is 12 characters long; stod stops at
        // the space before the per cent sign. The heading has "dopasowania" and does not match.
        for (std::size_t at = screen.find("dopasowanie "); at != std::string::npos;
             at = screen.find("dopasowanie ", at + 1), ++figures)
            EXPECT_LT(std::fabs(std::stod(screen.substr(at + 12))), 1e-3) << screen;
        // Makes sure the loop really checked Vb, f3 and fb, as it would pass silently on a screen
        // without figures.
        EXPECT_EQ(figures, 3);
    }
}

TEST(IdealDriverSearch, NoResultBeyondTheLastGridValues) {
    // A driver with Qts 0.5, Vas 1000 l and fs 150 Hz lies just beyond the grid.
    MathFaults faults;
    double vb_ = static_cast<double>(1000 / compliance_ratio(0.5, faults));
    double f3_ = static_cast<double>(cutoff_ratio(0.5, faults) * 150);
    double fb_ = static_cast<double>(tuning_ratio(0.5, faults) * 150);
    search_for(search_fast, vb_, f3_, fb_);
    // The grid ends one step short of both bounds: Qts at 0.49, and Vas at 972.056 because the
    // next multiplication would pass 1000.
    EXPECT_EQ(number_text(searched.design.qts), "0.49");
    EXPECT_LT(searched.design.qts, 0.5);
    EXPECT_EQ(number_text(searched.design.vas), "972.056");
    EXPECT_LE(searched.design.fs, 150);
    search_for(search_fast, 1e6, 1e6, 1e6);  // far off every box: nothing
    EXPECT_EQ(column_of(searched), (Column{0, 0, 0, 1e6, 1e6, 1e6, 0, 0, 0}));
    EXPECT_FALSE(search_ideal_driver(1e6, 1e6, 1e6).found);
    search_for(search_fast, 1e200, 40, 35);  // the score overflows for every candidate
    EXPECT_EQ(column_of(searched), (Column{0, 0, 0, 1e200, 40, 35, 0, 0, 0}));
}

TEST(IdealDriverSearch, TheResultAndEveryImprovementAsValues) {
    int improvements = 0;
    // The score a first candidate has to beat, so the first improvement is checked against it as
    // well.
    double last_score = 1000000;
    IdealDriver best = search_ideal_driver(50, 40, 35, [&](const IdealDriver& so_far) {
        EXPECT_LT(so_far.score, last_score);
        last_score = so_far.score;
        ++improvements;
    });
    EXPECT_EQ(improvements, 188);
    EXPECT_TRUE(best.found);
    // The driver returned is the last one reported, not a separate result.
    EXPECT_EQ(best.score, last_score);
    EXPECT_EQ(best.fs, 29);
    EXPECT_EQ(number_text(best.qts), "0.33");
    EXPECT_EQ(number_text(best.vas), "108.186");
    EXPECT_EQ(number_text(best.vb_match), "0.0518516");
    EXPECT_EQ(number_text(best.f3_match), "0.332581");
    EXPECT_EQ(number_text(best.fb_match), "-0.235687");
}

TEST(IdealDriverSearch, ColumnAtEveryWayOut) {
    // The ninth value takes each answer to the Vb prompt. A 0 there leaves the first eight as they
    // were; any of these non-zero answers clears them and then stores Vb, so leaving at f3 or fb
    // keeps what was typed so far.
    const std::pair<const char*, Column> cases[] = {
        {"0\n", {1, 2, 3, 4, 5, 6, 7, 8, 0}},
        {"50\n0\n", {0, 0, 0, 50, 0, 0, 0, 0, 50}},
        {"50\n40\n0\n", {0, 0, 0, 50, 40, 0, 0, 0, 50}},
    };
    for (const auto& c : cases) {
        Session s = session_of(filled);
        run_dialogue(ideal_driver_dialogue, s, c.first);
        EXPECT_EQ(column_of(s), c.second) << c.first;
    }
}

}  // namespace
