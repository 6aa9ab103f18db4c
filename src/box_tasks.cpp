/*
 * Runs six interactive tasks that turn three entered quantities into three computed ones and print
 * them on one line, over and over until a prompt call returns false. Entries and results live in
 * shared variables such as fs, qts and vb, which the prompts fill and the formulas read. Five of
 * the tasks share one loop, and each hands it a table entry with its prompts, its target variables
 * and its compute function. A Qts outside the range drops the round and goes back to the first
 * prompt.
 */
#include "box_tasks.h"

#include "column.h"
#include "console.h"
#include "fits.h"

// Both ends are included, so 0.26 and 0.5 pass. A NaN fails both comparisons and is refused.
bool qts_admissible(double q) { return q >= 0.26 && q <= 0.5; }

bool qts_check(double q) {
    if (qts_admissible(q)) return true;
    end_line();
    print("Qts musi sie zawierac w przedziale od 0.26 do 0.5.");
    end_line();
    end_line();
    return false;
}

// Prints a result line: three labels, each followed by its value, then " Hz".
static void print_result(const char* const text[3], const double value[3]) {
    for (int i = 0; i < 3; ++i) {
        print(text[i]);
        print_number(value[i]);
    }
    print(" Hz");
    end_line();
    end_line();
}

void fs_qts_vas() {
    clear_screen();
    print("Dane parametry glosnika (0=wyjscie):");
    end_line();
    end_line();
    for (;;) {
        if (!start_design("fs[Hz]: ", fs)) return;
        if (!ask("Qts   : ", qts)) return;
        // Checked before Vas is asked for, so a bad Qts sends the user straight back to the fs
        // prompt.
        if (!qts_check(qts)) continue;
        if (!ask("Vas[l]: ", vas)) return;
        double v[3];
        // The index is the place on the printed line, not the order of computing: Vb, f3, fb.
        v[0] = store(vb, vas / fun_b());
        v[2] = store(fb, fun_a() * fs);
        v[1] = store(f3, fun_c() * fs);
        static const char* const text[3] = {"                    Vb = ", " l    f3 = ",
                                            " Hz    fb = "};
        print_result(text, v);
    }
}

namespace {

// What tells the five box-and-driver tasks apart.
struct BoxTask {
    const char* heading;
    const char* prompt2;
    // Must point to the shared variable that compute reads, since compute is passed only the
    // result array.
    double* entry2;
    const char* prompt3;
    double* entry3;
    // Steps after the third entry: false when the Qts check failed;
    // otherwise the values of the result line, in its order.
    bool (*compute)(double value[3]);
    // Each label also closes the value before it with its unit, as " Hz    Vas = " does after fs.
    // The closing " Hz" comes from print_result, so the third value has to be a frequency.
    const char* text[3];
};

const char* const heading_f3 = "Dane obudowa, wymog i parametr glosnika (0=wyjscie):";
const char* const heading_fs = "Dane obudowa i parametry glosnika (0=wyjscie):";

// A derived Qts is stored, then checked as it was computed.
bool derive_qts(long double q) { return qts_check(store(qts, q)); }

bool compute_vb_f3_fs(double v[3]) {
    if (!derive_qts(fun_cc())) return false;
    v[0] = qts;
    v[2] = store(fb, fun_a() * fs);
    v[1] = store(vas, fun_b() * vb);
    return true;
}

bool compute_vb_f3_qts(double v[3]) {
    if (!qts_check(qts)) return false;
    v[1] = store(vas, fun_b() * vb);
    // Inverts f3 = fun_c() * fs: with f3 at 40 and a factor of 0.8, fs is 50.
    v[0] = store(fs, f3 / fun_c());
    v[2] = store(fb, fun_a() * v[0]);  // from the fs just computed
    return true;
}

bool compute_vb_f3_vas(double v[3]) {
    // Qts comes first because the factor functions take no arguments and work from what is already
    // stored.
    if (!derive_qts(fun_bb())) return false;
    v[1] = qts;
    v[0] = store(fs, f3 / fun_c());
    v[2] = store(fb, fun_a() * v[0]);
    return true;
}

bool compute_vb_fs_qts(double v[3]) {
    if (!qts_check(qts)) return false;
    v[0] = store(vas, fun_b() * vb);
    v[2] = store(fb, fun_a() * fs);
    v[1] = store(f3, fun_c() * fs);
    return true;
}

bool compute_vb_fs_vas(double v[3]) {
    if (!derive_qts(fun_bb())) return false;
    v[0] = qts;
    v[2] = store(fb, fun_a() * fs);
    v[1] = store(f3, fun_c() * fs);
    return true;
}

void run_box_task(const BoxTask& t) {
    clear_screen();
    print(t.heading);
    end_line();
    end_line();
    for (;;) {
        if (!start_design("Vb[l] : ", vb)) return;
        if (!ask(t.prompt2, *t.entry2)) return;
        if (!ask(t.prompt3, *t.entry3)) return;
        double v[3];
        // On false the array may be unset, so it must not be printed.
        if (!t.compute(v)) continue;
        print_result(t.text, v);
    }
}

}  // namespace

void vb_f3_fs() {
    static const BoxTask t{heading_f3, "f3[Hz]: ", &f3, "fs[Hz]: ", &fs, compute_vb_f3_fs,
                           {"                    Qts = ", "    Vas = ", " l    fb = "}};
    run_box_task(t);
}

void vb_f3_qts() {
    static const BoxTask t{heading_f3, "f3[Hz]: ", &f3, "Qts   : ", &qts, compute_vb_f3_qts,
                           {"                    fs = ", " Hz    Vas = ", " l    fb = "}};
    run_box_task(t);
}

void vb_f3_vas() {
    static const BoxTask t{heading_f3, "f3[Hz]: ", &f3, "Vas[l]: ", &vas, compute_vb_f3_vas,
                           {"                    fs = ", " Hz    Qts = ", "    fb = "}};
    run_box_task(t);
}

void vb_fs_qts() {
    static const BoxTask t{heading_fs, "fs[Hz]: ", &fs, "Qts   : ", &qts, compute_vb_fs_qts,
                           {"                    Vas = ", " l    f3 = ", " Hz    fb = "}};
    run_box_task(t);
}

void vb_fs_vas() {
    static const BoxTask t{heading_fs, "fs[Hz]: ", &fs, "Vas[l]: ", &vas, compute_vb_fs_vas,
                           {"                    Qts = ", "    f3 = ", " Hz    fb = "}};
    run_box_task(t);
}
