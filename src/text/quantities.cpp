// The symbols, units and JSON keys of the six quantities.
#include "text/quantities.h"

const QuantityText& quantity_text(Quantity q) {
    static const QuantityText texts[quantity_count] = {
        {"fs", " Hz", "fs"}, {"Qts", "", "qts"}, {"Vas", " l", "vas"},
        {"Vb", " l", "vb"},  {"f3", " Hz", "f3"}, {"fb", " Hz", "fb"},
    };
    return texts[static_cast<int>(q)];
}
