// A measured impedance curve of a driver: its points in rising frequency,
// each with the magnitude and, where the measurement gave it, the phase.
#pragma once

#include <cstddef>
#include <vector>

// The fewest points a curve is read or fitted with, and the reason a curve
// with fewer is not one.
constexpr std::size_t fewest_impedance_points = 20;
constexpr const char* too_few_points_text = "krzywa ma mniej niz 20 punktow";

struct ImpedancePoint {
    double frequency = 0;  // [Hz]
    double magnitude = 0;  // |Z| [ohm]
    double phase = 0;      // arg Z [degrees], positive where the coil is inductive; 0 when not given
};

struct ImpedanceCurve {
    std::vector<ImpedancePoint> points;
    bool has_phase = false;  // every point gives its phase
};
