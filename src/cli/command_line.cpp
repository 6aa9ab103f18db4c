// One calculation from the command line: the options read, the driver and
// the library found, the task they choose run, and its results written as
// text or JSON, with the chart.
#include "cli/command_line.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <new>
#include <optional>

#include "chart/design_charts.h"
#include "cli/box_type_tasks.h"
#include "cli/curve_outputs.h"
#include "cli/designs.h"
#include "cli/driver_listing.h"
#include "cli/fit_command.h"
#include "cli/file_system.h"
#include "cli/finite_outputs.h"
#include "cli/limits_results.h"
#include "cli/options.h"
#include "cli/ranking_under_bounds.h"
#include "cli/value_names.h"
#include "design/design_curves.h"
#include "design/design_warnings.h"
#include "design/parameters.h"
#include "design/run_design.h"
#include "design/tasks.h"
#include "drivers/driver_lookup.h"
#include "drivers/ranking.h"
#include "drivers/wdr_reader.h"
#include "text/number_text.h"
#include "text/json_writer.h"
#include "text/messages.h"
#include "text/polish_count.h"
#include "text/table.h"
#include "text/texts.h"
#include "text/utf8.h"

namespace {

CommandResult usage_error(const UsageError& e) {
    CommandResult r;
    r.status = e.file_alone ? 1 : 2;  // a design file's own values: no result, the command line is right
    r.refused = true;
    r.err = "rezonatrix: " + printable(e.message) + (e.file_alone ? "" : " (rezonatrix --help)") + "\n";
    r.usage_code = e.code;
    r.usage_field = e.field;
    return r;
}

CommandResult no_result(CommandResult r, const std::string& message) {
    r.status = 1;
    r.err += message + "\n";
    return r;
}

// What the driver and the box's quantities make together: a driver with
// --vb --fb is its own vented box; with --box the box type's own options.
void check_driver_with_box(const Request& r) {
    if (!picks_driver(r) || r.box) return;
    const QuantitySet& g = r.given_set;
    const bool box_quantity = g.has(Quantity::vb) || g.has(Quantity::f3) || g.has(Quantity::fb);
    if (box_quantity && !(g.has(Quantity::vb) && g.has(Quantity::fb) && !g.has(Quantity::f3))) {
        ValueNames n(r);
        throw n.error("usage.driver_in_box", "--driver",
                      {{"driver", n("--driver")}, {"vb", n("--vb")}, {"fb", n("--fb")}, {"box", n("--box")}});
    }
}

// The outputs that take the standard output to themselves: at most one,
// and nothing else beside it.
void check_standard_output(const Request& r) {
    std::string takers;
    auto add = [&](bool taken, const char* name) {
        if (taken) takers += std::string(takers.empty() ? "" : ", ") + name;
    };
    add(r.svg && r.svg_path == "-", "--svg -");
    add(r.csv_path == "-", "--csv -");
    add(r.frd_path == "-", "--frd -");
    add(r.zma_path == "-", "--zma -");
    add(r.save_path == "-", "--save -");
    if (takers.empty()) return;
    const std::string first = takers.substr(0, takers.find(' '));
    if (takers.find(',') != std::string::npos)
        throw coded_usage_error("usage.standard_output_shared", first, {{"outputs", takers}});
    const char* output = r.svg && r.svg_path == "-" ? "output.chart" : r.save_path == "-" ? "output.design" : "output.curves";
    if (r.plot || r.json)
        throw coded_usage_error("usage.standard_output_taken", first,
                                {{"outputs", takers}, {"option", r.plot ? "--plot" : "--json"}, {"output", text(output)}});
}

// The files the outputs go to: each its own, since two in one file would
// leave only the one written last (the same path as written, or another
// path to the same file: from the working folder, through a link).
void check_output_files(const Request& r, const FileSystem& files) {
    const struct {
        std::string path;  // "" none
        const char* option;
    } outputs[] = {{r.svg ? r.svg_path : "", "--svg"}, {r.csv_path, "--csv"},
                   {r.frd_path, "--frd"},  {r.zma_path, "--zma"}, {r.save_path, "--save"},
                   {r.fit.write_path, "--write-driver"}};
    for (std::size_t i = 0; i < std::size(outputs); ++i)
        for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
            const std::string &a = outputs[i].path, &b = outputs[j].path;
            if (a.empty() || b.empty() || a == "-" || b == "-" || (a != b && !files.same_file(a, b))) continue;
            throw coded_usage_error("usage.same_output_file", outputs[j].option,
                                    {{"first", outputs[i].option}, {"second", outputs[j].option}, {"path", b}});
        }
}

