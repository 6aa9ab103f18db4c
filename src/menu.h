// The main menu: one key a task, redrawn whenever a task returns.
#pragma once

void menu();  // returns on the key 0
