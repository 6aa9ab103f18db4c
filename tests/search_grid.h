// Points of the driver search's grid, reached as the search reaches them:
// Qts by repeated addition from 0.26, Vas by repeated multiplication from
// 1 l, so that each is the very double the search visits.
#pragma once

inline double grid_qts(int steps) {
    double q = 0.26;
    for (int i = 0; i < steps; ++i) q += 0.01;
    return q;
}

inline double grid_vas(int steps) {
    double v = 1;
    for (int i = 0; i < steps; ++i) v *= 1.05;
    return v;
}