// Where the outputs go: at most one to the standard output, each to a file of its own.
void check_outputs(const Request& r, const FileSystem& files) {
    check_standard_output(r);
    check_output_files(r, files);
}

// An option of the run given without any of those it goes with.
void check_need(const Request& r, const char* option) {
    const Parameter& p = *parameter_named(option);
    if (!lacks_need(r, p)) return;
    const std::vector<std::string> needs = needed_options(p);
    std::string names = needs.front();
    for (std::size_t i = 1; i + 1 < needs.size(); ++i) names += ", " + needs[i];
    if (needs.size() > 1) names = text("list.or", {{"list", names}, {"last", needs.back()}});
    throw coded_usage_error("usage.only_with", option, {{"option", option}, {"options", names}});
}

// The SVG's width: with --svg, within what a chart can be drawn in.
void check_svg_width(const Request& r) {
    if (!r.svg_width) return;
    check_need(r, "--svg-width");
    if (*r.svg_width < svg_width_smallest || *r.svg_width > svg_width_largest)
        throw option_value_error("usage.svg_width_range", "--svg-width",
                                 {{"smallest", std::to_string(svg_width_smallest)},
                                  {"largest", std::to_string(svg_width_largest)},
                                  {"value", std::to_string(*r.svg_width)}});
}

// The values of the design that need another beside them (L2 and R2
// together, or neither), in the table's order: the first lacking told.
void check_values_needed(const Request& r) {
    for (const Parameter& p : parameters()) {
        if (!p.need_reason || !lacks_need(r, p)) continue;
        const Parameter& needed = *parameter_named(p.needs);
        ValueNames v(r);
        throw v.error("usage.value_needs", p.name,
                      {{"option", v(p.name)},
                       {"needed", v(needed.name, std::string(needed.name) + " " + needed.value)},
                       {"reason", text(p.need_reason)}});
    }
}

// The values of the design that exclude each other on the command line too
// (a voltage and a power): the first pair in the table's order told.
void check_conflicts(const Request& r) {
    for (const Parameter& p : parameters()) {
        if (!p.conflict || !parameter_given(r, p)) continue;
        for (const char* excluded : p.excludes)
            if (excluded && parameter_given(r, *parameter_named(excluded))) {
                ValueNames n(r);
                throw n.error("usage.values_exclude", p.name,
                              {{"option", n(p.name)}, {"other", n(excluded)}, {"reason", text(p.conflict)}});
            }
    }
}

// What goes together on the command line, before anything is read or
// computed (the outputs' paths are told apart by `files`).
void check_together(const Request& r, const FileSystem& files) {
    check_bound_options(r);
    check_svg_width(r);
    check_values_needed(r);
    if (r.list_drivers) {
        if (!r.given_set.empty() || r.port.form != PortForm::none || picks_driver(r) || r.rank || r.top_given || r.plot || r.svg)
            throw coded_usage_error("usage.list_drivers_alone", "--list-drivers");
        return;
    }
    if (asks_for_bounds(r)) return check_ranking_under_bounds(r);
    check_fit_options(r);
    check_driver_with_box(r);
    if (r.rank && r.given_set != search_quantities) throw coded_usage_error("usage.rank_quantities", "--rank");
    if (r.rank) {
        const std::string unused = unused_parameters(r, &Parameter::unused_by_rank);
        if (!unused.empty())
            throw coded_usage_error("usage.rank_unused", "--rank", {{"options", unused}});
    }
    check_need(r, "--top");
    check_need(r, "--library");
    check_box_options(r);
    check_conflicts(r);
    check_outputs(r, files);
}

// The task the request chooses, and whether its outputs go together.
const DesignTask& checked_task(const Request& r) {
    const DesignTask* task = task_for(given_quantities(r), r.port, r.box);
    if (!task) {
        ValueNames n(r);
        n.concern({"--fs", "--qts", "--vas", "--vb", "--f3", "--fb", r.port.option});
        throw n.error("usage.no_task", "", {{"sets", accepted_sets}});
    }
    if ((r.plot || r.svg) && !task_has_box(*task))
        throw coded_usage_error("usage.chart_needs_box", r.plot ? "--plot" : "--svg");
    if (asks_for_curve_files(r) && !task_has_box(*task))
        throw coded_usage_error("usage.curves_need_box", "");
    if (r.plot && r.json) throw coded_usage_error("usage.plot_and_json", "");
    return *task;
}

