// The five box types: the chambers, vents and radiators each puts into the
// circuit, and the quantities it is designed by.
#include "core/box_types.h"

#include <cmath>
#include <limits>

#include "core/air.h"

namespace {

constexpr long double infinite = std::numeric_limits<long double>::infinity();
constexpr long double butterworth_q = 0.7071067811865475244008443621048490393L;

long double cubic_metres(long double litres) { return litres / 1000; }

bool given(double v) { return std::isfinite(v) && v > 0; }
bool given_or_zero(double v) { return std::isfinite(v) && v >= 0; }
bool loss_allowed(double q) { return q >= 0; }  // 0: the default; infinity: none
bool losses_allowed(const BoxLosses& l) { return loss_allowed(l.ql) && loss_allowed(l.qa) && loss_allowed(l.qp); }
bool drive_allowed(const Drive& d) { return given_or_zero(d.series_resistance); }

// A chamber of `litres` whose losses are taken at `tuning` [Hz]; `opened`:
// it has a vent or radiators (the default leak differs).
Chamber chamber(long double litres, long double tuning, bool opened, const BoxLosses& l) {
    const long double ca = cubic_metres(litres) / air_stiffness, w0 = two_pi * tuning;
    const long double ql = l.ql > 0 ? l.ql : opened ? default_leak_losses : infinite;  // 1 / inf = 0: none
    Chamber c;
    c.compliance = static_cast<double>(ca);
    c.leak = static_cast<double>(w0 * ca / ql);
    c.absorption = l.qa > 0 ? static_cast<double>(1 / (w0 * ca * l.qa)) : 0;
    c.tuning = static_cast<double>(tuning);
    return c;
}

// The losses of a sealed chamber beside a vented one: no leak. QL, typed
// or by default, is the leak of the chambers with a vent or radiators (and
// of a closed box's one chamber, where it has no other meaning).
BoxLosses without_leak(BoxLosses l) {
    l.ql = std::numeric_limits<double>::infinity();
    return l;
}

// The tuning of a closed chamber: the driver's resonance on its air.
long double closed_tuning(const EquivalentDriver& d, long double litres) {
    return d.fs * std::sqrt(1 + d.vas / cubic_metres(litres));
}

// A vent that tunes its chamber to fb.
Vent vent(int chamber_index, const Chamber& c, long double fb, double area, const BoxLosses& l) {
    const long double w = two_pi * fb, ca = c.compliance;
    Vent v;
    v.chamber = chamber_index;
    v.mass = static_cast<double>(1 / (w * w * ca));
    v.resistance = l.qp > 0 ? static_cast<double>(1 / (w * ca * l.qp)) : 0;
    v.area = static_cast<double>(area / 1e4L);
    return v;
}

// The driver in the box at the amplifier: the -3 dB points see its Rg,
// not its voltage (the levels are the passband's at the same drive).
Speaker at_amplifier(const EquivalentDriver& driver, const Box& box, const Drive& drive) { return {driver, box, drive}; }

// The driver's total Q behind Rg: its electrical Q grows to Qes (Re + Rg) / Re,
//   Qts' = 2 pi fs Mms / (Rms + Bl^2 / (Re + Rg));
// Qts itself without Rg, and for a nominal driver (whose Re is no coil's).
long double total_q_behind(const EquivalentDriver& d, const Drive& drive) {
    if (!(drive.series_resistance > 0) || !d.qes_known) return d.qts;
    const long double bl = d.bl, electrical = bl * bl / (static_cast<long double>(d.re) + drive.series_resistance);
    return two_pi * d.fs * d.mms / (d.rms + electrical);
}

// A design whose circuit does not hold together in doubles has none.
template <class Design>
bool representable(Design& d) {
    if (box_well_formed(d.box)) return true;
    d.fault = BoxFault::not_representable;
    d.box = Box{};
    return false;
}

// The radiators' mechanical quantities as made, one radiator's.
struct RadiatorAsMade {
    long double cmp, mmp0, rmp, sdp, count;
    explicit RadiatorAsMade(const PassiveRadiator& r)
        : cmp(cubic_metres(r.vas) / (air_stiffness * (r.sd / 1e4L) * (r.sd / 1e4L))),
          mmp0(1 / ((two_pi * r.fs) * (two_pi * r.fs) * cmp)),
          rmp(two_pi * r.fs * mmp0 / r.qms),
          sdp(r.sd / 1e4L),
          count(r.count) {}
    // The acoustic compliance of all of them, and the acoustic mass of all
    // of them for a moving mass of each.
    long double acoustic_compliance() const { return count * cmp * sdp * sdp; }
    long double acoustic_mass(long double mmp) const { return mmp / (count * sdp * sdp); }
};

bool radiator_allowed(const PassiveRadiator& r) {
    return given(r.fs) && given(r.vas) && given(r.sd) && r.qms > 0 && given_or_zero(r.xmax) && r.count >= 1;
}

// The box of vb with the radiators at a moving mass of each, its tuning fb.
RadiatorBoxDesign radiator_design(const EquivalentDriver& driver, double vb, long double fb, long double mmp,
                                  const PassiveRadiator& radiator, const BoxLosses& losses, const Drive& drive) {
    const RadiatorAsMade made(radiator);
    RadiatorBoxDesign d;
    d.vb = vb;
    d.fb = static_cast<double>(fb);
    d.moving_mass = static_cast<double>(mmp * 1000);
    d.mass_as_made = static_cast<double>(made.mmp0 * 1000);
    d.added_mass = static_cast<double>((mmp - made.mmp0) * 1000);
    d.notch = static_cast<double>(1 / (two_pi * std::sqrt(mmp * made.cmp)));
    if (mmp < made.mmp0) {
        d.fault = BoxFault::radiator_too_heavy;
        d.added_mass = 0;
        return d;
    }
    d.box.chambers.push_back(chamber(vb, fb, true, losses));
    Radiator r;
    r.mass = static_cast<double>(made.acoustic_mass(mmp));
    r.resistance = static_cast<double>(made.acoustic_mass(made.rmp));
    r.compliance = static_cast<double>(made.acoustic_compliance());
    r.area = static_cast<double>(made.count * made.sdp);
    r.xmax = static_cast<double>(radiator.xmax / 1000.0L);
    d.box.radiators.push_back(r);
    if (representable(d)) d.f3 = low_cutoff(at_amplifier(driver, d.box, drive));
    return d;
}

}  // namespace

