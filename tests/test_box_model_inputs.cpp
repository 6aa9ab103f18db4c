// The box model on inputs at the ends of the range: zero, negative, not a
// number, infinite, subnormal and huge quantities give a clear fault or a
// clear not-found, never a hang or a crash, and every search ends.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "core/box_curves.h"
#include "core/box_cutoffs.h"
#include "core/box_types.h"
#include "core/equivalent_driver.h"
#include "worked_driver.h"

namespace {

// A guard written only as x <= 0 lets not-a-number and infinity through, since every ordered
// comparison with not-a-number is false. Having both in the list makes the code under test check
// for a finite value as well as a positive one.
const std::vector<double> not_allowed = {0, -1, std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity()};
// Squares of the outer values leave the range of a double: 1e300 squared is infinite and 1e-300
// squared is zero.
const std::vector<double> extremes = {DBL_TRUE_MIN, DBL_MIN, 1e-300, 1e-30, 1e30, 1e300, DBL_MAX};

// Built during static initialisation, before a test runs, so neither function may rely on a global
// in another source file that is itself set up at run time. The fault is not looked at here.
const EquivalentDriver example = equivalent_driver(worked_driver()).driver;

TEST(BoxModelInputs, ADriverWithoutItsResonanceComplianceOrQHasNone) {
    for (double bad : not_allowed) {
        SCOPED_TRACE(bad);
        // Start again from a good sheet for each quantity, so that one fault cannot hide another.
        DriverDatasheet r = worked_driver();
        r.fs = bad;
        EXPECT_EQ(equivalent_driver(r).fault, DriverFault::no_resonance);
        r = worked_driver();
        r.vas = bad;
        EXPECT_EQ(equivalent_driver(r).fault, DriverFault::no_compliance);
        r = worked_driver();
        r.qes = bad;
        r.qms = bad;
        EXPECT_EQ(equivalent_driver(r).fault, DriverFault::no_total_q);
    }
    EXPECT_EQ(equivalent_driver(worked_driver(), {0, Wiring::parallel, false}).fault, DriverFault::no_count);
    EXPECT_EQ(equivalent_driver(worked_driver(), {-3, Wiring::series, true}).fault, DriverFault::no_count);
}

// Any quantity at the ends of the range: a driver, or a clear fault.
TEST(BoxModelInputs, ExtremeDriverQuantitiesGiveADriverOrAFault) {
    // Six quantities at seven values make 42 drivers, each with a single field replaced through
    // the member pointer.
    for (double DriverDatasheet::*q : {&DriverDatasheet::fs, &DriverDatasheet::vas, &DriverDatasheet::qes, &DriverDatasheet::qms, &DriverDatasheet::re, &DriverDatasheet::sd})
        for (double v : extremes) {
            DriverDatasheet r = worked_driver();
            r.*q = v;
            // The count of a million pushes further towards the ends: DBL_MAX times 1000000 is
            // already infinite.
            const DriverOutcome o = equivalent_driver(r, {1000000, Wiring::series, true});
            if (o.fault != DriverFault::none) continue;
            // isnormal refuses zero, subnormals, infinity and not-a-number, so a driver reported
            // without a fault may not carry a quantity that underflowed or overflowed on the way.
            for (double x : {o.driver.vas, o.driver.mms, o.driver.cms, o.driver.bl, o.driver.re, o.driver.sd})
                EXPECT_TRUE(std::isnormal(x)) << v;
        }
}

// Whatever a design function gives: a fault and no circuit, or a circuit
// whose searches end and whose curves are numbers or not-a-number.
template <class Design>
void expect_usable(const Design& d, const EquivalentDriver& driver) {
    if (d.fault != BoxFault::none) {
        EXPECT_TRUE(d.box.chambers.empty());
        return;
    }
    // The driver must be the one the box was designed for. The results are dropped on purpose:
    // returning at all is the check, and an endless search shows as a run that never finishes.
    const Speaker sp{driver, d.box, Drive{}};
    (void)low_cutoff(sp);
    (void)passband(sp);
    for (double f : extremes) (void)curves_at(sp, f);
}

TEST(BoxModelInputs, BoxQuantitiesNotAllowedAreFaults) {
    for (double bad : not_allowed) {
        SCOPED_TRACE(bad);
        // Zero is an ordinary value for these three arguments, as the calls in the other tests
        // show, so it is skipped. Not-a-number compares unequal to zero and still goes through.
        if (bad != 0) {
            EXPECT_EQ(closed_box(example, bad, 0).fault, BoxFault::input_not_defined);
            EXPECT_EQ(closed_box(example, 0, bad).fault, BoxFault::input_not_defined);
            EXPECT_EQ(vented_box(example, 45, 40, bad).fault, BoxFault::input_not_defined);
        }
        EXPECT_EQ(vented_box(example, bad, 40).fault, BoxFault::input_not_defined);
        EXPECT_EQ(vented_box(example, 45, bad).fault, BoxFault::input_not_defined);
        EXPECT_EQ(bandpass4_box(example, bad, 15, 70).fault, BoxFault::input_not_defined);
        EXPECT_EQ(bandpass4_for_gain(example, bad, 0).fault, BoxFault::input_not_defined);
        EXPECT_EQ(bandpass6_box(example, 30, 40, 20, bad).fault, BoxFault::input_not_defined);
        PassiveRadiator pr{36, 30, 330, 8, 10, 1};
        pr.sd = bad;
        EXPECT_EQ(radiator_box(example, 45, 40, pr).fault, BoxFault::input_not_defined);
    }
    // One bad loss is enough for a fault, even with the other two at zero.
    EXPECT_EQ(vented_box(example, 45, 40, 0, BoxLosses{-1, 0, 0}).fault, BoxFault::input_not_defined);
    EXPECT_EQ(vented_box(example, 45, 40, 0, BoxLosses{0, NAN, 0}).fault, BoxFault::input_not_defined);
    EXPECT_EQ(radiator_box_with_added_mass(example, 45, -1, PassiveRadiator{36, 30, 330, 8, 10, 1}).fault,
              BoxFault::input_not_defined);
    EXPECT_EQ(radiator_box(example, 45, 40, PassiveRadiator{36, 30, 330, 8, 10, 0}).fault,
              BoxFault::input_not_defined);
}

TEST(BoxModelInputs, ExtremeBoxQuantitiesEndInABoxOrAFault) {
    // Several calls put v in two or more places at once, so that products and ratios of extremes
    // arise inside one design.
    for (double v : extremes) {
        SCOPED_TRACE(v);
        expect_usable(closed_box(example, v, 0), example);
        expect_usable(closed_box(example, 0, v), example);
        expect_usable(vented_box(example, v, 40, v), example);
        expect_usable(vented_box(example, 45, v, 0, BoxLosses{v, v, v}), example);
        expect_usable(radiator_box(example, 45, v, PassiveRadiator{v, 30, 330, 8, 10, 1}), example);
        expect_usable(radiator_box_with_added_mass(example, v, v, PassiveRadiator{36, v, 330, v, 10, 1}), example);
        expect_usable(bandpass4_box(example, v, 15, v), example);
        expect_usable(bandpass4_for_gain(example, 0.6, v), example);
        // The negated last argument covers the far negative end too, down to -DBL_MAX.
        expect_usable(bandpass4_for_gain(example, v, -v), example);
        expect_usable(bandpass6_box(example, 30, v, v, 90), example);
    }
}

TEST(BoxModelInputs, ExtremeDriversInABoxEndTheirSearches) {
    for (double DriverDatasheet::*q : {&DriverDatasheet::fs, &DriverDatasheet::vas, &DriverDatasheet::qes, &DriverDatasheet::re, &DriverDatasheet::sd})
        for (double v : extremes) {
            DriverDatasheet r = worked_driver();
            r.*q = v;
            const DriverOutcome o = equivalent_driver(r);
            // Drivers already refused have nothing to design with. The rest may still end in a box
            // fault, which expect_usable accepts.
            if (o.fault != DriverFault::none) continue;
            expect_usable(closed_box(o.driver, 0, 0), o.driver);
            expect_usable(vented_box(o.driver, 45, 40), o.driver);
            expect_usable(bandpass4_for_gain(o.driver, 0.6, 3), o.driver);
        }
}

TEST(BoxModelInputs, FrequenciesAndDrivesNotAllowedGiveNoNumbers) {
    const Speaker sp{example, vented_box(example, 45, 40).box, Drive{2.83, 0}};
    for (double f : not_allowed)
        for (const Reading& r : curves_at(sp, f)) EXPECT_TRUE(std::isnan(r.value)) << f;
    // The first member is bad at zero, negative or not-a-number, the second at negative or
    // infinite. Zero in the second is allowed, as in the speaker above.
    for (const Drive& bad : {Drive{0, 0}, Drive{-1, 0}, Drive{NAN, 0}, Drive{2.83, -1}, Drive{2.83, INFINITY}}) {
        const Speaker undriven{example, sp.box, bad};
        const CurvePoint p = curves_at(undriven, 30);
        EXPECT_TRUE(p[static_cast<std::size_t>(Curve::spl)].missing.has(Input::drive));
        EXPECT_TRUE(std::isnan(p[static_cast<std::size_t>(Curve::spl)].value));
        // A bad drive must not blank the whole point: impedance still has a value, while the sound
        // level names the drive as its missing input.
        EXPECT_TRUE(p[static_cast<std::size_t>(Curve::impedance)].exists());
    }
}

TEST(BoxModelInputs, AMalformedCircuitHasNoSolution) {
    Box box = vented_box(example, 45, 40).box;
    // Each case below damages a fresh copy in one way, and box itself stays intact for the check
    // at the end.
    Box bad = box;
    bad.vents[0].chamber = 3;
    EXPECT_FALSE(evaluate_circuit(example, bad, Drive{}, Complex(0, 100)).solved);
    bad = box;
    bad.cone_front = 0;
    EXPECT_FALSE(evaluate_circuit(example, bad, Drive{}, Complex(0, 100)).solved);
    bad = box;
    // The vents still hold their chamber indices although no chamber is left, so an index has to
    // be checked before it is used.
    bad.chambers.clear();
    EXPECT_FALSE(evaluate_circuit(example, bad, Drive{}, Complex(0, 100)).solved);
    bad = box;
    // Copies of a good chamber fill the list to one past the limit, so the number of chambers is
    // what is wrong, not their contents.
    bad.chambers.resize(max_chambers + 1, box.chambers[0]);
    EXPECT_FALSE(evaluate_circuit(example, bad, Drive{}, Complex(0, 100)).solved);
    EXPECT_FALSE(low_cutoff(Speaker{example, bad, Drive{}}).found);
    // The untouched box solves at the same frequency and drive, which shows that the refusals
    // above come from the damage.
    EXPECT_TRUE(evaluate_circuit(example, box, Drive{}, Complex(0, 100)).solved);
}

}  // namespace
