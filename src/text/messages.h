// Texts that more than one front end shows.
#pragma once

#include <cstddef>
#include <string>

// After the Qts (and, on the command line, its value): a Qts outside the
// range the alignment covers.
constexpr const char* qts_range_text = "musi sie zawierac w przedziale od 0.26 do 0.5.";

// Why a path that is a folder, a named pipe or a device is not read.
constexpr const char* not_a_regular_file = "to nie jest zwykly plik";

// Why a file larger than its reader's most bytes (whole MiB) is not read:
// "plik wiekszy niz 4 MiB".
inline std::string larger_than_text(std::size_t largest) {
    return "plik wiekszy niz " + std::to_string(largest >> 20) + " MiB";
}
