// Menu key 9: the whole design on one screen, or one line while it is incomplete.
#pragma once

#include "dialogues/session.h"

void results_report(const Session& session);
