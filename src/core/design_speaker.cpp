// A vented design as a speaker of the box model.
#include "core/design_speaker.h"

#include <cmath>
#include <initializer_list>

bool has_speaker(const Design& d) {
    // Infinity would pass v > 0, hence the separate finite test; f3 and the port are not required.
    for (double v : {d.fs, d.qts, d.vas, d.vb, d.fb})
        if (!std::isfinite(v) || !(v > 0)) return false;
    return true;
}

DesignSpeaker design_speaker(const Design& d, DriverDatasheet datasheet, const DriverArrangement& arrangement,
                             const BoxLosses& losses, const Drive& drive) {
    DesignSpeaker out;
    // The datasheet is a copy, so the caller's keeps its own fs, Qts and Vas.
    datasheet.fs = d.fs;
    datasheet.qts = d.qts;
    datasheet.vas = d.vas;
    const DriverOutcome driver = equivalent_driver(datasheet, arrangement);
    out.driver_fault = driver.fault;
    if (driver.fault != DriverFault::none) return out;
    // An unusable area is passed on as 0, not entered.
    const double area = std::isfinite(d.port_area) && d.port_area > 0 ? d.port_area : 0;
    const VentedBoxDesign box = vented_box_without_cutoff(d.vb, d.fb, area, losses);
    out.box_fault = box.fault;
    // The speaker is filled in even when the box reports a fault, so built() has to be asked
    // before using it.
    out.speaker = {driver.driver, box.box, drive};
    return out;
}
