// The box-task dialogues: the core's box tasks with their headings, prompts
// and result lines. A given Qts is checked as soon as it is entered, a
// derived one once it is computed.
#include "dialogues/box_dialogues.h"

#include <string>

#include "console/console.h"
#include "text/messages.h"

bool check_qts(double qts) {
    if (qts_in_range(qts)) return true;
    end_line();
    print((std::string("Qts ") + qts_range_text).c_str());
    end_line();
    end_line();
    return false;
}

namespace {

const char* prompt_of(Quantity q) {
    static const char* const prompts[quantity_count] = {"fs[Hz]: ", "Qts   : ", "Vas[l]: ",
                                                        "Vb[l] : ", "f3[Hz]: ", "fb[Hz]: "};
    return prompts[static_cast<int>(q)];
}

// What a dialogue adds to its task: the heading and the texts of the result
// line, each followed by the value of the task's derived quantity in turn.
struct TaskScreen {
    BoxTaskId task;
    const char* heading;
    const char* result_text[3];
};

const char* const heading_f3 = "Dane obudowa, wymog i parametr glosnika (0=wyjscie):";
const char* const heading_fs = "Dane obudowa i parametry glosnika (0=wyjscie):";

const TaskScreen task_screens[] = {
    {BoxTaskId::box_for_driver, "Dane parametry glosnika (0=wyjscie):",
     {"                    Vb = ", " l    f3 = ", " Hz    fb = "}},
    {BoxTaskId::vb_f3_fs, heading_f3, {"                    Qts = ", "    Vas = ", " l    fb = "}},
    {BoxTaskId::vb_f3_qts, heading_f3, {"                    fs = ", " Hz    Vas = ", " l    fb = "}},
    {BoxTaskId::vb_f3_vas, heading_f3, {"                    fs = ", " Hz    Qts = ", "    fb = "}},
    {BoxTaskId::vb_fs_qts, heading_fs, {"                    Vas = ", " l    f3 = ", " Hz    fb = "}},
    {BoxTaskId::vb_fs_vas, heading_fs, {"                    Qts = ", "    f3 = ", " Hz    fb = "}},
};

const TaskScreen& screen_of(BoxTaskId id) {
    for (const TaskScreen& s : task_screens)
        if (s.task == id) return s;
    return task_screens[0];  // every task has its screen
}

// A result line: three texts, each followed by its value, then " Hz".
void print_result(const char* const text[3], const double value[3]) {
    for (int i = 0; i < 3; ++i) {
        print(text[i]);
        print_number(value[i]);
    }
    print(" Hz");
    end_line();
    end_line();
}

enum class Entries { complete, left, rejected };

// The second and third entries, straight into the design.
Entries read_further_entries(Design& d, const BoxTask& task) {
    for (int i = 1; i < 3; ++i) {
        const Quantity q = task.given[i];
        double& target = d.*quantity_member(q);
        if (!ask(prompt_of(q), target)) return Entries::left;
        if (q == Quantity::qts && !check_qts(target)) return Entries::rejected;
    }
    return Entries::complete;
}

}  // namespace

void box_task_dialogue(Session& session, BoxTaskId id) {
    const BoxTask& task = box_task(id);
    const TaskScreen& screen = screen_of(id);
    Design& d = session.design;
    clear_screen();
    print(screen.heading);
    end_line();
    end_line();
    for (;;) {
        if (!start_design(session, prompt_of(task.given[0]), quantity_member(task.given[0]))) return;
        Entries entries = read_further_entries(d, task);
        if (entries == Entries::left) return;
        if (entries == Entries::rejected) continue;
        MathFaults faults;
        BoxResult r = run_box_task(task, d, faults);
        print_faults(faults);
        if (task.derives_qts()) store(d.qts, r.design.qts);
        if (!check_qts(r.design.qts)) continue;
        double shown[3];
        for (int i = 0; i < 3; ++i) {
            double Design::*derived = quantity_member(task.derived[i]);
            shown[i] = store(d.*derived, r.design.*derived);
        }
        print_result(screen.result_text, shown);
    }
}
