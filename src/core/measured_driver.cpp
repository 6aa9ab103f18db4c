// The measured driver: Vas from the second curve by the added-mass or the
// test-box formula, and the mechanical quantities from Vas or Sd.
#include "core/measured_driver.h"

#include <cmath>

#include "core/air.h"
#include "core/limits.h"

namespace {

bool known(double v) { return std::isfinite(v) && v > 0; }

// rho0 c^2 Sd^2, with which Vas = Cms rho0 c^2 Sd^2 [SI].
long double stiffness_of_air(long double sd_m2) {
    return air_stiffness * sd_m2 * sd_m2;
}

// Mms and Cms [SI] from one another at the resonance: (2 pi fs)^2 Mms Cms = 1.
long double other_of_pair(long double fs, long double one) { return 1 / (two_pi * fs * two_pi * fs * one); }

// What the second curve gives: Mms and Cms (the mass), or Vas (the box),
// in SI units; an empty text when it gives it, else why not.
std::string second_curve_values(const MeasuredDriver& d, const SecondMeasurement& second, long double& mms,
                                long double& vas) {
    const ImpedanceFit& fit = second.fit;
    if (!fit.fitted) return "druga krzywa: " + fit.reason;
    const long double fs = d.free_air.fs;
    if (second.curve == SecondCurve::added_mass) {
        if (!known(second.mass)) return "dodana masa nie jest liczba wieksza od 0";
        const long double ratio = fs / fit.model.fs;
        if (!(ratio > 1)) return "z dodana masa fs nie spada: druga krzywa nie pasuje do pierwszej";
        mms = second.mass / 1000.0L / (ratio * ratio - 1);
        return "";
    }
    if (!known(second.volume)) return "objetosc pudla testowego nie jest liczba wieksza od 0";
    const long double rise = static_cast<long double>(fit.model.fs) * fit.model.qes / (fs * d.free_air.qes);
    if (!(rise > 1)) return "w pudle testowym fc*Qec nie rosnie ponad fs*Qes: druga krzywa nie pasuje do pierwszej";
    // The box's air stiffens the suspension: the resonance rises, as it falls with a mass.
    if (!(fit.model.fs > fs)) return "w pudle testowym fs nie rosnie: druga krzywa nie pasuje do pierwszej";
    vas = second.volume / 1000.0L * (rise - 1);
    return "";
}

}  // namespace

MeasuredDriver measured_driver(const ImpedanceFit& free_air, const SecondMeasurement& second, double sd) {
    MeasuredDriver d;
    if (!free_air.fitted) {
        d.reason = free_air.reason;
        return d;
    }
    d.free_air = free_air.model;
    d.qts = free_air.qts;
    if (second.curve == SecondCurve::none) {
        d.measured = true;
        d.unknown.push_back("Vas, Mms, Cms, Bl, eta0 i skutecznosc nieznane: brak drugiej krzywej (z dodana masa albo w pudle testowym)");
        return d;
    }
    long double mms = 0, vas = 0;  // SI
    d.reason = second_curve_values(d, second, mms, vas);
    if (!d.reason.empty()) return d;
    d.measured = true;
    const long double fs = d.free_air.fs, air = known(sd) ? stiffness_of_air(sd / 1e4L) : 0;
    long double cms = 0;
    if (mms > 0) {
        cms = other_of_pair(fs, mms);
        vas = cms * air;  // 0 without Sd
        if (!(air > 0)) d.unknown.push_back("Vas, eta0 i skutecznosc nieznane: metoda dodanej masy potrzebuje Sd");
    } else if (air > 0) {
        cms = vas / air;
        mms = other_of_pair(fs, cms);
    } else {
        d.unknown.push_back("Mms, Cms i Bl nieznane: brak Sd");
    }
    if (mms > 0) {
        d.mms = static_cast<double>(mms * 1000);
        d.cms = static_cast<double>(cms * 1000);
        d.bl = static_cast<double>(std::sqrt(two_pi * fs * mms * d.free_air.re / d.free_air.qes));
    }
    if (vas > 0) {
        d.vas = static_cast<double>(vas * 1000);
        d.efficiency = reference_efficiency(d.free_air.fs, d.vas, d.free_air.qes);
        d.sensitivity = half_space_sensitivity(d.efficiency);
    }
    return d;
}
