// The box tasks: each computes a vented-box design from three given
// quantities through the alignment fits.
#include "core/box_tasks.h"

#include "core/alignment.h"

namespace {

// Completes a vented-box design from three known quantities, with Qts as the pivot. Each task
// function stores what it is given, then takes Qts as given or derives it from a ratio of two of
// the others, and stops there if it is out of range. The fits at that Qts supply the ratios
// Vas/Vb, fb/fs and f3/fs, from which the remaining quantities follow. A table pairs each task
// with its given quantities and its function, and run_box_task picks the arguments out of a Design
// by that table.
double rounded(long double v) { return static_cast<double>(v); }

// A derived Qts, rounded as it is stored, is what the check and the later fits see.
bool derive_qts(BoxResult& r, long double qts) {
    // Stored before the check, so a refused Qts can still be read from the result.
    r.design.qts = rounded(qts);
    r.qts_in_range = qts_in_range(r.design.qts);
    return r.qts_in_range;
}

bool given_qts(BoxResult& r) {
    // Reads the design, so the caller must have stored Qts there first.
    r.qts_in_range = qts_in_range(r.design.qts);
    return r.qts_in_range;
}

}  // namespace

// Both ends belong to the range; a not-a-number fails.
bool qts_in_range(double qts) { return qts >= qts_lowest && qts <= qts_highest; }

BoxResult box_for_driver(double fs, double qts, double vas, MathFaults& faults) {
    BoxResult r;
    Design& d = r.design;
    d.fs = fs;
    d.qts = qts;
    d.vas = vas;
    // An early return leaves the derived fields as a new Design has them, so callers must look at
    // qts_in_range before using them.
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
    // f3/fs alone fixes Qts here. The lines below read d.qts, the rounded value, so the design
    // agrees with the Qts it reports.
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
    // fs must come before fb, which is scaled from it: with a cutoff ratio of 1.25 and a tuning
    // ratio of 1.1, an f3 of 50 Hz gives an fs of 40 Hz and an fb of 44 Hz.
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
    // The two volumes fix Qts, and only then can f3 be turned into fs.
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

// The given quantities must stand in the order of the function's parameters: these are all
// doubles, so a swap would compile and compute a wrong box.
const BoxTask box_tasks[6] = {
    {BoxTaskId::box_for_driver, {Quantity::fs, Quantity::qts, Quantity::vas},
     {Quantity::vb, Quantity::f3, Quantity::fb}, box_for_driver},
    {BoxTaskId::vb_f3_fs, {Quantity::vb, Quantity::f3, Quantity::fs},
     {Quantity::qts, Quantity::vas, Quantity::fb}, complete_from_vb_f3_fs},
    {BoxTaskId::vb_f3_qts, {Quantity::vb, Quantity::f3, Quantity::qts},
     {Quantity::fs, Quantity::vas, Quantity::fb}, complete_from_vb_f3_qts},
    {BoxTaskId::vb_f3_vas, {Quantity::vb, Quantity::f3, Quantity::vas},
     {Quantity::fs, Quantity::qts, Quantity::fb}, complete_from_vb_f3_vas},
    {BoxTaskId::vb_fs_qts, {Quantity::vb, Quantity::fs, Quantity::qts},
     {Quantity::vas, Quantity::f3, Quantity::fb}, complete_from_vb_fs_qts},
    {BoxTaskId::vb_fs_vas, {Quantity::vb, Quantity::fs, Quantity::vas},
     {Quantity::qts, Quantity::f3, Quantity::fb}, complete_from_vb_fs_vas},
};

// True for exactly the tasks whose functions call derive_qts.
bool BoxTask::derives_qts() const {
    for (Quantity q : derived)
        if (q == Quantity::qts) return true;
    return false;
}

QuantitySet BoxTask::given_set() const { return {given[0], given[1], given[2]}; }

const BoxTask& box_task(BoxTaskId id) {
    for (const BoxTask& t : box_tasks)
        if (t.id == id) return t;
    return box_tasks[0];  // every id stands in the table
}

// Null when no task starts from these three, as for fs, f3 and Qts, which leave the volumes open.
// Otherwise the pointer is into the table and is not to be freed.
const BoxTask* box_task_given(QuantitySet given) {
    for (const BoxTask& t : box_tasks)
        if (t.given_set() == given) return &t;
    return nullptr;
}

BoxResult run_box_task(const BoxTask& task, const Design& given, MathFaults& faults) {
    // Only the task's three given fields are read; whatever else the design holds is ignored.
    return task.compute(given.*quantity_member(task.given[0]), given.*quantity_member(task.given[1]),
                        given.*quantity_member(task.given[2]), faults);
}
