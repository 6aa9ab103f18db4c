// Menu key 8: the port menu, with the length and area dialogues. With the
// design's box, results go into the design's port; with a box typed in for
// the occasion, the design is left as it is.
#pragma once

#include "dialogues/session.h"

enum class PortBox { design, typed_in };

void port_menu(Session& session);
void port_length_dialogue(Session& session, PortBox box);  // the area given
void port_area_dialogue(Session& session, PortBox box);    // the length given

// The result blocks, open to tests. The length for an area, printed; returns it.
double show_port_length(double area, double fb, double vb);
// The area search for a length, printed, then the rectangle-side dialogue
// (until 0); returns the area found.
double show_port_area(double length, double fb, double vb);
// The three lines of an area: the area, the equivalent circle and the square.
void print_area(double area);
