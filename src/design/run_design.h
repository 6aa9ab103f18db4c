// The one run of a design: the request, with the files it names read by
// the front end and handed over as values, gives its typed outcome. The run
// reads and writes nothing.
#pragma once

#include "design/design_outcome.h"
#include "design/design_request.h"
#include "drivers/driver.h"

// The files a run computes with, read by the front end: the driver's (by
// --driver, from the library or measured by --fit) and the passive
// radiator's (--radiator); nullptr where there is none.
struct DesignFiles {
    const Driver* driver = nullptr;
    const Driver* radiator = nullptr;
};

// The task the request chooses run on the files' drivers, then, where its
// results are finite numbers and `with_limits` asks for them, its limits
// and their warnings; where the request asks for the curves' files, its
// curves at the request's frequencies. No task chosen: not found, without a message.
DesignOutcome run_design(const DesignRequest& request, const DesignFiles& files, bool with_limits = true);
