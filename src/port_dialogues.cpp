/*
 * Runs the port menu and its two dialogues, one that finds a duct's length from its area and one
 * that finds the area from a length. A tryb argument chooses where the box comes from: 0 copies vb
 * and fb of the column and writes the results back to F and l, 1 asks for a box before each
 * computation and stores nothing. The dialogues gather the entries, while port_formulas computes
 * and prints the result. An entry of 0 steps back one level, so control unwinds from the
 * computation to the menu above it.
 */
#include "port_dialogues.h"

#include <cmath>

#include "column.h"
#include "console.h"
#include "port_formulas.h"

void kanal() {
    for (;;) {
        clear_screen();
        print("Obliczanie kanalu.");
        end_line();
        end_line();
        print("Vb i fb globalne (beda wykorzystane wyniki z obliczenia kolumny):");
        end_line();
        print("1 - Dana powierzchnia F.");
        end_line();
        print("2 - Dana dlugosc l.");
        end_line();
        end_line();
        print("Vb i fb lokalne (obliczenia nie beda mialy wplywu na dotychczasowe wyniki):");
        end_line();
        print("3 - Dana powierzchnia F.");
        end_line();
        print("4 - Dana dlugosc l.");
        end_line();
        end_line();
        print("0 - Wyjscie.");
        end_line();
        end_line();
        int c = read_key();
        if (c == '0') return;
        bool global = c == '1' || c == '2';
        // l_kan divides by the box volume and the squared tuning, so the global modes need both
        // above zero. The local modes, 3 and 4, stay open without a column.
        if (global && !(vb > 0 && fb > 0)) {
            print("Niemoc. Najpierw oblicz kolumne, aby uzyskac dane globalne.");
            end_line();
            end_line();
            wait_key();
            continue;
        }
        // A key outside the menu matches none of these, and the loop draws the menu again.
        if (c == '1') l_kanalu_tryb(0);
        if (c == '2') F_kanalu_tryb(0);
        if (c == '3') l_kanalu_tryb(1);
        if (c == '4') F_kanalu_tryb(1);
    }
}

// The heading of a dialogue; in global mode the box comes from the column.
static void start_dialogue(const char* global_text, const char* local_text, int tryb, double& vbk,
                           double& fbk) {
    clear_screen();
    print(tryb == 0 ? global_text : local_text);
    end_line();
    end_line();
    // In local mode vbk and fbk are left as the caller set them, and read_local_box fills them
    // before the first computation.
    if (tryb == 0) {
        vbk = vb;
        fbk = fb;
    }
}

// Local mode: the box volume and tuning frequency for one computation;
// false when the user entered 0.
static bool read_local_box(double& vbk, double& fbk) {
    // A 0 for the volume ends the entry at once, without asking for the frequency.
    return ask("Vb[l] : ", vbk) && ask("fb[Hz]: ", fbk);
}

// The area of the way chosen by key c from the dimensions x and y (kept
// from one computation to the next, like every entry); false when the user
// entered 0.
static bool read_area(int c, double& x, double& y, double& Fk) {
    switch (c) {
        case '1':
            if (!ask("Srednica kola [cm]: ", x)) return false;
            Fk = pole_kola(x);
            return true;
        case '2':
            if (!ask("Bok prostokata a[cm]: ", x) || !ask("Bok prostokata b[cm]: ", y)) return false;
            Fk = static_cast<double>(static_cast<long double>(x) * y);
            return true;
        case '3':
            if (!ask("Bok kwadratu [cm]: ", x)) return false;
            Fk = static_cast<double>(static_cast<long double>(x) * x);
            return true;
        // Key 4: l_kanalu_tryb lets no key but 1 to 4 through.
        default:
            return ask("Pole powierzchni [cm^2]: ", Fk);
    }
}

// Two nested loops: the outer one chooses how the area is given, the inner one repeats
// computations with that choice. A 0 entry leaves the inner loop for the choice of shape, and key
// 0 there returns to the port menu.
void l_kanalu_tryb(int tryb) {
    double vbk = 0, fbk = 0, Fk = 0, x = 0, y = 0;
    start_dialogue("Obliczenie dlugosci kanalu na podstawie Vb i fb globalnych.",
                   "Obliczenie dlugosci kanalu na podstawie Vb i fb lokalnych.", tryb, vbk, fbk);
    for (;;) {
        print("Pole powierzchni przekroju poprzecznego kanalu bede wyrazal przez:");
        end_line();
        end_line();
        print("1 - srednice kola,");
        end_line();
        print("2 - wymiary prostokata,");
        end_line();
        print("3 - bok kwadratu,");
        end_line();
        print("4 - bezposrednia wartosc w cm^2,");
        end_line();
        print("0 - wyjscie.");
        end_line();
        end_line();
        int c = read_key();
        if (c == '0') return;
        if (c < '1' || c > '4') continue;
        for (;;) {
            if (tryb == 1 && !read_local_box(vbk, fbk)) break;
            if (!read_area(c, x, y, Fk)) break;
            end_line();
            double lk = l_kanalu(Fk, fbk, vbk);
            // A length that is not a number (a negative area) is shown, not stored.
            if (tryb == 0 && std::isfinite(lk) && std::isfinite(Fk)) {
                F = Fk;
                l = lk;
            }
        }
        end_line();
    }
}

void F_kanalu_tryb(int tryb) {
    double vbk = 0, fbk = 0, lk = 0;
    start_dialogue("Obliczenie przekroju kanalu na podstawie Vb i fb globalnych.",
                   "Obliczenie przekroju kanalu na podstawie Vb i fb lokalnych.", tryb, vbk, fbk);
    for (;;) {
        if (tryb == 1 && !read_local_box(vbk, fbk)) break;
        if (!ask("l[cm] : ", lk)) break;
        end_line();
        // F_kanalu returns after its own rectangle dialogue has ended with 0, so F and l change
        // only then. The area is one of the trial areas of F_search and therefore finite.
        double Fk = F_kanalu(lk, fbk, vbk);
        if (tryb == 0) {
            F = Fk;
            // Stores the length the user asked for, not the one l_kan gives for Fk; the two differ
            // by the deviation F_kanalu has printed.
            l = lk;
        }
    }
    end_line();
}
