// The command line's results as text lines and as one JSON object.
#include "cli/results.h"

#include <cstring>

#include "text/json_writer.h"
#include "text/number_text.h"

std::vector<ResultValue>& group(Results& results, const char* key) {
    for (ResultGroup& g : results)
        if (std::strcmp(g.key, key) == 0) return g.values;
    results.push_back({key, {}});
    return results.back().values;
}

std::string results_as_text(const Results& results) {
    std::string s;
    for (const ResultGroup& g : results)
        for (const ResultValue& v : g.values) s += std::string(v.label) + " = " + number_text(v.value) + v.unit + "\n";
    return s;
}

std::string results_as_json(const Results& results) {
    JsonWriter json;
    json.begin_object();
    for (const ResultGroup& g : results) {
        const bool nested = g.key[0] != '\0';
        if (nested) json.begin_object(g.key);
        for (const ResultValue& v : g.values) json.number(v.key, v.value);
        if (nested) json.end_object();
    }
    json.end_object();
    return json.text() + "\n";
}
