// The command line: one calculation from options, on the same computing
// core and with the same printed digits as the dialogues.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct DesignCurves;  // design/design_curves.h

struct CommandResult {
    int status = 0;   // 0 results, 1 no result, 2 a usage error
    std::string out;  // the results; empty unless the status is 0
    std::string err;  // messages and the lines of the computing faults
    // The arguments, or a design file opened, cannot be carried out (a usage
    // error: exit 2, or 1 where the file's own values alone are at fault).
    bool refused = false;
    // A usage error's code in the table of texts and the option it concerns
    // ("--fs"; "" where none), for a front end that shows it by its field;
    // both "" where the error has no code.
    std::string usage_code = {};
    std::string usage_field = {};
    // The design's curves as data where its run wrote them as files (--csv,
    // --frd, --zma), for a front end that shows them as numbers; none for
    // several designs compared.
    std::shared_ptr<const DesignCurves> curves = {};
};

struct FileSystem;
struct BoxType;
using BoxTypes = std::vector<BoxType>;  // the box types' table (design/box_types.h)

// The program's last handler: what `run` gives, or where it throws, status
// 1 and a line for the error output that says what failed (memory that
// ran out, or the exception's own words): no exception goes past it.
CommandResult last_handler(const std::function<CommandResult()>& run);

// args: the arguments after the program's name (at least one). Drivers
// are read and charts written on the disk, or in the files given.
CommandResult run_command_line(const std::vector<std::string>& args);
CommandResult run_command_line(const std::vector<std::string>& args, const FileSystem& files);
// The same with a table of box types other than the program's: --box
// chooses from its rows.
CommandResult run_command_line(const std::vector<std::string>& args, const FileSystem& files, const BoxTypes& box_types);

// The arguments' results as text and, computed once for both, their charts
// as the same arguments followed by `--svg - --svg-width=W` give them (by
// `--svg -` alone for a width of 0): the same as two runs of the command
// line, in the time of one.
struct TextAndChart {
    CommandResult text;
    CommandResult chart;
};
TextAndChart run_text_and_chart(const std::vector<std::string>& args, int svg_width, const FileSystem& files);

// The arguments' charts alone, as the same arguments followed by
// `--svg - --svg-width=W` draw them, computed without the results' limits,
// which no chart draws (in about half the time): the same status and SVG
// wherever the arguments alone give results (status 0); the messages are
// those of the results without their limits.
CommandResult run_charts_alone(const std::vector<std::string>& args, int svg_width, const FileSystem& files);
