// The equivalent driver of a record and an arrangement of drivers.
#include "core/equivalent_driver.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "core/air.h"

namespace {

// Turns one driver's datasheet, whose zeros mean unknown, into the lumped SI constants of a whole
// arrangement. The Q factors are completed first, then the inputs are checked, and the first fault
// found ends the work before any constant is derived. Single-driver values are computed in long
// double, scaled by the counts, narrowed to double and finally checked for range.
constexpr long double nominal_re = 1;        // [ohm]
constexpr long double nominal_sd = 0.01L;    // [m^2]

bool known(double v) { return std::isfinite(v) && v > 0; }

// The three quality factors, from whichever two the record gives (Qts and
// Qes first, so that the total Q is the record's own), and whether Qes is
// the record's: without it all of Qts counts as electrical.
struct QualityFactors {
    DriverFault fault = DriverFault::none;
    long double qts = 0, qes = 0, qms = 0;
    bool electrical = false;
};

// With Qts 0.4 and Qes 0.5, Qms is 0.2 / 0.1 = 2.
QualityFactors quality_factors(const DriverDatasheet& r) {
    QualityFactors q;
    const long double qts = r.qts, qes = r.qes, qms = r.qms;
    if (known(r.qts) && known(r.qes)) {
        if (!(qes > qts)) q.fault = DriverFault::qes_not_above_qts;
        // The assignment replaces the whole struct, so the fault just set has to be passed back
        // in.
        q = {q.fault, qts, qes, qts * qes / (qes - qts), true};
    } else if (known(r.qes) && known(r.qms)) {
        q = {DriverFault::none, qes * qms / (qes + qms), qes, qms, true};
    } else if (known(r.qts) && known(r.qms)) {
        if (!(qms > qts)) q.fault = DriverFault::qms_not_above_qts;
        q = {q.fault, qts, qts * qms / (qms - qts), qms, true};
    } else if (known(r.qts)) {
        // An infinite Qms makes the mechanical resistance come out as exactly 0, which the range
        // check at the end accepts.
        q = {DriverFault::none, qts, qts, std::numeric_limits<long double>::infinity(), false};
    } else {
        q.fault = DriverFault::no_total_q;
    }
    return q;
}

// Stricter than known(): subnormal values, which have lost precision, are refused too.
bool normal(double v) { return std::isnormal(v) && v > 0; }
bool finite_not_negative(double v) { return std::isfinite(v) && v >= 0; }

}  // namespace

DriverOutcome equivalent_driver(const DriverDatasheet& datasheet, const DriverArrangement& arrangement) {
    DriverOutcome out;
    const QualityFactors q = quality_factors(datasheet);
    if (!known(datasheet.fs)) out.fault = DriverFault::no_resonance;
    else if (!known(datasheet.vas)) out.fault = DriverFault::no_compliance;
    else if (q.fault != DriverFault::none) out.fault = q.fault;
    else if (arrangement.count < 1) out.fault = DriverFault::no_count;
    if (out.fault != DriverFault::none) return out;

    // One driver of the record.
    const bool qes_known = q.electrical, re_known = qes_known && known(datasheet.re);
    const bool cone_area = known(datasheet.sd);
    const long double ws = two_pi * datasheet.fs;
    const long double sd = cone_area ? datasheet.sd / 1e4L : nominal_sd;
    const long double cms = (datasheet.vas / 1000.0L) / (air_stiffness * sd * sd);
    const long double mms = 1 / (ws * ws * cms);
    const long double rms = ws * mms / q.qms;
    const long double re = re_known ? datasheet.re : nominal_re;
    const long double qes = qes_known ? q.qes : q.qts;
    // Solves Qes = ws Mms Re / Bl^2 for Bl, so a nominal Re still reproduces the Q.
    const long double bl = std::sqrt(ws * mms * re / qes);
    const long double le = re_known && known(datasheet.le) ? datasheet.le / 1000.0L : 0;
    const bool lossy = re_known && known(datasheet.l2) && known(datasheet.r2);
    const long double l2 = lossy ? datasheet.l2 / 1000.0L : 0, r2 = lossy ? datasheet.r2 : 0;

    // The arrangement: k drivers move as one, n of them side by side.
    const long double n = arrangement.count;
    // Two isobaric pairs give n = 2 and k = 4: cone area doubles, while mass and coils count four
    // times, so 8 ohm coils give 2 ohm in parallel or 32 in series.
    const long double k = arrangement.isobaric ? 2 * n : n;
    const bool parallel = arrangement.wiring == Wiring::parallel;
    EquivalentDriver& d = out.driver;
    d.fs = datasheet.fs;
    d.qts = static_cast<double>(q.qts);
    d.re = static_cast<double>(parallel ? re / k : re * k);
    d.le = static_cast<double>(parallel ? le / k : le * k);
    d.l2 = static_cast<double>(parallel ? l2 / k : l2 * k);
    d.r2 = static_cast<double>(parallel ? r2 / k : r2 * k);
    d.bl = static_cast<double>(parallel ? bl : bl * k);
    d.sd = static_cast<double>(sd * n);
    d.mms = static_cast<double>(mms * k);
    d.cms = static_cast<double>(cms / k);
    d.rms = static_cast<double>(rms * k);
    // This scales one driver's Vas by n^2 / k: n for plain drivers, n / 2 for isobaric pairs.
    d.vas = static_cast<double>(air_stiffness * (sd * n) * (sd * n) * (cms / k));
    d.xmax = known(datasheet.xmax) ? static_cast<double>(datasheet.xmax / 1000.0L) : 0;
    d.pe = known(datasheet.pe) ? static_cast<double>(datasheet.pe * k) : 0;
    d.qes_known = qes_known;
    d.re_known = re_known;
    d.cone_area = cone_area;
    // Narrowing can leave zero, a subnormal or infinity, and none of these seven may be any of
    // them.
    for (double v : {d.qts, d.vas, d.re, d.bl, d.sd, d.mms, d.cms})
        if (!normal(v)) out.fault = DriverFault::not_representable;
    // Zero is legitimate here, standing for an absent part, no mechanical loss or an unknown
    // power.
    for (double v : {d.le, d.l2, d.r2, d.rms, d.pe})
        if (!finite_not_negative(v)) out.fault = DriverFault::not_representable;
    // L2 / R2 is tested as well, since two normal values can still have a quotient outside the
    // normal range.
    if (lossy && !(normal(d.l2) && normal(d.r2) && normal(d.l2 / d.r2))) out.fault = DriverFault::not_representable;
    return out;
}
