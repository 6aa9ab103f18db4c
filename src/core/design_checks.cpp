// What the alignment covers, told from the fits themselves.
#include "core/design_checks.h"

#include <cmath>

#include "core/alignment.h"
#include "core/box_cutoffs.h"
#include "core/design_speaker.h"

namespace {

// Only the two ends of the Qts range are evaluated, so the result spans the fit only while the
// ratio runs one way between them; fmin and fmax order the ends whichever way that is.
RatioRange range_of(long double (*fit)(double, MathFaults&)) {
    MathFaults none;  // the ends of the Qts range give finite ratios
    double a = static_cast<double>(fit(qts_lowest, none)), b = static_cast<double>(fit(qts_highest, none));
    return {std::fmin(a, b), std::fmax(a, b)};
}

constexpr double agreement = 0.10;

}  // namespace

RatioRange cutoff_ratio_range() { return range_of(cutoff_ratio); }
RatioRange compliance_ratio_range() { return range_of(compliance_ratio); }

FitCoverage fit_coverage(const BoxTask& task, const Design& given) {
    FitCoverage c;
    // The defaults stand here: applies false but covered true, so covered alone raises no
    // complaint.
    if (!task.derives_qts()) return c;
    const QuantitySet set = task.given_set();
    c.applies = true;
    // f3/fs takes precedence when a task gives both pairs.
    if (set.has(Quantity::f3) && set.has(Quantity::fs)) {
        c.ratio_name = "f3/fs";
        c.ratio = given.f3 / given.fs;
        c.range = cutoff_ratio_range();
    } else {
        c.ratio_name = "Vas/Vb";
        c.ratio = given.vas / given.vb;
        c.range = compliance_ratio_range();
    }
    // Both ends count as covered; a not-a-number ratio, such as 0 / 0, fails both comparisons and
    // does not.
    c.covered = c.ratio >= c.range.low && c.ratio <= c.range.high;
    return c;
}

CutoffAgreement cutoff_agreement(const Design& design, const Speaker& speaker) {
    CutoffAgreement a;
    // has_speaker does not look at f3, the divisor below, so it is tested here.
    if (!has_speaker(design) || !std::isfinite(design.f3) || !(design.f3 > 0)) return a;
    const Cutoff f3 = low_cutoff(speaker);
    if (!f3.found) return a;  // no point to compare with
    a.model_f3 = f3.frequency;
    a.applies = true;
    // Relative to the design's f3: for 40 Hz, a model's 43 Hz is 0.075 off and agrees, 45 Hz is
    // 0.125 off and does not.
    a.agrees = std::fabs(a.model_f3 / design.f3 - 1) <= agreement;
    return a;
}

PortFit port_fit(const Design& d) {
    PortFit fit;
    fit.volume = static_cast<double>(static_cast<long double>(d.port_area) * d.port_length / 1000);  // cm^3 in l
    // A Vb of 27 l is 27000 cm^3, a side of 30 cm.
    fit.cube_side = static_cast<double>(std::cbrt(static_cast<long double>(d.vb) * 1000));  // l in cm^3
    fit.volume_fits = !(fit.volume > largest_port_share * d.vb);
    fit.length_fits = !(d.port_length > fit.cube_side);
    return fit;
}
