// The approach analyses against closed forms: a straight glide path seen from the theodolite, and
// constant traces with spikes of known size and place.

#include "common/Constants.h"
#include "plot/logic/ApproachAnalysis.h"
#include "plot/logic/ApproachResults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace plot;
using common::kFeetPerNauticalMileSingle;

namespace {

// Multiplying degrees by this gives radians and dividing radians by it gives degrees, which is how
// StraightPathCDI and the mean-angle check switch between the two.
constexpr double kDeg = common::kDegToRad;

// Parallel samples: X is the distance in feet and Y the CDI at the same index. Every helper here
// keeps both vectors the same length.
struct Trace {
    std::vector<float> X;
    std::vector<float> Y;
};

// Distances from `from` down to `to` (feet) in steps of `step`.
Trace Flat(double from, double to, double step, float cdi) {
    // The distances fall from `from`, as on an approach. The sample at `to` is kept only if it
    // lies a whole number of steps from `from`. Flat(30400, 500, 50, ...) gives 599 samples ending
    // at 500, while Flat(30380, 500, 100, ...) stops at 580 with 299 samples. The 1e-9 slack keeps
    // the last sample when repeated subtraction lands a hair below `to`. A `from` below `to` gives
    // an empty trace.
    Trace t;
    for (double d = from; d >= to - 1e-9; d -= step) {
        t.X.push_back(static_cast<float>(d));
        t.Y.push_back(cdi);
    }
    return t;
}

// Only the path angle, width and tolerance category are set; every other field keeps
// ILSAnalysisRec's defaults, so the theodolite offsets ThY and ThZ are whatever the type starts
// with.
ILSAnalysisRec Geometry(float pathAngle, float pathWidth, std::int16_t category) {
    ILSAnalysisRec rec;
    rec.PathAngle = pathAngle;
    rec.PathWidth = pathWidth;
    rec.ToleranceCategory = category;
    return rec;
}

// The CDI of a straight path of angle thetaP through height rdh over the threshold, seen from a
// theodolite at the threshold on the ground.
double StraightPathCDI(double d, double rdh, double thetaP, double width) {
    // The path's height at distance d is rdh + d tan(thetaP), and its elevation seen from the
    // threshold is atan(height / d). The excess over thetaP, in degrees, is scaled so one path
    // width reads 150. For d = 10000, rdh 50, thetaP 3 and width 0.7: height 574.1 ft, elevation
    // about 3.286 degrees, CDI about 61. d must not be zero, which is why StraightPath stops at
    // 580 ft.
    return (std::atan((rdh + d * std::tan(thetaP * kDeg)) / d) / kDeg - thetaP) * 150.0 / width;
}

Trace StraightPath(double rdh, double thetaP, double width) {
    // The Flat trace supplies the distances; its zero CDI values are then overwritten point by
    // point.
    Trace t = Flat(30380, 500, 100, 0);
    for (std::size_t i = 0; i < t.X.size(); ++i)
        t.Y[i] = static_cast<float>(StraightPathCDI(t.X[i], rdh, thetaP, width));
    return t;
}

// Adds a triangular spike of the given peak and full width at distance at.
void AddSpike(Trace& t, double at, double peak, double width) {
    // Each sample within half the width of `at` gets peak times (1 - off / half). A sample exactly
    // half a width away gets nothing. With width 600 and 50 ft steps, 11 samples are raised, with
    // weights summing to 6, so the spike adds 6 × peak to the trace's total.
    for (std::size_t i = 0; i < t.X.size(); ++i) {
        const double off = std::fabs(t.X[i] - at);
        if (off < width / 2)
            t.Y[i] += static_cast<float>(peak * (1 - off / (width / 2)));
    }
}

// The record is taken by value, so the caller's copy is untouched and the result is what
// RunApproachAnalysis left in it. The reference curve is copied out only when a destination is
// given.
ILSAnalysisRec Analyse(const Trace& t, ILSAnalysisRec rec, std::uint8_t method, RefCurve* curve = nullptr) {
    RefCurve ref;
    RunApproachAnalysis(t.X, t.Y, method, rec, ref);
    if (curve != nullptr)
        *curve = ref;
    return rec;
}

} // namespace