// The library, with the warnings of what it left out on the error output;
// or false with the message of a folder that cannot be read.
bool library_of(const Request& r, const FileSystem& files, DriverLibrary& library, CommandResult& result) {
    std::string why;
    const bool read = files.library(r.libraries, library, why);
    for (const std::string& w : library.warnings) result.err += "rezonatrix: " + text("warning.prefix") + printable(w) + "\n";
    if (read) return true;
    result = no_result(result, "rezonatrix: " + text("library.unreadable", {{"reason", printable(why)}}));
    return false;
}

// The files' names of drivers, at most ten, for a message.
std::string file_names(const std::vector<const Driver*>& drivers) {
    std::string names;
    for (std::size_t i = 0; i < drivers.size() && i < 10; ++i) names += (i ? ", " : "") + printable(drivers[i]->file);
    if (drivers.size() > 10) names += ", ...";
    return names;
}

bool read_driver_at(const std::string& path, const FileSystem& files, Driver& driver, CommandResult& failed,
                    std::optional<SavedDriver>& origin) {
    std::string bytes, why;
    if (!files.read(path, largest_driver_file + 1, bytes, why)) {
        failed = no_result(failed, "rezonatrix: " + text("file.unreadable", {{"path", printable(path)}, {"reason", printable(why)}}));
        return false;
    }
    DriverFile file = read_driver_file(bytes, file_name(path));
    if (!file.is_driver) {
        failed = no_result(failed,
                           "rezonatrix: " + text("driver.not_a_driver_file", {{"path", printable(path)}, {"reason", file.reason}}));
        return false;
    }
    driver = file.driver;
    origin = SavedDriver{DriverSource::file, driver, bytes, {}};
    return true;
}

// The driver --driver names: a file by its path, else one of the library by
// its file's name or its words. false with the outcome when there is none,
// or several. `origin`: where it came from, for the design saved.
bool find_driver(const Request& r, const FileSystem& files, Driver& driver, CommandResult& failed,
                 std::optional<SavedDriver>& origin) {
    const std::string& arg = r.driver_argument;
    const PathKind kind = files.kind(arg);
    if (kind == PathKind::regular_file) return read_driver_at(arg, files, driver, failed, origin);
    if (kind == PathKind::other) {
        failed = no_result(failed,
                           "rezonatrix: " + text("file.unreadable", {{"path", printable(arg)}, {"reason", not_a_regular_file}}));
        return false;
    }
    DriverLibrary library;
    if (!library_of(r, files, library, failed)) return false;
    const DriverLookup lookup = look_up_driver(library.drivers, arg);
    if (lookup.found.size() > 1) {
        const auto n = static_cast<long long>(lookup.found.size());
        failed = usage_error(coded_usage_error("usage.several_drivers_match", "--driver",
                                               {{"words", printable(arg)},
                                                {"match", polish_form(n, match_verb)},
                                                {"drivers", polish_count(n, drivers_noun)},
                                                {"files", file_names(lookup.found)}}));
        return false;
    }
    if (lookup.found.empty()) {
        std::string message = "rezonatrix: " + (looks_like_path(arg) ? text("file.missing", {{"path", printable(arg)}})
                                                                     : text("library.no_match", {{"words", printable(arg)}}));
        if (!lookup.closest.empty()) message += text("library.did_you_mean", {{"files", file_names(lookup.closest)}});
        failed = no_result(failed, message);
        return false;
    }
    driver = *lookup.found.front();
    origin = SavedDriver{DriverSource::library, driver, "", {}};
    return true;
}

CommandResult list_drivers(const Request& r, const FileSystem& files) {
    CommandResult result;
    DriverLibrary library;
    if (!library_of(r, files, library, result)) return result;
    for (const RejectedFile& f : library.rejected) result.err += printable(f.path) + ": " + f.reason + "\n";
    const std::vector<const Driver*> found = drivers_matching(library.drivers, words_of(r.list_words));
    if (found.empty()) {
        if (library.drivers.empty()) return no_result(result, "rezonatrix: " + text("library.empty"));
        return no_result(result, "rezonatrix: " + text("library.no_match", {{"words", printable(r.list_words)}}));
    }
    result.out = driver_listing(found, library.drivers, r.json);
    return result;
}

// The charts --plot and --svg ask for: the response, then the limits' ones,
// then the impedance's and the group delay's.
std::vector<FrequencyChart> charts_of(const Request& request, const Inputs& inputs, DesignOutcome& outcome) {
    std::vector<FrequencyChart> charts;
    if (!request.plot && !request.svg) return charts;
    ChartSubject subject = chart_subject(outcome);
    subject.curves = std::make_shared<CurveCache>(subject.speaker);  // each frequency evaluated once for every chart
    charts.push_back(response_chart(subject));
    for (FrequencyChart& c : further_charts(request, inputs, outcome, subject)) charts.push_back(std::move(c));
    return charts;
}

