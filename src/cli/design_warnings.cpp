// The warnings of the command line's design, each one line of text.
#include "cli/design_warnings.h"

#include <cmath>

#include "chart/design_charts.h"
#include "cli/limits_results.h"
#include "core/design_checks.h"
#include "drivers/driver_checks.h"
#include "text/number_text.h"

namespace {

using Warnings = std::vector<std::string>;

// The losses the alignment's fits assume: QL 7 (typed or by default), no QA, no QP.
bool fits_losses(const BoxLosses& l) {
    auto none = [](double q) { return q == 0 || std::isinf(q); };
    return (l.ql == 0 || l.ql == default_leak_losses) && none(l.qa) && none(l.qp);
}

void add_fit_warnings(const TaskOutcome& out, const Inputs& in, Warnings& w) {
    const Design& d = out.design;
    if (out.box_task) {
        FitCoverage c = fit_coverage(*out.box_task, in.given);
        if (!c.covered)
            w.push_back(std::string(c.ratio_name) + " = " + number_text(c.ratio) + " lezy poza przedzialem od " +
                        number_text(c.range.low) + " do " + number_text(c.range.high) +
                        ", ktory dopasowania obejmuja dla Qts od 0.26 do 0.5");
    }
    if (out.box && out.speaker) {
        // The design's speaker as the run has it: the f3 of an own box is its
        // curve's and agrees; the fits' (QL 7, no Rg) may not, and where the
        // run's losses or Rg are not the fits' its curve's f3 is told anyway.
        const CutoffAgreement a = cutoff_agreement(d, *out.speaker);
        if (!a.applies) return;
        const bool fits_conditions = fits_losses(in.losses) && !(in.series_resistance > 0);
        if (out.box_task && !fits_conditions && number_text(a.model_f3) != number_text(d.f3))
            w.push_back("model odpowiedzi ze stratami i Rg projektu daje -3 dB przy " + number_text(a.model_f3) +
                        " Hz, a f3 = " + number_text(d.f3) + " Hz jest z dopasowan (QL 7, bez Rg)");
        else if (!a.agrees)
            w.push_back("model odpowiedzi daje -3 dB przy " + number_text(a.model_f3) + " Hz, a f3 = " +
                        number_text(d.f3) + " Hz: roznica ponad 10 %");
    }
}

// A drive beyond the drivers' rated power (of all of them together); behind
// Rg, the power they receive of it.
void add_drive_warning(const Inputs& in, const TaskOutcome& out, Warnings& w) {
    const double pe = out.speaker ? out.speaker->driver.pe : in.driver.pe;
    if (!(pe > 0)) return;
    if (out.speaker && out.drive.known && out.drive.drive.series_resistance > 0) {
        const auto received = static_cast<double>(out.drive.power * received_share(out.speaker->driver, out.drive.drive));
        const std::string drive = in.voltage > 0 ? "napiecie " + number_text(in.voltage) + " V (--voltage)"
                                                 : "moc " + number_text(out.drive.power) + " W (--power)";
        if (received > pe)
            w.push_back(drive + " daje glosnikowi " + number_text_past(received, pe) + " W, wiecej niz Pe = " + number_text(pe) +
                        " W");
        return;
    }
    if (in.voltage > 0 && out.drive.known && out.drive.power > pe)
        w.push_back("napiecie " + number_text(in.voltage) + " V (--voltage) daje " + number_text_past(out.drive.power, pe) +
                    " W, wiecej niz Pe = " + number_text(pe) + " W");
    else if (in.power > 0 && in.power > pe)
        w.push_back("moc " + number_text_past(in.power, pe) + " W (--power) przekracza Pe = " + number_text(pe) + " W");
}

void add_port_air_warning(const PortAirPeak& air, Warnings& w) {
    if (!air.has_port) return;
    const SpeakerLimits::Peak& p = air.peak;
    const char* port = air.vent == PortVent::rear ? "kanale tylnym" : "kanale";
    if (p.port_velocity > audible_port_velocity)
        w.push_back(std::string("predkosc powietrza w ") + port + " (Pe, Xmax) " +
                    number_text_past(p.port_velocity, audible_port_velocity) + " m/s (przy " +
                    number_text(p.frequency) + " Hz) przekracza " + number_text(audible_port_velocity) +
                    " m/s; najmniejszy przekroj, ktory jej nie przekracza: F = " + number_text(p.port_area_min) +
                    " cm^2 (kolo o srednicy " + number_text(p.port_diameter_min) + " cm)");
}

// The largest excursion of a cone (`whose`: "membrany", "membrany biernej")
// at the drive where it passes its Xmax.
void add_largest_past_xmax(const SpeakerLimits::Largest& most, double xmax, const char* whose, const char* xmax_name,
                           const std::string& drive, Warnings& w) {
    if (most.value > xmax)
        w.push_back(std::string("wychylenie ") + whose + " przy " + drive + " siega " + number_text_past(most.value, xmax) +
                    " mm (przy " + number_text(most.frequency) + " Hz) i przekracza " + xmax_name + " = " +
                    number_text(xmax) + " mm");
}

// The cone (and the radiator) past Xmax at the drive: anywhere on the
// charts' axis, and for the cone at each frequency asked for.
void add_excursion_warnings(const SpeakerLimits& limits, const TaskOutcome& out, const Request& r, Warnings& w) {
    const ChartSubject subject = chart_subject(out);
    if (!has_charts(subject)) return;
    const std::string& drive = out.drive.text;
    const FrequencyChart axis = chart_axis(subject);
    const double xmax = limits.xmax();
    if (limits.has_excursion() && xmax > 0) {
        add_largest_past_xmax(limits.largest_excursion(axis.f_low, axis.f_high), xmax, "membrany", "Xmax", drive, w);
        for (double f : r.at) {
            const double x = limits.excursion(f);
            if (x > xmax)
                w.push_back("przy " + number_text(f) + " Hz, " + drive + " wychylenie " + number_text_past(x, xmax) +
                            " mm przekracza Xmax = " + number_text(xmax) + " mm");
        }
    }
    const double radiator_xmax = limits.radiator_xmax();
    if (limits.has_radiator_excursion() && radiator_xmax > 0) {
        add_largest_past_xmax(limits.largest_radiator_excursion(axis.f_low, axis.f_high), radiator_xmax,
                              "membrany biernej", "jej Xmax", drive, w);
    }
}

// A port that cannot be built in its chamber, or whose pipe resonance
// falls into the band it works in.
void add_port_box_warnings(const BoxPort& port, bool rear, Warnings& w) {
    if (!port.built()) return;
    const std::string which = rear ? "kanal tylny" : "kanal";
    Design box;
    box.vb = port.volume;
    box.fb = port.tuning;
    box.port_area = port.size.area;
    box.port_length = port.size.length;
    const PortFit fit = port_fit(box);
    if (!fit.volume_fits)
        w.push_back(which + " zajmuje " + number_text(fit.volume) + " l (F l), wiecej niz cwierc " + port.volume_symbol +
                    " = " + number_text(port.volume) + " l");
    if (!fit.length_fits)
        w.push_back(which + " o dlugosci l = " + number_text(port.size.length) + " cm nie zmiesci sie prosto w " +
                    port.chamber +
                    ": szescian o objetosci " + port.volume_symbol + " ma bok " + number_text(fit.cube_side) + " cm");
    const double pipe = pipe_resonance(port.size), lowest = pipe_resonance_margin * port.tuning;
    if (pipe < lowest)
        w.push_back(std::string("rezonans rury ") + (rear ? "kanalu tylnego " : "kanalu ") + number_text(pipe) +
                    " Hz lezy ponizej " + number_text(pipe_resonance_margin) + " " + port.tuning_symbol + " = " +
                    number_text(lowest) + " Hz");
}

// A port whose length came out at 0 or below.
void add_port_length_warning(const PortRequest& asked, const BoxPort& port, bool rear, Warnings& w) {
    if (asked.form == PortForm::none || port.size.length > 0) return;
    w.push_back(std::string(rear ? "dlugosc kanalu tylnego l = " : "dlugosc kanalu l = ") +
                number_text(port.size.length) + " cm nie jest wieksza od 0: przekroj jest za maly dla " +
                (rear ? "tej komory" : "tej obudowy"));
}

// A fourth-order bandpass designed from S outside the range its formulas
// are meant for.
void add_bandpass_warning(const Request& r, Warnings& w) {
    if (!r.numbers.s) return;
    const double s = *r.numbers.s;
    if (s < 0.5 || s > 0.7)
        w.push_back("S = " + number_text(s) + " lezy poza przedzialem od 0.5 do 0.7, dla ktorego projektuje sie "
                    "obudowe pasmowa z S i Pa");
}

// A bandpass whose level between fl and fh falls deeper than their 3 dB
// below the peak.
void add_band_dip_warning(const Band& band, Warnings& w) {
    if (!band.found || !band.dip) return;
    w.push_back("w pasmie od fl = " + number_text(band.low) + " Hz do fh = " + number_text(band.high) +
                " Hz poziom spada przy " + number_text(band.dip_frequency) + " Hz o " +
                number_text(band.peak_level - band.dip_level) + " dB ponizej szczytu, glebiej niz 3 dB");
}

// What the limits asked for (an option of theirs typed, or --at) still
// need, figure by figure.
void add_missing_warning(const SpeakerLimits* limits, const Inputs& in, const TaskOutcome& out, const Request& r,
                         Warnings& w) {
    const TypedNumbers& typed = r.numbers;
    // With --fit, --sd is the measured driver's, as a driver file's Sd.
    const bool asked = typed.qes || (typed.sd && !r.fit.asked()) || typed.xmax || typed.pe || typed.power || typed.voltage || !r.at.empty();
    if (!asked || !out.box || out.limits_skipped) return;
    std::string text;
    auto need = [&](bool shown, const char* figures, std::initializer_list<std::pair<bool, const char*>> quantities) {
        if (shown) return;
        std::string names;
        for (const auto& q : quantities)
            if (!q.first) names += std::string(names.empty() ? "" : ", ") + q.second;
        if (names.empty()) return;
        text += std::string(text.empty() ? "" : "; ") + figures + ": " + names;
    };
    const DriverDatasheet& d = in.driver;
    const bool qes = d.qes > 0, sd = d.sd > 0, xmax = d.xmax > 0, pe = d.pe > 0, drive = out.drive.known;
    const bool vented = out.speaker && !out.speaker->box.vents.empty();
    need(limits && limits->has_displaced_volume(), "Vd", {{sd, "Sd"}, {xmax, "Xmax"}});
    need(limits && limits->has_efficiency(), "eta0 i skutecznosc", {{qes, "Qes"}});
    need(limits && limits->has_maximum_level(), vented || !out.speaker ? "v kanalu max, F min i SPL max" : "SPL max",
         {{qes, "Qes"}, {sd, "Sd"}, {xmax, "Xmax"}, {pe, "Pe"}});
    if (!r.at.empty()) {
        need(limits && limits->has_level(), "poziom przy f", {{qes, "Qes"}, {drive, "moc (--power lub Pe)"}});
        need(limits && limits->has_excursion(), "wychylenie przy f",
             {{qes, "Qes"}, {sd, "Sd"}, {drive, "moc (--power lub Pe)"}});
    }
    if (!text.empty()) w.push_back("granice wymagaja jeszcze: " + text);
}

}  // namespace

