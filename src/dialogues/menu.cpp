// The main menu: drawn, one key read, the task of that key run.
#include "dialogues/menu.h"

#include "console/console.h"
#include "dialogues/box_dialogues.h"
#include "dialogues/ideal_driver_dialogue.h"
#include "dialogues/port_dialogues.h"
#include "dialogues/report.h"
#include "text/menu_texts.h"

namespace {

void show_menu() {
    clear_screen();
    print(menu_title);
    end_line();
    end_line();
    for (const MenuGroup& g : menu_groups) {
        // A group with an empty heading starts straight with its lines, without a blank one in
        // their place.
        if (g.heading[0] != '\0') {
            print(g.heading);
            end_line();
        }
        for (const char* line : g.lines) {
            // A null pointer ends the group's lines before the end of the array.
            if (!line) break;
            print(line);
            end_line();
        }
        end_line();
    }
}

}  // namespace

void main_menu(Session& session) {
    for (;;) {
        show_menu();
        const int key = read_key();
        if (key == '0') return;
        const MenuTask* task = menu_task_of(static_cast<char>(key));
        // A key without a task just has the menu drawn again.
        if (!task) continue;
        // Each task works on the same session, so a design computed under one key is there for the
        // port menu and the report. There is no default: a new kind without a case here would only
        // redraw the menu.
        switch (task->kind) {
            case MenuTaskKind::box_task: box_task_dialogue(session, task->box_task); break;
            case MenuTaskKind::ideal_driver: ideal_driver_dialogue(session); break;
            case MenuTaskKind::port: port_menu(session); break;
            case MenuTaskKind::report: results_report(session); break;
        }
    }
}
