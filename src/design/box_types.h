// The box types a driver is designed in, one row each: the name --box and
// the design files take, the options that belong to it, the box quantities
// that choose it, its vents, whether the ranking under bounds searches it,
// its check of the options given, and the design it computes: the values
// it is designed by, the box's circuit (whose evaluation gives the driver's
// and the vents' volume velocities and the electrical impedance at every
// frequency), the marks of its charts. Its charts are those of the parts of
// that circuit (a vent's air speed, a radiator's excursion). The parser, the
// design files, the checks, the ranking's types and the page's forms read
// the rows.
//
// The rows are a table that a run takes: the program's is
// standard_box_types(); a table with a row more is a program with a box
// type more.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/box_circuit.h"
#include "core/box_cutoffs.h"
#include "core/box_types.h"
#include "core/design.h"
#include "drivers/bounded_ranking.h"
#include "text/texts.h"

// The values a box type's design is computed from: the driver at its drive,
// the losses, the passive radiators as made, and the numbers typed for the
// box, each by its option's name on the command line ("--vb", "--qtc"), so
// that a row reads its own parameters.
struct BoxTypeInputs {
    EquivalentDriver driver;
    Drive drive;
    BoxLosses losses;
    PassiveRadiator radiator;
    std::function<std::optional<double>(const std::string& option)> number;  // none where not given
    double value(const std::string& option) const { return number(option).value_or(0); }
    // The port asked for in a vent of the box (0 its first vent, 1 its
    // second), and the port's area [cm^2] for the vent's chamber of a volume
    // [l] and its tuning [Hz]: 0 where it has no usable area.
    std::function<bool(int vent)> port_asked;
    std::function<double(int vent, double volume, double tuning)> port_area;
};

// A value of a design: its name and unit as printed, its key in JSON.
struct BoxValue {
    const char* label;
    const char* unit;
    const char* key;
    double value;
};

// What a chart marks on the frequency axis: a -3 dB point of the response
// (which the chart must show), a tuning, or a radiator's notch.
enum class MarkRole { cutoff, tuning, notch };
struct BoxMark {
    const char* symbol;
    double frequency;
    MarkRole role;
};

struct BoxTypeDesign {
    std::string refusal;  // why there is no design (without the program's name); "" there is one
    std::vector<BoxValue> values;
    Box box;
    std::vector<BoxMark> marks;
    Band band;  // a bandpass's fl, fh and peak; not found for the others
};

// A vent of a box type: the symbols of its chamber's volume and tuning and
// where it is built ("w komorze przedniej"), as its port's messages name them.
struct BoxVent {
    const char* volume_symbol;
    const char* tuning_symbol;
    const char* chamber;
};

// What a box type's check reads of the options given: whether an option
// is given (by its command-line name: "--vb"), and the name a message gives
// it (the option as typed, or the design file's member it came from).
class GivenOptions {
public:
    GivenOptions() = default;
    GivenOptions(const GivenOptions&) = delete;
    GivenOptions& operator=(const GivenOptions&) = delete;
    virtual ~GivenOptions() = default;
    virtual bool given(const std::string& option) const = 0;
    virtual std::string name(const std::string& option, const std::string& typed = "") = 0;
};

struct BoxType {
    const char* name;                     // as --box, the design files and JSON take it: "closed"
    std::vector<std::string> parameters;  // the options of this type alone or of few types: "--qtc"
    // The box quantities beside the driver's fs, Qts and Vas that choose its
    // design, each set a way of giving it (Vb; Vb and fb; none).
    std::vector<QuantitySet> chosen_by;
    std::vector<BoxVent> vents;           // its first vent (the front), its second (the rear)
    // The vented box of the alignment's tasks: --box with it asks what no
    // --box does, the design of its driver, Vb and fb by the tasks'.
    bool alignment = false;
    std::optional<RankedBoxType> ranked;  // the ranking under bounds searches it so
    std::vector<const char*> caption;     // the keys of the values its charts' caption names
    // No code where the options given make this type's design (box: the
    // message's name of the type, "--box closed"), else why not, with the
    // option at fault. nullptr: any.
    Diagnostic (*check)(GivenOptions& options, const std::string& box);
    BoxTypeDesign (*design)(const BoxTypeInputs& inputs);
    bool has_ports() const { return !vents.empty(); }
    bool takes(const std::string& option) const;
};

using BoxTypes = std::vector<BoxType>;

// closed, vented, radiator, bandpass4, bandpass6.
const BoxTypes& standard_box_types();
// The row of this name, nullptr where the table has none.
const BoxType* box_type_named(const BoxTypes& types, const std::string& name);
// The table's names in its order, and those the ranking under bounds searches.
std::vector<const char*> box_type_names(const BoxTypes& types);
std::vector<const BoxType*> types_ranked(const BoxTypes& types);
// The alignment's box: the vented box (the program's, where the table has
// none of its own).
const BoxType& alignment_box_type(const BoxTypes& types);

// Why the core gives no box (a fault other than none), as a user reads it.
std::string box_fault_refusal(BoxFault fault);

// The rows' own computations, for a table that adds a row of a type of the
// same kind under another name.
BoxTypeDesign closed_box_design(const BoxTypeInputs& inputs);
Diagnostic closed_box_check(GivenOptions& options, const std::string& box);
