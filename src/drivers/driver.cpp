// The driver record's quantities by name, and the name a driver is shown by.
#include "drivers/driver.h"

const DriverQuantity driver_quantities[15] = {
    {"fs", " Hz", &Driver::fs},     {"qts", "", &Driver::qts},     {"vas", " l", &Driver::vas},
    {"qes", "", &Driver::qes},      {"qms", "", &Driver::qms},     {"re", " ohm", &Driver::re},
    {"le", " mH", &Driver::le},     {"bl", " T*m", &Driver::bl},   {"sd", " cm^2", &Driver::sd},
    {"xmax", " mm", &Driver::xmax}, {"mms", " g", &Driver::mms},   {"cms", " mm/N", &Driver::cms},
    {"pe", " W", &Driver::pe},      {"spl", " dB", &Driver::spl},  {"znom", " ohm", &Driver::znom},
};

std::string driver_name(const Driver& d) {
    std::string name = d.brand;
    if (!d.model.empty()) name += (name.empty() ? "" : " ") + d.model;
    return name.empty() ? d.file : name;
}
