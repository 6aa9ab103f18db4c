// The designs of the command line kept as files: those --open reads, the
// options given beside one put over its values, what goes beside several
// of them (a comparison), and the names they are shown by.
#pragma once

#include <string>
#include <vector>

#include "cli/design_file.h"
#include "cli/file_system.h"
#include "cli/options.h"

// The most designs compared on one chart.
constexpr std::size_t most_compared_designs = 4;

struct OpenedDesign {
    std::string path;
    std::string name;  // in a comparison: its title, else its file's name (at most 40 characters)
    SavedDesign design;
};

// The designs of the request's --open files, in order; false with the whole
// message (the program's name first) of the first that cannot be read or
// is not a design.
bool open_designs(const Request& request, const FileSystem& files, std::vector<OpenedDesign>& designs,
                  std::string& error);

// The design with the command line's options over it: the outputs and the
// files are the command line's; a value given replaces the design's, and
// drops those it excludes (--vb the closed box's --qtc, --fb the radiator's
// --pr-added, --s and --gain a bandpass's chambers, --power a --voltage,
// a port option the design's port); --driver and --radiator replace the
// design's driver (with its typed values) or radiator; --box of another
// type drops the design's box, its ports and its radiator. The result's
// origins tell which of its values came from the design's file.
SavedDesign with_options_over(const SavedDesign& design, const Request& command_line);

// What goes with --open and --save; beside several --open, only the
// outputs --plot, --svg, --csv and --json. Throws UsageError.
void check_designs(const Request& request);

// The options whose values the request gives of those a design keeps
// (its title and note aside): "--fb", "--box", "--diameter", ...
std::vector<std::string> design_values_of(const Request& request);
