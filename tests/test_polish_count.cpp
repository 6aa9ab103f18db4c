// Counts with their nouns in the Polish plural forms.
#include <gtest/gtest.h>

#include "text/polish_count.h"

namespace {

// Checks counts against written-out forms: a last digit of 2 to 4 takes "glosniki" unless the last
// two digits are 12 to 14 (104 against 112), and only 1 itself is singular, so 21 and 101 take
// "glosnikow".
TEST(PolishCount, TheFormFollowsTheLastDigitsOfTheCount) {
    const std::pair<long long, const char*> cases[] = {
        {1, "1 glosnik"},      {2, "2 glosniki"},      {4, "4 glosniki"},      {5, "5 glosnikow"},
        {0, "0 glosnikow"},    {11, "11 glosnikow"},   {12, "12 glosnikow"},   {14, "14 glosnikow"},
        {21, "21 glosnikow"},  {22, "22 glosniki"},    {104, "104 glosniki"},  {112, "112 glosnikow"},
        {423, "423 glosniki"}, {101, "101 glosnikow"},
    };
    for (const auto& c : cases) EXPECT_EQ(polish_count(c.first, drivers_noun), c.second);
    // The verb has the same form for 1 and 12; 3 shows the differing one.
    EXPECT_STREQ(polish_form(1, match_verb), "pasuje");
    EXPECT_STREQ(polish_form(3, match_verb), "pasuja");
    EXPECT_STREQ(polish_form(12, match_verb), "pasuje");
}

}  // namespace
