// The mathematics layer: plain products for whole powers, and the fault
// messages with their substitute values.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "mathlib.h"
#include "support.h"

namespace {

long double result;
long double (*call)();

void run_call() { result = call(); }

struct MathCase {
    const char* what;
    long double (*f)();
    long double expected;  // NAN: not a number expected
    const char* message;
};

TEST(MathLayer, SubstituteValuesAndMessages) {
    const MathCase cases[] = {
        {"-3 squared", [] { return m_pow(-3, 2); }, 9, ""},
        {"-3 cubed", [] { return m_pow(-3, 3); }, -27, ""},
        {"0 to the 4th", [] { return m_pow(0, 4); }, 0, ""},
        {"1e200 squared", [] { return m_pow(1e200, 2); }, DBL_MAX, "pow: OVERFLOW error\n"},
        {"-1e200 cubed", [] { return m_pow(-1e200, 3); }, -DBL_MAX, "pow: OVERFLOW error\n"},
        {"1e-200 squared", [] { return m_pow(1e-200, 2); }, 0, ""},
        {"1e300 to the 4th", [] { return m_pow(1e300, 4); }, DBL_MAX, "pow: OVERFLOW error\n"},
        {"sqrt of -1", [] { return m_sqrt(-1); }, NAN, "sqrt: DOMAIN error\n"},
        {"sqrt of 0", [] { return m_sqrt(0); }, 0, ""},
        {"sqrt of 2.25", [] { return m_sqrt(2.25); }, 1.5, ""},
    };
    for (const MathCase& c : cases) {
        call = c.f;
        Transcript t = run_dialogue(run_call, "");
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(result)) << c.what;
        else
            EXPECT_EQ(result, c.expected) << c.what;
        EXPECT_EQ(t.err, c.message) << c.what;
        EXPECT_EQ(t.out, "") << c.what;
    }
}

TEST(MathLayer, PowersArePlainProductsInExtendedPrecision) {
    // 0.1 is not exact; the plain products (x², x²·x, (x²)²) give these values
    // bit for bit, where a general power function may differ in the last place.
    long double x = 0.1;
    EXPECT_EQ(m_pow(x, 2), x * x);
    EXPECT_EQ(m_pow(x, 3), x * x * x);
    EXPECT_EQ(m_pow(x, 4), (x * x) * (x * x));
}

}  // namespace
