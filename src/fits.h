// The alignment: five polynomial fits of degree four that tie qts to the
// tuning, compliance and cut-off ratios. They read the column and change nothing.
#pragma once

long double fun_a();   // fb/fs for qts
long double fun_b();   // vas/vb for qts
long double fun_c();   // f3/fs for qts
long double fun_bb();  // qts for vas/vb
long double fun_cc();  // qts for f3/fs

// One fit at x: k4·x⁴ + k3·x³ + k2·x² + k1·x + k0, summed in this order.
long double fit(double x, double k4, double k3, double k2, double k1, double k0);
