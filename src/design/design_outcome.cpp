// The values every task adds to its results: its quantities and its port.
#include "design/design_outcome.h"

#include <string>

#include "text/quantities.h"
#include "text/texts.h"

// The quantity picks both its texts and, through a pointer to member, the field of the design to
// read, so the label and the value cannot drift apart.
void add_quantity(std::vector<ResultValue>& values, Quantity q, const Design& d) {
    const QuantityText& t = quantity_text(q);
    values.push_back({t.symbol, t.unit, t.key, d.*quantity_member(q)});
}

// Works in either direction: a given length leads to an area, and a given cross-section to a
// length. Faults of the arithmetic are collected in faults, and the values are still added.
PortSize add_port(const PortRequest& port, double vb, double fb, const char* key, Results& results,
                  MathFaults& faults) {
    PortSize size;
    double match = 0;
    // Here the area is the unknown, and match, which comes with the area found, is reported below
    // for this form alone.
    if (port.form == PortForm::length) {
        size.length = port.a;
        PortArea found = port_area_for_length(size.length, fb, vb, faults);
        size.area = found.area;
        match = found.match;
    } else {
        if (port.form == PortForm::area) size.area = port.a;
        if (port.form == PortForm::diameter) size.area = circle_area(port.a, faults);
        if (port.form == PortForm::rect) size.area = rectangle_area(port.a, port.b);
        if (port.form == PortForm::square) size.area = square_area(port.a);
        // Needs the area, so it follows the choice of form; at most one of the tests above
        // applies.
        size.length = port_length(size.area, fb, vb, faults);
    }
    // A sixth-order bandpass's rear port is told apart in text.
    const bool rear = std::string(key) == "rear_port";
    std::vector<ResultValue>& values = group(results, key);
    values.push_back({rear ? label_text("result.rear_port_area") : "F", " cm^2", "area", size.area});
    // The circle and the square are worked out from the area whatever shape was asked for: 20 cm^2
    // gives a diameter of about 5.05 cm and a side of about 4.47 cm.
    values.push_back({label_text(rear ? "result.rear_port_circle" : "result.port_circle"), " cm", "diameter",
                      circle_diameter(size.area, faults)});
    values.push_back({label_text(rear ? "result.rear_port_square" : "result.port_square"), " cm", "square_side",
                      square_side(size.area, faults)});
    values.push_back({rear ? label_text("result.rear_port_length") : "l", " cm", "length", size.length});
    if (port.form == PortForm::length)
        values.push_back(
            {label_text(rear ? "result.rear_port_length_match" : "result.port_length_match"), " %", "match", match});
    return size;
}
