// The measured driver: Vas, Mms, Cms, Bl, eta0 and the sensitivity from a
// free-air curve and a second one, with an added mass or in a test box, for
// the worked example; what stays unknown without Sd or a second curve; and
// second curves that do not belong to the first.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/air.h"
#include "core/limits.h"
#include "core/measured_driver.h"
#include "synthetic_impedance.h"

namespace {

// The worked example (synthetic::worked); a 20 g mass moves fs to 28.857 Hz.
using synthetic::worked::cms, synthetic::worked::mms, synthetic::worked::driver;
using synthetic::worked::fs, synthetic::worked::qes, synthetic::worked::qms, synthetic::worked::re,
    synthetic::worked::sd, synthetic::worked::vas;
constexpr double added = 20;

ImpedanceFit fit_of(const synthetic::Parts& parts) { return fit_impedance(synthetic::curve(parts, {}), re); }

// The curve of a cone heavier by `grams`, said to be of `mass` added.
SecondMeasurement with_mass(double grams, double mass = added) {
    SecondMeasurement m;
    m.curve = SecondCurve::added_mass;
    m.fit = fit_of(synthetic::worked::with_mass(grams));
    m.mass = mass;
    return m;
}

// The driver sealed in a box of volume litres: the box's air a spring in
// parallel with the suspension, Cmb = Vt / (rho0 c^2 Sd^2).
SecondMeasurement in_box(double litres) {
    SecondMeasurement m;
    m.curve = SecondCurve::test_box;
    m.fit = fit_of(synthetic::worked::in_box(litres));
    m.volume = litres;
    return m;
}

// eta0 = 4 pi^2 fs^3 Vas / (c^3 Qes) = 0.71150 %, 90.679 dB at 1 W, 1 m.
constexpr double efficiency = 0.71150, sensitivity = 90.679;

TEST(MeasuredDriver, TheWorkedExampleByAnAddedMass) {
    EXPECT_NEAR(static_cast<double>(mms) * 1000, 21.71, 0.005);
    const SecondMeasurement loaded = with_mass(added);
    ASSERT_TRUE(loaded.fit.fitted) << loaded.fit.reason;
    EXPECT_NEAR(loaded.fit.model.fs, 28.857, 0.0005);
    const MeasuredDriver d = measured_driver(fit_of(driver()), loaded, sd);
    ASSERT_TRUE(d.measured) << d.reason;
    EXPECT_TRUE(d.unknown.empty());
    EXPECT_NEAR(d.vas, 50.00, 0.005);
    EXPECT_NEAR(d.vas, vas, vas * 1e-8);
    EXPECT_NEAR(d.mms, static_cast<double>(mms * 1000), static_cast<double>(mms * 1000) * 1e-8);
    EXPECT_NEAR(d.cms, static_cast<double>(cms * 1000), static_cast<double>(cms * 1000) * 1e-8);
    EXPECT_NEAR(d.bl, static_cast<double>(driver().bl), 1e-8);
    EXPECT_NEAR(d.efficiency, efficiency, 0.00001);
    EXPECT_NEAR(d.sensitivity, sensitivity, 0.001);
    EXPECT_NEAR(d.free_air.fs, fs, fs * 1e-8);
    EXPECT_NEAR(d.qts, 0.4, 0.4 * 1e-8);

    // Without Sd the mass still gives Mms, Cms and Bl, not Vas.
    const MeasuredDriver no_sd = measured_driver(fit_of(driver()), loaded, 0);
    ASSERT_TRUE(no_sd.measured) << no_sd.reason;
    EXPECT_EQ(no_sd.vas, 0);
    EXPECT_EQ(no_sd.efficiency, 0);
    EXPECT_EQ(no_sd.sensitivity, 0);
    EXPECT_EQ(no_sd.mms, d.mms);
    EXPECT_EQ(no_sd.bl, d.bl);
    EXPECT_EQ(no_sd.unknown, std::vector<std::string>{"Vas, eta0 i skutecznosc nieznane: metoda dodanej masy potrzebuje Sd"});
}

TEST(MeasuredDriver, TheWorkedExampleInATestBox) {
    // In 30 l: fct = fs sqrt(1 + Vas / Vt) = 65.320 Hz, and Qect as much over Qes.
    const SecondMeasurement boxed = in_box(30);
    ASSERT_TRUE(boxed.fit.fitted) << boxed.fit.reason;
    EXPECT_NEAR(boxed.fit.model.fs, 65.320, 0.0005);
    const MeasuredDriver d = measured_driver(fit_of(driver()), boxed, sd);
    ASSERT_TRUE(d.measured) << d.reason;
    EXPECT_TRUE(d.unknown.empty());
    EXPECT_NEAR(d.vas, vas, vas * 1e-8);
    EXPECT_NEAR(d.mms, static_cast<double>(mms * 1000), static_cast<double>(mms * 1000) * 1e-8);
    EXPECT_NEAR(d.cms, static_cast<double>(cms * 1000), static_cast<double>(cms * 1000) * 1e-8);
    EXPECT_NEAR(d.bl, static_cast<double>(driver().bl), 1e-8);
    EXPECT_NEAR(d.efficiency, efficiency, 0.00001);
    EXPECT_NEAR(d.sensitivity, sensitivity, 0.001);
    // The sensitivity is the limits' own, from the same fs, Vas and Qes.
    EXPECT_EQ(d.sensitivity, half_space_sensitivity(reference_efficiency(d.free_air.fs, d.vas, d.free_air.qes)));

    // Without Sd the box still gives Vas, eta0 and the sensitivity.
    const MeasuredDriver no_sd = measured_driver(fit_of(driver()), boxed, NAN);
    ASSERT_TRUE(no_sd.measured) << no_sd.reason;
    EXPECT_EQ(no_sd.vas, d.vas);
    EXPECT_EQ(no_sd.sensitivity, d.sensitivity);
    EXPECT_EQ(no_sd.mms, 0);
    EXPECT_EQ(no_sd.cms, 0);
    EXPECT_EQ(no_sd.bl, 0);
    EXPECT_EQ(no_sd.unknown, std::vector<std::string>{"Mms, Cms i Bl nieznane: brak Sd"});
}

TEST(MeasuredDriver, WithoutASecondCurveVasIsUnknown) {
    const MeasuredDriver d = measured_driver(fit_of(driver()), {}, sd);
    ASSERT_TRUE(d.measured) << d.reason;
    EXPECT_NEAR(d.free_air.qes, qes, qes * 1e-8);
    EXPECT_EQ(d.vas, 0);
    EXPECT_EQ(d.mms, 0);
    EXPECT_EQ(d.bl, 0);
    EXPECT_EQ(d.unknown, std::vector<std::string>{"Vas, Mms, Cms, Bl, eta0 i skutecznosc nieznane: brak drugiej krzywej "
                                                  "(z dodana masa albo w pudle testowym)"});
}

TEST(MeasuredDriver, ASecondCurveThatDoesNotBelongGivesAReason) {
    const ImpedanceFit free_air = fit_of(driver());
    SecondMeasurement same_as_free = with_mass(added), lighter = with_mass(-5), no_mass = with_mass(added);
    same_as_free.fit = free_air;
    no_mass.mass = 0;
    SecondMeasurement box_as_free = in_box(30), low_qec = in_box(30), no_volume = in_box(30);
    box_as_free.fit = free_air;
    low_qec.fit.model.qes /= 3;  // fct Qect below fs Qes
    no_volume.volume = -30;
    // A curve with a mass on the cone (its resonance lower) taken for the
    // box's, its Qes higher by a fifth: fct Qect above fs Qes all the same.
    SecondMeasurement mass_as_box = in_box(30);
    mass_as_box.fit = with_mass(added).fit;
    mass_as_box.fit.model.qes *= 1.2;
    SecondMeasurement flat = with_mass(added);
    flat.fit = fit_impedance(synthetic::curve(synthetic::Parts{re, 0, 0, 0, 0, 1, 1, 1}, {}), re);
    ImpedanceFit not_fitted;
    not_fitted.reason = "brak rezonansu";
    const std::string mass_moves = "z dodana masa fs nie spada: druga krzywa nie pasuje do pierwszej";
    const std::string box_moves = "w pudle testowym fc*Qec nie rosnie ponad fs*Qes: druga krzywa nie pasuje do pierwszej";
    const struct {
        const char* name;
        ImpedanceFit free_air;
        SecondMeasurement second;
        std::string reason;
    } cases[] = {
        {"the mass's fs as the free one", free_air, same_as_free, mass_moves},
        {"a mass taken away", free_air, lighter, mass_moves},
        {"no mass", free_air, no_mass, "dodana masa nie jest liczba wieksza od 0"},
        {"the box's fs as the free one", free_air, box_as_free, box_moves},
        {"the box's Qec a third", free_air, low_qec, box_moves},
        {"a mass's curve as the box's", free_air, mass_as_box,
         "w pudle testowym fs nie rosnie: druga krzywa nie pasuje do pierwszej"},
        {"no volume", free_air, no_volume, "objetosc pudla testowego nie jest liczba wieksza od 0"},
        {"a second curve without a resonance", free_air, flat,
         "druga krzywa: brak rezonansu: zaden szczyt krzywej nie opada z obu stron do Re*sqrt(r0)"},
        {"no free-air fit", not_fitted, with_mass(added), "brak rezonansu"},
    };
    for (const auto& c : cases) {
        const MeasuredDriver d = measured_driver(c.free_air, c.second, sd);
        EXPECT_FALSE(d.measured) << c.name;
        EXPECT_EQ(d.reason, c.reason) << c.name;
        EXPECT_EQ(d.vas, 0) << c.name;
        EXPECT_EQ(d.mms, 0) << c.name;
    }
}

}  // namespace