// A file the run writes (or its standard output, "-"); false with the
// outcome when it cannot be written.
bool write_output(const std::string& path, const std::string& text, const FileSystem& files, CommandResult& result) {
    if (path == "-") {
        result.out = text;
        return true;
    }
    const std::string failure = write_failure(files, path, text);
    if (failure.empty()) return true;
    result = no_result(result, "rezonatrix: " + failure);
    return false;
}

// Curves not made (the request's error) or not written, and the outcome of that.
bool curves_failed(const CurveOutputs& c) { return c.usage || !c.error.empty(); }
CommandResult curves_outcome(const CurveOutputs& c, const CommandResult& result) {
    return c.usage ? usage_error(*c.usage) : no_result(result, c.error);
}

bool curves_on_standard_output(const Request& r) { return r.csv_path == "-" || r.frd_path == "-" || r.zma_path == "-"; }

// The outputs: the SVG and the curves written (or one of them alone on the
// standard output), the results as text or JSON, the text charts after them.
CommandResult written(const Request& request, const Results& results, const std::vector<FrequencyChart>& charts,
                      const FileSystem& files, CommandResult result) {
    if (request.svg) {
        if (!write_output(request.svg_path, svg_charts(charts, request.svg_width.value_or(0)), files, result)) return result;
        if (request.svg_path == "-") {  // the chart alone on the standard output; the warnings on the error output
            result.err += warning_lines(results);
            return result;
        }
    }
    if (curves_on_standard_output(request) || request.save_path == "-") {
        result.err += warning_lines(results);
        return result;
    }
    result.out = request.json ? results_as_json(results) : results_as_text(results);
    if (request.plot)
        for (const FrequencyChart& c : charts) result.out += "\n" + text_chart(c);
    return result;
}

// The passive radiator of --radiator: a .wdr of its Fs, Vas, Sd and Qms
// (it has no Qes, so it is no driver to the reader).
bool read_radiator(const std::string& path, const FileSystem& files, Driver& radiator, CommandResult& failed,
                   std::optional<SavedDriver>& origin) {
    std::string bytes, why;
    if (files.kind(path) == PathKind::other) why = not_a_regular_file;
    if (!why.empty() || !files.read(path, largest_driver_file + 1, bytes, why)) {
        failed = no_result(failed, "rezonatrix: " + text("file.unreadable", {{"path", printable(path)}, {"reason", printable(why)}}));
        return false;
    }
    const DriverFile file = read_driver_file(bytes, file_name(path));
    const Driver& d = file.driver;
    if (!(d.fs > 0 && d.vas > 0 && d.sd > 0 && d.qms > 0)) {
        failed = no_result(failed, "rezonatrix: " + text("radiator.not_a_radiator_file", {{"path", printable(path)}}));
        return false;
    }
    radiator = d;
    origin = SavedDriver{DriverSource::file, d, bytes, {}};
    return true;
}

// The driver's warnings first, then the radiator file's, then the design's.
void put_file_warnings_first(std::vector<Diagnostic> warnings, const Driver* radiator, Results& results) {
    if (radiator)
        for (Diagnostic& w : driver_file_warnings(*radiator, DriverFileRole::radiator)) warnings.push_back(std::move(w));
    warnings.insert(warnings.end(), results.warnings.begin(), results.warnings.end());
    results.warnings = warnings;
}

// The warnings of a driver's record: a file's values no real driver has
// (a fitted driver's are the fit's own, given with it).
std::vector<Diagnostic> driver_notes_of(const SavedDriver& driver) {
    return driver.source == DriverSource::fit ? std::vector<Diagnostic>{} : driver_file_warnings(driver.record);
}

// The names of a fit's curves, kept with its driver in a design.
std::vector<std::string> fitted_curve_names(const Request& r) {
    std::vector<std::string> names{file_name(r.fit.curve)};
    for (const std::string* second : {&r.fit.loaded, &r.fit.boxed})
        if (!second->empty()) names.push_back(file_name(*second));
    return names;
}

// A design computed: its outcome with the limits, the ranking's library;
// or, done, the result that ends the run.
struct Computed {
    bool done = false;
    CommandResult result;
    DesignOutcome outcome;
    DriverLibrary library;  // the ranking points into it
};

