// The alignment: five polynomial fits of degree four that tie Qts to the
// tuning, compliance and cut-off ratios of a vented box. Their results stay
// at extended precision until a caller rounds one.
#pragma once

#include "core/math_faults.h"

long double tuning_ratio(double qts, MathFaults& faults);      // fb / fs for a Qts
long double compliance_ratio(double qts, MathFaults& faults);  // vas / vb for a Qts
long double cutoff_ratio(double qts, MathFaults& faults);      // f3 / fs for a Qts
// Qts for the compliance ratio vas / vb (the ratio taken as a double).
long double qts_for_compliance(double vas, double vb, MathFaults& faults);
// Qts for the cut-off ratio f3 / fs (the ratio taken as a double).
long double qts_for_cutoff(double f3, double fs, MathFaults& faults);
