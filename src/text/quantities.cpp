// The symbols, units, JSON keys and help texts of the six quantities.
#include "text/quantities.h"

const QuantityText& quantity_text(Quantity q) {
    static const QuantityText texts[quantity_count] = {
        {"fs", " Hz", "fs", "czestotliwosc rezonansowa glosnika"},
        {"Qts", "", "qts", "dobroc calkowita glosnika"},
        {"Vas", " l", "vas", "objetosc ekwiwalentna glosnika"},
        {"Vb", " l", "vb", "objetosc obudowy"},
        {"f3", " Hz", "f3", "dolna czestotliwosc graniczna -3 dB"},
        {"fb", " Hz", "fb", "czestotliwosc strojenia obudowy"},
    };
    return texts[static_cast<int>(q)];
}
