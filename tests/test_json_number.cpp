// Numbers of the command line's JSON output: the shortest text that reads
// back as the same double.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "text/number_text.h"

namespace {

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
    std::mt19937_64 random(20261231);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        std::string text = json_number(v);
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
        // Its significant digits: no leading or trailing zeros, no sign, point or exponent.
        std::string significant;
        for (char c : text.substr(0, text.find('e')))
            if (c >= '0' && c <= '9') significant += c;
        significant.erase(0, significant.find_first_not_of('0'));
        significant.erase(significant.find_last_not_of('0') + 1);
        int needed = 1;
        char fewer[40];
        for (; needed < 17; ++needed) {
            std::snprintf(fewer, sizeof fewer, "%.*e", needed - 1, v);
            if (std::strtod(fewer, nullptr) == v) break;
        }
        EXPECT_EQ(significant.size(), static_cast<std::size_t>(needed)) << text;
    }
}

}  // namespace

namespace {

TEST(FixedText, TwoDecimalsNoSignOnZeroGeneralNotationWhenHuge) {
    const std::pair<double, const char*> cases[] = {
        {6.40221, "6.40"}, {-5.19706, "-5.20"}, {-7.95964e-06, "0.00"}, {0.004999, "0.00"},
        {-0.005001, "-0.01"}, {999999.994, "999999.99"}, {1e6, "1e+06"}, {-2.5e300, "-2.5e+300"}, {NAN, "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(fixed_text(c.first), c.second) << c.second;
}

}  // namespace
