// The driver's and the box's quantities as every front end writes them:
// the symbol, the unit after a value, the key in JSON, and what it is.
#pragma once

#include "core/design.h"

struct QuantityText {
    const char* symbol;  // "fs", "Qts", ...
    const char* unit;    // " Hz", "" for none
    const char* key;     // "fs", "qts", ...
    const char* help;    // "czestotliwosc rezonansowa glosnika", ...
};

const QuantityText& quantity_text(Quantity q);