// Each case is run by both methods, so each analysis must recover the geometry that generated the
// trace.
TEST(ApproachAnalysis, StraightPathGivesItsAngleRDHAndThresholdAdjustmentByBothMethods) {
    struct Case {
        double rdh, thetaP, width;
    };
    for (const Case c : {Case{50, 3.0, 0.7}, Case{55, 2.75, 0.6}, Case{40, 3.25, 0.75}})
        for (const std::uint8_t method : {kReversalMethod, kSmoothingMethod}) {
            SCOPED_TRACE(testing::Message()
                         << "RDH " << c.rdh << " angle " << c.thetaP << " method " << int(method));
            const Trace t = StraightPath(c.rdh, c.thetaP, c.width);
            const ILSAnalysisRec r = Analyse(t, Geometry(float(c.thetaP), float(c.width), 1), method);
            // This is where a line of angle thetaP through height rdh meets the ground: for 50 ft
            // at 3 degrees, 50 / tan 3° = 954.06 ft. The horizontal threshold adjustment must
            // equal it, and the vertical adjustment must equal rdh.
            const double horiz = c.rdh / std::tan(c.thetaP * kDeg);
            EXPECT_NEAR(r.BFSLAngle, c.thetaP, 1e-5);
            EXPECT_NEAR(r.RDH, c.rdh, 2e-3);
            EXPECT_NEAR(r.ARDH, c.rdh, 2e-3);
            const float h = method == kReversalMethod ? r.ThAdjustHorizR : r.ThAdjustHorizS;
            const float v = method == kReversalMethod ? r.ThAdjustVertR : r.ThAdjustVertS;
            EXPECT_NEAR(h, horiz, 2e-2);
            EXPECT_NEAR(v, c.rdh, 2e-3);

            // The expected mean angle averages the elevation seen from the theodolite over the
            // samples from 3500 to 24304 ft. With the 100 ft steps from 30380 these are the 208
            // samples from 24280 down to 3580.
            double sum = 0;
            int m = 0;
            for (float d : t.X)
                if (d >= 3500 && d <= 24304) {
                    sum += std::atan((c.rdh + d * std::tan(c.thetaP * kDeg)) / d) / kDeg;
                    ++m;
                }
            EXPECT_NEAR(method == kReversalMethod ? r.MeanAngleR : r.MeanAngleS, sum / m, 1e-5);
        }
}

TEST(ApproachAnalysis, ThresholdAdjustmentOfFiftyFeetAtThreeDegrees) {
    // 50 / tan 3° = 954.06, and the label rounds it to one decimal.
    const ILSAnalysisRec r = Analyse(StraightPath(50, 3.0, 0.7), Geometry(3.0F, 0.7F, 1), kReversalMethod);
    EXPECT_NEAR(r.ThAdjustHorizR, 954.06, 0.01);
    EXPECT_EQ(ApproachResultsLabels(r, kReversalMethod).lblThAdjust, "954.1");
}

TEST(ApproachAnalysis, TheodoliteOnThePathSeesZeroCDI) {
    const double rdh = 50, thetaP = 3.0;
    for (const std::uint8_t method : {kReversalMethod, kSmoothingMethod}) {
        ILSAnalysisRec rec = Geometry(float(thetaP), 0.7F, 1);
        // The theodolite is placed 954.06 ft out, where the path touches the ground. A zero CDI
        // then means the aircraft is on the path, so both threshold adjustments must come out
        // zero.
        rec.ThY = static_cast<float>(rdh / std::tan(thetaP * kDeg));
        const ILSAnalysisRec r = Analyse(Flat(30380, 500, 100, 0), rec, method);
        EXPECT_NEAR(r.BFSLAngle, thetaP, 1e-5);
        EXPECT_NEAR(r.RDH, rdh, 2e-3);
        EXPECT_NEAR(r.ARDH, rdh, 2e-3);
        EXPECT_NEAR(method == kReversalMethod ? r.ThAdjustHorizR : r.ThAdjustHorizS, 0, 2e-2);
        EXPECT_NEAR(method == kReversalMethod ? r.ThAdjustVertR : r.ThAdjustVertS, 0, 2e-3);
    }
}

