// Numbers as text: the number a user may type, and a number as the program
// prints it. Shared by the dialogues and the command line.
#pragma once

#include <cstddef>
#include <string>

// Length of the number at the start of text (after no white space), or 0
// when the text does not start with a number or its value is beyond the
// range of a double. A number: an optional sign, digits with an optional
// decimal point (a digit on at least one side of it), and optionally an
// exponent letter with an optional sign and its digits. The value, the
// nearest double, is stored in value only when the length is not 0.
std::size_t scan_number(const char* text, std::size_t length, double& value);

// General notation, six significant digits; nan, inf, -inf when not finite.
// Returns the number of characters written (buf holds at least 32).
std::size_t format_number(double value, char* buf);

// The same text as a string.
std::string number_text(double value);
