// The smoothing method: zone 2 against its mean, zone 3 against a moving average of the trace
// resampled on a fine grid. Distances in nautical miles.

#include "common/Constants.h"
#include "plot/logic/ApproachAnalysis.h"
#include "plot/logic/ApproachFit.h"

#include "common/modFunctions.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace plot {

using common::kFeetPerNauticalMileSingle;

namespace {

// Grid points each side of zone 3, and the width of the moving average.
constexpr int kMargin = 98;
// Grid steps beyond which a zone 3 is no zone of an approach (a thousand nautical miles).
constexpr double kMaxGridSteps = 1.0e6;
// Marks the grid point where the samples ran out. Both grid vectors receive it, and
// BuildZone3Reference stops there.
constexpr float kEndMark = 99999.0F;

// Grid distances d (decreasing) and the CDI interpolated at each, pushed in pairs so both vectors
// stay the same length.
struct Grid {
    std::vector<float> d;
    std::vector<float> v;
};

// The trace resampled at 0.001-nmi steps from 98 steps outside point B to 98 steps inside the inner
// end; stops where the samples run out.
Grid Resample(std::span<const float> X, std::span<const float> Y, std::size_t n, double pointB,
              double innerEnd, int& startIndex) {
    Grid grid;
    double span = pointB - innerEnd;
    // A pointB above 2000 is taken as feet, and the span is converted to nautical miles.
    if (pointB > 2000)
        span /= kFeetPerNauticalMileSingle;
    // About one step per 0.001 nmi: a span of 0.5 gives 500 steps of 0.001. A NaN count, fewer
    // than one step or more than a million give an empty grid.
    const double steps = plat::RoundHalfEven(span * 1000);
    if (!(steps >= 1) || steps > kMaxGridSteps)
        return grid;
    const double step = span / steps;
    const double upper = pointB + kMargin * step;
    const double lower = innerEnd - kMargin * step;
    // True when sample j is the first at or inside pointB after one outside it. Distances
    // decrease, so X[j - 1] > X[j] around a crossing.
    const auto crossesB = [&](std::size_t j) { return X[j - 1] > pointB && pointB >= X[j]; };

    std::size_t j = 1;
    if (crossesB(j))
        startIndex = 1;
    // Gives steps + 196 grid points. For 500 steps, i runs 0..695, from 98 steps outside pointB to
    // 97 steps inside innerEnd.
    const auto last = static_cast<std::size_t>(steps) + 2 * kMargin - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const double g = upper - static_cast<double>(i) * step;
        bool ended = false;
        // Advances to the pair of samples whose later one is at or inside g, updating startIndex
        // as pointB is passed.
        while (g < X[j] || g < lower) {
            // j never passes n - 2. When it would, the grid ends with the end mark.
            if (j + 1 > n - 2) {
                ended = true;
                break;
            }
            ++j;
            if (crossesB(j))
                startIndex = static_cast<int>(j);
        }
        if (ended) {
            grid.d.push_back(kEndMark);
            grid.v.push_back(kEndMark);
            break;
        }
        const double dx = static_cast<double>(X[j]) - X[j - 1];
        // Equal distances take the later sample's value instead of dividing by zero.
        const double t = dx == 0 ? 1.0 : (g - X[j - 1]) / dx;
        grid.d.push_back(static_cast<float>(g));
        grid.v.push_back(static_cast<float>(Y[j - 1] + (static_cast<double>(Y[j]) - Y[j - 1]) * t));
    }
    return grid;
}

} // namespace

void BuildZone3Reference(std::span<const float> X, std::span<const float> Y, int& startIndex, RefCurve& curve,
                         float pointB, float innerEnd) {
    curve = RefCurve{};
    startIndex = 0;
    const std::size_t n = std::min(X.size(), Y.size());
    if (n == 0)
        return;
    // Resample reads the first two samples and stops j at n - 2, so fewer than three samples are
    // not resampled.
    if (n < 3) {
        curve.X.push_back(0);
        curve.Y.push_back(0);
        return;
    }
    const Grid grid = Resample(X, Y, n, pointB, innerEnd, startIndex);
    // The moving average spans 98 grid points, or n of them when there are fewer samples.
    const std::size_t w = std::min<std::size_t>(n, kMargin);
    const float lastSample = X[n - 1];
    double sum = 0;
    bool emitting = false;
    for (std::size_t s = 0; s < grid.d.size(); ++s) {
        if (grid.d[s] == kEndMark)
            break;
        // A grid point closer than the last sample lies beyond the data, so the curve ends there
        // and its last point is dropped.
        if (grid.d[s] < lastSample) {
            if (curve.Count() > 0) {
                curve.X.pop_back();
                curve.Y.pop_back();
            }
            break;
        }
        sum += grid.v[s];
        // No full window exists until w + 1 values are summed. From then on the oldest value is
        // subtracted, so sum holds v[s - w + 1 .. s].
        if (s < w)
            continue;
        sum -= grid.v[s - w];
        // The average is placed near the window's middle: with w = 98 and s = 100, the window is
        // 3..100 and at = ceil(100 - 49) = 51.
        const auto at = static_cast<std::size_t>(common::CeilLong(static_cast<double>(s) - w / 2.0));
        const float d = grid.d[at];
        const auto avg = static_cast<float>(sum / static_cast<double>(w));
        // Once the averaged position passes innerEnd, the curve is complete.
        if (d < innerEnd)
            break;
        // Points start at the first averaged position at or inside pointB and continue from there.
        if (!emitting && d <= pointB)
            emitting = true;
        if (emitting) {
            curve.X.push_back(d);
            curve.Y.push_back(std::isfinite(avg) ? avg : 0.0F);
        }
    }
}

