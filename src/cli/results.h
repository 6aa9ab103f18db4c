// The results of one calculation, as the command line writes them: a line
// "label = value unit" each in text, members of one object in JSON, with
// the driver they came from and the library's drivers ranked for the box.
#pragma once

#include <string>
#include <vector>

#include "design/results.h"
#include "drivers/driver.h"
#include "text/texts.h"

std::string results_as_text(const Results& results);
// The warnings' lines alone, "uwaga: ..." each: the end of the text.
std::string warning_lines(const Results& results);
std::string results_as_json(const Results& results);

class JsonWriter;
// The warnings as JSON members: "diagnostics", each {"code", "field",
// "text"}, then "warnings", their texts in the same order (the object's
// last member); nothing without any.
void warnings_as_json(JsonWriter& json, const std::vector<Diagnostic>& warnings);
// "uwaga: ..." a line each.
std::string warning_lines(const std::vector<Diagnostic>& warnings);

// A driver's known quantities as JSON members, its names first.
void driver_as_json(JsonWriter& json, const Driver& driver);
