// The results of one run, as typed values: each a name, a unit and a key,
// in groups, with the limits at the frequencies asked for, the warnings as
// diagnostics, the driver they came from and the library's drivers ranked
// for the box. A front end writes them: the command line as text lines and
// as JSON.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "drivers/driver.h"
#include "drivers/ranking.h"
#include "text/texts.h"

struct ResultValue {
    const char* label;  // in text
    const char* unit;   // in text, after the value: " Hz", "" for none
    const char* key;    // in JSON
    double value;
};

// Values under one key of the JSON object ("" for the object itself).
struct ResultGroup {
    const char* key;
    std::vector<ResultValue> values;
};

// The limits at one frequency; NaN where a quantity is not known. The
// level, the excursion and the ports' velocities (the front or only one's,
// a sixth-order bandpass's rear one's) are at the drive (the power at the
// amplifier, and behind Rg the power the driver receives of it, NaN without
// Rg), the maximum level at the driver's limits (Pe and Xmax).
struct LimitsAt {
    double f, drive, level, spl_max, excursion, port_velocity, rear_port_velocity;
    double received_drive = NAN;
};

// The quantities of LimitsAt beyond f and the drive: each with its label
// (by its code) and unit in text and its key in JSON, and whether it is at
// the drive.
struct LimitAtPart {
    const char* label;  // the code of its name in the table of texts
    const char* unit;
    const char* key;
    double LimitsAt::*member;
    bool at_drive;
};
extern const LimitAtPart limit_at_parts[5];

// Whether the line of a frequency has anything to show.
bool has_any_part(const LimitsAt& at);

struct Results {
    std::optional<Driver> driver;  // the driver file the quantities came from
    std::string box_type;          // of a box of the user's choice: "closed", ...; "" for the alignment's
    std::vector<ResultGroup> groups;
    std::vector<LimitsAt> at;            // in the "limits" object
    std::vector<Diagnostic> warnings;    // lines "uwaga: ..." after the results in text
    std::optional<Ranking> ranking;  // with the number of drivers shown
    int ranking_top = 0;
    // The shown drivers' file names as the table gives them, shortened as
    // the listing shortens them (--driver takes them as they stand).
    std::vector<std::string> ranking_names;
};

// The value's group, made when it is not there yet.
std::vector<ResultValue>& group(Results& results, const char* key);

// Every value of the groups is a finite number.
bool values_finite(const Results& results);
