#ifndef KELVD_FLIGHT_POINTS_H
#define KELVD_FLIGHT_POINTS_H

#include "engine_types.h"
#include "run_inputs.h"

#include <vector>

namespace kelvd {

// One field point of the pattern cut: position (feet), its angle ALPHA and azimuth (degrees).
struct FlightPoint {
    Vec3 P{};
    double ALPHA = 0;
    double azimuth = 0;
};

// The fixed-angle level run: its point count, whatever the card says, and its first and last angle
// (degrees).
constexpr long long kFixedRunPoints = 84;
constexpr double kFixedRunFirstAngle = 1.0;
constexpr double kFixedRunLastAngle = 4.5;

// The first and last elevation angle (radians) of a level run: from the theodolite to the card's first
// point and to its second.
struct LevelRunAngles {
    double first, last;
};
LevelRunAngles LevelRunEnds(const RunInputs& in);

// The field points of the cut, computed once before the loop. Returns 0, or errors::kCard for an
// unknown TYPE, a two-part approach too short to split, or a cut with a point that has no finite
// position (a level run whose geometry has no real solution, for one).
int FlightPoints(const RunInputs& in, std::vector<FlightPoint>& points);

} // namespace kelvd

#endif
