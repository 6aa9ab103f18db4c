// A driver measured from its impedance curves on the command line (--fit):
// the curves read and fitted, the driver's record made of the fit for any
// task that takes a driver, and for --fit alone its results as text or
// JSON, the charts of the measured curve and the fitted model, its .wdr.
#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/design_file.h"
#include "cli/file_system.h"
#include "cli/options.h"
#include "core/impedance_curve.h"
#include "core/impedance_fit.h"
#include "core/measured_driver.h"
#include "drivers/driver.h"
#include "text/texts.h"

struct FittedDriver {
    Driver driver;          // as a driver file's record; its file the free-air curve's name
    ImpedanceCurve curve;   // in free air, as the fit read it (in Hz and degrees)
    ImpedanceFit fit;       // of that curve
    SecondMeasurement second;
    MeasuredDriver measured;
    // The warnings of the measurement: what the fit of each curve tells of
    // it (how it was read, thinned, where it falls short, how well it was
    // matched), Re taken from the curve.
    std::vector<Diagnostic> notes;
};

// What --fit and its options take and what goes with them, before anything
// is read: throws UsageError.
void check_fit_options(const Request& request);

// --fit with no quantity, no port and no box: the fit's own results. Else
// the fitted driver goes into the task the other options choose, as a
// driver of --driver does.
bool fit_alone(const Request& request);

// What the measurement leaves unknown (without a second curve, or without
// Sd), each with why.
std::vector<Diagnostic> unknown_quantities(const FittedDriver& fitted);

// The curves read and fitted into the driver; false with the outcome (the
// reason on the error output, status 1) when a file cannot be read or is
// no curve, or the fit gives no driver.
bool fitted_driver(const Request& request, const FileSystem& files, FittedDriver& fitted, CommandResult& failed);

// The .wdr of --write-driver (nothing where it is not asked for); false
// with the outcome when it cannot be written.
bool write_fitted_driver(const Request& request, const FittedDriver& fitted, const FileSystem& files,
                         CommandResult& result);

// The results of --fit alone as text or JSON, the charts of --plot and
// --svg, the .wdr of --write-driver, the design of --save (the measured
// driver's, `design`).
CommandResult fit_results(const Request& request, const FittedDriver& fitted, const SavedDesign& design,
                          const FileSystem& files, CommandResult result);
