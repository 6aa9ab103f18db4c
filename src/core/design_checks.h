// Checks of a design against what the alignment fits cover (the ratio a
// derived Qts came from, and the f3 of the fits against its speaker's
// -3 dB point), and of its port against its box.
#pragma once

#include "core/box_curves.h"
#include "core/box_tasks.h"
#include "core/design.h"

// The ratios the forward fits give over the Qts range, from their two ends.
struct RatioRange {
    double low, high;
};
RatioRange cutoff_ratio_range();      // f3 / fs
RatioRange compliance_ratio_range();  // Vas / Vb

// For a task that derives Qts from a ratio of its given quantities: the
// ratio, and whether it lies within what the fits span.
struct FitCoverage {
    bool applies = false;  // the task derives Qts from a ratio
    const char* ratio_name = "";  // "f3/fs", "Vas/Vb"
    double ratio = 0;
    RatioRange range{0, 0};
    bool covered = true;
};
FitCoverage fit_coverage(const BoxTask& task, const Design& given);

// The -3 dB point of the design's speaker as it is run (its driver, its
// losses, its amplifier's Rg) against the design's f3: they agree when they
// lie within 10 % of each other.
struct CutoffAgreement {
    bool applies = false;  // the design has a response and an f3 above 0
    double model_f3 = 0;
    bool agrees = true;
};
CutoffAgreement cutoff_agreement(const Design& design, const Speaker& speaker);

// The port against its box: its own volume F l should take no more than a
// quarter of Vb, and its length fit straight within a cube of Vb.
constexpr double largest_port_share = 0.25;
struct PortFit {
    double volume = 0;     // F l [l]
    double cube_side = 0;  // the side of a cube of volume Vb [cm]
    bool volume_fits = true;
    bool length_fits = true;
};
PortFit port_fit(const Design& design);

// The port's pipe resonance should lie at least this many times above fb,
// out of the band the port works in.
constexpr double pipe_resonance_margin = 4;
