// The options each box type takes, checked by its row of the box types'
// table, and what a box type takes for a front end's form.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"
#include "design/box_types.h"

// What a box type takes and what goes with it, before anything is read:
// throws UsageError.
void check_box_options(const Request& request);

// What a box type takes, for a front end's form: its own options (their
// names, "--qtc"), the quantities of the box it may be given beside the
// driver's (Vb, fb), and whether it has a port (--area and the others).
struct BoxKindFields {
    std::vector<std::string> options;
    QuantitySet quantities;
    bool port = false;
};
BoxKindFields box_kind_fields(const BoxType& type);
