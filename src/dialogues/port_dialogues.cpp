// The port menu of key 8 and its dialogues: the length for an area, the
// area for a length, on the design's box or on a box typed in.
#include "dialogues/port_dialogues.h"

#include <cmath>

#include "console/console.h"
#include "text/design_report.h"
#include "core/port.h"

namespace {

// The heading of a dialogue; with the design's box its volume and tuning are copied.
void start_dialogue(const char* design_text, const char* typed_in_text, PortBox box, const Design& design,
                    double& vb, double& fb) {
    clear_screen();
    print(box == PortBox::design ? design_text : typed_in_text);
    end_line();
    end_line();
    // Copied once, as the dialogue opens. For a typed-in box the caller's values stay as they are
    // until read_box fills them.
    if (box == PortBox::design) {
        vb = design.vb;
        fb = design.fb;
    }
}

// A box typed in: its volume and tuning frequency for one computation;
// false when the user entered 0.
bool read_box(double& vb, double& fb) { return ask("Vb[l] : ", vb) && ask("fb[Hz]: ", fb); }

// The area of the way chosen by key c from the dimensions x and y (kept
// from one computation to the next, like every entry); false when the user
// entered 0.
bool read_area(int c, double& x, double& y, double& area) {
    // Only the circle's area can report faults here; they are printed before the caller shows any
    // result.
    MathFaults faults;
    switch (c) {
        case '1':
            if (!ask("Srednica kola [cm]: ", x)) return false;
            area = circle_area(x, faults);
            print_faults(faults);
            return true;
        case '2':
            // The second side is not asked for when the first entry is 0. The first side shares x
            // with the circle's diameter and the square's side, so a change of shape carries over
            // the value last held there.
            if (!ask("Bok prostokata a[cm]: ", x) || !ask("Bok prostokata b[cm]: ", y)) return false;
            area = rectangle_area(x, y);
            return true;
        case '3':
            if (!ask("Bok kwadratu [cm]: ", x)) return false;
            area = square_area(x);
            return true;
        // Stands for key 4, since port_length_dialogue lets only 1 to 4 through. The entry is the
        // area itself and goes straight into the caller's variable.
        default:
            return ask("Pole powierzchni [cm^2]: ", area);
    }
}

}  // namespace

// Draws the menu afresh on each pass, until the key 0. Keys 1 and 2 work on the design's box and
// need its volume and tuning; keys 3 and 4 ask for a box of their own and work without a design.
void port_menu(Session& session) {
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
        bool design_box = c == '1' || c == '2';
        // Written as a negated "both above 0" so that a NaN is refused too, which a test for "0 or
        // less" would let through.
        if (design_box && !(session.design.vb > 0 && session.design.fb > 0)) {
            print("Niemoc. Najpierw oblicz kolumne, aby uzyskac dane globalne.");
            end_line();
            end_line();
            // Without this wait the next pass would clear the screen before the message could be
            // read.
            wait_key();
            continue;
        }
        // The key does not change during a dialogue, so at most one of these four runs. Any other
        // key falls through and the menu is drawn again.
        if (c == '1') port_length_dialogue(session, PortBox::design);
        if (c == '2') port_area_dialogue(session, PortBox::design);
        if (c == '3') port_length_dialogue(session, PortBox::typed_in);
        if (c == '4') port_area_dialogue(session, PortBox::typed_in);
    }
}

// Two loops: the outer one chooses how the area is expressed, the inner one repeats the
// computation that way. An entry of 0 ends the inner loop and leads back to the choice; the key 0
// there returns to the port menu.
void port_length_dialogue(Session& session, PortBox box) {
    // Declared outside both loops so that the entries last from one computation to the next, even
    // across a change of shape.
    double vb = 0, fb = 0, area = 0, x = 0, y = 0;
    start_dialogue("Obliczenie dlugosci kanalu na podstawie Vb i fb globalnych.",
                   "Obliczenie dlugosci kanalu na podstawie Vb i fb lokalnych.", box, session.design, vb, fb);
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
            // A typed-in box is read anew for each computation, before the area. With the design's
            // box the values copied at the start serve every pass.
            if (box == PortBox::typed_in && !read_box(vb, fb)) break;
            if (!read_area(c, x, y, area)) break;
            end_line();
            double length = show_port_length(area, fb, vb);
            // A length that is not a number (a negative area) is shown, not stored.
            if (box == PortBox::design && std::isfinite(length) && std::isfinite(area)) {
                // Area and length are stored together or not at all, so the design never pairs a
                // new area with the length of an older one.
                session.design.port_area = area;
                session.design.port_length = length;
            }
        }
        end_line();
    }
}

// Needs no choice of shape, so one loop is enough: an entry of 0 at any of its prompts returns to
// the port menu.
void port_area_dialogue(Session& session, PortBox box) {
    double vb = 0, fb = 0, length = 0;
    start_dialogue("Obliczenie przekroju kanalu na podstawie Vb i fb globalnych.",
                   "Obliczenie przekroju kanalu na podstawie Vb i fb lokalnych.", box, session.design, vb, fb);
    for (;;) {
        if (box == PortBox::typed_in && !read_box(vb, fb)) break;
        if (!ask("l[cm] : ", length)) break;
        end_line();
        // Returns only after the user has left the side prompts inside it, so the design gets its
        // port after that.
        double area = show_port_area(length, fb, vb);
        if (box == PortBox::design) {
            session.design.port_area = area;
            session.design.port_length = length;
        }
    }
    end_line();
}

double show_port_length(double area, double fb, double vb) {
    MathFaults faults;
    double length = port_length(area, fb, vb, faults);
    print_faults(faults);
    print("    Wynik:");
    end_line();
    print_value_line("            dlugosc kanalu l = ", length, " cm");
    end_line();
    return length;
}

// Shows how closely the search met the length before it shows the area, then offers rectangles of
// that area. The faults are those of the search and come out ahead of both.
double show_port_area(double length, double fb, double vb) {
    MathFaults faults;
    PortArea found = port_area_for_length(length, fb, vb, faults);
    print_faults(faults);
    print_value_line("Wyszukiwanie od 0.1 do 10000 cm^2. Osiagnieto precyzje dopasowania ", found.match, " %.");
    end_line();
    print("    Wynik:");
    end_line();
    print_area(found.area);
    end_line();
    double side = 0;
    // Each side typed in gives the other side for the same area. These figures are only shown: the
    // area returned is the one found, whatever sides were tried.
    for (;;) {
        bool more = ask("Bok prostokata a[cm] (0=wyjscie): ", side);
        end_line();
        if (!more) return found.area;
        print_value_line("            b = ", rectangle_side(found.area, side), " cm");
        end_line();
    }
}

void print_area(double area) {
    // The texts are all made before the first is printed. The circle and the square keep their
    // faults apart, so each one's messages appear directly above its own line.
    AreaLines l = area_lines(area);
    print(l.area.c_str());
    print_faults(l.circle_faults);
    print(l.circle.c_str());
    print_faults(l.square_faults);
    print(l.square.c_str());
}
