// Powers and square roots: plain products for whole powers, and the faults
// with their substitute values and their lines.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "console/console.h"
#include "core/math_faults.h"
#include "support.h"

namespace {

struct MathCase {
    const char* what;
    long double (*f)(MathFaults&);
    long double expected;  // NAN: not a number expected
    const char* message;
};

TEST(MathFaults, SubstituteValuesAndMessages) {
    const MathCase cases[] = {
        {"-3 squared", [](MathFaults& f) { return checked_pow(-3, 2, f); }, 9, ""},
        {"-3 cubed", [](MathFaults& f) { return checked_pow(-3, 3, f); }, -27, ""},
        {"0 to the 4th", [](MathFaults& f) { return checked_pow(0, 4, f); }, 0, ""},
        {"1e200 squared", [](MathFaults& f) { return checked_pow(1e200, 2, f); }, DBL_MAX, "pow: OVERFLOW error\n"},
        {"-1e200 cubed", [](MathFaults& f) { return checked_pow(-1e200, 3, f); }, -DBL_MAX, "pow: OVERFLOW error\n"},
        {"1e-200 squared", [](MathFaults& f) { return checked_pow(1e-200, 2, f); }, 0, ""},
        {"1e300 to the 4th", [](MathFaults& f) { return checked_pow(1e300, 4, f); }, DBL_MAX, "pow: OVERFLOW error\n"},
        {"sqrt of -1", [](MathFaults& f) { return checked_sqrt(-1, f); }, NAN, "sqrt: DOMAIN error\n"},
        {"sqrt of 0", [](MathFaults& f) { return checked_sqrt(0, f); }, 0, ""},
        {"sqrt of 2.25", [](MathFaults& f) { return checked_sqrt(2.25, f); }, 1.5, ""},
    };
    for (const MathCase& c : cases) {
        MathFaults faults;
        long double result = 0;
        Transcript t = run_dialogue(
            [&] {
                result = c.f(faults);
                EXPECT_EQ(faults.size(), *c.message ? 1u : 0u) << c.what;
                print_faults(faults);
            },
            "");
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(result)) << c.what;
        else
            EXPECT_EQ(result, c.expected) << c.what;
        EXPECT_EQ(t.err, c.message) << c.what;
        EXPECT_EQ(t.out, "") << c.what;
        EXPECT_TRUE(faults.empty()) << "printed faults are taken off the list";
    }
}

TEST(MathFaults, PowersArePlainProductsInExtendedPrecision) {
    // 0.1 is not exact; the plain products (x², x²·x, (x²)²) give these values
    // bit for bit, where a general power function may differ in the last place.
    long double x = 0.1;
    MathFaults faults;
    EXPECT_EQ(checked_pow(x, 2, faults), x * x);
    EXPECT_EQ(checked_pow(x, 3, faults), x * x * x);
    EXPECT_EQ(checked_pow(x, 4, faults), (x * x) * (x * x));
}

}  // namespace
