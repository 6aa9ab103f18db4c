// The shortest digits that read back as the same double, in scientific
// form: "-1.2345e+02". One implementation of two, chosen by the build: the
// standard library's std::to_chars where it has it for floating point.
#pragma once

#include <string>

std::string shortest_scientific(double finite_value);
