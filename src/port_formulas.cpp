/*
 * Computes a port's length from its area by the Helmholtz resonator formula with an end
 * correction, and turns the formula round by trying areas. l_kan does the arithmetic without
 * output; l_kanalu prints its result, and F_search calls it for each trial area. F_kanalu shows
 * the best trial and then offers rectangles of that area.
 */
#include "port_formulas.h"

#include <cmath>

#include "console.h"
#include "mathlib.h"

// Example: Fk = 100, fbk = 40 and vbk = 50 give 37.25 - 8.86, about 28.4 cm. The result is
// negative where the end correction is the larger part: with fbk = 100 and vbk = 100 it is 2.98 -
// 8.86. fbk and vbk must not be zero, as both are in the divisor.
double l_kan(double Fk, double fbk, double vbk) {
    long double d = 4 * m_pow(pi, 2);
    d = d * m_pow(fbk, 2) * vbk;
    long double helmholtz = 1176490 * static_cast<long double>(Fk) / d;
    double piF = static_cast<double>(static_cast<long double>(pi) * Fk);
    long double end_correction = 0.5L * m_sqrt(piF);
    return static_cast<double>(helmholtz - end_correction);
}

double l_kanalu(double Fk, double fbk, double vbk) {
    double lk = l_kan(Fk, fbk, vbk);
    print("    Wynik:");
    end_line();
    print_value_line("            dlugosc kanalu l = ", lk, " cm");
    end_line();
    return lk;
}

double F_search(double lk, double fbk, double vbk, double& bmin) {
    // The nearest trial wins even when it is far off; a trial whose deviation
    // cannot be compared at all never wins, and if none can, the first stays.
    double Fk = 0.1;
    bmin = 1000000;
    bool chosen = false;
    for (double Fy = 0.1; Fy <= 10000; Fy = static_cast<double>(static_cast<long double>(1.01) * Fy)) {
        double ly = l_kan(Fy, fbk, vbk);
        // Signed deviation in per cent: a trial length of 28.4 for a wanted 30 gives about -5.3.
        // lk must not be zero.
        double b = static_cast<double>((static_cast<long double>(ly) / lk - 1) * 100);
        if (std::isnan(b)) {
            if (!chosen) bmin = b;
            continue;
        }
        // The strict comparison keeps the smaller area when two trials are equally near.
        if (!chosen || std::fabs(b) < std::fabs(bmin)) {
            Fk = Fy;
            bmin = b;
            chosen = true;
        }
    }
    return Fk;
}

double F_kanalu(double lk, double fbk, double vbk) {
    double bmin;
    double Fk = F_search(lk, fbk, vbk, bmin);
    print_value_line("Wyszukiwanie od 0.1 do 10000 cm^2. Osiagnieto precyzje dopasowania ", bmin,
                     " %.");
    end_line();
    print("    Wynik:");
    end_line();
    print_area(Fk);
    end_line();
    double ak = 0;
    for (;;) {
        bool more = ask("Bok prostokata a[cm] (0=wyjscie): ", ak);
        end_line();
        if (!more) return Fk;
        // The other side for the same area: Fk = 100 and a = 8 give b = 12.5. A 0 has already
        // returned above, so it never becomes the divisor.
        print_value_line("            b = ", static_cast<double>(static_cast<long double>(Fk) / ak),
                         " cm");
        end_line();
    }
}

void print_area(double Fk) {
    print_value_line("            F = ", Fk, " cm^2,");
    print_value_line("            czyli kolo o srednicy ", srednica_kola(Fk), " cm");
    print_value_line("            lub kwadrat o boku ", bok_kwadratu(Fk), " cm.");
}

// The inverse of pole_kola: 100 cm^2 gives a diameter of about 11.28 cm.
double srednica_kola(double Fk) {
    double q = static_cast<double>(4 * static_cast<long double>(Fk) / pi);
    return static_cast<double>(m_sqrt(q));
}

double bok_kwadratu(double Fk) { return static_cast<double>(m_sqrt(Fk)); }

// The factor is pi / 4, so d = 10 gives about 78.54 cm^2.
double pole_kola(double d) { return static_cast<double>(m_pow(d, 2) * 0.7853981633974483); }
