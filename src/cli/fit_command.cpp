// --fit on the command line: the measured curves read through the file
// system, the free-air fit and the second curve's Vas, the driver's record
// of them, and the fit's results, charts and .wdr.
#include "cli/fit_command.h"

#include <cmath>
#include <optional>

#include "chart/impedance_charts.h"
#include "cli/results.h"
#include "design/parameters.h"
#include "drivers/driver_lookup.h"
#include "drivers/impedance_reader.h"
#include "drivers/wdr_writer.h"
#include "text/json_writer.h"
#include "text/messages.h"
#include "text/number_text.h"
#include "text/texts.h"
#include "text/utf8.h"

namespace {

// The options of --fit given without it.
void check_without_fit(const Request& r) {
    std::string names;
    for (const Parameter& p : parameters())
        if (p.needs && std::string(p.needs) == "--fit" && lacks_need(r, p)) names += (names.empty() ? "" : ", ") + std::string(p.name);
    if (!names.empty())
        throw coded_usage_error(names.find(',') == std::string::npos ? "fit.option_only_with_fit" : "fit.options_only_with_fit",
                                "", {{"options", names}});
}

// The second curve: a mass with its curve, or a box with its curve, or none.
void check_second_curve(const Request& r) {
    const TypedNumbers& n = r.numbers;
    const FitRequest& f = r.fit;
    if (n.added_mass && n.test_box)
        throw coded_usage_error("fit.mass_and_box", "--added-mass");
    if (n.added_mass.has_value() != !f.loaded.empty())
        throw coded_usage_error(n.added_mass ? "fit.mass_needs_curve" : "fit.curve_needs_mass", "");
    if (n.test_box.has_value() != !f.boxed.empty())
        throw coded_usage_error(n.test_box ? "fit.box_needs_curve" : "fit.curve_needs_box", "");
    // The largest values a measurement takes with --fit: far beyond any
    // driver and any jig, and small enough that every result stays a finite
    // number (--sd has its range in every run).
    for (const Parameter& p : parameters()) {
        if (!p.largest_with_fit) continue;
        const std::optional<double>& v = n.*p.number;
        if (v && *v > p.largest_with_fit)
            throw coded_usage_error("fit.value_over", p.name,
                                    {{"option", p.name},
                                     {"largest", number_text(p.largest_with_fit)},
                                     {"unit", std::string(" ") + p.unit},
                                     {"value", number_text(*v)}});
    }
}

// Vas measured by the second curve: the added mass with Sd, or the test box.
bool vas_measured(const TypedNumbers& n) { return n.test_box || (n.added_mass && n.sd); }

// The .wdr written: of a driver with Vas (a driver file has it); with
// --write-driver -, alone on the standard output.
void check_written_driver(const Request& r, bool alone) {
    if (r.fit.write_path.empty()) return;
    if (!vas_measured(r.numbers))
        throw coded_usage_error("fit.written_driver_needs_vas", "--write-driver");
    if (r.fit.write_path != "-") return;
    if (!alone) throw coded_usage_error("fit.written_driver_alone", "--write-driver");
    const char* beside = r.json ? "--json" : r.plot ? "--plot" : r.svg && r.svg_path == "-" ? "--svg -"
                         : r.save_path == "-"     ? "--save -"
                                                  : nullptr;
    if (beside)
        throw coded_usage_error("fit.written_driver_beside", "--write-driver", {{"option", beside}});
}

// The design of the fit alone (the measured driver, without a box): with
// Vas, as every design's driver has it.
void check_saved_design(const Request& r) {
    if (!r.save_path.empty() && !vas_measured(r.numbers))
        throw coded_usage_error("fit.saved_design_needs_vas", "--save");
}

void failed_with(CommandResult& result, const std::string& message) {
    result.status = 1;
    result.out.clear();
    result.err += "rezonatrix: " + message + "\n";
}

bool read_curve(const std::string& path, const FileSystem& files, ImpedanceCurve& curve, CommandResult& failed) {
    std::string bytes, why;
    const PathKind kind = files.kind(path);
    if (kind == PathKind::missing) {
        failed_with(failed, text("file.missing", {{"path", printable(path)}}));
        return false;
    }
    if (kind == PathKind::other) why = not_a_regular_file;
    if (!why.empty() || !files.read(path, largest_impedance_file + 1, bytes, why)) {
        failed_with(failed, text("file.unreadable", {{"path", printable(path)}, {"reason", printable(why)}}));
        return false;
    }
    ImpedanceFile file = read_impedance_file(bytes);
    if (!file.is_curve) {
        failed_with(failed, text("fit.not_a_curve", {{"path", printable(path)}, {"reason", file.reason}}));
        return false;
    }
    curve = std::move(file.curve);
    return true;
}

using Notes = std::vector<Diagnostic>;

// A curve's note: its code, the option that named the curve, its values
// after the curve's name.
struct CurveNotes {
    std::string curve;  // as the notes name it
    std::string field;  // --fit, --loaded, --boxed
    Notes& notes;
    void add(const char* code, TextValues values = {}) const {
        values.insert(values.begin(), {"curve", curve});
        notes.push_back({code, field, std::move(values)});
    }
};

// How the fit read a curve where its columns were not a driver's curve in
// Hz, ohm and degrees.
void add_reading_notes(const CurveNotes& notes, const CurveReading& reading) {
    if (reading.frequencies_in_khz) notes.add("fit.curve_in_khz");
    if (reading.phase_in_radians) notes.add("fit.phase_in_radians");
    if (reading.phase_reversed) notes.add("fit.phase_reversed");
}

// Where the curve falls short of a driver's measurement.
void add_span_notes(const CurveNotes& notes, const ImpedanceFit& fit) {
    const CurveSpan& s = fit.span;
    if (s.starts_high) notes.add("fit.starts_high", {{"first", number_text(s.first)}});
    if (s.ends_low) notes.add("fit.ends_low", {{"last", number_text(s.last)}});
    if (s.peak_at_start)
        notes.add("fit.peak_at_start", {{"first", number_text(s.first)}, {"f1", number_text(fit.classic.f1)}});
    if (s.peak_at_end) notes.add("fit.peak_at_end", {{"last", number_text(s.last)}, {"f2", number_text(fit.classic.f2)}});
}

// What the fit of the curve at `path` (named by the option `field`) tells
// of it: how its columns were read, its points thinned, where it falls
// short, its phase set aside, a residual above poor_fit_residual.
Notes curve_notes(const std::string& path, const char* field, const ImpedanceFit& fit) {
    Notes notes;
    const CurveNotes curve{printable(path), field, notes};
    add_reading_notes(curve, fit.reading);
    if (fit.points_fitted < fit.points)
        curve.add("fit.points_thinned",
                  {{"points", std::to_string(fit.points)}, {"fitted", std::to_string(fit.points_fitted)}});
    add_span_notes(curve, fit);
    if (fit.phase_set_aside) curve.add("fit.phase_set_aside", {{"residual", number_text(fit.phase_residual)}});
    if (fit.residual > poor_fit_residual) curve.add("fit.poor_residual", {{"residual", number_text(fit.residual)}});
    return notes;
}

// The second curve read and fitted with the free-air fit's Re.
bool second_measurement(const Request& r, const FileSystem& files, FittedDriver& fitted, CommandResult& failed) {
    SecondMeasurement& s = fitted.second;
    const TypedNumbers& n = r.numbers;
    if (!n.added_mass && !n.test_box) return true;
    s.curve = n.added_mass ? SecondCurve::added_mass : SecondCurve::test_box;
    s.mass = n.added_mass.value_or(0);
    s.volume = n.test_box.value_or(0);
    ImpedanceCurve curve;
    const std::string& path = n.added_mass ? r.fit.loaded : r.fit.boxed;
    if (!read_curve(path, files, curve, failed)) return false;
    s.fit = fit_impedance(curve, fitted.fit.model.re);
    if (s.fit.fitted) {
        const Notes notes = curve_notes(path, n.added_mass ? "--loaded" : "--boxed", s.fit);
        fitted.notes.insert(fitted.notes.end(), notes.begin(), notes.end());
    }
    return true;
}

// The record of the measured driver, as a driver file's: the fit's values
// (its coil's L2 and R2 where it kept them), the typed Sd, Xmax and Pe, the
// half-space sensitivity as its SPL.
Driver record_of(const Request& r, const MeasuredDriver& m) {
    Driver d;
    d.brand = r.fit.brand;
    d.model = r.fit.model;
    d.file = file_name(r.fit.curve);
    d.fs = m.free_air.fs;
    d.qts = m.qts;
    d.qes = m.free_air.qes;
    d.qms = m.free_air.qms;
    d.re = m.free_air.re;
    d.le = m.free_air.le;
    d.l2 = m.free_air.l2;
    d.r2 = m.free_air.r2;
    d.vas = m.vas;
    d.mms = m.mms;
    d.cms = m.cms;
    d.bl = m.bl;
    d.spl = m.sensitivity;
    d.sd = r.numbers.sd.value_or(0);
    d.xmax = r.numbers.xmax.value_or(0);
    d.pe = r.numbers.pe.value_or(0);
    return d;
}

// The first of the record's quantities that is not a finite number, or nullptr.
const DriverField* not_finite_field(const Driver& d) {
    for (const DriverField& f : driver_fields)
        if (!std::isfinite(d.*f.member)) return &f;
    return nullptr;
}

// ---- the results of --fit alone

struct ShownField {
    const char* label;
    double Driver::*member;
};
// The driver's quantities in text, in this order, where known.
const ShownField shown_fields[] = {
    {"fs", &Driver::fs},   {"Re", &Driver::re},     {"Le", &Driver::le},   {"Qms", &Driver::qms},
    {"Qes", &Driver::qes}, {"Qts", &Driver::qts},   {"Vas", &Driver::vas}, {"Sd", &Driver::sd},
    {"Mms", &Driver::mms}, {"Cms", &Driver::cms},   {"Bl", &Driver::bl},   {"Xmax", &Driver::xmax},
    {"Pe", &Driver::pe},
};

std::string line(const std::string& label, double value, const char* unit) {
    return label + " = " + number_text(value) + unit + "\n";
}

bool lossy(const ImpedanceFit& fit) { return fit.coil == CoilModel::lossy_inductance; }

// The second curve's resonance, its symbols by the kind of curve.
std::string second_as_text(const SecondMeasurement& s) {
    if (s.curve == SecondCurve::none) return "";
    const ImpedanceModel& m = s.fit.model;
    std::string lines = s.curve == SecondCurve::added_mass
                           ? line("fs'", m.fs, " Hz")
                           : line("fct", m.fs, " Hz") + line("Qect", m.qes, "") + line("Qtct", s.fit.qts, "");
    return lines + line(text("fit.second_residual"), s.fit.residual, " %");
}

// The measurement's warnings, then what it leaves unknown.
Notes warnings_of(const FittedDriver& fitted) {
    Notes w = fitted.notes;
    for (Diagnostic& d : unknown_quantities(fitted)) w.push_back(std::move(d));
    return w;
}

std::string fit_warning_lines(const FittedDriver& fitted) { return warning_lines(warnings_of(fitted)); }

// A quantity the fit found: above 0, and Le above the fit's least (a coil
// whose curve shows no inductance has none to print).
bool found(const Driver& d, double Driver::*member) {
    const double v = d.*member;
    return member == &Driver::le ? v > least_fitted_inductance * (1 + 1e-6) : v > 0;
}

std::string fit_as_text(const FittedDriver& fitted) {
    const Driver& d = fitted.driver;
    const MeasuredDriver& m = fitted.measured;
    std::string lines = text("result.driver") + " = " + printable(driver_name(d)) + "\n";
    for (const ShownField& f : shown_fields)
        if (found(d, f.member)) lines += line(f.label, d.*f.member, driver_field(f.member).unit);
    if (m.efficiency > 0)
        lines += line(text("result.efficiency"), m.efficiency, " %") +
                line(text("result.sensitivity"), m.sensitivity, " dB");
    const ImpedanceFit& fit = fitted.fit;
    const std::string coil = lossy(fit) ? "Le + L2||R2" : found(d, &Driver::le) ? "Le" : text("fit.coil_without_inductance");
    lines += text("fit.coil_model") + " = " + coil + "\n";
    if (lossy(fit)) lines += line("L2", fit.model.l2, " mH") + line("R2", fit.model.r2, " ohm");
    lines += line(text("fit.residual"), fit.residual, " %");
    return lines + second_as_text(fitted.second) + fit_warning_lines(fitted);
}

void model_as_json(JsonWriter& json, const ImpedanceFit& fit) {
    const ImpedanceModel& m = fit.model;
    json.string("model", lossy(fit) ? "lossy_inductance" : "inductance");
    json.number("re", m.re).number("fs", m.fs).number("qms", m.qms).number("qes", m.qes).number("qts", fit.qts);
    json.number("le", m.le);
    if (lossy(fit)) json.number("l2", m.l2).number("r2", m.r2);
    json.number("residual", fit.residual);
}

void points_as_json(JsonWriter& json, const ImpedanceFit& fit) {
    json.integer("points", static_cast<long long>(fit.points));
    json.integer("points_fitted", static_cast<long long>(fit.points_fitted));
}

std::string fit_as_json(const FittedDriver& fitted) {
    JsonWriter json;
    json.begin_object().begin_object("driver");
    driver_as_json(json, fitted.driver);
    json.end_object().begin_object("fit");
    const ImpedanceFit& fit = fitted.fit;
    model_as_json(json, fit);
    json.string("matched", fit.used_phase ? "magnitude_and_phase" : "magnitude");
    if (fit.phase_set_aside) json.number("phase_residual", fit.phase_residual);
    json.string("re_source", fit.re_from_curve ? "curve" : "given");
    points_as_json(json, fit);
    const MeasuredDriver& m = fitted.measured;
    if (m.efficiency > 0) json.number("eta0", m.efficiency).number("sensitivity", m.sensitivity);
    const ClassicEstimate& c = fit.classic;
    json.begin_object("classic").number("re", c.re).number("fs", c.fs).number("zmax", c.zmax).number("r0", c.r0);
    json.number("f1", c.f1).number("f2", c.f2).number("qms", c.qms).number("qes", c.qes).number("qts", c.qts);
    json.end_object();
    const SecondMeasurement& s = fitted.second;
    if (s.curve != SecondCurve::none) {
        json.begin_object("second");
        if (s.curve == SecondCurve::added_mass)
            json.string("curve", "added_mass").number("mass", s.mass);
        else
            json.string("curve", "test_box").number("volume", s.volume);
        model_as_json(json, s.fit);
        points_as_json(json, s.fit);
        json.end_object();
    }
    json.end_object();
    warnings_as_json(json, warnings_of(fitted));
    json.end_object();
    return json.text() + "\n";
}

bool write_file_named(const std::string& path, const std::string& text, const FileSystem& files,
                      CommandResult& result) {
    const std::string failure = write_failure(files, path, text);
    if (failure.empty()) return true;
    failed_with(result, failure);
    return false;
}

}  // namespace

