// The charts' marks in their colours and the caption of the design's values.
#include "cli/chart_labels.h"

#include <cstring>

#include "text/number_text.h"

namespace {

// The colours are string literals, so the pointer kept in a ChartMark stays valid; the return
// after the switch serves a value outside the enumerators.
const char* colour_of(MarkRole role) {
    switch (role) {
        case MarkRole::cutoff: return "#c03000";
        case MarkRole::tuning: return "#0050c0";
        case MarkRole::notch: return "#008000";
    }
    return "#000000";
}

// The first group whose key has the same text, or nullptr; the pointer is into `results` and lasts
// no longer than its groups.
const std::vector<ResultValue>* values_of(const Results& results, const char* key) {
    for (const ResultGroup& g : results.groups)
        if (std::strcmp(g.key, key) == 0) return &g.values;
    return nullptr;
}

// The unit follows the number directly, so a space between them has to come from the unit itself.
void add_value(std::string& caption, const ResultValue& v) {
    caption += (caption.empty() ? "" : ", ") + std::string(v.label) + " = " + number_text(v.value) + v.unit;
}

}  // namespace

std::vector<ChartMark> chart_marks(const std::vector<BoxMark>& marks) {
    std::vector<ChartMark> shown;
    shown.reserve(marks.size());
    for (const BoxMark& m : marks) shown.push_back({m.symbol, m.frequency, colour_of(m.role), m.role == MarkRole::cutoff});
    return shown;
}

std::string chart_caption(const DesignOutcome& out) {
    std::string caption;
    if (const std::vector<ResultValue>* design = values_of(out.results, ""))
        for (const ResultValue& v : *design) add_value(caption, v);
    const std::vector<ResultValue>* box = values_of(out.results, "box");
    if (!out.box_type || !box) return caption;
    // The type's keys lead the outer loop, so the caption keeps their order, not the results'; a
    // key with no value adds nothing.
    for (const char* key : out.box_type->caption)
        for (const ResultValue& v : *box)
            if (std::strcmp(v.key, key) == 0) add_value(caption, v);
    return caption;
}
