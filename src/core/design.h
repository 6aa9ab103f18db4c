// One vented-box design: the driver, the box and the port. A value of 0
// stands for a quantity not yet entered or computed.
#pragma once

struct Design {
    double fs = 0;           // driver resonance frequency [Hz]
    double qts = 0;          // driver total quality factor
    double vas = 0;          // driver equivalent compliance volume [l]
    double vb = 0;           // net box volume [l]
    double f3 = 0;           // lower -3 dB frequency [Hz]
    double fb = 0;           // box tuning frequency [Hz]
    double port_area = 0;    // cross-section of the port [cm^2]
    double port_length = 0;  // length of the port [cm]
};

// All eight quantities greater than 0.
inline bool design_complete(const Design& d) {
    return d.fs > 0 && d.qts > 0 && d.vas > 0 && d.vb > 0 && d.f3 > 0 && d.fb > 0 && d.port_area > 0 &&
           d.port_length > 0;
}
