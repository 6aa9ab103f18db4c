// The digits of a double: the shortest that read back as the same double,
// in scientific form ("-1.2345e+02"), and printf's "%.*f" of it. One
// implementation of two, chosen by the build: the standard library's
// std::to_chars where it has it for floating point (much the quicker),
// printf's otherwise; both give the same characters.
#pragma once

#include <string>

std::string shortest_scientific(double finite_value);
// Exactly the characters of printf("%.*f", decimals, value), decimals 0 to 17.
std::string fixed_decimals(double value, int decimals);