// What a request to draw or write curves lacks where its speaker gives
// no charts: a box of finite values above 0 (a box type's), or the six
// quantities of a vented box.
const char* not_drawn_code(const Request& request, bool curves_alone) {
    const bool box_type = request.box && !request.box->alignment;
    if (curves_alone) return box_type ? "curves.need_finite_box" : "curves.need_finite_quantities";
    return box_type ? "chart.needs_finite_box" : "chart.needs_finite_quantities";
}

// The request once it is whole: the task, its limits (unless left out: no
// chart draws the results' limits), the ranking; the charts' and curves'
// speaker checked.
Computed computed(const Request& request, const FileSystem& files, const Driver* driver,
                  const std::vector<Diagnostic>& driver_notes, const Driver* radiator, CommandResult result,
                  bool with_limits = true) {
    Computed c;
    c.done = true;
    auto ended = [&c](CommandResult r) {
        c.result = std::move(r);
        return std::move(c);
    };
    DesignOutcome& outcome = c.outcome;
    outcome = run_design(request, {driver, radiator}, with_limits);
    for (MathFault f : outcome.faults) result.err += math_fault_line(f) + "\n";
    if (!outcome.found) return ended(no_result(result, refusal_message(outcome.message)));
    const std::string& lacking_re = outcome.lacking_re;
    if (!lacking_re.empty()) {
        ValueNames n(request);
        return ended(usage_error(n.error(
            "usage.needs_re_and_qes", lacking_re,
            {{"option", n(lacking_re)}, {"re", n("--re")}, {"qes", n("--qes")}, {"driver", n("--driver")}})));
    }
    if (first_not_finite(outcome.results)) return ended(no_result(result, not_finite_output(outcome.results, {})));
    if (driver) outcome.results.driver = *driver;
    put_file_warnings_first(driver_notes, radiator, outcome.results);
    if (request.rank) {
        if (!library_of(request, files, c.library, result)) return ended(result);
        const Design& g = request.given;
        outcome.results.ranking = rank_drivers(c.library.drivers, g.vb, g.f3, g.fb);
        outcome.results.ranking_top = request.top;
        const std::vector<RankedDriver>& ranked = outcome.results.ranking->ranked;
        for (std::size_t i = 0; i < ranked.size() && i < static_cast<std::size_t>(request.top); ++i)
            outcome.results.ranking_names.push_back(
                printable(shortened_name(*ranked[i].driver, ranking_name_columns, c.library.drivers)));
    }
    const std::string not_a_number = not_finite_output(outcome.results, {});
    if (!not_a_number.empty()) return ended(no_result(result, not_a_number));
    const bool curves = asks_for_curve_files(request);
    if ((request.plot || request.svg || curves) && (!outcome.speaker || !has_charts(chart_subject(outcome))))
        return ended(no_result(result, "rezonatrix: " + text(not_drawn_code(request, curves && !(request.plot || request.svg)))));
    c.done = false;
    c.result = result;
    return c;
}

// The request without its SVG on the standard output (--svg - and its width).
Request without_svg(Request r) {
    r.svg = false;
    r.svg_path.clear();
    r.svg_width.reset();
    return r;
}

// Where a run that draws its charts as SVG on the standard output also gives
// the text of the same request without them: the request's outputs are the
// SVG alone (no files, no other output beside it).
bool text_beside(const Request& r) {
    return r.svg && r.svg_path == "-" && !r.plot && !r.json && r.csv_path.empty() && r.frd_path.empty() &&
           r.zma_path.empty() && r.save_path.empty();
}

// The run of one design: computed, its charts, curves and design file
// written, its results. `text`, where given and the request draws its
// charts alone on the standard output, receives what the request without
// them gives: the results as they are before the charts add their warnings.
// Without its limits the results lack them, and so do their warnings.
CommandResult run_request(const Request& request, const FileSystem& files,
                          const SavedDesign& design, const std::vector<Diagnostic>& driver_notes, CommandResult result,
                          std::optional<CommandResult>* text = nullptr, bool with_limits = true) {
    const Driver* driver = design.driver ? &design.driver->record : nullptr;
    const Driver* radiator = design.radiator ? &design.radiator->record : nullptr;
    Computed c = computed(request, files, driver, driver_notes, radiator, std::move(result), with_limits);
    if (c.done) return c.result;
    if (text && text_beside(request)) *text = written(without_svg(request), c.outcome.results, {}, files, c.result);
    const std::vector<FrequencyChart> charts = charts_of(request, c.outcome.inputs, c.outcome);
    const std::string not_a_number = not_finite_output(c.outcome.results, charts);  // with the charts' warnings
    if (!not_a_number.empty()) return no_result(c.result, not_a_number);
    const CurveOutputs curves_written =
        write_curve_files(request, c.outcome, driver ? driver_name(*driver) : "", files);
    if (curves_failed(curves_written)) return curves_outcome(curves_written, c.result);
    c.result.out = curves_written.standard_output;
    if (asks_for_curve_files(request)) c.result.curves = std::make_shared<const DesignCurves>(std::move(c.outcome.curves));
    if (!request.save_path.empty() && !write_output(request.save_path, design_file_text(design), files, c.result))
        return c.result;
    return written(request, c.outcome.results, charts, files, c.result);
}

