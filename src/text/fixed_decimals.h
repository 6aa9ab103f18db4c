// printf's "%.*f" of a double for a few decimals, exactly (its characters,
// its rounding of the double's own binary value half to even), by integer
// arithmetic alone: for a standard library whose std::to_chars has no
// floating point and whose printf works through long double, far quicker.
#pragma once

#include <string>

// False where the value is not finite, the decimals are outside 0 to 2, or
// |value| is 2^55 or more; the text is printf's otherwise.
bool fixed_decimals_by_integers(double value, int decimals, std::string& text);
