#include "driver_search.h"

#include "column.h"
#include "console.h"
#include "fits.h"

namespace {

// The grid. Each loop steps on the stored double, by repeated addition or
// multiplication, exactly as the values are visited.
constexpr double fs_start = 10, fs_step = 0.5, fs_end = 150;
constexpr double qts_start = 0.26, qts_step = 0.01, qts_end = 0.5;
constexpr double vas_start = 1, vas_ratio = 1.05, vas_end = 1000;
constexpr int qts_count = 24;   // 0.26 + 24 × 0.01 lies just above 0.5
constexpr int vas_count = 142;  // 1.05^142 lies above 1000

double qts_grid[qts_count];
double vas_grid[vas_count];
long double fit_a[qts_count], fit_b[qts_count], fit_c[qts_count];
double vby_grid[qts_count][vas_count];  // predicted box volume
bool grid_ready = false;

void make_grid() {
    if (grid_ready) return;
    double saved = qts;
    int n = 0;
    for (double q = qts_start; q <= qts_end && n < qts_count; q += qts_step) {
        qts_grid[n] = q;
        qts = q;
        fit_a[n] = fun_a();
        fit_b[n] = fun_b();
        fit_c[n] = fun_c();
        ++n;
    }
    qts = saved;
    int m = 0;
    for (double v = vas_start; v <= vas_end && m < vas_count; v *= vas_ratio) vas_grid[m++] = v;
    for (int i = 0; i < qts_count; ++i)
        for (int j = 0; j < vas_count; ++j)
            vby_grid[i][j] = static_cast<double>(vas_grid[j] / fit_b[i]);
    grid_ready = true;
}

// The best candidate so far.
double fsy, qtsy, vasy;
double bmin, bvb, bf3, bfb;

// One line of the match: the requirement and how far the best driver is off.
void print_match(const char* label, double required, const char* text, double figure) {
    print(label);
    print_number(required);
    print(text);
    print_number(figure);
    print(" %");
    end_line();
}

void show_best() {
    clear_screen();
    print("    Osiagnieto nastepujaca precyzje dopasowania:");
    end_line();
    end_line();
    print_match("Vb = ", vb, " l,    dopasowanie ", bvb);
    print_match("f3 = ", f3, " Hz,    dopasowanie ", bf3);
    print_match("fb = ", fb, " Hz,    dopasowanie ", bfb);
    end_line();
    end_line();
    print("    Wynik: ");
    end_line();
    print_value_line("            fs  = ", fsy, " Hz");
    print_value_line("            Qts = ", qtsy, "");
    print_value_line("            Vas = ", vasy, " l");
    end_line();
    end_line();
    print("Prosze czekac...");
    end_line();
}

void take_best(double b, double vby, double f3y, double fby, double fs_, double qts_,
               double vas_) {
    bmin = b;
    bvb = static_cast<double>((static_cast<long double>(vby) / vb - 1) * 100);
    bf3 = static_cast<double>((static_cast<long double>(f3y) / f3 - 1) * 100);
    bfb = static_cast<double>((static_cast<long double>(fby) / fb - 1) * 100);
    fsy = fs_;
    qtsy = qts_;
    vasy = vas_;
    show_best();
}

void start_search() {
    bmin = 1000000;
    fsy = qtsy = vasy = 0;
}

// The best driver into the column (0, 0, 0 when none scored below 1000000).
void finish_search() {
    fs = fsy;
    qts = qtsy;
    vas = vasy;
}

}  // namespace

int search_driver() {
    make_grid();
    start_search();
    // The predicted volumes depend on Qts and Vas only, the frequency terms
    // on fs and Qts: each is worked out once. The score keeps its order of
    // addition: volume, f3, fb.
    const long double vb_ = vb;
    int redraws = 0;
    for (double f = fs_start; f <= fs_end; f += fs_step) {
        for (int i = 0; i < qts_count; ++i) {
            double fby = static_cast<double>(fit_a[i] * f);
            double f3y = static_cast<double>(fit_c[i] * f);
            long double d3 = static_cast<long double>(f3y) - f3;
            long double db = static_cast<long double>(fby) - fb;
            long double d3_sq = d3 * d3;
            long double db_sq = db * db;
            const double* row = vby_grid[i];
            // Rounding is monotonic: a sum not below bmin cannot round to a
            // double below it, so only the few others are rounded and compared.
            long double below = bmin;
            for (int j = 0; j < vas_count; ++j) {
                long double dv = row[j] - vb_;
                long double s = dv * dv + d3_sq + db_sq;
                if (s < below) {
                    double b = static_cast<double>(s);
                    if (b < bmin) {
                        take_best(b, row[j], f3y, fby, f, qts_grid[i], vas_grid[j]);
                        ++redraws;
                        below = bmin;
                    }
                }
            }
        }
    }
    finish_search();
    return redraws;
}

int search_driver_plain() {
    start_search();
    int redraws = 0;
    for (fs = fs_start; fs <= fs_end; fs += fs_step)
        for (qts = qts_start; qts <= qts_end; qts += qts_step)
            for (vas = vas_start; vas <= vas_end; vas *= vas_ratio) {
                double vby = static_cast<double>(vas / fun_b());
                double fby = static_cast<double>(fun_a() * fs);
                double f3y = static_cast<double>(fun_c() * fs);
                long double dv = static_cast<long double>(vby) - vb;
                long double d3 = static_cast<long double>(f3y) - f3;
                long double db = static_cast<long double>(fby) - fb;
                double b = static_cast<double>(dv * dv + d3 * d3 + db * db);
                if (b < bmin) {
                    take_best(b, vby, f3y, fby, fs, qts, vas);
                    ++redraws;
                }
            }
    finish_search();
    return redraws;
}

void vb_f3_fb() {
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
        if (!start_design("Vb[l] : ", vb)) return;
        if (!ask("f3[Hz]: ", f3)) return;
        if (!ask("fb[Hz]: ", fb)) return;
        clear_screen();
        print("Prosze czekac...");
        end_line();
        search_driver();
        print("KONIEC wyszukiwania (0=wyjscie).");
        end_line();
        end_line();
    }
}