// A message of one of several designs: its file named first.
CommandResult of_design(const OpenedDesign& d, CommandResult r) {
    r.err = "rezonatrix: " + text("comparison.design_file", {{"path", printable(d.path)}}) + "\n" + r.err;
    return r;
}

// The results of several designs one after another, as text or JSON, with
// the text charts after them.
std::string comparison_text(const Request& request, const std::vector<OpenedDesign>& opened,
                            const std::vector<Results>& results, const std::vector<FrequencyChart>& charts) {
    std::string text = request.json ? "{\"designs\":[" : "";
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Results& r = results[i];
        if (request.json) {
            text += (i ? "," : "") + std::string("{\"name\":") + json_string(opened[i].name) +
                    ",\"file\":" + json_string(opened[i].path) + ",\"results\":" + results_as_json(r);
            text.back() = '}';  // in place of its line's end
        } else {
            text += (i ? "\n" : "") + ::text("comparison.design", {{"number", std::to_string(i + 1)}, {"name", opened[i].name}}) +
                    "\n" + results_as_text(r);
        }
    }
    if (request.json) text += "]}\n";
    if (request.plot)
        for (const FrequencyChart& c : charts) text += "\n" + text_chart(c);
    return text;
}

// The designs of a comparison computed, each with its charts and its curves.
struct ComparedDesigns {
    std::vector<Computed> designs;
    std::vector<DesignCharts> drawn;
    std::vector<ComparedCurves> compared;
    std::vector<Results> text_results;  // before the charts add their warnings
};

// Each opened design with the options beside it, checked and computed;
// the first that ends the run gives its result.
std::optional<CommandResult> compute_compared(const Request& request, const FileSystem& files,
                                              const std::vector<OpenedDesign>& opened, bool keep_text,
                                              ComparedDesigns& out, CommandResult& result) {
    out.designs.reserve(opened.size());
    for (const OpenedDesign& d : opened) {
        const SavedDesign m = with_options_over(d.design, request);
        try {
            check_together(m.request, files);
            checked_task(m.request);
        } catch (const UsageError& e) {
            return e.names_file ? usage_error(e) : of_design(d, usage_error(e));
        }
        out.designs.push_back(computed(m.request, files, m.driver ? &m.driver->record : nullptr,
                                       m.driver ? driver_notes_of(*m.driver) : std::vector<Diagnostic>{},
                                       m.radiator ? &m.radiator->record : nullptr, CommandResult{}));
        Computed& c = out.designs.back();
        if (c.done) return of_design(d, c.result);
        result.err += c.result.err;
        if (keep_text) out.text_results.push_back(c.outcome.results);
        const ChartSubject subject = chart_subject(c.outcome);
        out.drawn.push_back({d.name, subject.drive, charts_of(m.request, c.outcome.inputs, c.outcome)});
        out.compared.push_back({d.name, subject, m.request});
    }
    return std::nullopt;
}

// A number of the designs' results or charts that is not finite, told.
std::optional<CommandResult> not_finite_comparison(const std::vector<OpenedDesign>& opened, const ComparedDesigns& c,
                                                   const std::vector<FrequencyChart>& charts,
                                                   const CommandResult& result) {
    for (std::size_t i = 0; i < c.designs.size(); ++i) {  // with the charts' warnings
        const std::string not_a_number = not_finite_output(c.designs[i].outcome.results, {});
        if (!not_a_number.empty()) return of_design(opened[i], no_result(result, not_a_number));
    }
    const std::string not_drawn = not_finite_output(Results{}, charts);
    if (!not_drawn.empty()) return no_result(result, not_drawn);
    return std::nullopt;
}