std::vector<Diagnostic> unknown_quantities(const FittedDriver& fitted) {
    const SecondCurve curve = fitted.second.curve;
    const MeasuredDriver& m = fitted.measured;
    if (curve == SecondCurve::none) return {{"fit.unknown_without_second_curve", "", {}}};
    if (curve == SecondCurve::added_mass && !(m.vas > 0)) return {{"fit.vas_unknown_without_sd", "--sd", {}}};
    if (curve == SecondCurve::test_box && !(m.mms > 0)) return {{"fit.mass_unknown_without_sd", "--sd", {}}};
    return {};
}

bool fit_alone(const Request& r) {
    return r.fit.asked() && r.given_set.empty() && r.port.form == PortForm::none && !r.box;
}

void check_fit_options(const Request& r) {
    if (!r.fit.asked()) {
        check_without_fit(r);
        return;
    }
    if (r.driver) throw coded_usage_error("fit.fit_and_driver", "--driver");
    check_second_curve(r);
    const bool alone = fit_alone(r);
    check_written_driver(r, alone);
    if (alone) {
        check_saved_design(r);
        const std::string unused = unused_parameters(r, &Parameter::unused_by_fit);
        if (!unused.empty())
            throw coded_usage_error("fit.options_unused", "--fit", {{"options", unused}});
        if (r.plot && r.json) throw coded_usage_error("usage.plot_and_json", "");
        return;
    }
    if (r.rank) return;  // the ranking takes no driver, and says so
    const TypedNumbers& n = r.numbers;
    if (!r.given_set.has(Quantity::vas) && !vas_measured(n))
        throw coded_usage_error("fit.driver_in_box_needs_vas", "--fit");
}

