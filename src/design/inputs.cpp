// A picked driver's values put in where the request gives none.
#include "design/inputs.h"

#include <optional>

namespace {

constexpr Quantity driver_quantities_given[] = {Quantity::fs, Quantity::qts, Quantity::vas};

double typed_or(const std::optional<double>& typed, double otherwise) { return typed ? *typed : otherwise; }

}  // namespace

QuantitySet given_quantities(const DesignRequest& r) {
    // A request with --fit counts here as well, since picks_driver is true for either way of
    // naming a driver.
    return picks_driver(r) ? r.given_set.joined(driver_quantities) : r.given_set;
}

Inputs resolved_inputs(const DesignRequest& r, const Driver* driver, const Driver* radiator) {
    Inputs in;
    in.given = r.given;
    in.given_set = given_quantities(r);
    // Stands in for a driver or radiator that was not passed, so the fallbacks below read its
    // default members and need no null checks.
    const Driver none;
    const Driver& file = driver ? *driver : none;
    if (driver) {
        const Design from_driver{file.fs, file.qts, file.vas};
        // The test is on the request's own set, because in.given_set already holds the driver's
        // three and would let nothing be copied. With --fs 30 typed and a file of fs 28 and Qts
        // 0.35, fs stays 30 and Qts becomes 0.35.
        for (Quantity q : driver_quantities_given)
            if (!r.given_set.has(q)) in.given.*quantity_member(q) = from_driver.*quantity_member(q);
    }
    const TypedNumbers& t = r.numbers;
    DriverDatasheet& d = in.driver;
    // These follow the merge above, so the datasheet carries the same typed-over-file values as
    // in.given.
    d.fs = in.given.fs;
    d.qts = in.given.qts;
    d.vas = in.given.vas;
    // A Qms of the file goes with the file's Qts; beside a typed Qts or Qes it is not the same driver's.
    d.qms = r.given_set.has(Quantity::qts) || t.qes ? 0 : file.qms;
    d.qes = typed_or(t.qes, file.qes);
    d.re = typed_or(t.re, file.re);
    d.le = typed_or(t.le, file.le);
    d.l2 = typed_or(t.l2, file.l2);
    d.r2 = typed_or(t.r2, file.r2);
    d.sd = typed_or(t.sd, file.sd);
    d.xmax = typed_or(t.xmax, file.xmax);
    d.pe = typed_or(t.pe, file.pe);
    in.arrangement.count = r.count.value_or(1);
    in.arrangement.wiring = r.wiring.value_or(WiringChoice::parallel) == WiringChoice::series ? Wiring::series
                                                                                              : Wiring::parallel;
    in.arrangement.isobaric = r.isobaric;
    // A 0 here means that the loss was not typed; the same holds for the power, voltage and Rg
    // below.
    in.losses = {typed_or(t.ql, 0), typed_or(t.qa, 0), typed_or(t.qp, 0)};
    in.power = typed_or(t.power, 0);
    in.voltage = typed_or(t.voltage, 0);
    in.series_resistance = typed_or(t.rg, 0);
    const Driver& made = radiator ? *radiator : none;
    PassiveRadiator& pr = in.radiator;
    pr.fs = typed_or(t.pr_fs, made.fs);
    pr.vas = typed_or(t.pr_vas, made.vas);
    pr.sd = typed_or(t.pr_sd, made.sd);
    pr.qms = typed_or(t.pr_qms, made.qms);
    pr.xmax = typed_or(t.pr_xmax, made.xmax);
    pr.count = r.pr_count.value_or(1);
    return in;
}
