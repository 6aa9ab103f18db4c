// Polish plural forms of a noun after a number.
#include "text/polish_count.h"

// Picks the noun's form from the count without its sign: 1 takes one, 22 takes few by its last
// digit, but 12 and 21 take many.
const char* polish_form(long long count, const PolishNoun& noun) {
    const long long n = count < 0 ? -count : count;
    if (n == 1) return noun.one;
    const long long units = n % 10, tens = n % 100;
    if (units >= 2 && units <= 4 && !(tens >= 12 && tens <= 14)) return noun.few;
    return noun.many;
}

std::string polish_count(long long count, const PolishNoun& noun) {
    return std::to_string(count) + " " + polish_form(count, noun);
}
