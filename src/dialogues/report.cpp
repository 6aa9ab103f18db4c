// The report of menu key 9: the whole design on one screen.
#include "dialogues/report.h"

#include "console/console.h"
#include "dialogues/port_dialogues.h"

void results_report(const Session& session) {
    const Design& d = session.design;
    if (!design_complete(d)) {
        print("Kolumna jeszcze nie obliczona.");
        wait_key();
        return;
    }
    clear_screen();
    print("Wyniki obliczenia kolumny:");
    end_line();
    end_line();
    print("        Glosnik:");
    end_line();
    end_line();
    print_value_line("            fs  = ", d.fs, " Hz");
    print_value_line("            Qts = ", d.qts, "");
    print_value_line("            Vas = ", d.vas, " l");
    end_line();
    print("        Obudowa i parametry:");
    end_line();
    end_line();
    print_value_line("            Vb  = ", d.vb, " l");
    print_value_line("            f3  = ", d.f3, " Hz");
    print_value_line("            fb  = ", d.fb, " Hz");
    end_line();
    print("        Kanal:");
    end_line();
    end_line();
    print_area(d.port_area);
    end_line();
    print_value_line("            l = ", d.port_length, " cm");
    end_line();
    wait_key();
}
