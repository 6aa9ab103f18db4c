// The port: the length of a duct for its cross-section, the cross-section
// for a required length, and the conversions between an area and a duct's
// dimensions. Lengths and dimensions in cm, areas in cm^2, the box volume
// in l and its tuning frequency in Hz.
#pragma once

#include "core/math_faults.h"

constexpr double pi = 3.141592653589793;

// The length that tunes a box of volume vb to fb with a port of this area.
double port_length(double area, double fb, double vb, MathFaults& faults);

// The area search: of the 1158 trial areas 0.1, 0.1 × 1.01, ... up to 10000,
// the one whose length comes nearest to the required one, and how far its
// length is off, in per cent.
struct PortArea {
    double area;
    double match;
};
PortArea port_area_for_length(double length, double fb, double vb, MathFaults& faults);

double circle_diameter(double area, MathFaults& faults);  // of the circle of this area
double square_side(double area, MathFaults& faults);      // of the square of this area
double circle_area(double diameter, MathFaults& faults);
double rectangle_area(double a, double b);
double square_area(double side);
double rectangle_side(double area, double other_side);  // the side that gives the area