// The designs' warnings on the standard error, each design's under its
// name, where the standard output holds a CSV or an SVG.
std::string compared_warnings(const std::vector<OpenedDesign>& opened, const std::vector<Computed>& designs) {
    std::string lines;
    for (std::size_t i = 0; i < designs.size(); ++i)
        if (!designs[i].outcome.results.warnings.empty())
            lines += text("comparison.design_warnings", {{"number", std::to_string(i + 1)}, {"name", opened[i].name}}) +
                     "\n" + warning_lines(designs[i].outcome.results);
    return lines;
}

// The comparison's outputs: its CSV and SVG, and the results as text or
// JSON where the standard output is theirs.
CommandResult written_comparison(const Request& request, const FileSystem& files,
                                 const std::vector<OpenedDesign>& opened, const ComparedDesigns& c,
                                 const std::vector<FrequencyChart>& charts, CommandResult result) {
    if (!request.csv_path.empty()) {
        const CurveOutputs csv = write_compared_csv(request.csv_path, c.compared, files);
        if (curves_failed(csv)) return curves_outcome(csv, result);
        result.out = csv.standard_output;
    }
    if (request.svg && !write_output(request.svg_path, svg_charts(charts, request.svg_width.value_or(0)), files, result))
        return result;
    if (request.csv_path == "-" || (request.svg && request.svg_path == "-")) {
        result.err += compared_warnings(opened, c.designs);
        return result;
    }
    std::vector<Results> results;
    results.reserve(c.designs.size());
    for (const Computed& d : c.designs) results.push_back(d.outcome.results);
    result.out = comparison_text(request, opened, results, charts);
    return result;
}

// Several designs at once: each computed, their charts drawn together
// (each design its own colour, named in the legend), their curves in one
// CSV side by side, their results one after another. `text` as run_request's.
CommandResult run_comparison(const Request& request, const FileSystem& files,
                             std::optional<CommandResult>* text = nullptr) {
    CommandResult result;
    try {
        check_outputs(request, files);
        if (request.plot && request.json) throw coded_usage_error("usage.plot_and_json", "");
    } catch (const UsageError& e) {
        return usage_error(e);
    }
    std::vector<OpenedDesign> opened;
    std::string error;
    if (!open_designs(request, files, opened, error)) return no_result(result, error);
    ComparedDesigns c;
    const bool keep_text = text && text_beside(request);
    if (std::optional<CommandResult> ended = compute_compared(request, files, opened, keep_text, c, result))
        return *ended;
    if (keep_text) {
        CommandResult t = result;
        t.out = comparison_text(without_svg(request), opened, c.text_results, {});
        *text = t;
    }
    const std::vector<FrequencyChart> charts = compared_charts(c.drawn);
    if (std::optional<CommandResult> ended = not_finite_comparison(opened, c, charts, result)) return *ended;
    return written_comparison(request, files, opened, c, charts, result);
}

// The library ranked under the request's bounds.
CommandResult rank_under_request(const Request& r, const FileSystem& files, const Driver* radiator, CommandResult result) {
    DriverLibrary library;
    if (!library_of(r, files, library, result)) return result;
    const BoundedRanking ranking = rank_under_bounds(library.drivers, ranking_bounds(r, radiator), ranking_goal(r));
    result.out = r.json ? ranking_under_bounds_json(r, ranking) : ranking_under_bounds_text(r, ranking, library.drivers);
    return result;
}

