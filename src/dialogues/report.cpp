// The report of menu key 9: the whole design on one screen.
#include "dialogues/report.h"

#include "console/console.h"
#include "text/design_report.h"

void results_report(const Session& session) {
    const Design& d = session.design;
    if (!design_complete(d)) {
        print(design_not_complete);
        wait_key();
        return;
    }
    clear_screen();
    print(design_report(d).c_str());
    wait_key();
}
