// The text of the design's report.
#include "text/design_report.h"

#include "core/math_faults.h"
#include "core/port.h"
#include "text/number_text.h"

// Lays out a finished design as indented Polish lines for the driver, the box and the port, each
// value printed by number_text between its label and its unit. The port's lines come from
// area_lines, which can also be called alone. design_report does not test the design, so the
// caller makes sure it is complete.
const char* const design_not_complete = "Kolumna jeszcze nie obliczona.";

namespace {

std::string value_line(const char* label, double value, const char* unit) {
    return label + number_text(value) + unit + "\n";
}

// A complete design's area is above 0: it has a diameter and a side.
std::string port_area_text(double area) {
    // Only the three texts go into the report; the faults gathered in l end here.
    const AreaLines l = area_lines(area);
    return l.area + l.circle + l.square;
}

}  // namespace

AreaLines area_lines(double area) {
    AreaLines l;
    l.area = value_line("            F = ", area, " cm^2,");
    l.circle = value_line("            czyli kolo o srednicy ", circle_diameter(area, l.circle_faults), " cm");
    l.square = value_line("            lub kwadrat o boku ", square_side(area, l.square_faults), " cm.");
    return l;
}

std::string design_report(const Design& d) {
    // Adjacent literals are joined before any + applies, so each + has a std::string on one side.
    return "Wyniki obliczenia kolumny:\n\n"
           "        Glosnik:\n\n" +
           value_line("            fs  = ", d.fs, " Hz") + value_line("            Qts = ", d.qts, "") +
           value_line("            Vas = ", d.vas, " l") +
           "\n"
           "        Obudowa i parametry:\n\n" +
           value_line("            Vb  = ", d.vb, " l") + value_line("            f3  = ", d.f3, " Hz") +
           value_line("            fb  = ", d.fb, " Hz") +
           "\n"
           "        Kanal:\n\n" +
           port_area_text(d.port_area) + "\n" + value_line("            l = ", d.port_length, " cm") + "\n";
}
