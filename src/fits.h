// The alignment: five polynomial fits of degree four that tie qts to the
// tuning, compliance and cut-off ratios. They read the column and change
// nothing; their results stay at extended precision until a caller stores one.
#pragma once

long double fun_a();   // fb/fs for qts
long double fun_b();   // vas/vb for qts
long double fun_c();   // f3/fs for qts
long double fun_bb();  // qts for vas/vb
long double fun_cc();  // qts for f3/fs
