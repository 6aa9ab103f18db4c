// The warnings of a run's design, each a diagnostic whose text
// is one line.
#include "design/design_warnings.h"

#include <cmath>

#include "core/design_checks.h"
#include "core/frequency_axis.h"
#include "drivers/driver_checks.h"
#include "text/number_text.h"
#include "text/texts.h"

namespace {

using Warnings = std::vector<Diagnostic>;

// The losses the alignment's fits assume: QL 7 (typed or by default), no QA, no QP.
bool fits_losses(const BoxLosses& l) {
    auto none = [](double q) { return q == 0 || std::isinf(q); };
    return (l.ql == 0 || l.ql == default_leak_losses) && none(l.qa) && none(l.qp);
}

// The option a port's warning concerns: the one that gave its size.
std::string port_field(const PortRequest& asked) { return asked.option; }

void add_fit_warnings(const DesignOutcome& out, const Inputs& in, Warnings& w) {
    const Design& d = out.design;
    if (out.box_task) {
        FitCoverage c = fit_coverage(*out.box_task, in.given);
        if (!c.covered)
            w.push_back({"fit.ratio_outside", "", {{"ratio_name", c.ratio_name}, {"ratio", number_text(c.ratio)},
                                                   {"low", number_text(c.range.low)}, {"high", number_text(c.range.high)}}});
    }
    if (out.box && out.speaker) {
        // The design's speaker as the run has it: the f3 of an own box is its
        // curve's and agrees; the fits' (QL 7, no Rg) may not, and where the
        // run's losses or Rg are not the fits' its curve's f3 is told anyway.
        const CutoffAgreement a = cutoff_agreement(d, *out.speaker);
        if (!a.applies) return;
        const bool fits_conditions = fits_losses(in.losses) && !(in.series_resistance > 0);
        const TextValues f3s{{"model_f3", number_text(a.model_f3)}, {"f3", number_text(d.f3)}};
        if (out.box_task && !fits_conditions && number_text(a.model_f3) != number_text(d.f3))
            w.push_back({"fit.f3_of_losses", "", f3s});
        else if (!a.agrees)
            w.push_back({"fit.f3_disagrees", "", f3s});
    }
}

// A drive beyond the drivers' rated power (of all of them together); behind
// Rg, the power they receive of it.
void add_drive_warning(const Inputs& in, const DesignOutcome& out, Warnings& w) {
    const double pe = out.speaker ? out.speaker->driver.pe : in.driver.pe;
    if (!(pe > 0)) return;
    const TextValue rated{"pe", number_text(pe)};
    if (out.speaker && out.drive.known && out.drive.drive.series_resistance > 0) {
        const auto received = static_cast<double>(out.drive.power * received_share(out.speaker->driver, out.drive.drive));
        const TextValue given = in.voltage > 0 ? TextValue{"voltage", number_text(in.voltage)}
                                               : TextValue{"power", number_text(out.drive.power)};
        if (received > pe)
            w.push_back({in.voltage > 0 ? "drive.voltage_received_over" : "drive.power_received_over",
                         in.voltage > 0 ? "--voltage" : "--power",
                         {given, {"received", number_text_past(received, pe)}, rated}});
        return;
    }
    if (in.voltage > 0 && out.drive.known && out.drive.power > pe)
        w.push_back({"drive.voltage_over", "--voltage",
                     {{"voltage", number_text(in.voltage)}, {"power", number_text_past(out.drive.power, pe)}, rated}});
    else if (in.power > 0 && in.power > pe)
        w.push_back({"drive.power_over", "--power", {{"power", number_text_past(in.power, pe)}, rated}});
}

void add_port_air_warning(const PortAirPeak& air, const DesignRequest& r, Warnings& w) {
    if (!air.has_port) return;
    const SpeakerLimits::Peak& p = air.peak;
    const bool rear = air.vent == PortVent::rear;
    if (p.port_velocity > audible_port_velocity)
        w.push_back({rear ? "rear_port.velocity_over" : "port.velocity_over", port_field(rear ? r.rear_port : r.port),
                     {{"velocity", number_text_past(p.port_velocity, audible_port_velocity)},
                      {"frequency", number_text(p.frequency)},
                      {"audible", number_text(audible_port_velocity)},
                      {"area_min", number_text(p.port_area_min)},
                      {"diameter_min", number_text(p.port_diameter_min)}}});
}

// The option of the drive the excursion is at: the one typed, or none (Pe).
std::string drive_field(const Inputs& in) {
    return in.voltage > 0 ? "--voltage" : in.power > 0 ? "--power" : "";
}

// The largest excursion of a cone (`code`: the cone's, the radiator's) at
// the drive where it passes its Xmax.
void add_largest_past_xmax(const SpeakerLimits::Largest& most, double xmax, const char* code, const Inputs& in,
                           const std::string& drive, Warnings& w) {
    if (most.value > xmax)
        w.push_back({code, drive_field(in),
                     {{"drive", drive}, {"excursion", number_text_past(most.value, xmax)},
                      {"frequency", number_text(most.frequency)}, {"xmax", number_text(xmax)}}});
}

// The cone (and the radiator) past Xmax at the drive: anywhere on the
// charts' axis, and for the cone at each frequency asked for.
void add_excursion_warnings(const SpeakerLimits& limits, const DesignOutcome& out, const DesignRequest& r, const Inputs& in,
                            Warnings& w) {
    std::vector<double> marks;
    for (const BoxMark& m : out.marks) marks.push_back(m.frequency);
    FrequencySpan span;
    if (!marks_span(marks, span)) return;
    const std::string& drive = out.drive.text;
    const FrequencySpan axis = axis_span(span);
    const double xmax = limits.xmax();
    if (limits.has_excursion() && xmax > 0) {
        add_largest_past_xmax(limits.largest_excursion(axis.low, axis.high), xmax, "cone.excursion_over", in, drive,
                              w);
        for (double f : r.at) {
            const double x = limits.excursion(f);
            if (x > xmax)
                w.push_back({"cone.excursion_over_at", "--at",
                             {{"frequency", number_text(f)}, {"drive", drive},
                              {"excursion", number_text_past(x, xmax)}, {"xmax", number_text(xmax)}}});
        }
    }
    const double radiator_xmax = limits.radiator_xmax();
    if (limits.has_radiator_excursion() && radiator_xmax > 0) {
        add_largest_past_xmax(limits.largest_radiator_excursion(axis.low, axis.high), radiator_xmax,
                              "radiator.excursion_over", in, drive, w);
    }
}

// A port that cannot be built in its chamber, or whose pipe resonance
// falls into the band it works in.
void add_port_box_warnings(const BoxPort& port, const PortRequest& asked, bool rear, Warnings& w) {
    if (!port.built()) return;
    Design box;
    box.vb = port.volume;
    box.fb = port.tuning;
    box.port_area = port.size.area;
    box.port_length = port.size.length;
    const PortFit fit = port_fit(box);
    const std::string field = port_field(asked);
    if (!fit.volume_fits)
        w.push_back({rear ? "rear_port.volume_over" : "port.volume_over", field,
                     {{"volume", number_text(fit.volume)}, {"volume_symbol", port.volume_symbol},
                      {"box_volume", number_text(port.volume)}}});
    if (!fit.length_fits)
        w.push_back({rear ? "rear_port.length_over" : "port.length_over", field,
                     {{"length", number_text(port.size.length)}, {"chamber", port.chamber},
                      {"volume_symbol", port.volume_symbol}, {"side", number_text(fit.cube_side)}}});
    const double pipe = pipe_resonance(port.size), lowest = pipe_resonance_margin * port.tuning;
    if (pipe < lowest)
        w.push_back({rear ? "rear_port.pipe_resonance_low" : "port.pipe_resonance_low", field,
                     {{"pipe", number_text(pipe)}, {"margin", number_text(pipe_resonance_margin)},
                      {"tuning_symbol", port.tuning_symbol}, {"lowest", number_text(lowest)}}});
}

// A port whose length came out at 0 or below.
void add_port_length_warning(const PortRequest& asked, const BoxPort& port, bool rear, Warnings& w) {
    if (asked.form == PortForm::none || port.size.length > 0) return;
    w.push_back({rear ? "rear_port.length_not_positive" : "port.length_not_positive", port_field(asked),
                 {{"length", number_text(port.size.length)}}});
}

// A fourth-order bandpass designed from S outside the range its formulas
// are meant for.
void add_bandpass_warning(const DesignRequest& r, Warnings& w) {
    if (!r.numbers.s) return;
    const double s = *r.numbers.s;
    if (s < 0.5 || s > 0.7) w.push_back({"bandpass.s_outside", "--s", {{"s", number_text(s)}}});
}

// A bandpass whose level between fl and fh falls deeper than their 3 dB
// below the peak.
void add_band_dip_warning(const Band& band, Warnings& w) {
    if (!band.found || !band.dip) return;
    w.push_back({"bandpass.band_dip", "",
                 {{"low", number_text(band.low)}, {"high", number_text(band.high)},
                  {"frequency", number_text(band.dip_frequency)},
                  {"depth", number_text(band.peak_level - band.dip_level)}}});
}

// The figures of the limits that lack some quantity, each with its names:
// "Vd: Sd, Xmax; eta0 i skutecznosc: Qes"; "" where none lacks any.
struct LackingFigures {
    std::string list;
    void need(bool shown, const std::string& figures, std::initializer_list<std::pair<bool, std::string>> quantities) {
        if (shown) return;
        std::string names;
        for (const auto& q : quantities)
            if (!q.first) names += (names.empty() ? "" : ", ") + q.second;
        if (names.empty()) return;
        list += (list.empty() ? "" : "; ") + figures + ": " + names;
    }
};

// What the limits asked for (an option of theirs typed, or --at) still
// need, figure by figure.
void add_missing_warning(const SpeakerLimits* limits, const Inputs& in, const DesignOutcome& out, const DesignRequest& r,
                         Warnings& w) {
    const TypedNumbers& typed = r.numbers;
    // With --fit, --sd is the measured driver's, as a driver file's Sd.
    const bool asked = typed.qes || (typed.sd && !r.fit.asked()) || typed.xmax || typed.pe || typed.power || typed.voltage || !r.at.empty();
    if (!asked || !out.box || out.limits_skipped) return;
    const DriverDatasheet& d = in.driver;
    const bool qes = d.qes > 0, sd = d.sd > 0, xmax = d.xmax > 0, pe = d.pe > 0, drive = out.drive.known;
    const bool vented = out.speaker && !out.speaker->box.vents.empty();
    const std::string power = text("need.drive");
    LackingFigures f;
    f.need(limits && limits->has_displaced_volume(), "Vd", {{sd, "Sd"}, {xmax, "Xmax"}});
    f.need(limits && limits->has_efficiency(), text("limits.figures.efficiency"), {{qes, "Qes"}});
    f.need(limits && limits->has_maximum_level(),
           text(vented || !out.speaker ? "limits.figures.vented_maximum" : "limits.figures.maximum_level"),
           {{qes, "Qes"}, {sd, "Sd"}, {xmax, "Xmax"}, {pe, "Pe"}});
    if (!r.at.empty()) {
        f.need(limits && limits->has_level(), text("limits.figures.level_at"), {{qes, "Qes"}, {drive, power}});
        f.need(limits && limits->has_excursion(), text("limits.figures.excursion_at"),
               {{qes, "Qes"}, {sd, "Sd"}, {drive, power}});
    }
    if (!f.list.empty()) w.push_back({"limits.need", "", {{"needs", f.list}}});
}

}  // namespace

