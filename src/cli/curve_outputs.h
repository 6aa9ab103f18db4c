// The curves' files a run asks for (--csv, --frd, --zma): their
// frequencies, their comment lines, and each written to its file or to the
// standard output.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/design_charts.h"
#include "cli/file_system.h"
#include "cli/options.h"
#include "design/design_curves.h"
#include "design/design_outcome.h"

struct CurveOutputs {
    std::optional<UsageError> usage;  // where the curves cannot be made: the request's error
    std::string error;                // the whole message where a file could not be written; "" none
    std::string standard_output;      // the text of the file named "-"
};

// Writes the files asked for of the outcome's curves; `driver` its name
// for the comments ("" where typed).
CurveOutputs write_curve_files(const Request& request, const DesignOutcome& outcome, const std::string& driver,
                               const FileSystem& files);

// One of several designs whose curves go in one CSV: its name in the
// columns' names, its speaker, its request (its curves' frequencies as asked).
struct ComparedCurves {
    std::string name;
    ChartSubject subject;
    Request request;
};

// The designs' curves in one CSV at the same frequencies: from the lowest
// of theirs to the highest, at the most points an octave of theirs; the
// columns of one curve side by side ("spl: name", ...), so that a
// spreadsheet draws them together.
CurveOutputs write_compared_csv(const std::string& path, const std::vector<ComparedCurves>& designs,
                                const FileSystem& files);
