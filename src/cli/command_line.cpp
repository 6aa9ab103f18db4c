// One calculation from the command line: the options read, the task they
// choose run, and its results written as text or JSON, with the chart.
#include "cli/command_line.h"

#include <cmath>

#include "cli/options.h"
#include "cli/tasks.h"
#include "chart/design_charts.h"
#include "platform/files.h"
#include "text/number_text.h"

namespace {

CommandResult usage_error(const std::string& message) {
    CommandResult r;
    r.status = 2;
    r.err = "rezonatrix: " + message + " (rezonatrix --help)\n";
    return r;
}

CommandResult no_result(CommandResult r, const std::string& message) {
    r.status = 1;
    r.err += message + "\n";
    return r;
}

// The task the request chooses, and whether its outputs go together.
const CommandTask& checked_task(const Request& r) {
    const CommandTask* task = task_for(r);
    if (!task) throw UsageError{std::string("te wielkosci nie wyznaczaja zadania; ") + accepted_sets};
    if ((r.plot || r.svg) && !task_has_box(*task))
        throw UsageError{"wykres wymaga kolumny: zestawu wielkosci glosnika i obudowy"};
    if (r.plot && r.json) throw UsageError{"--plot i --json wykluczaja sie"};
    if (r.svg && r.svg_path == "-" && (r.plot || r.json))
        throw UsageError{std::string("--svg - i ") + (r.plot ? "--plot" : "--json") +
                         " wykluczaja sie: standardowe wyjscie ma tylko wykres"};
    return *task;
}

// The first value that is not a finite number, or nullptr.
const ResultValue* first_not_finite(const Results& results) {
    for (const ResultGroup& g : results)
        for (const ResultValue& v : g.values)
            if (!std::isfinite(v.value)) return &v;
    return nullptr;
}

}  // namespace

CommandResult run_command_line(const std::vector<std::string>& args) {
    Request request;
    const CommandTask* task = nullptr;
    try {
        request = read_options(args);
        if (!request.help && !request.version) task = &checked_task(request);
    } catch (const UsageError& e) {
        return usage_error(e.message);
    }
    CommandResult result;
    if (request.help) {
        result.out = usage_text();
        return result;
    }
    if (request.version) {
        result.out = std::string("rezonatrix ") + REZ_VERSION + "\n";
        return result;
    }

    MathFaults faults;
    TaskOutcome outcome = run_task(*task, request, faults);
    for (MathFault f : faults) result.err += math_fault_line(f) + "\n";
    if (!outcome.found) return no_result(result, outcome.message);
    if (const ResultValue* v = first_not_finite(outcome.results))
        return no_result(result, std::string("rezonatrix: wynik nie jest liczba skonczona: ") + v->label + " = " +
                                     number_text(v->value));
    const Design& d = outcome.design;
    if ((request.plot || request.svg) && !has_response_chart(d))
        return no_result(result, "rezonatrix: wykres wymaga fs, Qts, Vas, Vb, f3 i fb skonczonych i wiekszych od 0");
    if (request.svg) {
        const std::string svg = svg_charts({response_chart(d)});
        if (request.svg_path == "-") {  // the chart alone on the standard output
            result.out = svg;
            return result;
        }
        std::string why;
        if (!write_file(request.svg_path, svg, why))
            return no_result(result, "rezonatrix: nie mozna zapisac pliku " + request.svg_path + ": " + why);
    }
    result.out = request.json ? results_as_json(outcome.results) : results_as_text(outcome.results);
    if (request.plot) result.out += "\n" + text_chart(response_chart(d));
    return result;
}