Zone3Structure ComputeZone3Structure(RefCurve& ref, float tolerance, float pointB, float innerEnd) {
    // Copies the samples because ref is overwritten with the curve at the end.
    const RefCurve samples = ref;
    int start = 0;
    RefCurve curve;
    BuildZone3Reference(samples.X, samples.Y, start, curve, pointB, innerEnd);
    Zone3Structure result;
    const std::size_t count = curve.Count();
    if (count >= 2) {
        std::size_t j = 1;
        // Starts at the first sample at or inside pointB and skips samples closer than innerEnd.
        for (auto k = static_cast<std::size_t>(start); k < samples.Count(); ++k) {
            const float x = samples.X[k];
            if (x < innerEnd)
                continue;
            // Moves j along the curve until curve point j is at or inside x, stopping at the last
            // segment.
            while (x < curve.X[j] && j + 1 < count)
                ++j;
            // A sample closer than the curve's last point lies past the curve, so the scan ends.
            if (x < curve.X[j])
                break;
            const float dx = curve.X[j] - curve.X[j - 1];
            const float t = dx == 0 ? 1.0F : (x - curve.X[j - 1]) / dx;
            const float value = curve.Y[j - 1] + (curve.Y[j] - curve.Y[j - 1]) * t;
            const float dev = std::fabs(samples.Y[k] - value);
            if (dev > result.MaxDev) {
                result.MaxDev = dev;
                result.MaxPos = x;
                // A zero tolerance gives an infinite percentage here, which
                // AnalyzeApproachSmoothed's ClearNonFinite later sets to 0.
                result.MaxPct = dev / tolerance * 100.0F;
            }
        }
    }
    // ref now holds the reference curve instead of the samples, even when the curve is too short
    // to compare.
    ref = std::move(curve);
    return result;
}

void AnalyzeApproachSmoothed(std::span<const float> X, std::span<const float> Y, ILSAnalysisRec& rec,
                             RefCurve& ref) {
    const std::size_t n = std::min(X.size(), Y.size());
    // The zone ends are in nautical miles, and point A is fixed at 4.
    const float pointB = kPointB / kFeetPerNauticalMileSingle;
    const float pointA = 4.0F;
    const float innerEnd = rec.CatIFactor / kFeetPerNauticalMileSingle;
    const CategoryTolerances tol = TolerancesOf(rec.ToleranceCategory);
    // These are reset because only a larger deviation replaces the stored maximum.
    rec.Zone2MaxDev = rec.Zone2MaxPct = rec.Zone2MaxPos = 0;

    ref = RefCurve{};
    ref.X.reserve(n);
    ref.Y.reserve(n);
    double sum = 0;
    std::size_t count = 0;
    // Zone 2 excludes pointB and includes pointA.
    const auto inZone2 = [&](float d) { return pointB < d && d <= pointA; };
    for (std::size_t i = 0; i < n; ++i) {
        const float d = X[i] / kFeetPerNauticalMileSingle;
        ref.X.push_back(d);
        ref.Y.push_back(Y[i]);
        if (inZone2(d)) {
            sum += Y[i];
            ++count;
        }
    }
    // With no sample in zone 2 the mean reads 999, and the deviation loop below finds nothing to
    // measure.
    rec.Zone2MeanCDI = count == 0 ? 999.0F : static_cast<float>(sum / static_cast<double>(count));

    for (std::size_t i = 0; i < n; ++i) {
        const float d = ref.X[i];
        if (!inZone2(d))
            continue;
        const float dev = std::fabs(rec.Zone2MeanCDI - Y[i]);
        if (dev > rec.Zone2MaxDev) {
            rec.Zone2MaxDev = dev;
            rec.Zone2MaxPos = d;
            // Category 1 allows a flat 30. Other categories allow 20 at pointB, rising linearly to
            // 30 at pointA: halfway allows 25, so a deviation of 5 reads 20%.
            const float allowed = rec.ToleranceCategory == 1
                                      ? 30.0F
                                      : 20.0F + 10.0F * std::fabs(d - pointB) / std::fabs(pointA - pointB);
            rec.Zone2MaxPct = dev / allowed * 100.0F;
        }
    }

    // Zone 3 is measured against ref, which holds every sample in nautical miles. Afterwards ref
    // holds the zone-3 reference curve.
    const Zone3Structure z3 = ComputeZone3Structure(ref, tol.Zone3, pointB, innerEnd);
    rec.Zone3MaxDev = z3.MaxDev;
    rec.Zone3MaxPct = z3.MaxPct;
    rec.Zone3MaxPos = z3.MaxPos;
    ClearNonFinite(rec);
}

} // namespace plot