TEST(ApproachAnalysis, ConstantCDITiltsTheBestFitLine) {
    for (const float c : {-20.0F, 0.0F, 15.0F})
        for (const std::uint8_t method : {kReversalMethod, kSmoothingMethod}) {
            const ILSAnalysisRec r = Analyse(Flat(30380, 500, 100, c), Geometry(3.0F, 0.7F, 1), method);
            // A constant CDI of c tilts the line by c × width / 150 degrees: -20 gives 2.9067 and
            // 15 gives 3.07.
            EXPECT_NEAR(r.BFSLAngle, 3.0 + c * 0.7 / 150, 1e-5) << c;
        }
}

TEST(ApproachAnalysis, PathAngleZeroPutsTheTheodoliteOffsetAt9999Feet) {
    // A constant angle a seen from 9999 ft out: the line passes through the theodolite's foot, so
    // RDH = 9999 tan a, whatever ThZ and ThY say.
    const float c = 30;
    ILSAnalysisRec rec = Geometry(0.0F, 0.7F, 1);
    rec.ThZ = 20;
    rec.ThY = 300;
    const ILSAnalysisRec r = Analyse(Flat(30380, 500, 100, c), rec, kReversalMethod);
    // Here the line's angle is 30 × 0.7 / 150 = 0.14 degrees, so RDH is 9999 × tan 0.14° ≈ 24.43
    // ft.
    EXPECT_NEAR(r.RDH, 9999 * std::tan(c * 0.7 / 150 * kDeg), 1e-2);
}

TEST(ApproachAnalysis, Zone2SpikeIsFoundWithItsPercentOfTheCategoryTolerance) {
    const float base = 4;
    // With 50 ft steps, the samples from 24300 down to 3500 number 417, the count the expected
    // mean divides by.
    Trace t = Flat(30400, 500, 50, base);
    AddSpike(t, 10000, 24, 600);
    for (const std::int16_t category : {1, 2, 3})
        for (const std::uint8_t method : {kReversalMethod, kSmoothingMethod}) {
            SCOPED_TRACE(testing::Message() << "category " << category << " method " << int(method));
            const ILSAnalysisRec r = Analyse(t, Geometry(3.0F, 0.7F, category), method);
            EXPECT_NEAR(r.Zone2MaxPos, 10000, 0.5);
            // The spike lifts the zone's mean a little: 24 uA over 6 of 417 samples.
            EXPECT_NEAR(std::fabs(r.Zone2MaxDev), 24, 0.5);
            // Category 1 allows 30 everywhere. Categories 2 and 3 rise linearly from 20 at 3500 ft
            // to 30 at 24304 ft, 20804 ft further out. At 10000 ft that is 20 + 10 × 6500 / 20804
            // ≈ 23.12.
            const double tolerance = category == 1 ? 30 : 20 + 10 * (10000 - 3500) / 20804.0;
            EXPECT_NEAR(r.Zone2MaxPct, std::fabs(r.Zone2MaxDev) / tolerance * 100, 0.05);
            // The 11 raised samples add 24 × 6 = 144 to the zone's total; spread over 417 samples,
            // that lifts the mean by about 0.35.
            EXPECT_NEAR(r.Zone2MeanCDI, base + 24 * 0.5 * 12 / 417.0, 0.2);
        }
}

