/*
 * Shows the screen of choices, waits for one key and runs the task it names, over and over until
 * 0. Tasks take no arguments and return nothing, so the loop only redraws after them.
 */
#include "menu.h"

#include "box_tasks.h"
#include "console.h"
#include "driver_search.h"
#include "port_dialogues.h"
#include "report.h"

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

void menu() {
    // Indexed by the digit itself, so the order must match the lines show_menu prints; slot 0 is
    // null because that key returns before the call.
    static void (*const task[10])() = {nullptr,   fs_qts_vas, vb_f3_fb,  vb_f3_fs,
                                       vb_f3_qts, vb_f3_vas,  vb_fs_qts, vb_fs_vas,
                                       kanal,     wyniki};
    for (;;) {
        show_menu();
        // A key below '0' wraps to a huge unsigned value, so the one test against 9 rejects it
        // too.
        unsigned digit = static_cast<unsigned>(read_key() - '0');
        if (digit > 9) continue;
        if (digit == 0) return;
        task[digit]();
    }
}
