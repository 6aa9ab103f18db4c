/*
 * Shows the stored speaker, box and port values on one screen and waits for a key, or prints a
 * single line and waits when column_complete says no. It changes none of the values; F and l
 * include what the port dialogues stored in global mode.
 */
#include "report.h"

#include "column.h"
#include "console.h"
#include "port_formulas.h"

void wyniki() {
    if (!column_complete()) {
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
    print_value_line("            fs  = ", fs, " Hz");
    print_value_line("            Qts = ", qts, "");
    print_value_line("            Vas = ", vas, " l");
    end_line();
    print("        Obudowa i parametry:");
    end_line();
    end_line();
    print_value_line("            Vb  = ", vb, " l");
    print_value_line("            f3  = ", f3, " Hz");
    print_value_line("            fb  = ", fb, " Hz");
    end_line();
    print("        Kanal:");
    end_line();
    end_line();
    // Only F is stored; print_area derives the circle and the square from it.
    print_area(F);
    end_line();
    print_value_line("            l = ", l, " cm");
    end_line();
    wait_key();
}
