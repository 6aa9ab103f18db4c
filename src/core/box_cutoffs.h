// The -3 dB points of a speaker's normalised level: for a high-pass box the
// frequency below which the level stays under -3 dB of the passband; for a
// bandpass box the peak and the outermost frequencies 3 dB below it, and
// the lowest level between them where it falls deeper. Each search
// runs over a fixed grid of frequencies (twelve an octave, from 2^-10 of the
// lowest of the driver's and chambers' resonances to 2^10 of the highest)
// and a bounded refinement, so that any finite inputs end in a frequency or
// in a clear not-found. The level is the speaker's behind its drive's Rg
// (a voltage moves no point).
#pragma once

#include "core/box_curves.h"

// The level of a -3 dB point as a power ratio: 10^(-3/10).
constexpr long double minus_3_db = 0.50118723362727228500155418688495L;

struct Cutoff {
    bool found = false;  // false: the level never crosses -3 dB from below in the grid
    double frequency = 0;  // [Hz]
};
Cutoff low_cutoff(const Speaker& speaker);

struct Band {
    bool found = false;  // false: no peak inside the grid, or no -3 dB point on one side of it
    double peak_frequency = 0;  // [Hz]
    double peak_level = 0;      // [dB] normalised
    // fl, fh [Hz]: below fl and above fh the level stays under the peak's -3 dB
    double low = 0, high = 0;
    // Between fl and fh the level falls below the peak's -3 dB: its lowest there.
    bool dip = false;
    double dip_frequency = 0;  // [Hz]
    double dip_level = 0;      // [dB] normalised
};
Band passband(const Speaker& speaker);
