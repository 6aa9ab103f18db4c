// The main menu's texts.
#include "text/menu_texts.h"

// Holds the menu as constant tables and looks them up by key. menu_tasks says what a key runs,
// while menu_groups holds the line shown for it, found by the line's first character, so a key's
// digit must agree in both. Key 0 has a line but no task: menu_task_of gives nullptr for it,
// menu_line_of its text.
const char* const menu_title = "                == Rezonatrix ==                                 Brzmikant 1999";

const MenuGroup menu_groups[6] = {
    {"Dane parametry glosnika:", {"1 - fs, Qts, Vas", nullptr, nullptr}},
    {"Dane obudowa i wymagania:", {"2 - Vb, f3, fb", nullptr, nullptr}},
    {"Dane obudowa, wymog i parametry glosnika:", {"3 - Vb, f3, fs", "4 - Vb, f3, Qts", "5 - Vb, f3, Vas"}},
    {"Dane obudowa i parametry glosnika:", {"6 - Vb, fs, Qts", "7 - Vb, fs, Vas", nullptr}},
    {"", {"8 - Obliczenie kanalu.", "9 - Wyniki obliczenia kolumny.", nullptr}},
    {"", {"0 - KONIEC", nullptr, nullptr}},
};

// The box_task of keys 2, 8 and 9 only fills the field, since their kind is not box_task.
const MenuTask menu_tasks[9] = {
    {'1', MenuTaskKind::box_task, BoxTaskId::box_for_driver},
    {'2', MenuTaskKind::ideal_driver, BoxTaskId::box_for_driver},
    {'3', MenuTaskKind::box_task, BoxTaskId::vb_f3_fs},
    {'4', MenuTaskKind::box_task, BoxTaskId::vb_f3_qts},
    {'5', MenuTaskKind::box_task, BoxTaskId::vb_f3_vas},
    {'6', MenuTaskKind::box_task, BoxTaskId::vb_fs_qts},
    {'7', MenuTaskKind::box_task, BoxTaskId::vb_fs_vas},
    {'8', MenuTaskKind::port, BoxTaskId::box_for_driver},
    {'9', MenuTaskKind::report, BoxTaskId::box_for_driver},
};

const MenuTask* menu_task_of(char key) {
    for (const MenuTask& t : menu_tasks)
        if (t.key == key) return &t;
    return nullptr;
}

const MenuGroup* menu_group_of(char key) {
    for (const MenuGroup& g : menu_groups)
        for (const char* line : g.lines)
            if (line && line[0] == key) return &g;
    return nullptr;
}

const char* menu_line_of(char key) {
    const MenuGroup* g = menu_group_of(key);
    if (!g) return nullptr;
    for (const char* line : g->lines)
        if (line && line[0] == key) return line;
    // Not reached, as menu_group_of returns only a group with such a line.
    return nullptr;
}
