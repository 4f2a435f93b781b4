#pragma once

// The codes of the model that the parameter file, the settings file and the engine carry as numbers.
// The model variables keep the numbers, so that a file's value passes through unchanged; the program
// reads them by these names.

#include <cstdint>

namespace common {

// The field model (FieldModel).
namespace field_model {
inline constexpr std::uint8_t kRayOptics = 0;
inline constexpr std::uint8_t kGtd = 1;
inline constexpr std::uint8_t kPhysicalOptics = 2;
inline constexpr std::uint8_t kCount = 3;
} // namespace field_model

// The flight's cut (FlightType). The main window offers five of them; the engine knows all seven.
namespace flight {
inline constexpr std::uint8_t kConstantRadius = 1;
inline constexpr std::uint8_t kLinearCut = 2;
inline constexpr std::uint8_t kApproach = 3; // pattern A
inline constexpr std::uint8_t kLevel = 4;    // pattern B
inline constexpr std::uint8_t kLevelAtFixedAngles = 5;
inline constexpr std::uint8_t kTwoPartApproach = 6;
inline constexpr std::uint8_t kOrbit = 7; // pattern C
} // namespace flight

// The plot file's X variable (XAxisVar).
namespace x_variable {
inline constexpr std::uint8_t kDistanceAlongCentreLine = 1; // along the Y axis
inline constexpr std::uint8_t kElevationAngle = 2;          // seen from the theodolite
inline constexpr std::uint8_t kNegativeX = 3;
inline constexpr std::uint8_t kDistanceX = 4;
inline constexpr std::uint8_t kAzimuth = 5;
inline constexpr std::uint8_t kCount = 5;
} // namespace x_variable

// The plot file's Y variable (YAxisVar).
namespace y_variable {
inline constexpr std::uint8_t kCDI = 1;
inline constexpr std::uint8_t kDCDI = 2;
inline constexpr std::uint8_t kMagnitude1 = 3; // the field of antenna 1
inline constexpr std::uint8_t kPhase1 = 4;
inline constexpr std::uint8_t kMagnitude2 = 5;
inline constexpr std::uint8_t kPhase2 = 6;
inline constexpr std::uint8_t kMagnitude3 = 7;
inline constexpr std::uint8_t kPhase3 = 8;
inline constexpr std::uint8_t kCompositeMagnitude = 9; // CSB and SBO together
inline constexpr std::uint8_t kSBOMagnitude = 10;
inline constexpr std::uint8_t kAbsoluteCDI = 11;
inline constexpr std::uint8_t kCount = 11;
} // namespace y_variable

} // namespace common
