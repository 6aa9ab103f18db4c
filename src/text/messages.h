// Texts that more than one front end shows, from the table of texts (whose
// table is constant, so that these are made before any other file's
// values that use them).
#pragma once

#include <cstddef>
#include <string>

#include "text/texts.h"

// After the Qts (and, on the command line, its value): a Qts outside the
// range the alignment covers.
inline const char* const qts_range_text = label_text("alignment.qts_outside");

// Why a path that is a folder, a named pipe or a device is not read.
inline const char* const not_a_regular_file = label_text("file.not_regular");

// Why a file larger than its reader's most bytes (whole MiB) is not read:
// "plik wiekszy niz 4 MiB".
inline std::string larger_than_text(std::size_t largest) {
    return text("file.larger_than", {{"mebibytes", std::to_string(largest >> 20)}});
}