std::vector<std::string> driver_file_warnings(const Driver& driver, const char* what) {
    Warnings w;
    for (const PlausibleRange* q : implausible_quantities(driver))
        w.push_back(std::string(what) + ": " + q->name + " = " + number_text(driver.*q->member) + q->unit +
                    " lezy poza zakresem prawdziwych glosnikow (od " + number_text(q->low) + " do " +
                    number_text(q->high) + q->unit + "); plik podaje je w " + q->file_unit);
    if ((driver.l2 > 0) != (driver.r2 > 0))
        w.push_back(std::string(what) + (driver.l2 > 0 ? ": L2 bez R2" : ": R2 bez L2") +
                    ": cewka liczona bez L2||R2 (oba albo zaden)");
    return w;
}

std::vector<std::string> design_warnings(const Request& r, const Inputs& in, const SpeakerLimits* limits,
                                         const std::vector<PortAirPeak>& peaks, const TaskOutcome& out) {
    Warnings w;
    add_port_length_warning(r.port, out.port, false, w);
    add_port_length_warning(r.rear_port, out.rear_port, true, w);
    add_fit_warnings(out, in, w);
    add_drive_warning(in, out, w);
    if (limits) {
        for (const PortAirPeak& air : peaks) add_port_air_warning(air, w);
        add_excursion_warnings(*limits, out, r, w);
    }
    add_port_box_warnings(out.port, false, w);
    add_port_box_warnings(out.rear_port, true, w);
    add_bandpass_warning(r, w);
    add_band_dip_warning(out.band, w);
    add_missing_warning(limits, in, out, r, w);
    return w;
}
