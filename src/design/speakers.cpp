// The equivalent driver and the drive of a run's inputs.
#include "design/speakers.h"

#include <cmath>

#include "text/number_text.h"
#include "text/texts.h"

// Turns a run's inputs into an equivalent driver and then into the drive it gets.
// equivalent_driver_of comes first: it yields a driver with built set, or a whole message whose
// reason driver_refusal words from the fault and the datasheet. drive_of and option_needing_re
// then take that driver. A voltage above 0 wins over a power, and a power above 0 wins over the
// driver's pe.
std::string driver_refusal(DriverFault fault, const DriverDatasheet& d) {
    switch (fault) {
        case DriverFault::qes_not_above_qts:
            return text("driver.qes_not_above_qts", {{"qes", number_text(d.qes)}, {"qts", number_text(d.qts)}});
        case DriverFault::qms_not_above_qts:
            return text("driver.qms_not_above_qts", {{"qms", number_text(d.qms)}, {"qts", number_text(d.qts)}});
        case DriverFault::not_representable: return text("driver.not_representable");
        default: return text("driver.lacks_quantities");
    }
}

DriverBuild equivalent_driver_of(const Inputs& in) {
    DriverBuild b;
    const DriverOutcome o = equivalent_driver(in.driver, in.arrangement);
    if (o.fault != DriverFault::none) {
        b.message = "rezonatrix: " + driver_refusal(o.fault, in.driver);
        return b;
    }
    b.built = true;
    b.driver = o.driver;
    return b;
}

std::string option_needing_re(const Inputs& in, const EquivalentDriver& d) {
    if (d.re_known) return "";
    // The voltage is tested first, so with both options given it is the one named.
    if (in.voltage > 0) return "--voltage";
    if (in.series_resistance > 0) return "--rg";
    return "";
}

DriveBuild drive_of(const Inputs& in, const EquivalentDriver& d) {
    DriveBuild b;
    if (in.voltage > 0) {
        b.known = d.re_known;
        b.drive = {in.voltage, in.series_resistance};
        // For example, 2.83 V on an re of 8 gives 8.0089 / 8, about 1.001 W. The figure is worked
        // out even where re is not known, so it counts only when known is true.
        b.power = static_cast<double>(static_cast<long double>(in.voltage) * in.voltage / d.re);
        b.text = number_text(in.voltage) + " V";
        return b;
    }
    b.power = in.power > 0 ? in.power : d.pe;
    // An infinite power passes the first test, so isfinite is needed as well; a NaN already fails
    // the comparison.
    b.known = b.power > 0 && std::isfinite(b.power);
    // Without a drive the curves at one stay out: no voltage.
    b.drive = b.known ? drive_at_power(d, b.power, in.series_resistance) : Drive{0, in.series_resistance};
    b.text = number_text(b.power) + " W";
    // Behind Rg the driver receives less of the amplifier's power.
    if (b.known && d.re_known && in.series_resistance > 0)
        b.text += text("drive.received",
                       {{"received", number_text(static_cast<double>(b.power * received_share(d, b.drive)))}});
    return b;
}
