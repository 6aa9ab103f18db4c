// The command line's options: the table of parameters gives each option its
// name, its value and its line of --help; the arguments become one request.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/box_types.h"
#include "design/design_request.h"
#include "text/texts.h"

// The request of the command line is the design's (design/design_request.h).
using Request = DesignRequest;

// The refusal of one frequency more than most_at_frequencies.
std::string too_many_at_frequencies();

// A command line that cannot be carried out; the message names the cause.
// A message that names members of the design file opened begins with the
// file's name; where nothing of the design was typed beside the file, the
// file alone is at fault: the run has no result (exit 1), and the command
// line is not wrong. Its code in the table of texts and the option it
// concerns ("--fs"; "" where none), for a front end that shows an error
// beside its field.
struct UsageError {
    std::string message;
    bool names_file = false;
    bool file_alone = false;
    std::string code = {};
    std::string field = {};
};

// The usage error of a code, its text from the table of texts.
UsageError coded_usage_error(const char* code, const std::string& field, const TextValues& values = {});
// The usage error of an option's value: the option's name before its
// reason ("--fs: wartosc 0 nie jest dozwolona"), the reason's code.
UsageError option_value_error(const char* code, const std::string& option, const TextValues& values = {});

// The arguments after the program's name; throws UsageError.
Request read_options(const std::vector<std::string>& args, const BoxTypes& box_types = standard_box_types());

// Why a number is not a value the option takes ("wartosc 0 nie jest
// dozwolona"), or "": the rules of the option's own number, for a design
// file's values.
std::string number_refusal(const std::string& option, double value);

// The text of --help, its option lines made from the table of options.
std::string usage_text();

// The table of options as --help lists them, for a front end that builds
// its forms from it: each option's name, its value's name (nullptr for
// none), the unit of that value ("" for none), its help line and the name of
// its group of --help ("" for an option --help does not list on its own
// line, such as the six quantities), its field's label in words and the
// member of a design file that keeps its value ("" none).
struct OptionText {
    const char* name;   // "--area"
    const char* value;  // "CM2"
    const char* unit;   // "cm^2"
    const char* help;
    const char* section;  // "port", "box", "model", "limits", "drivers", "chart", "curves", "other", ""
    const char* label;    // "pole przekroju kanalu [cm^2]"
    std::string member;   // "port", "box.fb", "driver.typed.fs"
};
std::vector<OptionText> option_table();
// The groups of --help in their order: each one's name and heading.
struct OptionSectionText {
    const char* name;
    const char* heading;
};
std::vector<OptionSectionText> option_sections();