TEST(ApproachAnalysis, Zone3SpikeIsFoundAtItsPlace) {
    Trace t = Flat(30400, 500, 50, 4);
    // At 2000 ft the spike lies below 3500 ft, so zone 2 must stay flat while zone 3 finds it.
    AddSpike(t, 2000, 24, 600);
    for (const std::uint8_t method : {kReversalMethod, kSmoothingMethod}) {
        const ILSAnalysisRec r = Analyse(t, Geometry(3.0F, 0.7F, 1), method);
        EXPECT_NEAR(r.Zone3MaxPos, 2000, 0.5) << int(method);
        // The reversal path follows a wide spike part of the way up; the smoothed one hardly.
        EXPECT_GT(r.Zone3MaxDev, method == kReversalMethod ? 2 : 10) << int(method);
        // Category 1's zone 3 tolerance is 30, so the percentage is the deviation over 30.
        EXPECT_NEAR(r.Zone3MaxPct, r.Zone3MaxDev / 30 * 100, 0.05);
        EXPECT_LT(r.Zone2MaxDev, 0.5);
    }
}

TEST(ApproachAnalysis, Zone3EndsAt1000FeetForCategoryIOnly) {
    Trace t = Flat(30400, 0, 50, 4);
    AddSpike(t, 600, 24, 300);
    for (const std::uint8_t method : {kReversalMethod, kSmoothingMethod}) {
        const ILSAnalysisRec catI = Analyse(t, Geometry(3.0F, 0.7F, 1), method);
        const ILSAnalysisRec catII = Analyse(t, Geometry(3.0F, 0.7F, 2), method);
        EXPECT_EQ(catI.CatIFactor, 1000.0F);
        EXPECT_EQ(catII.CatIFactor, 0.0F);
        EXPECT_LT(catI.Zone3MaxDev, 0.5) << int(method);
        EXPECT_NEAR(catII.Zone3MaxPos, 600, 0.5) << int(method);
        EXPECT_NEAR(catII.Zone3MaxPct, catII.Zone3MaxDev / 20 * 100, 0.05);
    }
}

TEST(ApproachAnalysis, SampleAt3500FeetIsZone2ForTheReversalMethodOnly) {
    Trace t = Flat(30400, 500, 50, 0);
    for (std::size_t i = 0; i < t.X.size(); ++i)
        if (t.X[i] == 3500.0F)
            t.Y[i] = 20;
    const ILSAnalysisRec reversal = Analyse(t, Geometry(3.0F, 0.7F, 1), kReversalMethod);
    const ILSAnalysisRec smoothing = Analyse(t, Geometry(3.0F, 0.7F, 1), kSmoothingMethod);
    EXPECT_EQ(reversal.Zone2MaxPos, 3500.0F);
    // The lone 20 raises zone 2's mean by 20 / 417, so its deviation from that mean is 20 - 20/417
    // ≈ 19.95.
    EXPECT_NEAR(reversal.Zone2MaxDev, 20 - 20.0 / 417, 0.01);
    // For smoothing, the 3500 ft sample belongs to zone 3, so zone 2 stays flat and zone 3 carries
    // the peak.
    EXPECT_LT(smoothing.Zone2MaxDev, 1e-3);
    EXPECT_GT(smoothing.Zone3MaxDev, 5);
}

TEST(ApproachAnalysis, WorstZone2PointIsLargestDeviationForSmoothingAndLargestPercentForReversal) {
    // Category II: 25 uA at 23000 ft is 86 % of 29.4 uA; 20 uA at 4000 ft is 99 % of 20.2 uA.
    Trace t = Flat(30400, 500, 50, 0);
    for (std::size_t i = 0; i < t.X.size(); ++i) {
        if (t.X[i] == 23000.0F)
            t.Y[i] = 25;
        if (t.X[i] == 4000.0F)
            t.Y[i] = -20;
    }
    // Smoothing picks the larger deviation, 25 at 23000 ft. Reversal picks the larger share of the
    // tolerance, the -20 at 4000 ft.
    EXPECT_EQ(Analyse(t, Geometry(3.0F, 0.7F, 2), kSmoothingMethod).Zone2MaxPos, 23000.0F);
    const ILSAnalysisRec reversal = Analyse(t, Geometry(3.0F, 0.7F, 2), kReversalMethod);
    EXPECT_EQ(reversal.Zone2MaxPos, 4000.0F);
    EXPECT_LT(reversal.Zone2MaxDev, 0) << "the reversal method keeps the sign";
}

