// One vented-box design: the driver, the box and the port. A value of 0
// stands for a quantity not yet entered or computed.
#pragma once

#include <initializer_list>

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

// The six quantities of the driver and the box, by name, and sets of them.
enum class Quantity { fs, qts, vas, vb, f3, fb };
constexpr int quantity_count = 6;

constexpr double Design::*quantity_member(Quantity q) {
    constexpr double Design::*members[quantity_count] = {&Design::fs, &Design::qts, &Design::vas,
                                                         &Design::vb, &Design::f3,  &Design::fb};
    return members[static_cast<int>(q)];
}

class QuantitySet {
public:
    constexpr QuantitySet() = default;
    constexpr QuantitySet(std::initializer_list<Quantity> qs) {
        for (Quantity q : qs) add(q);
    }
    constexpr void add(Quantity q) { bits_ |= 1u << static_cast<unsigned>(q); }
    constexpr bool has(Quantity q) const { return (bits_ >> static_cast<unsigned>(q)) & 1u; }
    constexpr bool empty() const { return bits_ == 0; }
    // The quantities of both sets.
    constexpr QuantitySet joined(QuantitySet o) const {
        QuantitySet both;
        both.bits_ = bits_ | o.bits_;
        return both;
    }
    constexpr bool operator==(QuantitySet o) const { return bits_ == o.bits_; }
    constexpr bool operator!=(QuantitySet o) const { return bits_ != o.bits_; }

private:
    unsigned bits_ = 0;
};

// The driver's three quantities.
constexpr QuantitySet driver_quantities = {Quantity::fs, Quantity::qts, Quantity::vas};
