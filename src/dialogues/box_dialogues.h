// The box-task dialogues of menu keys 1 and 3 to 7: a driver gives its box,
// or a box with two further quantities gives the rest of the design.
#pragma once

#include "dialogues/session.h"

// Key 1: fs, Qts, Vas give Vb, f3, fb.
void box_for_driver_dialogue(Session& session);

// Keys 3 to 7: Vb and two further quantities.
enum class Completion { vb_f3_fs, vb_f3_qts, vb_f3_vas, vb_fs_qts, vb_fs_vas };
void completion_dialogue(Session& session, Completion which);

// The Qts check of a dialogue: false, after the message, when the Qts lies
// outside its range; the dialogue then goes back to its first prompt.
bool check_qts(double qts);