ClosedBoxDesign closed_box(const EquivalentDriver& driver, double vb, double qtc, const BoxLosses& losses,
                           const Drive& drive) {
    ClosedBoxDesign d;
    if (!given_or_zero(vb) || !given_or_zero(qtc) || !losses_allowed(losses) || !drive_allowed(drive)) {
        d.fault = BoxFault::input_not_defined;
        return d;
    }
    const long double qts = driver.qts, vas = driver.vas * 1000.0L;  // [l]
    long double litres = vb;
    if (!(vb > 0)) {
        const long double q = qtc > 0 ? qtc : butterworth_q;
        if (!(q > qts)) {
            d.fault = BoxFault::qtc_not_above_qts;
            return d;
        }
        litres = vas / ((q / qts) * (q / qts) - 1);
    }
    const long double root = std::sqrt(1 + vas / litres);
    d.vb = static_cast<double>(litres);
    d.qtc = static_cast<double>(total_q_behind(driver, drive) * root);
    d.fc = static_cast<double>(driver.fs * root);
    d.box.chambers.push_back(chamber(litres, closed_tuning(driver, litres), false, losses));
    if (representable(d)) d.f3 = low_cutoff(at_amplifier(driver, d.box, drive));
    return d;
}

VentedBoxDesign vented_box_without_cutoff(double vb, double fb, double vent_area, const BoxLosses& losses) {
    VentedBoxDesign d;
    if (!given(vb) || !given(fb) || !given_or_zero(vent_area) || !losses_allowed(losses)) {
        d.fault = BoxFault::input_not_defined;
        return d;
    }
    d.vb = vb;
    d.fb = fb;
    d.box.chambers.push_back(chamber(vb, fb, true, losses));
    d.box.vents.push_back(vent(0, d.box.chambers[0], fb, vent_area, losses));
    representable(d);
    return d;
}

VentedBoxDesign vented_box(const EquivalentDriver& driver, double vb, double fb, double vent_area,
                           const BoxLosses& losses, const Drive& drive) {
    if (!drive_allowed(drive)) {
        VentedBoxDesign d;
        d.fault = BoxFault::input_not_defined;
        return d;
    }
    VentedBoxDesign d = vented_box_without_cutoff(vb, fb, vent_area, losses);
    if (d.fault == BoxFault::none) d.f3 = low_cutoff(at_amplifier(driver, d.box, drive));
    return d;
}

Chamber closed_chamber(const EquivalentDriver& driver, double vb, const BoxLosses& losses) {
    return chamber(vb, closed_tuning(driver, vb), false, losses);
}

Chamber vented_chamber(double vb, double fb, const BoxLosses& losses) { return chamber(vb, fb, true, losses); }

Vent tuning_vent(const Chamber& c, double fb, double vent_area, const BoxLosses& losses) {
    return vent(0, c, fb, vent_area, losses);
}

