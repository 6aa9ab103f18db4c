// The design a user describes, as typed values: the driver and where it
// comes from, the box type and its quantities, the ports, the radiator, the
// losses, the drive, the count and wiring, the frequencies, the outputs
// wanted, the title and the note. The table of parameters
// (design/parameters.h) says where each of them is kept here.
#pragma once

#include <cstddef>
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

// What the user asks for.
struct DesignRequest {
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

// A driver is picked: --driver, or --fit (the driver of its curves).
inline bool picks_driver(const DesignRequest& r) { return r.driver || r.fit.asked(); }
