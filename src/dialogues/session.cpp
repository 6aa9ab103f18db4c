// The design a run of the dialogues edits, and how a box task starts it afresh.
#include "dialogues/session.h"

#include <cmath>

#include "console/console.h"

double store(double& target, double value) {
    if (std::isfinite(value)) target = value;
    return value;
}

bool start_design(Session& session, const char* prompt, double Design::*first) {
    if (!ask(prompt, session.first_entry)) return false;
    session.design = Design{};
    session.design.*first = session.first_entry;
    return true;
}
