// The warnings of the command line's design, each one line of text.
#include "cli/design_warnings.h"

#include <cmath>

#include "chart/design_charts.h"
#include "core/design_checks.h"
#include "drivers/driver_checks.h"
#include "text/number_text.h"

namespace {

using Warnings = std::vector<std::string>;

void add_fit_warnings(const TaskOutcome& out, const Inputs& in, Warnings& w) {
    const Design& d = out.design;
    if (out.box_task) {
        FitCoverage c = fit_coverage(*out.box_task, in.given);
        if (!c.covered)
            w.push_back(std::string(c.ratio_name) + " = " + number_text(c.ratio) + " lezy poza przedzialem od " +
                        number_text(c.range.low) + " do " + number_text(c.range.high) +
                        ", ktory dopasowania obejmuja dla Qts od 0.26 do 0.5");
    }
    if (out.box) {
        CutoffAgreement a = cutoff_agreement(d);
        if (a.applies && !a.agrees)
            w.push_back("model odpowiedzi daje -3 dB przy " + number_text(a.model_f3) + " Hz, a f3 = " +
                        number_text(d.f3) + " Hz: roznica ponad 10 %");
    }
}

void add_port_air_warning(const DesignLimits& limits, const std::optional<DesignLimits::Peak>& peak, Warnings& w) {
    if (!peak || !limits.has_port()) return;
    const DesignLimits::Peak& p = *peak;
    if (p.port_velocity > audible_port_velocity)
        w.push_back("predkosc powietrza w kanale (Pe, Xmax) " + number_text(p.port_velocity) + " m/s (przy " +
                    number_text(p.frequency) + " Hz) przekracza " + number_text(audible_port_velocity) +
                    " m/s; najmniejszy przekroj, ktory jej nie przekracza: F = " + number_text(p.port_area_min) +
                    " cm^2 (kolo o srednicy " + number_text(p.port_diameter_min) + " cm)");
}

// The cone past Xmax at the drive: anywhere on the charts' axis, and at
// each frequency asked for.
void add_excursion_warnings(const DesignLimits& limits, const TaskOutcome& out, const Request& r, Warnings& w) {
    const double xmax = limits.xmax();
    if (!limits.has_excursion() || !(xmax > 0) || !has_response_chart(out.design)) return;
    const std::string drive = number_text(limits.drive()) + " W";
    const FrequencyChart axis = response_chart(out.design);
    const DesignLimits::Largest most = limits.largest_excursion(axis.f_low, axis.f_high);
    if (most.value > xmax)
        w.push_back("wychylenie membrany przy " + drive + " siega " + number_text(most.value) + " mm (przy " +
                    number_text(most.frequency) + " Hz) i przekracza Xmax = " + number_text(xmax) + " mm");
    for (double f : r.at) {
        const double x = limits.excursion(f);
        if (x > xmax)
            w.push_back("przy " + number_text(f) + " Hz, " + drive + " wychylenie " + number_text(x) +
                        " mm przekracza Xmax = " + number_text(xmax) + " mm");
    }
}

void add_port_box_warnings(const DesignLimits& limits, const Design& d, Warnings& w) {
    if (!limits.has_port()) return;
    const PortFit fit = port_fit(d);
    if (!fit.volume_fits)
        w.push_back("kanal zajmuje " + number_text(fit.volume) + " l (F l), wiecej niz cwierc Vb = " + number_text(d.vb) +
                    " l");
    if (!fit.length_fits)
        w.push_back("kanal o dlugosci l = " + number_text(d.port_length) +
                    " cm nie zmiesci sie prosto w obudowie: szescian o objetosci Vb ma bok " +
                    number_text(fit.cube_side) + " cm");
    const double pipe = limits.pipe_resonance(), lowest = pipe_resonance_margin * d.fb;
    if (pipe < lowest)
        w.push_back("rezonans rury kanalu " + number_text(pipe) + " Hz lezy ponizej " +
                    number_text(pipe_resonance_margin) + " fb = " + number_text(lowest) + " Hz");
}

// What the limits asked for (an option of theirs typed, or --at) still
// need, figure by figure.
void add_missing_warning(const DesignLimits& limits, const LimitQuantities& data, const TaskOutcome& out, const Request& r,
                         Warnings& w) {
    const LimitQuantities& typed = r.limits;
    const bool asked = typed.qes > 0 || typed.sd > 0 || typed.xmax > 0 || typed.pe > 0 || typed.power > 0 || !r.at.empty();
    if (!asked || !out.box) return;
    std::string text;
    auto need = [&](bool shown, const char* figures, std::initializer_list<std::pair<bool, const char*>> quantities) {
        if (shown) return;
        std::string names;
        for (const auto& q : quantities)
            if (!q.first) names += std::string(names.empty() ? "" : ", ") + q.second;
        if (names.empty()) return;
        text += std::string(text.empty() ? "" : "; ") + figures + ": " + names;
    };
    const bool qes = data.qes > 0, sd = data.sd > 0, xmax = data.xmax > 0, pe = data.pe > 0, drive = pe || data.power > 0;
    need(limits.has_displaced_volume(), "Vd", {{sd, "Sd"}, {xmax, "Xmax"}});
    need(limits.has_efficiency(), "eta0 i skutecznosc", {{qes, "Qes"}});
    need(limits.has_maximum_level(), "v kanalu max, F min i SPL max", {{qes, "Qes"}, {sd, "Sd"}, {xmax, "Xmax"}, {pe, "Pe"}});
    if (!r.at.empty()) {
        need(limits.has_efficiency() && drive, "poziom przy f", {{qes, "Qes"}, {drive, "moc (--power lub Pe)"}});
        need(limits.has_excursion(), "wychylenie przy f", {{qes, "Qes"}, {sd, "Sd"}, {drive, "moc (--power lub Pe)"}});
    }
    if (!text.empty()) w.push_back("granice wymagaja jeszcze: " + text);
}

}  // namespace

std::vector<std::string> driver_file_warnings(const Driver& driver) {
    Warnings w;
    for (const PlausibleRange* q : implausible_quantities(driver))
        w.push_back("plik glosnika: " + std::string(q->name) + " = " + number_text(driver.*q->member) + q->unit +
                    " lezy poza zakresem prawdziwych glosnikow (od " + number_text(q->low) + " do " +
                    number_text(q->high) + q->unit + "); plik podaje je w " + q->file_unit);
    return w;
}

std::vector<std::string> design_warnings(const Request& r, const Inputs& in, const DesignLimits& limits,
                                         const std::optional<DesignLimits::Peak>& peak, const TaskOutcome& out) {
    const LimitQuantities& data = in.limits;
    Warnings w;
    const Design& d = out.design;
    if (r.port.form != PortForm::none && !(d.port_length > 0))
        w.push_back("dlugosc kanalu l = " + number_text(d.port_length) +
                    " cm nie jest wieksza od 0: przekroj jest za maly dla tej obudowy");
    add_fit_warnings(out, in, w);
    if (data.power > 0 && data.pe > 0 && data.power > data.pe)
        w.push_back("moc " + number_text(data.power) + " W (--power) przekracza Pe = " + number_text(data.pe) + " W");
    add_port_air_warning(limits, peak, w);
    add_excursion_warnings(limits, out, r, w);
    add_port_box_warnings(limits, d, w);
    add_missing_warning(limits, data, out, r, w);
    return w;
}
