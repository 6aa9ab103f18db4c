// Numbers as text, shared by every front end: the number a user may type,
// a number as the program prints it, and a number as JSON writes it.
#pragma once

#include <cstddef>
#include <string>

// Where the value of a number's text lies against the range of a double.
enum class NumberRange { inside, too_large, too_small };

struct ScannedNumber {
    std::size_t length = 0;  // 0: the text does not start with a number
    double value = 0;        // the nearest double (0 or infinity outside the range)
    NumberRange range = NumberRange::inside;
};

// The number at the start of text (after no white space). A number: an
// optional sign, digits with an optional decimal point (a digit on at least
// one side of it), and optionally an exponent letter with an optional sign
// and its digits. too_small: a value other than 0 that rounds to 0.
ScannedNumber scan_decimal(const char* s, std::size_t n);

// The dialogues' reading of a number: its length, or 0 when the text does
// not start with a number or its value is too large for a double. The value
// is stored in value only when the length is not 0.
std::size_t scan_number(const char* s, std::size_t n, double& value);

// General notation, six significant digits; nan, inf, -inf when not finite.
// Returns the number of characters written (buf holds at least 32).
std::size_t format_number(double value, char* buf);

// The same text as a string.
std::string number_text(double value);
// The same digits rounded up where number_text's would read back as less
// than the value (a size a box must have at least: "75.7108" for 75.71085).
std::string number_text_rounded_up(double value);

// A value said to pass a bound: its six digits, or as many more (up to ten)
// as make it differ from the bound's text ("17.0001" past 17, not "17").
std::string number_text_past(double value, double bound);

// Whether the text shows a number that is not finite as the program prints
// one (inf, -inf, nan, -nan): the word standing alone, not within a longer
// word or number.
bool shows_non_finite_number(const std::string& text);

// A per-cent deviation and the like with two decimals ("-5.20", "0.00": no
// sign on a value that rounds to zero); beyond a million in general
// notation, as number_text writes it.
std::string fixed_text(double value);

// The shortest text that reads back as the same double, in JSON's form
// (an exponent only below 1e-6 or from 1e21 on); null when not finite.
std::string json_number(double value);

// The shortest digits that read back as the same (finite) double, their
// decimal point moved `shift` places to the right, without an exponent
// however many zeros that takes: 31.5 as "31.5", 50 shifted by -3 as "0.05".
std::string shortest_plain_decimal(double finite_value, int shift = 0);
