// The results of one calculation, as the command line writes them: a line
// "label = value unit" each in text, members of one object in JSON.
#pragma once

#include <string>
#include <vector>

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

using Results = std::vector<ResultGroup>;

// The value's group, made when it is not there yet.
std::vector<ResultValue>& group(Results& results, const char* key);

std::string results_as_text(const Results& results);
std::string results_as_json(const Results& results);
