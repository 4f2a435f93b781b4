/*
 * Turns the axis-mode bits, run type and Y quantity of a plot into the axis limits, tic counts and
 * directions held in PlotSettings, and derives inch-per-unit scales from those limits.
 * SetAxisRanges is the entry point: it widens a flat Y range, then SetYRange and SetXRange each
 * read their half of PlotAxisMode. Each either leaves the settings, copies the data's ends, or
 * takes the first matching row of a run-type table. Magnitude ends arrive in V/m, so both Y paths
 * convert them to mV/m to match traces scaled by ScaleMagnitudes. UpdateScales must run after the
 * limits are set.
 */
#include "plot/logic/AxisRanges.h"

#include "common/ModelCodes.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace common;

namespace plot {

namespace {

enum class AxisMode { ByRunType, AutoZoom, Manual };

// Bit 0 of PlotAxisMode chooses between the run-type table and the data-driven modes, and bit 1
// between auto-zoom and manual; for example 3 gives AutoZoom and 1 gives Manual.
AxisMode XMode(std::uint8_t axisMode) {
    if ((axisMode & 1) == 0)
        return AxisMode::ByRunType;
    return (axisMode & 2) != 0 ? AxisMode::AutoZoom : AxisMode::Manual;
}

// The Y axis uses bits 2 and 3 the same way, so a mode of 11 gives X AutoZoom but Y ByRunType,
// since bit 2 is clear.
AxisMode YMode(std::uint8_t axisMode) {
    if ((axisMode & 4) == 0)
        return AxisMode::ByRunType;
    return (axisMode & 8) != 0 ? AxisMode::AutoZoom : AxisMode::Manual;
}

enum class Quantity { CDI, Magnitude, Phase, Other };

Quantity QuantityOf(std::uint8_t yAxisVar) {
    if (IsCDIQuantity(yAxisVar))
        return Quantity::CDI;
    if (IsMagnitudeQuantity(yAxisVar))
        return Quantity::Magnitude;
    if (IsPhaseQuantity(yAxisVar))
        return Quantity::Phase;
    return Quantity::Other;
}

// A row applies when both the quantity and one of its types match; max, min, tics and dir are then
// copied to the settings, except that magnitudeTop replaces max with MagnitudeTop of the data.
struct YRow {
    Quantity quantity;
    std::array<std::uint8_t, 5> types; // run types the row serves; kNoType pads
    bool magnitudeTop;                 // the top comes from the data's peak
    float max, min, tics;
    std::int16_t dir;
};

// The run types whose Y axis is ranged, by the type or by auto-zoom; the others keep theirs.
constexpr std::array<std::uint8_t, 5> kRangedTypes{flight::kConstantRadius, flight::kLinearCut,
                                                   flight::kApproach, flight::kLevel, flight::kOrbit};
constexpr std::uint8_t kNoType = 0;

// Rows are searched in order and the first match wins. The CDI rows store a max below their min,
// with dir -1.
constexpr std::array<YRow, 7> kYByRunType{{
    {Quantity::Phase, kRangedTypes, false, 180, -180, 9, 1},
    {Quantity::Magnitude, {flight::kConstantRadius}, true, 0, 0, 10, 1},
    {Quantity::Magnitude, {flight::kLinearCut, flight::kApproach, flight::kLevel}, true, 0, 0, 11, 1},
    {Quantity::Magnitude, {flight::kOrbit}, true, 0, 0, 11, -1},
    {Quantity::CDI, {flight::kConstantRadius, flight::kLinearCut}, false, -500, 500, 11, -1},
    {Quantity::CDI, {flight::kApproach}, false, -100, 100, 11, -1},
    {Quantity::CDI, {flight::kLevel, flight::kOrbit}, false, -250, 250, 11, -1},
}};

struct XRow {
    std::uint8_t type;
    XKind kind; // of the range below; Unknown: the data's ends, Xhi at the right
    float max, min, tics;
    std::int16_t dir;
};

// A type with no row here leaves the X settings untouched in ByRunType mode.
constexpr std::array<XRow, 5> kXByRunType{{
    {flight::kConstantRadius, XKind::Unknown, 0, 0, 11, -1},
    {flight::kLinearCut, XKind::Length, 0, 24304, 5, 1},
    {flight::kApproach, XKind::Length, 24304, 0, 5, 1},
    {flight::kLevel, XKind::Angle, 1.8F, 4.0F, 11, -1},
    {flight::kOrbit, XKind::Angle, 40, -40, 17, 1},
}};

// The top of a magnitude axis in mV/m: the peak rounded up to a whole number, or to a tenth below 0.9.
float MagnitudeTop(float ylo, float yhi) {
    // The larger end is used, since Ylo and Yhi swap when the Y direction is -1. Example: 0.0042
    // V/m gives a peak of 4.2 mV/m, rounded to 4 and raised to 5; 0.0005 V/m gives 0.5, kept to a
    // tenth and raised to 0.6.
    const double peak = static_cast<double>(std::max(yhi, ylo)) * 1000.0;
    if (peak >= 0.9)
        return static_cast<float>(plat::RoundHalfEven(peak) + 1);
    return static_cast<float>(plat::RoundHalfEven(peak, 1) + 0.1);
}

void SetYRange(PlotSettings& s, std::uint8_t type, std::uint8_t yAxisVar, float ylo, float yhi) {
    const Quantity q = QuantityOf(yAxisVar);
    switch (YMode(s.PlotAxisMode)) {
    case AxisMode::Manual:
        return;
    case AxisMode::AutoZoom: {
        // Auto-zoom only ranges the types in kRangedTypes; any other type keeps its Y settings.
        if (std::find(kRangedTypes.begin(), kRangedTypes.end(), type) == kRangedTypes.end())
            return;
        // The trace's ends stay in V/m while magnitude points are drawn in mV/m, so the ends are
        // multiplied by 1000 here.
        const float unit = q == Quantity::Magnitude ? 1000.0F : 1.0F;
        s.PlotYMax = yhi * unit;
        s.PlotYMin = ylo * unit;
        s.PlotYTics = 5;
        s.PlotYDir = 1;
        return;
    }
    case AxisMode::ByRunType:
        for (const YRow& row : kYByRunType) {
            // Padding slots in row.types hold kNoType, so that type is excluded explicitly;
            // otherwise it would match every row with fewer than five types.
            if (row.quantity != q || type == kNoType ||
                std::find(row.types.begin(), row.types.end(), type) == row.types.end())
                continue;
            s.PlotYMax = row.magnitudeTop ? MagnitudeTop(ylo, yhi) : row.max;
            s.PlotYMin = row.min;
            s.PlotYTics = row.tics;
            s.PlotYDir = row.dir;
            return;
        }
        return;
    }
}

void SetXRange(PlotSettings& s, std::uint8_t type, float xlo, float xhi, XKind xKind) {
    switch (XMode(s.PlotAxisMode)) {
    case AxisMode::Manual:
        return;
    case AxisMode::AutoZoom:
        s.PlotXMax = xhi;
        s.PlotXMin = xlo;
        s.PlotXTics = 5;
        // Equal ends give -1.
        s.PlotXDir = xhi <= xlo ? -1 : 1;
        return;
    case AxisMode::ByRunType:
        for (const XRow& row : kXByRunType) {
            if (row.type != type)
                continue;
            // Tics are taken from the row before the kind check, so a mismatched variable still
            // gets the run type's tic count.
            s.PlotXTics = row.tics;
            // A row's range applies only when the X variable measures the same kind of thing. For
            // example, a level run (an Angle row) plotted against distance is ranged to its data
            // instead. Unknown on either side lets the row apply.
            if (row.kind != XKind::Unknown && xKind != XKind::Unknown && row.kind != xKind) {
                s.PlotXMax = std::max(xlo, xhi);
                s.PlotXMin = std::min(xlo, xhi);
                s.PlotXDir = 1;
                return;
            }
            // Unknown-kind rows take the data's ends in their stored order, with the row's dir.
            const bool fromData = row.kind == XKind::Unknown;
            s.PlotXMax = fromData ? xhi : row.max;
            s.PlotXMin = fromData ? xlo : row.min;
            s.PlotXDir = row.dir;
            return;
        }
        return;
    }
}

} // namespace

XKind XKindOf(std::uint8_t xAxisVar) {
    switch (xAxisVar) {
    case x_variable::kDistanceAlongCentreLine:
    case x_variable::kNegativeX:
    case x_variable::kDistanceX:
        return XKind::Length;
    case x_variable::kElevationAngle:
    case x_variable::kAzimuth:
        return XKind::Angle;
    default:
        return XKind::Unknown;
    }
}

// Unit codes 0, 1 and 2 are feet, nautical miles and degrees; a distance with degrees chosen falls
// back to feet.
std::uint8_t XAxisUnit(std::uint8_t xAxisVar, std::uint8_t plotXUnit) {
    constexpr std::uint8_t kFeet = 0, kNauticalMiles = 1, kDegrees = 2;
    switch (XKindOf(xAxisVar)) {
    case XKind::Angle:
        return kDegrees;
    case XKind::Length:
        return plotXUnit == kNauticalMiles ? kNauticalMiles : kFeet;
    default:
        return plotXUnit;
    }
}

bool IsCDIQuantity(std::uint8_t v) {
    return v == y_variable::kCDI || v == y_variable::kDCDI || v == y_variable::kAbsoluteCDI;
}
bool IsMagnitudeQuantity(std::uint8_t v) {
    return v == y_variable::kMagnitude1 || v == y_variable::kMagnitude2 || v == y_variable::kMagnitude3 ||
           v == y_variable::kCompositeMagnitude || v == y_variable::kSBOMagnitude;
}
bool IsPhaseQuantity(std::uint8_t v) {
    return v == y_variable::kPhase1 || v == y_variable::kPhase2 || v == y_variable::kPhase3;
}

void SetDirections(PlotSettings& s) {
    // Equal limits give -1.
    s.PlotYDir = s.PlotYMax > s.PlotYMin ? 1 : -1;
    s.PlotXDir = s.PlotXMax > s.PlotXMin ? 1 : -1;
}

void ScaleMagnitudes(PlotTrace& trace, std::uint8_t yAxisVar) {
    if (!IsMagnitudeQuantity(yAxisVar))
        return;
    for (float& y : trace.Y)
        y *= 1000.0F;
}

void SetAxisRanges(PlotSettings& s, std::uint8_t plotFlightType, std::uint8_t yAxisVar,
                   const PlotTrace& trace, XKind xKind) {
    float ylo = trace.Ylo;
    float yhi = trace.Yhi;
    // A flat trace would give a zero span, so its ends are spread: both at 2 become 1 and 3. Both
    // at 0 stay 0, and that zero span is then ignored by UpdateScales.
    if (yhi == ylo) {
        yhi = 1.5F * yhi;
        ylo = 0.5F * ylo;
    }
    SetYRange(s, plotFlightType, yAxisVar, ylo, yhi);
    SetXRange(s, plotFlightType, trace.Xlo, trace.Xhi, xKind);
}

void UpdateScales(const PlotSettings& s, PlotScales& scales) {
    const float xSpan = s.PlotXMax - s.PlotXMin;
    const float ySpan = s.PlotYMax - s.PlotYMin;
    // The isfinite test catches a span so small that 9 divided by it overflows, and the old scale
    // is kept. A reversed axis gives a negative scale. Example: X from 0 to 24304 gives about
    // 0.00037 inch per unit.
    if (xSpan != 0 && std::isfinite(9.0F / xSpan))
        scales.X = 9.0F / xSpan;
    if (ySpan != 0 && std::isfinite(6.5F / ySpan))
        scales.Y = 6.5F / ySpan;
}

} // namespace plot
