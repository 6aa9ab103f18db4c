// Menu key 2: the driver on the grid of fs, Qts and Vas whose predicted box
// comes closest to a given box volume, -3 dB frequency and tuning frequency.
#pragma once

void vb_f3_fb();

// One search for the requirements vb, f3 and fb of the column, with a redraw
// of the result display at every strict improvement. Leaves the best driver
// in fs, qts and vas (0, 0, 0 when no candidate scores below 1000000) and
// returns the number of redraws.
int search_driver();

// The same search told plainly, one candidate at a time, each with its three
// fits evaluated anew through the column; the yardstick of the fast one.
int search_driver_plain();
