// The air every formula of the program assumes.
#pragma once

constexpr double sound_speed = 343;   // m/s
constexpr double air_density = 1.204;  // kg/m^3