// The arguments read into the request and its designs' options checked;
// --help and --version answered. A result where the run ends there.
std::optional<CommandResult> read_request(const std::vector<std::string>& args, const BoxTypes& box_types,
                                         Request& request) {
    try {
        request = read_options(args, box_types);
    } catch (const UsageError& e) {
        return usage_error(e);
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
    try {
        check_designs(request);
    } catch (const UsageError& e) {
        return usage_error(e);
    }
    return std::nullopt;
}

// The design the request describes: the one design file opened with the
// options beside it, or the request alone. False where the file is not read.
bool design_of(const Request& request, const FileSystem& files, SavedDesign& design, CommandResult& result) {
    if (request.open_paths.size() != 1) {
        design.request = request;
        return true;
    }
    std::vector<OpenedDesign> opened;
    std::string error;
    if (!open_designs(request, files, opened, error)) {
        result = no_result(result, error);
        return false;
    }
    design = with_options_over(opened.front().design, request);
    return true;
}

// What goes together checked and the task chosen (none for a listing of
// drivers, a fit alone, a ranking under bounds); a usage error's result.
std::optional<CommandResult> check_design(const Request& r, const FileSystem& files) {
    try {
        check_together(r, files);
        if (!r.list_drivers && !fit_alone(r) && !asks_for_bounds(r)) checked_task(r);
    } catch (const UsageError& e) {
        return usage_error(e);
    }
    return std::nullopt;
}

// The measured driver of --fit put in the design with its notes; a result
// where the run ends there (a fit alone, a failure).
std::optional<CommandResult> with_fitted_driver(const Request& r, const FileSystem& files, SavedDesign& design,
                                                std::vector<Diagnostic>& driver_notes, CommandResult& result) {
    FittedDriver fitted;
    if (!fitted_driver(r, files, fitted, result)) return result;
    design.driver = SavedDriver{DriverSource::fit, fitted.driver, "", fitted_curve_names(r)};
    driver_notes = fitted.notes;
    // The Re and Sd typed for the fit are in its record: the design holds them there.
    design.request.numbers.re.reset();
    design.request.numbers.sd.reset();
    if (fit_alone(r)) return fit_results(r, fitted, design, files, result);
    if (!write_fitted_driver(r, fitted, files, result)) return result;
    return std::nullopt;
}

// The command line; `text` and `with_limits` as run_request's (several
// designs are computed with their limits).
CommandResult run_arguments(const std::vector<std::string>& args, const FileSystem& files,
                            std::optional<CommandResult>* text, bool with_limits = true,
                            const BoxTypes& box_types = standard_box_types()) {
    Request request;
    if (std::optional<CommandResult> ended = read_request(args, box_types, request)) return *ended;
    if (request.open_paths.size() > 1) return run_comparison(request, files, text);
    CommandResult result;
    SavedDesign design;
    if (!design_of(request, files, design, result)) return result;
    if (std::optional<CommandResult> ended = check_design(design.request, files)) return *ended;
    const Request& r = design.request;
    if (r.list_drivers) return list_drivers(r, files);
    Driver driver, radiator;
    if (r.driver && !design.driver && !find_driver(r, files, driver, result, design.driver)) return result;
    std::vector<Diagnostic> driver_notes = design.driver ? driver_notes_of(*design.driver) : std::vector<Diagnostic>{};
    if (r.fit.asked()) {  // the measured driver: its own results, or the driver of the task
        if (std::optional<CommandResult> ended = with_fitted_driver(r, files, design, driver_notes, result)) return *ended;
    }
    if (!r.radiator_file.empty() && !design.radiator &&
        !read_radiator(r.radiator_file, files, radiator, result, design.radiator))
        return result;
    if (asks_for_bounds(r))
        return rank_under_request(r, files, design.radiator ? &design.radiator->record : nullptr, result);
    return run_request(r, files, design, driver_notes, result, text, with_limits);
}

}  // namespace

CommandResult last_handler(const std::function<CommandResult()>& run) {
    constexpr std::size_t longest_reason = 200;
    std::string failed;
    try {
        return run();
    } catch (const std::bad_alloc&) {
        failed = text("failure.out_of_memory");
    } catch (const std::exception& e) {
        failed = text("failure.internal_because", {{"reason", cut_to_width(printable(e.what()), longest_reason)}});
    } catch (...) {
        failed = text("failure.internal");
    }
    CommandResult r;
    r.status = 1;
    r.err = "rezonatrix: " + text("failure.stopped", {{"failure", failed}}) + "\n";
    return r;
}

CommandResult run_command_line(const std::vector<std::string>& args) { return run_command_line(args, files_on_disk()); }

CommandResult run_command_line(const std::vector<std::string>& args, const FileSystem& files) {
    return run_arguments(args, files, nullptr);
}

CommandResult run_command_line(const std::vector<std::string>& args, const FileSystem& files, const BoxTypes& box_types) {
    return run_arguments(args, files, nullptr, true, box_types);
}

namespace {

// The arguments followed by --svg - and, for a width other than 0, --svg-width=W.
std::vector<std::string> chart_arguments(std::vector<std::string> args, int svg_width) {
    args.insert(args.end(), {"--svg", "-"});
    if (svg_width) args.push_back("--svg-width=" + std::to_string(svg_width));
    return args;
}

}  // namespace

TextAndChart run_text_and_chart(const std::vector<std::string>& args, int svg_width, const FileSystem& files) {
    std::optional<CommandResult> text;
    TextAndChart both;
    both.chart = run_arguments(chart_arguments(args, svg_width), files, &text);
    // A run that ends before its design is computed (a usage error, a file
    // not read, a fit alone) is the text's own.
    both.text = text ? *text : run_command_line(args, files);
    return both;
}

CommandResult run_charts_alone(const std::vector<std::string>& args, int svg_width, const FileSystem& files) {
    return run_arguments(chart_arguments(args, svg_width), files, nullptr, false);
}
