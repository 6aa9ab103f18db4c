// The program: the interactive dialogues with no arguments, a one-shot
// calculation with them.
#include "console/console.h"
#include "dialogues/menu.h"
#include "dialogues/session.h"

int main() {
    console_start();
    Session session;
    main_menu(session);
    console_finish();
    return 0;
}
