// The driver record's quantities by name, and the name a driver is shown by.
#include "drivers/driver.h"

const DriverField driver_fields[driver_field_count] = {
    {"Fs", "fs", " Hz", 0, &Driver::fs},
    {"Qts", "qts", "", 0, &Driver::qts},
    {"Vas", "vas", " l", 3, &Driver::vas},  // m^3 in l
    {"Qes", "qes", "", 0, &Driver::qes},
    {"Qms", "qms", "", 0, &Driver::qms},
    {"Re", "re", " ohm", 0, &Driver::re},
    {"Le", "le", " mH", 3, &Driver::le},  // H in mH
    {"L2", "l2", " mH", 3, &Driver::l2},  // H in mH; keys other programs pass over
    {"R2", "r2", " ohm", 0, &Driver::r2},
    {"BL", "bl", " T*m", 0, &Driver::bl},
    {"Sd", "sd", " cm^2", 4, &Driver::sd},  // m^2 in cm^2
    {"Xmax", "xmax", " mm", 3, &Driver::xmax},  // m in mm
    {"Mms", "mms", " g", 3, &Driver::mms},  // kg in g
    {"Cms", "cms", " mm/N", 3, &Driver::cms},  // m/N in mm/N
    {"Pe", "pe", " W", 0, &Driver::pe},
    {"SPL", "spl", " dB", 0, &Driver::spl},
    {"Znom", "znom", " ohm", 0, &Driver::znom},
};

const DriverField& driver_field(double Driver::*member) {
    for (const DriverField& f : driver_fields)
        if (f.member == member) return f;
    return driver_fields[0];  // every member of the record stands in the table
}

DriverDatasheet datasheet_of(const Driver& d) {
    DriverDatasheet s;
    s.fs = d.fs;
    s.qts = d.qts;
    s.qes = d.qes;
    s.qms = d.qms;
    s.vas = d.vas;
    s.re = d.re;
    s.le = d.le;
    s.l2 = d.l2;
    s.r2 = d.r2;
    s.sd = d.sd;
    s.xmax = d.xmax;
    s.pe = d.pe;
    return s;
}

std::string driver_name(const Driver& d) {
    std::string name = d.brand;
    if (!d.model.empty()) name += (name.empty() ? "" : " ") + d.model;
    return name.empty() ? d.file : name;
}
