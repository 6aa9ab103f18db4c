// Numbers of the command line's JSON output: the shortest text that reads
// back as the same double; and the fixed decimals of the charts' coordinates,
// printf's to the character.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "text/double_digits.h"
#include "text/fixed_decimals.h"
#include "text/number_text.h"

namespace {

// Pins where the notation changes: 21 digits before the point are still written out, 1e21 is not;
// 0.000001 is, 1e-7 is not. Negative zero keeps its sign, and NaN and the infinities become null
// because JSON has no number for them.
TEST(JsonNumber, ShortestTextThatReadsBack) {
    const std::pair<double, const char*> cases[] = {
        {40, "40"},
        {0.4, "0.4"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {1.2345678901234568e20, "123456789012345680000"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        {-0.0, "-0"},
        {NAN, "null"},
        {INFINITY, "null"},
        {-INFINITY, "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(json_number(c.first), c.second) << c.second;
}

TEST(JsonNumber, AnyDoubleReadsBackAndNoFewerDigitsWould) {
    // A fixed seed gives the same doubles in every run, so a failure can be repeated.
    std::mt19937_64 random(20261231);
    for (int i = 0; i < 20000; ++i) {
        // Random bits rather than a random range reach all magnitudes, subnormals included. About
        // one pattern in 2048 is an infinity or NaN and is skipped.
        std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        std::string text = json_number(v);
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
        // Its significant digits: no leading or trailing zeros, no sign, point or exponent.
        std::string significant;
        // Without an exponent find gives npos, and substr then takes the whole text.
        for (char c : text.substr(0, text.find('e')))
            if (c >= '0' && c <= '9') significant += c;
        significant.erase(0, significant.find_first_not_of('0'));
        significant.erase(significant.find_last_not_of('0') + 1);
        int needed = 1;
        char fewer[40];
        // Precision needed - 1 prints needed digits: 0.4 stops at 1, 0.1 + 0.2 runs to 17. The
        // loop ends there untested, since 17 significant digits always bring a double back.
        for (; needed < 17; ++needed) {
            std::snprintf(fewer, sizeof fewer, "%.*e", needed - 1, v);
            if (std::strtod(fewer, nullptr) == v) break;
        }
        EXPECT_EQ(significant.size(), static_cast<std::size_t>(needed)) << text;
    }
}

}  // namespace

namespace {

// The sign is judged after rounding: -7.95964e-06 gives "0.00", but -0.005001 gives "-0.01".
TEST(FixedText, TwoDecimalsNoSignOnZeroGeneralNotationWhenHuge) {
    const std::pair<double, const char*> cases[] = {
        {6.40221, "6.40"}, {-5.19706, "-5.20"}, {-7.95964e-06, "0.00"}, {0.004999, "0.00"},
        {-0.005001, "-0.01"}, {999999.994, "999999.99"}, {1e6, "1e+06"}, {-2.5e300, "-2.5e+300"}, {NAN, "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(fixed_text(c.first), c.second) << c.second;
}

TEST(FixedDecimals, PrintfsCharactersForTiesTinyHugeAndRandomDoubles) {
    // 0.125 and 0.375 are exact ties in binary; 2.675 and 1.005 are stored slightly below theirs
    // and round down.
    std::vector<double> values = {0.125, 0.375, 2.675, 1.005, -0.005, -0.0, 0.0, 0.5, 1.5, 2.5, -2.5,
                                  1e22, 1e300, -DBL_MAX, 5e-324, 123456.785, 0.0049999999999999999};
    std::mt19937_64 random(20261231);
    std::uniform_real_distribution<double> coordinate(-5000, 5000);
    for (int i = 0; i < 20000; ++i) values.push_back(coordinate(random));
    for (int i = 0; i < 2000; ++i) values.push_back(static_cast<double>(random() % 200000) / 1000 + 0.005);  // ties near
    // A 53-bit integer scaled by 2^-52 up to 2^67, so the values fall on both sides of the 2^55
    // bound below.
    for (int i = 0; i < 2000; ++i) values.push_back(std::ldexp(static_cast<double>(random() >> 11), -52 + i % 120));
    // The longest text is -DBL_MAX with six decimals: sign, 309 digits, point and 6 digits, 317
    // characters.
    char buf[400];
    for (double v : values)
        for (int decimals : {0, 1, 2, 6}) {
            std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
            ASSERT_EQ(fixed_decimals(v, decimals), buf) << v;
            // The integers' way, where the standard library's has no floating point.
            std::string text;
            // A false return means the integer way declines, which is allowed only above two
            // decimals or from 2^55 on; wherever it does answer, it must match printf as well.
            if (fixed_decimals_by_integers(v, decimals, text)) ASSERT_EQ(text, buf) << v << " " << decimals;
            else ASSERT_TRUE(decimals > 2 || std::fabs(v) >= 0x1p55) << v;
        }
}

}  // namespace
