// The report of a whole design (menu key 9) as its text, shared by the
// dialogues and the web page: the driver, the box and the port, each value
// as the dialogues print numbers.
#pragma once

#include <string>

#include "core/design.h"
#include "core/math_faults.h"

// What the report says of a design that is not complete.
extern const char* const design_not_complete;

// The report's lines, each with its line end, for a complete design.
std::string design_report(const Design& design);

// The three lines of an area: the area, the equivalent circle and the
// square (a part of the report, and of the port dialogues' results), with
// the faults of the circle's and the square's computing, which a dialogue
// shows before the line they concern.
struct AreaLines {
    std::string area, circle, square;
    MathFaults circle_faults, square_faults;
};
AreaLines area_lines(double area);