TEST(ApproachAnalysis, EmptyZone2) {
    // Every distance lies below 3500 ft, so zone 2 has no samples. Smoothing then reports a mean
    // of 999 with a label of zeros, and reversal reports zeros throughout, including the angle and
    // RDH.
    const Trace t = Flat(3000, 500, 50, 7);
    const ILSAnalysisRec smoothing = Analyse(t, Geometry(3.0F, 0.7F, 1), kSmoothingMethod);
    EXPECT_EQ(smoothing.Zone2MeanCDI, 999.0F);
    EXPECT_EQ(ApproachResultsLabels(smoothing, kSmoothingMethod).lblZone2, "0.0uA(0%) @0.0nm");
    const ILSAnalysisRec reversal = Analyse(t, Geometry(3.0F, 0.7F, 1), kReversalMethod);
    EXPECT_EQ(reversal.Zone2MeanCDI, 0.0F);
    EXPECT_EQ(reversal.BFSLAngle, 0.0F);
    EXPECT_EQ(reversal.RDH, 0.0F);
}

TEST(ApproachAnalysis, TooFewSamplesShowZeroNotAnEarlierRunsResults) {
    for (const std::uint8_t method : {kReversalMethod, kSmoothingMethod}) {
        // The record first holds a good run's results, so a leftover value would show if the
        // one-sample run failed to reset it.
        ILSAnalysisRec rec = Analyse(StraightPath(50, 3.0, 0.7), Geometry(3.0F, 0.7F, 1), method);
        ASSERT_NE(rec.ARDH, 0.0F);
        Trace one;
        one.X = {5000};
        one.Y = {3};
        rec = Analyse(one, rec, method);
        EXPECT_EQ(rec.BFSLAngle, 0.0F);
        EXPECT_EQ(rec.RDH, 0.0F);
        EXPECT_EQ(rec.ARDH, 0.0F);
        EXPECT_EQ(method == kReversalMethod ? rec.ThAdjustHorizR : rec.ThAdjustHorizS, 0.0F);
    }
}

TEST(ApproachAnalysis, DegenerateTracesGiveFiniteResults) {
    std::vector<Trace> traces;
    // The target end is 5000, 4000, 3000 and 2000 ft, giving traces of 0, 1, 2 and 3 samples.
    for (std::size_t n = 0; n <= 3; ++n)
        traces.push_back(Flat(4000, 4000 - 1000.0 * (static_cast<double>(n) - 1), 1000, 2));
    traces.push_back({{1000, 2000, 3000, 4000, 5000, 25000}, {1, -1, 1, -1, 1, -1}});  // X increasing
    traces.push_back({std::vector<float>(50, 3500.0F), std::vector<float>(50, 5.0F)}); // one distance
    traces.push_back({std::vector<float>(50, 2000.0F), std::vector<float>(50, 0.0F)});
    // Steps of 3 ft from 30400 to 500 give 9967 samples.
    Trace wide = Flat(30400, 500, 3, 1); // more samples than the program's fixed arrays held
    AddSpike(wide, 2000, 30, 100);
    traces.push_back(wide);
    for (const Trace& t : traces)
        for (const std::uint8_t method : {kReversalMethod, kSmoothingMethod})
            for (const std::int16_t category : {0, 1, 2}) {
                RefCurve curve;
                const ILSAnalysisRec r = Analyse(t, Geometry(3.0F, 0.7F, category), method, &curve);
                for (float v : {r.RDH, r.ARDH, r.BFSLAngle, r.MeanAngleR, r.MeanAngleS, r.ThAdjustHorizR,
                                r.ThAdjustHorizS, r.Zone2MeanCDI, r.Zone2MaxDev, r.Zone2MaxPct, r.Zone3MaxDev,
                                r.Zone3MaxPct, r.Zone3MaxPos})
                    EXPECT_TRUE(std::isfinite(v)) << t.X.size();
                EXPECT_EQ(curve.X.size(), curve.Y.size());
            }
}

