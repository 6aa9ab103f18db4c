// The results' groups and the limits' parts at a frequency.
#include "design/results.h"

#include <cmath>
#include <cstring>

// A new group keeps the key's pointer, not its text, so the key must outlive the results. The
// reference holds only until another group is added, which may move the elements.
std::vector<ResultValue>& group(Results& results, const char* key) {
    for (ResultGroup& g : results.groups)
        if (std::strcmp(g.key, key) == 0) return g.values;
    results.groups.push_back({key, {}});
    return results.groups.back().values;
}

const LimitAtPart limit_at_parts[5] = {
    {"limits_at.level", " dB", "level", &LimitsAt::level, true},
    {"limits_at.excursion", " mm", "excursion", &LimitsAt::excursion, true},
    {"limits_at.port_velocity", " m/s", "port_velocity", &LimitsAt::port_velocity, true},
    {"limits_at.rear_port_velocity", " m/s", "rear_port_velocity", &LimitsAt::rear_port_velocity, true},
    {"limits_at.maximum_level", " dB", "spl_max", &LimitsAt::spl_max, false},
};

// Frequency and drive do not count: 50 Hz with all five parts NaN gives false.
bool has_any_part(const LimitsAt& at) {
    for (const LimitAtPart& p : limit_at_parts)
        if (!std::isnan(at.*p.member)) return true;
    return false;
}

// Looks at the groups alone, since NaN in a LimitsAt means unknown; with no values it is true.
bool values_finite(const Results& results) {
    for (const ResultGroup& g : results.groups)
        for (const ResultValue& v : g.values)
            if (!std::isfinite(v.value)) return false;
    return true;
}
