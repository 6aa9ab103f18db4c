// The column values: the current design, shared by every task.
#pragma once

extern double fs;   // driver resonance frequency [Hz]
extern double qts;  // driver total quality factor
extern double vas;  // driver equivalent compliance volume [l]
extern double vb;   // net box volume [l]
extern double f3;   // lower -3 dB frequency [Hz]
extern double fb;   // box tuning frequency [Hz]
extern double F;    // port cross-section area [cm^2]
extern double l;    // port length [cm]

extern double z;    // the first entry of every box task

// Stores a computed value into a column value, rounded to a double; a value
// that is not finite is not stored and the column value keeps what it had.
// Returns the value as computed, for printing.
double store(double& target, long double value);

// The first entry of a box task: the prompt, then a number into z. An entry
// of 0 leaves the column as it was and gives false; any other entry goes into
// the task's first quantity and sets the other seven column values to 0.
bool start_design(const char* prompt, double& first);

// True when all eight column values are greater than 0.
bool column_complete();
