// The main menu's texts, shared by the dialogues, which draw the menu, and
// the web page, which shows the same tasks: each task's key and line under
// the heading of its group.
#pragma once

#include <cstddef>

#include "core/box_tasks.h"

struct MenuGroup {
    const char* heading;       // "" for a group without one
    const char* lines[3];      // "1 - fs, Qts, Vas"; nullptr after the last
};

// The title line, and the groups in their order (a blank line after each),
// the last the key that ends the program.
extern const char* const menu_title;
extern const MenuGroup menu_groups[6];

// What each key of the menu runs: a box task of the core (keys 1, 3 to 7),
// the search for an ideal driver, the port, the report.
enum class MenuTaskKind { box_task, ideal_driver, port, report };
struct MenuTask {
    char key;
    MenuTaskKind kind;
    BoxTaskId box_task;  // of MenuTaskKind::box_task
};
extern const MenuTask menu_tasks[9];
const MenuTask* menu_task_of(char key);

// The group and line of a task's key ('1' to '9'), or nullptr.
const MenuGroup* menu_group_of(char key);
const char* menu_line_of(char key);
