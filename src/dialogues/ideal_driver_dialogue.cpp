// The dialogue of menu key 2: the requirements, then the search with the
// best driver so far drawn again at each improvement.
#include "dialogues/ideal_driver_dialogue.h"

#include "console/console.h"

namespace {

// One line of the match: the requirement and how far the best driver is off.
void print_match(const char* label, double required, const char* text, double figure) {
    print(label);
    print_number(required);
    print(text);
    print_number(figure);
    print(" %");
    end_line();
}

// Runs once for each improvement and clears the screen first, so it has to print the requirements
// again along with the new driver.
void show_best(const Design& required, const IdealDriver& best) {
    clear_screen();
    print("    Osiagnieto nastepujaca precyzje dopasowania:");
    end_line();
    end_line();
    print_match("Vb = ", required.vb, " l,    dopasowanie ", best.vb_match);
    print_match("f3 = ", required.f3, " Hz,    dopasowanie ", best.f3_match);
    print_match("fb = ", required.fb, " Hz,    dopasowanie ", best.fb_match);
    end_line();
    end_line();
    print("    Wynik: ");
    end_line();
    print_value_line("            fs  = ", best.fs, " Hz");
    print_value_line("            Qts = ", best.qts, "");
    print_value_line("            Vas = ", best.vas, " l");
    end_line();
    end_line();
    // The search is still going on when this screen appears, and the clearing has wiped the
    // earlier waiting line.
    print("Prosze czekac...");
    end_line();
}

}  // namespace

int show_ideal_driver_search(Design& design, IdealDriverSearch search) {
    int redraws = 0;
    // The lambda holds references to this call's design and counter, so it must not be kept beyond
    // the search. It takes the requirements from the design and the driver from so_far.
    IdealDriver best = search(design.vb, design.f3, design.fb, [&](const IdealDriver& so_far) {
        show_best(design, so_far);
        ++redraws;
    });
    // Written only once the search has returned, and without a look at best.found, so a search
    // that finds nothing also replaces the three values.
    design.fs = best.fs;
    design.qts = best.qts;
    design.vas = best.vas;
    return redraws;
}

void ideal_driver_dialogue(Session& session) {
    Design& d = session.design;
    clear_screen();
    print("Dane obudowa i wymagania.");
    end_line();
    end_line();
    print("Wyszukiwanie wyniku bedzie sie odbywalo w nastepujacym przedziale:");
    end_line();
    end_line();
    print("  fs  od 10   do 150  Hz,");
    end_line();
    print("  Qts od 0.26 do 0.5,");
    end_line();
    print("  Vas od 1    do 1000 l.");
    end_line();
    end_line();
    print("0=wyjscie:");
    end_line();
    end_line();
    for (;;) {
        // Has to come before the other two prompts, because it resets the whole design and would
        // wipe an f3 or fb read earlier. Leaving here keeps the old design; leaving at f3 or fb
        // comes after the reset.
        if (!start_design(session, "Vb[l] : ", &Design::vb)) return;
        if (!ask("f3[Hz]: ", d.f3)) return;
        if (!ask("fb[Hz]: ", d.fb)) return;
        clear_screen();
        print("Prosze czekac...");
        end_line();
        // The last screen drawn by show_best stays up, and the closing line goes below it.
        show_ideal_driver_search(d);
        print("KONIEC wyszukiwania (0=wyjscie).");
        end_line();
        end_line();
    }
}