bool fitted_driver(const Request& r, const FileSystem& files, FittedDriver& fitted, CommandResult& failed) {
    if (!read_curve(r.fit.curve, files, fitted.curve, failed)) return false;
    const std::optional<double>& re = r.numbers.re;
    fitted.fit = fit_impedance(fitted.curve, re.value_or(0));
    if (!fitted.fit.fitted) {
        failed_with(failed, text("fit.no_parameters", {{"curve", printable(r.fit.curve)}, {"reason", fitted.fit.reason}}));
        return false;
    }
    fitted.notes = curve_notes(r.fit.curve, "--fit", fitted.fit);
    read_as_fitted(fitted.curve, fitted.fit.reading);  // charted as fitted
    if (!second_measurement(r, files, fitted, failed)) return false;
    fitted.measured = measured_driver(fitted.fit, fitted.second, r.numbers.sd.value_or(0));
    if (!fitted.measured.measured) {
        failed_with(failed, text("fit.no_vas", {{"curve", printable(r.numbers.added_mass ? r.fit.loaded : r.fit.boxed)},
                                                {"reason", fitted.measured.reason}}));
        return false;
    }
    fitted.driver = record_of(r, fitted.measured);
    if (const DriverField* f = not_finite_field(fitted.driver)) {
        failed_with(failed, text("fit.not_finite", {{"quantity", f->file_key}, {"value", number_text(fitted.driver.*f->member)}}));
        return false;
    }
    if (fitted.fit.re_from_curve)
        fitted.notes.push_back({"fit.re_from_curve", "--re", {{"re", number_text(fitted.driver.re)}}});
    return true;
}

