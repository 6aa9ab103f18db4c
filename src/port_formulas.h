// The port: the length of a duct for its area, the area for a required
// length, and the conversions between an area and a duct's dimensions.
// These functions never touch the column values.
#pragma once

constexpr double pi = 3.141592653589793;

// Port length [cm] for area Fk [cm^2], tuning fbk [Hz] and box volume vbk [l].
double l_kan(double Fk, double fbk, double vbk);

// l_kan with its result block; returns the length.
double l_kanalu(double Fk, double fbk, double vbk);

// The trial area whose length comes nearest to lk (deviation in per cent
// in bmin), over the 1158 areas 0.1, 0.1 × 1.01, ... up to 10000.
double F_search(double lk, double fbk, double vbk, double& bmin);

// F_search with its result block and the rectangle-side dialogue (until 0);
// returns the area found.
double F_kanalu(double lk, double fbk, double vbk);

double srednica_kola(double Fk);  // equivalent circle diameter [cm]
double bok_kwadratu(double Fk);   // side of the square [cm]
double pole_kola(double d);       // area of a circle of diameter d [cm^2]

// The three lines of an area: F, the equivalent circle and the square.
void print_area(double Fk);
