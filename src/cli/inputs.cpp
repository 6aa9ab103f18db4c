// A picked driver's values put in where the command line gave none.
#include "cli/inputs.h"

namespace {

// Puts typed quantities and a picked driver's together, typed ones first. Which quantities are
// given follows from the request alone; their values need the driver's record.
constexpr Quantity driver_quantities_given[] = {Quantity::fs, Quantity::qts, Quantity::vas};

}  // namespace

QuantitySet given_quantities(const Request& r) {
    QuantitySet set = r.given_set;
    if (r.driver)
        for (Quantity q : driver_quantities_given) set.add(q);
    return set;
}

Inputs resolved_inputs(const Request& r, const Driver* driver) {
    Inputs in{r.given, given_quantities(r), r.limits};
    if (!driver) return in;
    const Design from_driver{driver->fs, driver->qts, driver->vas};
    // The set of typed quantities decides here, not a value of 0.
    for (Quantity q : driver_quantities_given)
        if (!r.given_set.has(q)) in.given.*quantity_member(q) = from_driver.*quantity_member(q);
    LimitQuantities& l = in.limits;
    // Here 0 means not typed.
    if (l.qes == 0) l.qes = driver->qes;
    if (l.sd == 0) l.sd = driver->sd;
    if (l.xmax == 0) l.xmax = driver->xmax;
    if (l.pe == 0) l.pe = driver->pe;
    return in;
}
