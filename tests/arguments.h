// Command lines of the tests: a common start with the arguments of a case.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

inline std::vector<std::string> with(std::vector<std::string> args, std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
}
