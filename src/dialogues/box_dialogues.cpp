#include "dialogues/box_dialogues.h"

#include "console/console.h"
#include "core/box_tasks.h"

bool check_qts(double qts) {
    if (qts_in_range(qts)) return true;
    end_line();
    print("Qts musi sie zawierac w przedziale od 0.26 do 0.5.");
    end_line();
    end_line();
    return false;
}

namespace {

// A result line: three labels, each followed by its value, then " Hz".
void print_result(const char* const text[3], const double value[3]) {
    for (int i = 0; i < 3; ++i) {
        print(text[i]);
        print_number(value[i]);
    }
    print(" Hz");
    end_line();
    end_line();
}

void print_heading(const char* heading) {
    clear_screen();
    print(heading);
    end_line();
    end_line();
}

// What tells the five completion dialogues apart.
struct CompletionTask {
    const char* heading;
    const char* prompt2;
    double Design::*entry2;
    const char* prompt3;
    double Design::*entry3;
    BoxResult (*compute)(double vb, double second, double third, MathFaults& faults);
    bool derives_qts;  // a derived Qts is stored even when it fails the check
    double Design::*shown[3];  // the computed quantities, in the order of the line
    const char* text[3];
};

const char* const heading_f3 = "Dane obudowa, wymog i parametr glosnika (0=wyjscie):";
const char* const heading_fs = "Dane obudowa i parametry glosnika (0=wyjscie):";

const CompletionTask completion_tasks[] = {
    {heading_f3, "f3[Hz]: ", &Design::f3, "fs[Hz]: ", &Design::fs, complete_from_vb_f3_fs, true,
     {&Design::qts, &Design::vas, &Design::fb},
     {"                    Qts = ", "    Vas = ", " l    fb = "}},
    {heading_f3, "f3[Hz]: ", &Design::f3, "Qts   : ", &Design::qts, complete_from_vb_f3_qts, false,
     {&Design::fs, &Design::vas, &Design::fb},
     {"                    fs = ", " Hz    Vas = ", " l    fb = "}},
    {heading_f3, "f3[Hz]: ", &Design::f3, "Vas[l]: ", &Design::vas, complete_from_vb_f3_vas, true,
     {&Design::fs, &Design::qts, &Design::fb},
     {"                    fs = ", " Hz    Qts = ", "    fb = "}},
    {heading_fs, "fs[Hz]: ", &Design::fs, "Qts   : ", &Design::qts, complete_from_vb_fs_qts, false,
     {&Design::vas, &Design::f3, &Design::fb},
     {"                    Vas = ", " l    f3 = ", " Hz    fb = "}},
    {heading_fs, "fs[Hz]: ", &Design::fs, "Vas[l]: ", &Design::vas, complete_from_vb_fs_vas, true,
     {&Design::qts, &Design::f3, &Design::fb},
     {"                    Qts = ", "    f3 = ", " Hz    fb = "}},
};

}  // namespace

void box_for_driver_dialogue(Session& session) {
    Design& d = session.design;
    print_heading("Dane parametry glosnika (0=wyjscie):");
    for (;;) {
        if (!start_design(session, "fs[Hz]: ", &Design::fs)) return;
        if (!ask("Qts   : ", d.qts)) return;
        if (!check_qts(d.qts)) continue;
        if (!ask("Vas[l]: ", d.vas)) return;
        MathFaults faults;
        BoxResult r = box_for_driver(d.fs, d.qts, d.vas, faults);
        print_faults(faults);
        double v[3];
        v[0] = store(d.vb, r.design.vb);
        v[1] = store(d.f3, r.design.f3);
        v[2] = store(d.fb, r.design.fb);
        static const char* const text[3] = {"                    Vb = ", " l    f3 = ", " Hz    fb = "};
        print_result(text, v);
    }
}

void completion_dialogue(Session& session, Completion which) {
    const CompletionTask& t = completion_tasks[static_cast<int>(which)];
    Design& d = session.design;
    print_heading(t.heading);
    for (;;) {
        if (!start_design(session, "Vb[l] : ", &Design::vb)) return;
        if (!ask(t.prompt2, d.*t.entry2)) return;
        if (!ask(t.prompt3, d.*t.entry3)) return;
        MathFaults faults;
        BoxResult r = t.compute(d.vb, d.*t.entry2, d.*t.entry3, faults);
        print_faults(faults);
        if (t.derives_qts) store(d.qts, r.design.qts);
        if (!check_qts(r.design.qts)) continue;
        double v[3];
        for (int i = 0; i < 3; ++i) v[i] = store(d.*t.shown[i], r.design.*t.shown[i]);
        print_result(t.text, v);
    }
}
