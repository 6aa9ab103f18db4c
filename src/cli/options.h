// The command line's options: one table gives each option its name, its
// value and its line of --help; the arguments become one request.
#pragma once

#include <string>
#include <vector>

#include "core/design.h"
#include "core/limits.h"

// How the port is given: by its cross-section (the length follows) or by
// its length (the cross-section follows).
enum class PortForm { none, area, diameter, rect, square, length };

struct PortRequest {
    PortForm form = PortForm::none;
    std::string option;  // the option that gave it, as typed
    double a = 0, b = 0;  // the value; a rectangle's two sides
};

// What the arguments ask for.
struct Request {
    Design given;  // the quantities given; the others 0
    QuantitySet given_set;
    PortRequest port;
    // Drivers: one from a file or the library, the library listed, or its
    // drivers ranked for the box of an ideal driver's search.
    bool driver = false;
    std::string driver_argument;
    bool list_drivers = false;
    std::string list_words;
    bool rank = false;
    int top = 10;
    bool top_given = false;
    std::vector<std::string> libraries;  // folders named; none: the default ones

    // The limits: quantities beyond fs, Qts and Vas (0 where not given), and
    // the frequencies at which they are printed.
    LimitQuantities limits;
    std::vector<double> at;

    bool json = false;
    bool plot = false;
    bool svg = false;
    std::string svg_path;
    bool help = false;
    bool version = false;
};

// A command line that cannot be carried out; the message names the cause.
struct UsageError {
    std::string message;
};

// The arguments after the program's name; throws UsageError.
Request read_options(const std::vector<std::string>& args);

// The text of --help, its option lines made from the table of options.
std::string usage_text();
