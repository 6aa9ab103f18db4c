// Texts that more than one front end shows.
#pragma once

// After the Qts (and, on the command line, its value): a Qts outside the
// range the alignment covers.
constexpr const char* qts_range_text = "musi sie zawierac w przedziale od 0.26 do 0.5.";
