// What the dialogues edit: the current design, shared by every task, and
// the first entry of the last box task. Passed to each dialogue.
#pragma once

#include "core/design.h"

struct Session {
    Design design;
    // Every box task reads its first entry here before it touches the
    // design; text that is not a number leaves the last first entry in force.
    double first_entry = 0;
};

// Stores a computed value; a value that is not finite is not stored and the
// target keeps what it had. Returns the value, for printing.
double store(double& target, double value);

// The first entry of a box task: the prompt, then a number. An entry of 0
// leaves the design as it was and gives false; any other entry goes into the
// task's first quantity and sets the other seven quantities to 0.
bool start_design(Session& session, const char* prompt, double Design::*first);
