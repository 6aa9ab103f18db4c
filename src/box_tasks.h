// The box tasks of menu keys 1 and 3 to 7: a driver gives its box, or a box
// with two further quantities gives the rest of the design.
#pragma once

// The Qts range 0.26 to 0.5. On failure: the message, and false; the caller
// goes back to its first prompt.
bool qts_admissible(double q);
bool qts_check(double q);

void fs_qts_vas();  // key 1
void vb_f3_fs();    // key 3
void vb_f3_qts();   // key 4
void vb_f3_vas();   // key 5
void vb_fs_qts();   // key 6
void vb_fs_vas();   // key 7
