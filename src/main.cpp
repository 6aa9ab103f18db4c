#include "console.h"
#include "menu.h"

int main() {
    console_start();
    menu();
    console_finish();
    return 0;
}
