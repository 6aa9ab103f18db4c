// The ranges of real drivers' quantities, and a driver's values checked
// against them.
#include "drivers/driver_checks.h"

const PlausibleRange plausible_ranges[4] = {
    {"fs", &Driver::fs, 5, 5000, " Hz", "Hz"},
    {"Vas", &Driver::vas, 0.005, 10000, " l", "m^3"},
    {"Sd", &Driver::sd, 0.5, 10000, " cm^2", "m^2"},
    {"Xmax", &Driver::xmax, 0.05, 60, " mm", "m"},
};

std::vector<const PlausibleRange*> implausible_quantities(const Driver& driver) {
    std::vector<const PlausibleRange*> out;
    for (const PlausibleRange& r : plausible_ranges) {
        const double v = driver.*r.member;
        if (v > 0 && (v < r.low || v > r.high)) out.push_back(&r);  // 0: unknown
    }
    return out;
}