bool write_fitted_driver(const Request& r, const FittedDriver& fitted, const FileSystem& files,
                         CommandResult& result) {
    const std::string& path = r.fit.write_path;
    if (path.empty()) return true;
    return write_file_named(path, wdr_text(fitted.driver), files, result);
}

CommandResult fit_results(const Request& r, const FittedDriver& fitted, const SavedDesign& design, const FileSystem& files,
                          CommandResult result) {
    std::vector<FrequencyChart> charts;
    if (r.plot || r.svg) {
        const Driver& d = fitted.driver;
        const std::string caption = text("fit.chart_caption", {{"fs", number_text(d.fs)},
                                                               {"re", number_text(d.re)},
                                                               {"qms", number_text(d.qms)},
                                                               {"qes", number_text(d.qes)},
                                                               {"residual", number_text(fitted.fit.residual)}});
        charts = impedance_fit_charts(fitted.curve, fitted.fit.model, caption);
    }
    // The files on the disk first, then the one on the standard output alone
    // (the warnings on the error output), or the results.
    const auto on_disk = [](const std::string& path) { return !path.empty() && path != "-"; };
    const bool written =
        (!r.svg || !on_disk(r.svg_path) ||
         write_file_named(r.svg_path, svg_charts(charts, r.svg_width.value_or(0)), files, result)) &&
        (!on_disk(r.fit.write_path) || write_file_named(r.fit.write_path, wdr_text(fitted.driver), files, result)) &&
        (!on_disk(r.save_path) || write_file_named(r.save_path, design_file_text(design), files, result));
    if (!written) return result;
    const bool alone = (r.svg && r.svg_path == "-") || r.fit.write_path == "-" || r.save_path == "-";
    if (alone) {
        result.out = r.svg && r.svg_path == "-" ? svg_charts(charts, r.svg_width.value_or(0))
                     : r.fit.write_path == "-" ? wdr_text(fitted.driver)
                                               : design_file_text(design);
        result.err += fit_warning_lines(fitted);
        return result;
    }
    result.out = r.json ? fit_as_json(fitted) : fit_as_text(fitted);
    if (r.plot)
        for (const FrequencyChart& c : charts) result.out += "\n" + text_chart(c);
    return result;
}