TEST(ApproachAnalysis, ReferenceCurveCoversZone3InFeet) {
    // With a constant CDI of 4, the reference curve must lie flat at 4. Category 1 ends it near
    // 1000 ft, and smoothing starts it within 10 ft inside 3500 ft.
    Trace t = Flat(30400, 500, 50, 4);
    for (const std::uint8_t method : {kReversalMethod, kSmoothingMethod}) {
        RefCurve curve;
        Analyse(t, Geometry(3.0F, 0.7F, 1), method, &curve);
        ASSERT_GE(curve.Count(), 2U) << int(method);
        for (std::size_t k = 0; k < curve.Count(); ++k)
            EXPECT_NEAR(curve.Y[k], 4, 1e-4);
        EXPECT_NEAR(curve.X.back(), 1000, 10) << int(method);
        if (method == kSmoothingMethod) {
            EXPECT_LE(curve.X.front(), 3500.0F);
            EXPECT_GE(curve.X.front(), 3490.0F);
        }
    }
}

TEST(Zone3Reference, FewerThanThreeSamplesGiveOnePointAndNoStructure) {
    int start = -1;
    RefCurve curve;
    // The distances are taken as nautical miles, like the bounds passed below. Two samples are too
    // few, so only one point, at 0, comes back.
    const std::vector<float> x{1.0F, 0.5F}, y{3, 40};
    BuildZone3Reference(x, y, start, curve, kPointB / kFeetPerNauticalMileSingle,
                        1000 / kFeetPerNauticalMileSingle);
    ASSERT_EQ(curve.Count(), 1U);
    EXPECT_EQ(curve.X[0], 0.0F);
    RefCurve ref{x, y};
    const Zone3Structure z = ComputeZone3Structure(ref, 30, kPointB / kFeetPerNauticalMileSingle,
                                                   1000 / kFeetPerNauticalMileSingle);
    EXPECT_EQ(z.MaxDev, 0.0F);
    EXPECT_EQ(z.MaxPos, 0.0F);
    // With no samples the curve is emptied, even though the previous call left a point in it.
    BuildZone3Reference({}, {}, start, curve, kPointB / kFeetPerNauticalMileSingle, 0);
    EXPECT_EQ(curve.Count(), 0U);
}

// The distances are converted from feet to nautical miles, as BuildZone3Reference takes them.
// start is an output: it begins at 0, and the asserts require it to move to the 3500 ft sample,
// index (30400 - 3500) / 50 = 538.
TEST(Zone3Reference, StartIndexIsTheFirstSampleAtOrInsidePointB) {
    const Trace t = Flat(30400, 500, 50, 1);
    std::vector<float> nmi;
    for (float d : t.X)
        nmi.push_back(d / kFeetPerNauticalMileSingle);
    int start = 0;
    RefCurve curve;
    BuildZone3Reference(nmi, t.Y, start, curve, kPointB / kFeetPerNauticalMileSingle,
                        1000 / kFeetPerNauticalMileSingle);
    ASSERT_GT(start, 0);
    EXPECT_EQ(t.X[static_cast<std::size_t>(start)], 3500.0F);
}