std::vector<Diagnostic> driver_file_warnings(const Driver& driver, DriverFileRole role) {
    const bool radiator = role == DriverFileRole::radiator;
    const char* field = radiator ? "--radiator" : "--driver";
    Warnings w;
    for (const PlausibleRange* q : implausible_quantities(driver))
        w.push_back({radiator ? "radiator_file.implausible" : "driver_file.implausible", field,
                     {{"quantity", q->name}, {"value", number_text(driver.*q->member)}, {"unit", q->unit},
                      {"low", number_text(q->low)}, {"high", number_text(q->high)}, {"file_unit", q->file_unit}}});
    if ((driver.l2 > 0) != (driver.r2 > 0)) {
        const char* code = driver.l2 > 0 ? (radiator ? "radiator_file.l2_without_r2" : "driver_file.l2_without_r2")
                                         : (radiator ? "radiator_file.r2_without_l2" : "driver_file.r2_without_l2");
        w.push_back({code, field, {}});
    }
    return w;
}

std::vector<Diagnostic> design_warnings(const DesignRequest& r, const Inputs& in, const SpeakerLimits* limits,
                                        const std::vector<PortAirPeak>& peaks, const DesignOutcome& out) {
    Warnings w;
    add_port_length_warning(r.port, out.port, false, w);
    add_port_length_warning(r.rear_port, out.rear_port, true, w);
    add_fit_warnings(out, in, w);
    add_drive_warning(in, out, w);
    if (limits) {
        for (const PortAirPeak& air : peaks) add_port_air_warning(air, r, w);
        add_excursion_warnings(*limits, out, r, in, w);
    }
    add_port_box_warnings(out.port, r.port, false, w);
    add_port_box_warnings(out.rear_port, r.rear_port, true, w);
    add_bandpass_warning(r, w);
    add_band_dip_warning(out.band, w);
    add_missing_warning(limits, in, out, r, w);
    return w;
}
