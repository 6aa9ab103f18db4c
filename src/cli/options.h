// The command line's options: one table gives each option its name, its
// value and its line of --help; the arguments become one request.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/design.h"
#include "design/box_types.h"

// How a port is given: by its cross-section (the length follows) or by its
// length (the cross-section follows).
enum class PortForm { none, area, diameter, rect, square, length };

struct PortRequest {
    PortForm form = PortForm::none;
    std::string option;  // the option that gave it, as typed
    double a = 0, b = 0;  // the value; a rectangle's two sides
};

enum class WiringChoice { parallel, series };

// The numbers of the options beyond the six quantities, each as typed
// (nothing where it was not given).
struct TypedNumbers {
    // The driver, beyond fs, Qts and Vas; its coil's lossy inductance L2 || R2.
    std::optional<double> qes, sd, xmax, pe, re, le, l2, r2;
    // The drive: the amplifier's output and cable resistance, its voltage or power.
    std::optional<double> rg, voltage, power;
    // The box's losses.
    std::optional<double> ql, qa, qp;
    // The boxes: closed, bandpass chambers and tunings, a bandpass designed by S and its gain.
    std::optional<double> qtc, vr, vf, fr, ff, s, gain;
    // Passive radiators as made, and the mass added to each.
    std::optional<double> pr_fs, pr_vas, pr_sd, pr_qms, pr_xmax, pr_added;
    // The frequencies of the curves' files.
    std::optional<double> from, to;
    // The ranking's bounds.
    std::optional<double> max_vb, max_f3, min_spl, max_velocity;
    // A measured driver's second curve: the mass added to its cone [g], or the test box [l].
    std::optional<double> added_mass, test_box;
};

// The ranking's goal and box types under bounds (--goal, --boxes).
enum class RankGoal { deep, loud, small };
struct RankBoxes {
    bool closed = false, vented = false, radiator = false;
};

// A driver measured from its impedance curves (--fit): the files of its
// curves, the .wdr written of it and its names there.
struct FitRequest {
    std::string curve;           // in free air; "" none
    std::string loaded, boxed;   // with the added mass, in the test box
    std::string write_path;      // --write-driver
    std::string brand, model;
    bool asked() const { return !curve.empty(); }
};

// Where a request's values came from, for the messages about them: the
// design file opened ("" none), the options whose values are its members,
// and whether any of the design's values were typed beside it.
struct ValueOrigins {
    std::string design_file;
    std::vector<std::string> from_file;
    bool typed = false;
};

// What the arguments ask for.
struct Request {
    Design given;  // the quantities given; the others 0
    QuantitySet given_set;
    PortRequest port;
    PortRequest rear_port;  // a sixth-order bandpass's rear vent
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
    FitRequest fit;
    // The ranking under bounds: its goal, its box types, the drivers that fit no box told.
    std::optional<RankGoal> goal;
    std::optional<RankBoxes> boxes;
    bool why = false;

    TypedNumbers numbers;
    std::optional<int> count, pr_count, per_octave;
    const BoxType* box = nullptr;  // of --box; nullptr: none given
    const BoxTypes* box_types = &standard_box_types();  // the table --box chose from
    std::optional<WiringChoice> wiring;
    bool isobaric = false;
    std::string radiator_file;  // a passive radiator's .wdr; "" none
    // The frequencies at which the limits are printed (at most most_at_frequencies).
    std::vector<double> at;

    // Designs kept as files (.rzx.json): those opened (up to four: a
    // comparison), the file the run's design is saved in ("-": the standard
    // output), and the design's title and note.
    std::vector<std::string> open_paths;
    std::string save_path;
    std::optional<std::string> title, note;
    ValueOrigins origins;

    bool json = false;
    bool plot = false;
    bool svg = false;
    std::string svg_path;
    std::optional<int> svg_width;  // the SVG drawn for this width [px]; none: 800
    // The curves' files: "" none, "-" the standard output.
    std::string csv_path, frd_path, zma_path;
    bool help = false;
    bool version = false;
};

// The most frequencies --at (or a design file's "at") takes: each is a block
// of lines in the results.
constexpr std::size_t most_at_frequencies = 100;
// The refusal of one frequency more than that.
std::string too_many_at_frequencies();

// A command line that cannot be carried out; the message names the cause.
// A message that names members of the design file opened begins with the
// file's name; where nothing of the design was typed beside the file, the
// file alone is at fault: the run has no result (exit 1), and the command
// line is not wrong.
struct UsageError {
    std::string message;
    bool names_file = false;
    bool file_alone = false;
};

// A driver is picked: --driver, or --fit (the driver of its curves).
inline bool picks_driver(const Request& r) { return r.driver || r.fit.asked(); }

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
// line, such as the six quantities).
struct OptionText {
    const char* name;   // "--area"
    const char* value;  // "CM2"
    const char* unit;   // "cm^2"
    const char* help;
    const char* section;  // "port", "box", "model", "limits", "drivers", "chart", "curves", "other", ""
};
std::vector<OptionText> option_table();
// The groups of --help in their order: each one's name and heading.
struct OptionSectionText {
    const char* name;
    const char* heading;
};
std::vector<OptionSectionText> option_sections();
