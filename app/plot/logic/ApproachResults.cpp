/*
 * Runs the approach analysis by the method that useOldZ3Calc selects, then formats the record's
 * results for the results labels and the plot annotation. After either method, the record's zone
 * positions and the reference curve are in feet, so the text functions convert them alike. Every
 * number is formatted through Fmt, so an infinite or NaN result prints as 0.
 */
#include "plot/logic/ApproachResults.h"

#include "common/Constants.h"
#include "platform/text/Strings.h"

#include <cmath>

namespace plot {

using common::kFeetPerNauticalMileSingle;

namespace {

// Format that never throws: an overflowed value reads as 0.
std::string Fmt(float value, std::string_view pattern) {
    return plat::Format(std::isfinite(value) ? value : 0.0F, pattern);
}

std::string ZoneLabel(float dev, float pct, float pos) {
    // Positions are stored in feet and shown here in nautical miles.
    return Fmt(dev, "#0.0") + "uA(" + Fmt(pct, "##0") + "%) @" +
           Fmt(pos / kFeetPerNauticalMileSingle, "#0.0#") + "nm";
}

std::string ZoneAnnotation(const char* zone, float dev, float pct, float pos, float unit) {
    // unit converts the stored feet to the plot's distance unit before formatting.
    return std::string(zone) + Fmt(dev, "##0.0") + "uA(" + Fmt(pct, "###0") + "%) at " +
           Fmt(pos * unit, "####0.00");
}

// Indexed by ToleranceCategory. A category outside 0..3 is shown with the first name.
constexpr std::array<const char*, 4> kCategoryNames{"0", "I", "II", "III"};

} // namespace

void RunApproachAnalysis(std::span<const float> X, std::span<const float> Y, std::uint8_t useOldZ3Calc,
                         ILSAnalysisRec& rec, RefCurve& ref) {
    // Both methods read CatIFactor as the inner end of the ARDH window, so it must be set before
    // either runs.
    rec.CatIFactor = TolerancesOf(rec.ToleranceCategory).InnerEnd;
    if (!IsSmoothingMethod(useOldZ3Calc)) {
        AnalyzeApproach(X, Y, rec, ref, 1.0F);
        return;
    }
    // The smoothing method leaves its curve and positions in nautical miles. ComputeRDH then
    // refits zone 2 from the feet distances, and the curve and zone positions are scaled back to
    // feet so both methods report alike.
    AnalyzeApproachSmoothed(X, Y, rec, ref);
    ComputeRDH(X, Y, rec, 1.0F);
    for (float& x : ref.X)
        x *= kFeetPerNauticalMileSingle;
    rec.Zone2MaxPos *= kFeetPerNauticalMileSingle;
    rec.Zone3MaxPos *= kFeetPerNauticalMileSingle;
    // ARDH is fitted from the raw feet distances, like RDH.
    ComputeARDH(X, Y, rec, 1.0F);
}

float MeanAngleOf(const ILSAnalysisRec& rec, std::uint8_t useOldZ3Calc) {
    return IsSmoothingMethod(useOldZ3Calc) ? rec.MeanAngleS : rec.MeanAngleR;
}

ResultsLabels ApproachResultsLabels(const ILSAnalysisRec& rec, std::uint8_t useOldZ3Calc) {
    const bool smoothing = IsSmoothingMethod(useOldZ3Calc);
    ResultsLabels l;
    l.lblAngle = Fmt(MeanAngleOf(rec, useOldZ3Calc), "##0.00");
    // Both angle labels show the same mean angle, the one the method selects.
    l.lblAveAng = l.lblAngle;
    l.lblBFSL = Fmt(rec.BFSLAngle, "##0.00");
    l.lblRDH = Fmt(rec.RDH, "##0.0");
    // Each method supplies its own threshold adjustments, while BFSL, RDH and ARDH come from
    // shared fields.
    l.lblThAdjust = Fmt(smoothing ? rec.ThAdjustHorizS : rec.ThAdjustHorizR, "####0.0");
    l.lblThVAdjust = Fmt(smoothing ? rec.ThAdjustVertS : rec.ThAdjustVertR, "####0.0");
    l.lblARDH = Fmt(rec.ARDH, "##0.0");
    l.lblZone2 = ZoneLabel(rec.Zone2MaxDev, rec.Zone2MaxPct, rec.Zone2MaxPos);
    l.lblZone3 = ZoneLabel(rec.Zone3MaxDev, rec.Zone3MaxPct, rec.Zone3MaxPos);
    return l;
}

ApproachAnnotation ApproachAnnotationTexts(const ILSAnalysisRec& rec, std::uint8_t useOldZ3Calc,
                                           std::uint8_t plotXUnit) {
    const float angle = MeanAngleOf(rec, useOldZ3Calc);
    // plotXUnit 1 shows positions in nautical miles, and any other value keeps feet.
    const float unit = plotXUnit == 1 ? 1.0F / kFeetPerNauticalMileSingle : 1.0F;
    const std::size_t category = rec.ToleranceCategory >= 0 && rec.ToleranceCategory <= 3
                                     ? static_cast<std::size_t>(rec.ToleranceCategory)
                                     : 0;
    ApproachAnnotation a;
    a.Lines[0] = std::string("Category ") + kCategoryNames[category] + " Tolerances";
    a.Lines[1] = "Path Angle = " + Fmt(angle, "##0.00");
    a.Lines[2] = ZoneAnnotation("Zone 2 = ", rec.Zone2MaxDev, rec.Zone2MaxPct, rec.Zone2MaxPos, unit);
    a.Lines[3] = ZoneAnnotation("Zone 3 = ", rec.Zone3MaxDev, rec.Zone3MaxPct, rec.Zone3MaxPos, unit);
    a.Y0 = angle > 3.0F ? 1.4F : 6.5F;
    return a;
}

} // namespace plot
