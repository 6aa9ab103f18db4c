// A count with its noun in the Polish form the number takes: 1 glosnik,
// 2 to 4 glosniki (but 12 to 14), otherwise glosnikow.
#pragma once

#include <string>

struct PolishNoun {
    const char* one;    // 1
    const char* few;    // 2-4, 22-24, ...
    const char* many;   // 0, 5-21, 25-31, ...
};

// The form of the noun the count takes.
const char* polish_form(long long count, const PolishNoun& noun);

// "4 glosniki"
std::string polish_count(long long count, const PolishNoun& noun);

constexpr PolishNoun drivers_noun = {"glosnik", "glosniki", "glosnikow"};
// The verb before a count: "pasuje 1", "pasuja 4", "pasuje 5".
constexpr PolishNoun match_verb = {"pasuje", "pasuja", "pasuje"};