RadiatorBoxDesign radiator_box(const EquivalentDriver& driver, double vb, double fb, const PassiveRadiator& radiator,
                               const BoxLosses& losses, const Drive& drive) {
    if (!given(vb) || !given(fb) || !radiator_allowed(radiator) || !losses_allowed(losses) || !drive_allowed(drive)) {
        RadiatorBoxDesign d;
        d.fault = BoxFault::input_not_defined;
        return d;
    }
    const RadiatorAsMade made(radiator);
    const long double cab = cubic_metres(vb) / air_stiffness, wb = two_pi * fb;
    const long double map = (1 / cab + 1 / made.acoustic_compliance()) / (wb * wb);
    return radiator_design(driver, vb, fb, map * made.count * made.sdp * made.sdp, radiator, losses, drive);
}

RadiatorBoxDesign radiator_box_with_added_mass(const EquivalentDriver& driver, double vb, double added_mass,
                                               const PassiveRadiator& radiator, const BoxLosses& losses,
                                               const Drive& drive) {
    if (!given(vb) || !given_or_zero(added_mass) || !radiator_allowed(radiator) || !losses_allowed(losses) ||
        !drive_allowed(drive)) {
        RadiatorBoxDesign d;
        d.fault = BoxFault::input_not_defined;
        return d;
    }
    const RadiatorAsMade made(radiator);
    const long double mmp = made.mmp0 + added_mass / 1000.0L;
    const long double cab = cubic_metres(vb) / air_stiffness;
    const long double fb = std::sqrt((1 / cab + 1 / made.acoustic_compliance()) / made.acoustic_mass(mmp)) / two_pi;
    return radiator_design(driver, vb, fb, mmp, radiator, losses, drive);
}

Bandpass4Design bandpass4_box(const EquivalentDriver& driver, double vr, double vf, double fb, double vent_area,
                              const BoxLosses& losses, const Drive& drive) {
    Bandpass4Design d;
    if (!given(vr) || !given(vf) || !given(fb) || !given_or_zero(vent_area) || !losses_allowed(losses) ||
        !drive_allowed(drive)) {
        d.fault = BoxFault::input_not_defined;
        return d;
    }
    d.vr = vr;
    d.vf = vf;
    d.fb = fb;
    d.box.chambers.push_back(chamber(vr, closed_tuning(driver, vr), false, without_leak(losses)));
    d.box.chambers.push_back(chamber(vf, fb, true, losses));
    d.box.vents.push_back(vent(1, d.box.chambers[1], fb, vent_area, losses));
    d.box.cone_back = 0;
    d.box.cone_front = 1;
    if (representable(d)) d.band = passband(at_amplifier(driver, d.box, drive));
    return d;
}

Bandpass4Design bandpass4_for_gain(const EquivalentDriver& driver, double s, double gain_db, double vent_area,
                                   const BoxLosses& losses, const Drive& drive) {
    Bandpass4Design d;
    if (!given(s) || !std::isfinite(gain_db)) {
        d.fault = BoxFault::input_not_defined;
        return d;
    }
    const long double qts = driver.qts, vas = driver.vas * 1000.0L;  // [l]
    const long double qbp = 1 / (std::pow(10.0L, -static_cast<long double>(gain_db) / 40) * 2 * s);
    d.qbp = static_cast<double>(qbp);
    if (!(qbp > qts)) {
        d.fault = BoxFault::qbp_not_above_qts;
        return d;
    }
    const auto vr = static_cast<double>(vas / ((qbp / qts) * (qbp / qts) - 1));
    const auto fb = static_cast<double>(qbp * driver.fs / qts);
    const auto vf = static_cast<double>((2 * s * qts) * (2 * s * qts) * vas);
    if (!given(vr) || !given(fb) || !given(vf)) {
        d.fault = BoxFault::not_representable;
        return d;
    }
    d = bandpass4_box(driver, vr, vf, fb, vent_area, losses, drive);
    d.qbp = static_cast<double>(qbp);
    return d;
}

Bandpass6Design bandpass6_box(const EquivalentDriver& driver, double vr, double fr, double vf, double ff,
                              double rear_vent_area, double front_vent_area, const BoxLosses& losses,
                              const Drive& drive) {
    Bandpass6Design d;
    if (!given(vr) || !given(fr) || !given(vf) || !given(ff) || !given_or_zero(rear_vent_area) ||
        !given_or_zero(front_vent_area) || !losses_allowed(losses) || !drive_allowed(drive)) {
        d.fault = BoxFault::input_not_defined;
        return d;
    }
    d.vr = vr;
    d.fr = fr;
    d.vf = vf;
    d.ff = ff;
    d.box.chambers.push_back(chamber(vr, fr, true, losses));
    d.box.chambers.push_back(chamber(vf, ff, true, losses));
    d.box.vents.push_back(vent(1, d.box.chambers[1], ff, front_vent_area, losses));
    d.box.vents.push_back(vent(0, d.box.chambers[0], fr, rear_vent_area, losses));
    d.box.cone_back = 0;
    d.box.cone_front = 1;
    if (representable(d)) d.band = passband(at_amplifier(driver, d.box, drive));
    return d;
}
