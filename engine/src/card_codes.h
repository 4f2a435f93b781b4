#ifndef KELVD_CARD_CODES_H
#define KELVD_CARD_CODES_H

// The choices the cards give by number, named. Each holds the number as read, also one outside its
// names, so that a refusal can report it.

namespace kelvd {

// Card 1's field model.
enum class FieldModel : long long { kFlatEarth = 0, kGtd = 1, kPhysicalOptics = 2 };

// Card 4's pattern cut.
enum class CutType : long long {
    kConstantRadius = 1,
    kStraightLine = 2,
    kConstantAngle = 3,
    kLevelRun = 4,
    kFixedAngleLevelRun = 5,
    kTwoPartConstantAngle = 6,
    kOrbit = 7,
};

// Card 5's plot x variable.
enum class PlotX : int { kY = 1, kAlpha = 2, kMinusX = 3, kX = 4, kAzimuth = 5 };

// Card 5's plot y variable (ET and ETPHA of the first three antennas).
enum class PlotY : int {
    kCdi = 1,
    kDcdi = 2,
    kEt1 = 3,
    kEt1Phase = 4,
    kEt2 = 5,
    kEt2Phase = 6,
    kEt3 = 7,
    kEt3Phase = 8,
    kCsbMagnitude = 9,
    kSboMagnitude = 10,
    kCdiMagnitude = 11,
};

} // namespace kelvd

#endif
