// The box-task dialogues of menu keys 1 and 3 to 7: three entries give the
// rest of the design, pass after pass, until an entry of 0.
#pragma once

#include "core/box_tasks.h"
#include "dialogues/session.h"

void box_task_dialogue(Session& session, BoxTaskId id);

// The Qts check of a dialogue: false, after the message, when the Qts lies
// outside its range; the dialogue then goes back to its first prompt.
bool check_qts(double qts);
