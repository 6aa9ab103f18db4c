// The main menu: one key a task, redrawn whenever a task returns.
#pragma once

#include "dialogues/session.h"

void main_menu(Session& session);  // returns on the key 0
