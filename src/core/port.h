// The port: the length of a duct for its cross-section, the cross-section
// for a required length, and the conversions between an area and a duct's
// dimensions. Lengths and dimensions in cm, areas in cm^2, the box volume
// in l and its tuning frequency in Hz.
#pragma once

#include "core/air.h"
#include "core/math_faults.h"

// The Helmholtz relation's c² in cm²/s² per litre: 343² m²/s² × 10
// (343 m/s the speed of sound), so that lengths come out in cm from cm²,
// Hz and litres.
constexpr double helmholtz_constant = 1176490;
static_assert(helmholtz_constant == sound_speed * sound_speed * 10);

// The area search's trial areas: from the first, each the last times the
// ratio, while not above the largest.
constexpr double first_trial_area = 0.1, trial_area_ratio = 1.01, largest_trial_area = 10000;

// The length that tunes a box of volume vb to fb with a port of this area.
double port_length(double area, double fb, double vb, MathFaults& faults);

// The area search: of the 1158 trial areas, the one whose length comes
// nearest to the required one, and how far its length is off, in per cent.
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
