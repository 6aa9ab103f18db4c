#include "core/box_tasks.h"

#include "core/alignment.h"

namespace {

double rounded(long double v) { return static_cast<double>(v); }

// A derived Qts, rounded as it is stored, is what the check and the later fits see.
bool derive_qts(BoxResult& r, long double qts) {
    r.design.qts = rounded(qts);
    r.qts_in_range = qts_in_range(r.design.qts);
    return r.qts_in_range;
}

bool given_qts(BoxResult& r) {
    r.qts_in_range = qts_in_range(r.design.qts);
    return r.qts_in_range;
}

}  // namespace

bool qts_in_range(double qts) { return qts >= qts_lowest && qts <= qts_highest; }

BoxResult box_for_driver(double fs, double qts, double vas, MathFaults& faults) {
    BoxResult r;
    Design& d = r.design;
    d.fs = fs;
    d.qts = qts;
    d.vas = vas;
    if (!given_qts(r)) return r;
    d.vb = rounded(vas / compliance_ratio(qts, faults));
    d.fb = rounded(tuning_ratio(qts, faults) * fs);
    d.f3 = rounded(cutoff_ratio(qts, faults) * fs);
    return r;
}

BoxResult complete_from_vb_f3_fs(double vb, double f3, double fs, MathFaults& faults) {
    BoxResult r;
    Design& d = r.design;
    d.vb = vb;
    d.f3 = f3;
    d.fs = fs;
    if (!derive_qts(r, qts_for_cutoff(f3, fs, faults))) return r;
    d.fb = rounded(tuning_ratio(d.qts, faults) * fs);
    d.vas = rounded(compliance_ratio(d.qts, faults) * vb);
    return r;
}

BoxResult complete_from_vb_f3_qts(double vb, double f3, double qts, MathFaults& faults) {
    BoxResult r;
    Design& d = r.design;
    d.vb = vb;
    d.f3 = f3;
    d.qts = qts;
    if (!given_qts(r)) return r;
    d.vas = rounded(compliance_ratio(qts, faults) * vb);
    d.fs = rounded(f3 / cutoff_ratio(qts, faults));
    d.fb = rounded(tuning_ratio(qts, faults) * d.fs);
    return r;
}

BoxResult complete_from_vb_f3_vas(double vb, double f3, double vas, MathFaults& faults) {
    BoxResult r;
    Design& d = r.design;
    d.vb = vb;
    d.f3 = f3;
    d.vas = vas;
    if (!derive_qts(r, qts_for_compliance(vas, vb, faults))) return r;
    d.fs = rounded(f3 / cutoff_ratio(d.qts, faults));
    d.fb = rounded(tuning_ratio(d.qts, faults) * d.fs);
    return r;
}

BoxResult complete_from_vb_fs_qts(double vb, double fs, double qts, MathFaults& faults) {
    BoxResult r;
    Design& d = r.design;
    d.vb = vb;
    d.fs = fs;
    d.qts = qts;
    if (!given_qts(r)) return r;
    d.vas = rounded(compliance_ratio(qts, faults) * vb);
    d.fb = rounded(tuning_ratio(qts, faults) * fs);
    d.f3 = rounded(cutoff_ratio(qts, faults) * fs);
    return r;
}

BoxResult complete_from_vb_fs_vas(double vb, double fs, double vas, MathFaults& faults) {
    BoxResult r;
    Design& d = r.design;
    d.vb = vb;
    d.fs = fs;
    d.vas = vas;
    if (!derive_qts(r, qts_for_compliance(vas, vb, faults))) return r;
    d.fb = rounded(tuning_ratio(d.qts, faults) * fs);
    d.f3 = rounded(cutoff_ratio(d.qts, faults) * fs);
    return r;
}
