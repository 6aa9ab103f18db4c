// A design kept as a file (.rzx.json): everything that makes it and nothing
// computed: the options of the box, the port, the drive and the curves as
// typed, the driver's record with where it came from, the passive
// radiator's, a title and a note. Reading is pure, safe on any bytes: a
// design, or the one reason it is not one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "drivers/driver.h"

// "format" of every design file, and the version this program writes and
// reads (and every older one).
extern const char* const design_format;
constexpr int design_version = 1;
// The largest design file read: two driver files' contents and the rest.
constexpr std::size_t largest_design_file = 4u << 20;  // 4 MiB

// Where a driver's record came from: a library's file by its name, a file's
// own contents (kept whole, so the design needs no disk of the user's), or
// a fit of measured curves (their names kept as a record).
enum class DriverSource { library, file, fit };

struct SavedDriver {
    DriverSource source = DriverSource::library;
    Driver record;                    // its values; `file` the file's name
    std::string contents;             // of DriverSource::file
    std::vector<std::string> curves;  // of DriverSource::fit
};

struct SavedDesign {
    // The design's options as typed (the driver's values over its record),
    // its title and note; the outputs (--json, --plot, --svg, --csv, ...)
    // and the files opened or saved are not in it. With a driver or a
    // radiator record, `driver` and `radiator_file` are set to its file's name.
    Request request;
    std::optional<SavedDriver> driver;
    std::optional<SavedDriver> radiator;  // a passive radiator's file
};

// A number of the design under its group ("driver/typed": "typed" in
// "driver") and key, kept by the rules of its command-line option: one of
// the six quantities (member nullptr) or one of the typed numbers. The
// design's numbers are the table of parameters' (design/parameters.h), in
// the order of their places in a design file.
struct NumberKey {
    const char* group;
    const char* key;
    const char* option;
    Quantity quantity;
    std::optional<double> TypedNumbers::*member;
};
extern const std::vector<NumberKey> design_numbers;
// The request's value of the number, where it gives one; and its value set.
std::optional<double> design_number(const Request& request, const NumberKey& key);
void set_design_number(Request& request, const NumberKey& key, double value);

// The member of a design file that keeps an option's value ("--fb":
// "box.fb", "--box": "box.type", "--diameter": "port"); "" for an option
// no design keeps.
std::string design_member(const std::string& option);

struct DesignRead {
    bool is_design = false;
    std::string reason;  // why the bytes are not a design this program reads
    SavedDesign design;
};

// The design of the bytes: a JSON object of the format and a version not
// above design_version; its values of the types and in the ranges the
// command line's options take. Keys it does not know are left out.
DesignRead read_design_file(const std::string& bytes);

// The design as the file's text: JSON, one member a line, members not
// given left out; the numbers in their shortest digits that read back the
// same.
std::string design_file_text(const SavedDesign& design);
