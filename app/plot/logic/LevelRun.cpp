/*
 * Finds where a level run's CDI falls through +75, 0 and -75 microamps for x between 1.5 and 5,
 * interpolates each crossing's angle, and derives width and symmetry; it then formats the results
 * as labels and plot annotations. PatternBAnalysis makes one pass that records falling crossings
 * into three capped lists. It then picks a +75/-75 pair and a zero crossing between them. Values
 * not found stay at kNotFound, and the label functions print non-finite values as 0.
 */
#include "plot/logic/LevelRun.h"

#include "platform/text/Strings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace plot {

namespace {

constexpr float kWindowLow = 1.5F;
constexpr float kWindowHigh = 5.0F;
// Crossings past the first 100 at each level are dropped.
constexpr std::size_t kMaxCrossings = 100;
// The largest x distance between a +75 and a -75 crossing for them to form a pair.
constexpr float kPairLimit = 10.0F;

// A falling crossing: the sample at or past the level and the last sample inside the window
// before it, between which the angle is interpolated.
struct Crossing {
    std::size_t k = 0;
    std::size_t before = 0;
};

void Record(std::vector<Crossing>& list, Crossing c) {
    if (list.size() < kMaxCrossings)
        list.push_back(c);
}

float Interpolate(std::span<const float> x, std::span<const float> y, Crossing c, float level) {
    const double dy = static_cast<double>(y[c.k]) - y[c.before];
    // Linear interpolation between the two samples; equal y values give t = 1, which is the later
    // sample's x. Example: y 80 at x 2.0 and y 70 at x 2.2 cross 75 at x 2.1.
    const double t = dy == 0 ? 1.0 : (level - static_cast<double>(y[c.before])) / dy;
    const auto angle = static_cast<float>((static_cast<double>(x[c.k]) - x[c.before]) * t + x[c.before]);
    return std::isfinite(angle) ? angle : kNotFound;
}

std::string Fmt(float value, std::string_view pattern) {
    return plat::Format(std::isfinite(value) ? value : 0.0F, pattern);
}

} // namespace

LevelRunResult PatternBAnalysis(std::span<const float> x, std::span<const float> y) {
    LevelRunResult r;
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0)
        return r;
    std::vector<Crossing> p75, m75, zero;
    // prev and before start at sample 0 whether or not it lies in the window. After that only
    // in-window samples update them, so a crossing can span samples skipped outside the window.
    float prev = y[0];
    std::size_t before = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (!(x[i] >= kWindowLow && x[i] <= kWindowHigh))
            continue;
        const Crossing c{i, before};
        if (prev > 75 && y[i] <= 75)
            Record(p75, c);
        if (prev > -75 && y[i] <= -75)
            Record(m75, c);
        if (prev > 0 && y[i] <= 0)
            Record(zero, c);
        // This keeps the x of the last falling crossing of 180, not interpolated and not capped.
        if (prev > 180 && y[i] <= 180)
            r.LevelRun180Angle = x[i];
        prev = y[i];
        before = i;
    }

    std::optional<std::pair<Crossing, Crossing>> pair;
    // Every +75/-75 combination is tried, and the last qualifying one in list order is kept.
    for (const Crossing& p : p75)
        for (const Crossing& m : m75)
            if (std::fabs(x[m.k] - x[p.k]) <= kPairLimit)
                pair = {p, m};
    if (!pair)
        return r;
    const auto [p, m] = *pair;
    std::optional<Crossing> path;
    // The last zero crossing strictly between the pair's x values becomes the path; when x[p.k] is
    // not below x[m.k], none qualifies.
    for (const Crossing& z : zero)
        if (x[p.k] < x[z.k] && x[z.k] < x[m.k])
            path = z;

    r.LevelRunAngleP75 = Interpolate(x, y, p, 75);
    r.LevelRunAngleM75 = Interpolate(x, y, m, -75);
    if (path)
        r.LevelRunPathAngle = Interpolate(x, y, *path, 0);
    if (r.LevelRunAngleP75 == kNotFound || r.LevelRunAngleM75 == kNotFound) {
        r.LevelRunWidth = kNotFound;
        return r;
    }
    r.LevelRunWidth = std::fabs(r.LevelRunAngleP75 - r.LevelRunAngleM75);
    if (!std::isfinite(r.LevelRunWidth)) {
        r.LevelRunWidth = kNotFound;
        return r;
    }
    if (path && r.LevelRunWidth != 0 && r.LevelRunPathAngle != kNotFound) {
        // This is the distance from the -75 angle to the path as a floored percentage of the
        // width. Example: +75 at 2.0, -75 at 4.0 and the path at 3.5 give width 2 and symmetry 25.
        const double symmetry = std::floor((static_cast<double>(r.LevelRunAngleM75) - r.LevelRunPathAngle) /
                                           r.LevelRunWidth * 100.0);
        // The 1e9 bound keeps the float cast in range; otherwise symmetry stays 0.
        if (std::isfinite(symmetry) && std::fabs(symmetry) < 1e9)
            r.LevelRunSymmetry = static_cast<float>(symmetry);
    }
    return r;
}

LevelRunLabels LevelRunResultsLabels(const LevelRunResult& r) {
    return {Fmt(r.LevelRunPathAngle, "##0.00"), Fmt(r.LevelRunWidth, "##0.00"),
            Fmt(r.LevelRunSymmetry, "##0") + "%", Fmt(r.LevelRun180Angle, "##0.00")};
}

std::array<std::string, 4> LevelRunAnnotationTexts(const LevelRunResult& r) {
    const LevelRunLabels l = LevelRunResultsLabels(r);
    return {"Path Angle = " + l.lblAngle, "Width = " + l.lblWidth, "Symmetry = " + l.lblSymmetry,
            "Structure = " + l.lblStructure};
}

} // namespace plot
