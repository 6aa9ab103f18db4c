#include "report.h"

#include "column.h"
#include "console.h"
#include "port_formulas.h"

static void value_line(const char* label, double value, const char* unit) {
    print(label);
    print_number(value);
    print(unit);
    end_line();
}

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
    value_line("            fs  = ", fs, " Hz");
    value_line("            Qts = ", qts, "");
    value_line("            Vas = ", vas, " l");
    end_line();
    print("        Obudowa i parametry:");
    end_line();
    end_line();
    value_line("            Vb  = ", vb, " l");
    value_line("            f3  = ", f3, " Hz");
    value_line("            fb  = ", fb, " Hz");
    end_line();
    print("        Kanal:");
    end_line();
    end_line();
    print_area(F);
    end_line();
    value_line("            l = ", l, " cm");
    end_line();
    wait_key();
}