// Angles get two decimals, heights and adjustments one decimal. A zone label is the deviation to
// one decimal, the percentage to a whole number, and the place in nautical miles: 10000 ft is
// about 1.65 nmi and 2000 ft about 0.33 nmi.
TEST(ApproachResults, LabelsAndAnnotationInTheirFormats) {
    ILSAnalysisRec r;
    r.MeanAngleS = 3.014F;
    r.MeanAngleR = 2.996F;
    r.BFSLAngle = 2.987F;
    r.RDH = 51.26F;
    r.ARDH = 49.94F;
    r.ThAdjustHorizS = 954.06F;
    r.ThAdjustVertS = 50.0F;
    r.ThAdjustHorizR = -12.34F;
    r.ThAdjustVertR = -0.66F;
    r.Zone2MaxDev = -12.345F;
    r.Zone2MaxPct = 41.15F;
    r.Zone2MaxPos = 10000;
    r.Zone3MaxDev = 3.0F;
    r.Zone3MaxPct = 10.0F;
    r.Zone3MaxPos = 2000;
    r.ToleranceCategory = 2;

    const ResultsLabels s = ApproachResultsLabels(r, kSmoothingMethod);
    EXPECT_EQ(s.lblAngle, "3.01");
    EXPECT_EQ(s.lblAveAng, "3.01");
    EXPECT_EQ(s.lblBFSL, "2.99");
    EXPECT_EQ(s.lblRDH, "51.3");
    EXPECT_EQ(s.lblThAdjust, "954.1");
    EXPECT_EQ(s.lblThVAdjust, "50.0");
    EXPECT_EQ(s.lblARDH, "49.9");
    EXPECT_EQ(s.lblZone2, "-12.3uA(41%) @1.65nm");
    EXPECT_EQ(s.lblZone3, "3.0uA(10%) @0.33nm");
    // The reversal method's labels show its own angle, never the smoothing method's.
    const ResultsLabels rv = ApproachResultsLabels(r, kReversalMethod);
    EXPECT_EQ(rv.lblAngle, "3.00");
    EXPECT_EQ(rv.lblAveAng, "3.00");
    EXPECT_EQ(rv.lblThAdjust, "-12.3");
    EXPECT_EQ(rv.lblThVAdjust, "-0.7");

    // The last argument picks the unit of the zone places: 0 writes feet with two decimals, and 1
    // writes nautical miles. Y0 depends on the angle and category: it is 1.4 here, 6.5 after the
    // angle becomes 3.0 with category III, and 1.4 again for the reversal method's 3.25.
    const ApproachAnnotation feet = ApproachAnnotationTexts(r, kSmoothingMethod, 0);
    EXPECT_EQ(feet.Lines[0], "Category II Tolerances");
    EXPECT_EQ(feet.Lines[1], "Path Angle = 3.01");
    EXPECT_EQ(feet.Lines[2], "Zone 2 = -12.3uA(41%) at 10000.00");
    EXPECT_EQ(feet.Lines[3], "Zone 3 = 3.0uA(10%) at 2000.00");
    EXPECT_EQ(feet.Y0, 1.4F);
    const ApproachAnnotation nmi = ApproachAnnotationTexts(r, kSmoothingMethod, 1);
    EXPECT_EQ(nmi.Lines[2], "Zone 2 = -12.3uA(41%) at 1.65");
    r.MeanAngleS = 3.0F;
    r.ToleranceCategory = 3;
    EXPECT_EQ(ApproachAnnotationTexts(r, kSmoothingMethod, 0).Y0, 6.5F);
    EXPECT_EQ(ApproachAnnotationTexts(r, kSmoothingMethod, 0).Lines[0], "Category III Tolerances");
    // The reversal method's angle is written and places the text.
    r.MeanAngleR = 3.25F;
    const ApproachAnnotation reversal = ApproachAnnotationTexts(r, kReversalMethod, 0);
    EXPECT_EQ(reversal.Lines[1], "Path Angle = 3.25");
    EXPECT_EQ(reversal.Y0, 1.4F);
}
