// The predicted response of a design: the fourth-order high-pass of a
// vented box with box losses QL = 7, the losses the alignment fits assume.
//
//   H(s) = (sT)^4 / ((sT)^4 + a1 (sT)^3 + a2 (sT)^2 + a3 (sT) + 1)
//   T = 1 / (2 pi sqrt(fs fb)),  h = fb / fs,  alpha = Vas / Vb
//   a1 = (QL + h Qts) / (sqrt(h) QL Qts)
//   a2 = (h + (alpha + 1 + h^2) QL Qts) / (h QL Qts)
//   a3 = (h QL + Qts) / (sqrt(h) QL Qts)
#pragma once

#include "core/design.h"

constexpr double box_losses = 7;  // QL

class VentedBoxResponse {
public:
    // The design's fs, Qts, Vas, Vb and fb, each finite and greater than 0.
    static bool defined_for(const Design& d);
    explicit VentedBoxResponse(const Design& d);

    // The level at the frequency f [Hz], in dB relative to the passband.
    double level_db(double f) const;
    // |D(s)|^2 at s = j 2 pi f, the denominator's magnitude squared, and
    // |G(s)|^2 = (2 pi f T)^8 / |D(s)|^2.
    long double denominator_squared(long double f) const;
    long double gain_squared(long double f) const;
    // The frequency below which the level stays under -3 dB; NaN when there
    // is none between 1/64 and 64 times sqrt(fs fb), or it is no normal double.
    double minus_3db_frequency() const;

private:
    // At f = x sqrt(fs fb).
    long double denominator_squared_at_ratio(long double x) const;
    long double gain_squared_at_ratio(long double x) const;
    long double a1_, a2_, a3_;
    long double centre_;  // sqrt(fs fb): where sT has the magnitude 1
};
