// The main menu: drawn, one key read, the task of that key run.
#include "dialogues/menu.h"

#include "console/console.h"
#include "dialogues/box_dialogues.h"
#include "dialogues/ideal_driver_dialogue.h"
#include "dialogues/port_dialogues.h"
#include "dialogues/report.h"

static void show_menu() {
    clear_screen();
    print("                == Rezonatrix ==                                 Brzmikant 1999");
    end_line();
    end_line();
    print("Dane parametry glosnika:");
    end_line();
    print("1 - fs, Qts, Vas");
    end_line();
    end_line();
    print("Dane obudowa i wymagania:");
    end_line();
    print("2 - Vb, f3, fb");
    end_line();
    end_line();
    print("Dane obudowa, wymog i parametry glosnika:");
    end_line();
    print("3 - Vb, f3, fs");
    end_line();
    print("4 - Vb, f3, Qts");
    end_line();
    print("5 - Vb, f3, Vas");
    end_line();
    end_line();
    print("Dane obudowa i parametry glosnika:");
    end_line();
    print("6 - Vb, fs, Qts");
    end_line();
    print("7 - Vb, fs, Vas");
    end_line();
    end_line();
    print("8 - Obliczenie kanalu.");
    end_line();
    print("9 - Wyniki obliczenia kolumny.");
    end_line();
    end_line();
    print("0 - KONIEC");
    end_line();
    end_line();
}

void main_menu(Session& session) {
    for (;;) {
        show_menu();
        unsigned digit = static_cast<unsigned>(read_key() - '0');
        if (digit > 9) continue;
        switch (digit) {
            case 0: return;
            case 1: box_task_dialogue(session, BoxTaskId::box_for_driver); break;
            case 2: ideal_driver_dialogue(session); break;
            case 3: box_task_dialogue(session, BoxTaskId::vb_f3_fs); break;
            case 4: box_task_dialogue(session, BoxTaskId::vb_f3_qts); break;
            case 5: box_task_dialogue(session, BoxTaskId::vb_f3_vas); break;
            case 6: box_task_dialogue(session, BoxTaskId::vb_fs_qts); break;
            case 7: box_task_dialogue(session, BoxTaskId::vb_fs_vas); break;
            case 8: port_menu(session); break;
            case 9: results_report(session); break;
        }
    }
}
