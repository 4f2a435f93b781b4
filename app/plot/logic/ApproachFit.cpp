/*
 * Fits a straight line to an approach's glide path by least squares and derives the RDH and
 * threshold adjustments from it. FitPath keeps the samples whose scaled distance lies in a window.
 * It turns each CDI into an elevation angle and then a height, and regresses height on the
 * sample's distance plus the theodolite offset. ComputeRDH runs it over zone 2 and ComputeARDH
 * over CatIFactor..kARDHOuterEnd, each writing its own fields of the record. Any result that
 * overflows is stored as 0.
 */
#include "plot/logic/ApproachFit.h"

#include "common/Constants.h"
#include "plot/logic/ApproachAnalysis.h"

#include <cmath>
#include <cstddef>

namespace plot {

using common::kFeetPerNauticalMileSingle;

namespace {

// The along-track distance from the threshold to the theodolite's view of it.
double TheodoliteOffset(const ILSAnalysisRec& rec) {
    const double t = std::tan(common::kDegToRad * rec.PathAngle);
    // A level path angle has tangent 0, so the offset becomes 9999 instead of a division by zero.
    return t == 0 ? 9999.0 : rec.ThZ / t + rec.ThY;
}

double ElevationOfCDI(const ILSAnalysisRec& rec, double cdi) {
    // The result is linear in the CDI: CDI 75 with PathWidth 0.7 and PathAngle 3 gives 75 * 0.7 /
    // 150 + 3 = 3.35 degrees, and CDI 0 gives PathAngle.
    return cdi * rec.PathWidth / 150.0 + rec.PathAngle;
}

// Narrows to float, and infinity, NaN or a double too large for a float all become 0.
float Finite(double v) {
    const auto f = static_cast<float>(v);
    return std::isfinite(f) ? f : 0.0F;
}

} // namespace

// Zeroes each listed result that is infinite or NaN and leaves finite ones as they are.
void ClearNonFinite(ILSAnalysisRec& rec) {
    for (float* f :
         {&rec.RDH, &rec.ARDH, &rec.ThAdjustHorizS, &rec.ThAdjustVertS, &rec.MeanAngleS, &rec.Zone2MeanCDI,
          &rec.BFSLAngle, &rec.ThAdjustHorizR, &rec.ThAdjustVertR, &rec.MeanAngleR, &rec.Zone2MaxDev,
          &rec.Zone2MaxPct, &rec.Zone2MaxPos, &rec.Zone3MaxDev, &rec.Zone3MaxPct, &rec.Zone3MaxPos})
        if (!std::isfinite(*f))
            *f = 0;
}

float DistanceScale(float xScale) {
    // 2.0 selects feet per nautical mile. Any other value is used as the multiplier itself, so 1.0
    // keeps distances as given.
    return xScale == 2.0F ? kFeetPerNauticalMileSingle : xScale;
}

PathFit FitPath(std::span<const float> X, std::span<const float> Y, const ILSAnalysisRec& rec, float xScale,
                float lo, float hi) {
    const float scale = DistanceScale(xScale);
    const double off = TheodoliteOffset(rec);
    const std::size_t n = std::min(X.size(), Y.size());
    // The window is inclusive at both ends and compares the scaled distance, in the units of lo
    // and hi.
    const auto inWindow = [&](std::size_t i) {
        const float d = X[i] * scale;
        return d >= lo && d <= hi;
    };

    double sumU = 0;
    std::size_t m = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (inWindow(i)) {
            sumU += X[i] * scale + off;
            ++m;
        }
    PathFit fit;
    // With fewer than two samples in the window no slope exists, so the default-constructed fit is
    // returned.
    if (m < 2)
        return fit;
    const double meanU = sumU / static_cast<double>(m);

    double sumA = 0, sumR = 0, sumH = 0, sumUH = 0, sumUU = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!inWindow(i))
            continue;
        const double a = ElevationOfCDI(rec, Y[i]);
        const double u = X[i] * scale + off;
        // Slant range from ThX and the along-track distance u. The height is that range times the
        // tangent of the elevation.
        const double r = std::sqrt(static_cast<double>(rec.ThX) * rec.ThX + u * u);
        const double h = r * std::tan(common::kDegToRad * a);
        sumA += a;
        sumR += r;
        sumH += h;
        sumUH += (u - meanU) * h;
        sumUU += (u - meanU) * (u - meanU);
    }
    // If every window sample is at one distance, sumUU is zero and the slope is undefined.
    if (sumUU == 0 || !std::isfinite(sumUU) || !std::isfinite(sumUH))
        return fit;
    const double count = static_cast<double>(m);
    // Least-squares slope of height on u. Because u is centred, sumH needs no centring.
    const double s = sumUH / sumUU;
    fit.Fitted = true;
    fit.Angle = Finite(std::atan(s) / common::kDegToRad);
    fit.MeanAngle = Finite(sumA / count);
    // A zero slope would divide by zero in x0, so the threshold adjustments and RDH keep their
    // defaults.
    if (sumUH != 0) {
        const double x0 = (sumH / count) / s - sumR / count;
        fit.ThAdjustHoriz = Finite(x0);
        fit.ThAdjustVert = Finite(x0 * std::tan(fit.Angle * common::kDegToRad));
        fit.RDH = Finite(s * (off + x0));
    }
    return fit;
}

void ComputeRDH(std::span<const float> X, std::span<const float> Y, ILSAnalysisRec& rec, float xScale) {
    const PathFit fit = FitPath(X, Y, rec, xScale, kPointB, kPointA);
    rec.BFSLAngle = fit.Angle;
    rec.ThAdjustHorizS = fit.ThAdjustHoriz;
    rec.ThAdjustVertS = fit.ThAdjustVert;
    rec.MeanAngleS = fit.MeanAngle;
    rec.RDH = fit.RDH;
}

void ComputeARDH(std::span<const float> X, std::span<const float> Y, ILSAnalysisRec& rec, float xScale) {
    rec.ARDH = FitPath(X, Y, rec, xScale, rec.CatIFactor, kARDHOuterEnd).RDH;
}

} // namespace plot
