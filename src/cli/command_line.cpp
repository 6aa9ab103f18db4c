// One calculation from the command line: the options read, the driver and
// the library found, the task they choose run, and its results written as
// text or JSON, with the chart.
#include "cli/command_line.h"

#include <cmath>

#include "chart/design_charts.h"
#include "cli/design_warnings.h"
#include "cli/driver_listing.h"
#include "cli/file_system.h"
#include "cli/limits_results.h"
#include "cli/options.h"
#include "cli/tasks.h"
#include "drivers/driver_lookup.h"
#include "drivers/ranking.h"
#include "drivers/wdr_reader.h"
#include "text/number_text.h"
#include "text/messages.h"
#include "text/polish_count.h"
#include "text/utf8.h"

namespace {

CommandResult usage_error(const std::string& message) {
    CommandResult r;
    r.status = 2;
    r.err = "rezonatrix: " + printable(message) + " (rezonatrix --help)\n";
    return r;
}

CommandResult no_result(CommandResult r, const std::string& message) {
    r.status = 1;
    r.err += message + "\n";
    return r;
}

// The options given beside --rank that the ranking does not use.
std::string options_beyond_ranking(const Request& r) {
    std::string names;
    auto add = [&](bool given, const std::string& name) {
        if (given) names += (names.empty() ? "" : ", ") + name;
    };
    add(r.port.form != PortForm::none, r.port.option);
    add(r.limits.qes > 0, "--qes");
    add(r.limits.sd > 0, "--sd");
    add(r.limits.xmax > 0, "--xmax");
    add(r.limits.pe > 0, "--pe");
    add(r.limits.power > 0, "--power");
    add(!r.at.empty(), "--at");
    add(r.plot, "--plot");
    add(r.svg, "--svg");
    return names;
}

// What goes together on the command line, before anything is read or computed.
void check_together(const Request& r) {
    if (r.list_drivers) {
        if (!r.given_set.empty() || r.port.form != PortForm::none || r.driver || r.rank || r.top_given || r.plot || r.svg)
            throw UsageError{"--list-drivers stoi sam (najwyzej z --library i --json)"};
        return;
    }
    if (r.driver && (r.given_set.has(Quantity::vb) || r.given_set.has(Quantity::f3) || r.given_set.has(Quantity::fb)))
        throw UsageError{"--driver z --vb, --f3 lub --fb: glosnik w obudowie wlasnego wyboru to inne zadanie"};
    if (r.rank && r.given_set != search_quantities) throw UsageError{"--rank wymaga --vb --f3 --fb (i niczego wiecej)"};
    if (r.rank) {
        const std::string unused = options_beyond_ranking(r);
        if (!unused.empty())
            throw UsageError{"--rank szereguje glosniki tylko wedlug --vb --f3 --fb (z --top, --library, --json); "
                             "nie uzywa: " + unused};
    }
    if (r.top_given && !r.rank) throw UsageError{"--top tylko z --rank"};
    if (!r.libraries.empty() && !r.rank && !r.driver) throw UsageError{"--library tylko z --driver, --rank lub --list-drivers"};
}

// The task the request chooses, and whether its outputs go together.
const CommandTask& checked_task(const Request& r) {
    const CommandTask* task = task_for(given_quantities(r), r.port);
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
    for (const ResultGroup& g : results.groups)
        for (const ResultValue& v : g.values)
            if (!std::isfinite(v.value)) return &v;
    return nullptr;
}

// The library, with the warnings of what it left out on the error output;
// or false with the message of a folder that cannot be read.
bool library_of(const Request& r, const FileSystem& files, DriverLibrary& library, CommandResult& result) {
    std::string why;
    const bool read = files.library(r.libraries, library, why);
    for (const std::string& w : library.warnings) result.err += "rezonatrix: uwaga: " + printable(w) + "\n";
    if (read) return true;
    result = no_result(result, "rezonatrix: nie mozna odczytac biblioteki: " + printable(why));
    return false;
}

// The files' names of drivers, at most ten, for a message.
std::string file_names(const std::vector<const Driver*>& drivers) {
    std::string names;
    for (std::size_t i = 0; i < drivers.size() && i < 10; ++i) names += (i ? ", " : "") + printable(drivers[i]->file);
    if (drivers.size() > 10) names += ", ...";
    return names;
}

bool read_driver_at(const std::string& path, const FileSystem& files, Driver& driver, CommandResult& failed) {
    std::string bytes, why;
    if (!files.read(path, bytes, why)) {
        failed = no_result(failed, "rezonatrix: nie mozna odczytac pliku " + printable(path) + ": " + printable(why));
        return false;
    }
    DriverFile file = read_driver_file(bytes, file_name(path));
    if (!file.is_driver) {
        failed = no_result(failed, "rezonatrix: " + printable(path) + " to nie plik glosnika: " + file.reason);
        return false;
    }
    driver = file.driver;
    return true;
}

// The driver --driver names: a file by its path, else one of the library by
// its file's name or its words. false with the outcome when there is none,
// or several.
bool find_driver(const Request& r, const FileSystem& files, Driver& driver, CommandResult& failed) {
    const std::string& arg = r.driver_argument;
    const PathKind kind = files.kind(arg);
    if (kind == PathKind::regular_file) return read_driver_at(arg, files, driver, failed);
    if (kind == PathKind::other) {
        failed = no_result(failed, "rezonatrix: nie mozna odczytac pliku " + printable(arg) + ": " + not_a_regular_file);
        return false;
    }
    DriverLibrary library;
    if (!library_of(r, files, library, failed)) return false;
    const DriverLookup lookup = look_up_driver(library.drivers, arg);
    if (lookup.found.size() > 1) {
        const auto n = static_cast<long long>(lookup.found.size());
        failed = usage_error("--driver " + printable(arg) + ": " + polish_form(n, match_verb) + " " +
                             polish_count(n, drivers_noun) + " biblioteki: " + file_names(lookup.found));
        return false;
    }
    if (lookup.found.empty()) {
        std::string message = looks_like_path(arg) ? "rezonatrix: nie ma takiego pliku: " + printable(arg)
                                                   : "rezonatrix: zaden glosnik biblioteki nie pasuje do: " + printable(arg);
        if (!lookup.closest.empty()) message += "; czy chodzi o: " + file_names(lookup.closest);
        failed = no_result(failed, message);
        return false;
    }
    driver = *lookup.found.front();
    return true;
}

CommandResult list_drivers(const Request& r, const FileSystem& files) {
    CommandResult result;
    DriverLibrary library;
    if (!library_of(r, files, library, result)) return result;
    for (const RejectedFile& f : library.rejected) result.err += printable(f.path) + ": " + f.reason + "\n";
    const std::vector<const Driver*> found = drivers_matching(library.drivers, words_of(r.list_words));
    if (found.empty()) {
        if (library.drivers.empty()) return no_result(result, "rezonatrix: biblioteka nie ma zadnego glosnika");
        return no_result(result, "rezonatrix: zaden glosnik biblioteki nie pasuje do: " + printable(r.list_words));
    }
    result.out = driver_listing(found, library.drivers, r.json);
    return result;
}

// The message of the first result that is not a finite number, or "".
std::string not_finite(const Results& results) {
    if (const ResultValue* v = first_not_finite(results))
        return std::string("rezonatrix: wynik nie jest liczba skonczona: ") + v->label + " = " + number_text(v->value);
    for (const LimitsAt& a : results.at)
        for (const LimitAtPart& p : limit_at_parts)
            if (std::isinf(a.*p.member)) return "rezonatrix: wynik nie jest liczba skonczona przy " + number_text(a.f) + " Hz";
    return "";
}

// The charts --plot and --svg ask for: the response, then the limits' ones.
std::vector<FrequencyChart> charts_of(const Request& request, const Inputs& inputs, TaskOutcome& outcome) {
    std::vector<FrequencyChart> charts;
    if (!request.plot && !request.svg) return charts;
    charts.push_back(response_chart(outcome.design));
    for (FrequencyChart& c : further_charts(request, inputs.limits, outcome)) charts.push_back(std::move(c));
    return charts;
}

// The outputs: the SVG written (or alone on the standard output), the
// results as text or JSON, the text charts after them.
CommandResult written(const Request& request, const Results& results, const std::vector<FrequencyChart>& charts,
                      const FileSystem& files, CommandResult result) {
    if (request.svg) {
        const std::string svg = svg_charts(charts);
        if (request.svg_path == "-") {  // the chart alone on the standard output; the warnings on the error output
            result.out = svg;
            result.err += warning_lines(results);
            return result;
        }
        std::string why;
        if (!files.write(request.svg_path, svg, why))
            return no_result(result, "rezonatrix: nie mozna zapisac pliku " + printable(request.svg_path) + ": " + printable(why));
    }
    result.out = request.json ? results_as_json(results) : results_as_text(results);
    if (request.plot)
        for (const FrequencyChart& c : charts) result.out += "\n" + text_chart(c);
    return result;
}

// The run once the request is whole: the task, its limits, the ranking,
// the outputs.
CommandResult run_request(const Request& request, const CommandTask& task, const FileSystem& files,
                          const Driver* driver, CommandResult result) {
    MathFaults faults;
    const Inputs inputs = resolved_inputs(request, driver);
    TaskOutcome outcome = run_task(task, inputs, request.port, faults);
    for (MathFault f : faults) result.err += math_fault_line(f) + "\n";
    if (!outcome.found) return no_result(result, outcome.message);
    if (!first_not_finite(outcome.results)) add_limits(request, inputs, outcome);
    const std::string not_a_number = not_finite(outcome.results);
    if (!not_a_number.empty()) return no_result(result, not_a_number);
    if (driver) {
        outcome.results.driver = *driver;
        std::vector<std::string> warnings = driver_file_warnings(*driver);
        warnings.insert(warnings.end(), outcome.results.warnings.begin(), outcome.results.warnings.end());
        outcome.results.warnings = warnings;
    }
    DriverLibrary library;  // the ranking points into it
    if (request.rank) {
        if (!library_of(request, files, library, result)) return result;
        const Design& g = request.given;
        outcome.results.ranking = rank_drivers(library.drivers, g.vb, g.f3, g.fb);
        outcome.results.ranking_top = request.top;
    }
    if ((request.plot || request.svg) && !has_response_chart(outcome.design))
        return no_result(result, "rezonatrix: wykres wymaga fs, Qts, Vas, Vb, f3 i fb skonczonych i wiekszych od 0");
    const std::vector<FrequencyChart> charts = charts_of(request, inputs, outcome);
    return written(request, outcome.results, charts, files, result);
}

}  // namespace

CommandResult run_command_line(const std::vector<std::string>& args) { return run_command_line(args, files_on_disk()); }

CommandResult run_command_line(const std::vector<std::string>& args, const FileSystem& files) {
    Request request;
    const CommandTask* task = nullptr;
    try {
        request = read_options(args);
        if (!request.help && !request.version) check_together(request);
        if (!request.help && !request.version && !request.list_drivers) task = &checked_task(request);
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
    if (request.list_drivers) return list_drivers(request, files);
    Driver driver;
    if (request.driver) {
        if (!find_driver(request, files, driver, result)) return result;
    }
    return run_request(request, *task, files, request.driver ? &driver : nullptr, result);
}
