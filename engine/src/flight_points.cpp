/*
 * Builds a pattern cut's field points from the card before any field is computed: each point's
 * position in feet, its elevation ALPHA and its azimuth in degrees. FlightPoints first checks TYPE
 * and prepares what the whole cut shares. It then places each point by that cut's geometry, mostly
 * by interpolating on the point index between the card's triples P[0..2] and P[3..5]. A point
 * whose position or angles are not finite ends the run with errors::kCard, and the points already
 * made stay in the vector.
 */
#include "flight_points.h"

#include "engine_constants.h"
#include "error_codes.h"
#include "geometry.h"

#include <cmath>

namespace kelvd {

namespace {

constexpr double kTwoPartBreakY = 10000.0; // feet: where a two-part approach changes segment

// S + (E - S) i / (n - 1), the product formed first; a one-point cut stays at S.
double interp(double S, double E, int i, int n) {
    // Example: S = 0, E = 10, n = 5 puts i = 2 at 0 + 10 * 2 / 4 = 5, and i = 4 exactly at E.
    return n > 1 ? S + (E - S) * i / (n - 1) : S;
}

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

double elevationFrom(const Vec3& th, const Vec3& P) {
    const double dx = P.x - th.x, dy = P.y - th.y;
    return std::atan2(P.z - th.z, std::sqrt(dx * dx + dy * dy));
}

// The angles (degrees) of the fixed-angle level run: 1 degree, then 0.1 degree steps, and 0.02 degree
// steps while the previous angle lies inside one of the three fine bands.
std::vector<double> fixedAngleSteps(int n) {
    std::vector<double> a;
    double alpha = kFixedRunFirstAngle;
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            // Each band's bounds lie 0.01 away from the angles the steps reach, so rounding in the
            // running sum cannot change a step. From 1.0 there are 8 coarse steps to 1.8, then 20
            // fine steps to 2.2, 6 to 2.8, 20 to 3.2, 6 to 3.8, 20 to 4.2 and 3 to 4.5, so 84
            // angles end at 4.5.
            const bool fine = (alpha > 1.79 && alpha < 2.19) || (alpha > 2.79 && alpha < 3.19) ||
                              (alpha > 3.79 && alpha < 4.19);
            alpha += fine ? 0.02 : 0.1;
        }
        a.push_back(alpha);
    }
    return a;
}

} // namespace

LevelRunAngles LevelRunEnds(const RunInputs& in) {
    const auto& P = in.P;
    const Vec3& th = in.theodolite;
    return {std::atan2(P[2] - th.z, std::hypot(P[0] - th.x, P[1] - th.y)),
            std::atan2(P[5] - th.z, std::hypot(P[3] - th.x, P[4] - th.y))};
}

int FlightPoints(const RunInputs& in, std::vector<FlightPoint>& points) {
    points.clear();
    const int n = in.NPTS;
    if (n <= 0)
        return 0;
    const auto& P = in.P;
    const Vec3& th = in.theodolite;
    std::vector<double> steps;
    LevelRunAngles level{};
    switch (in.TYPE) {
    case CutType::kConstantRadius:
    case CutType::kStraightLine:
    case CutType::kConstantAngle:
    case CutType::kOrbit:
        break;
    case CutType::kLevelRun:
        level = LevelRunEnds(in);
        break;
    case CutType::kFixedAngleLevelRun:
        steps = fixedAngleSteps(n);
        break;
    case CutType::kTwoPartConstantAngle:
        // Q = n / 4 and N = 3n / 4 are used below as divisors Q - 1 and N - 1, so both must be at
        // least 2; any n below 8 is refused.
        if (n / 4 < 2 || 3 * n / 4 < 2)
            return errors::kCard;
        break;
    default:
        return errors::kCard;
    }

    for (int i = 0; i < n; ++i) {
        FlightPoint fp;
        Vec3& X = fp.P;
        switch (in.TYPE) {
        case CutType::kConstantRadius: {
            const double alpha = interp(P[1], P[4], i, n) * kRadPerDeg;
            const double phiDeg = interp(P[2], P[5], i, n);
            const double phi = phiDeg * kRadPerDeg;
            // The point lies on a sphere of radius P[0] about the origin, with phi = 0 on +y and
            // phi growing toward -x. ALPHA is then recomputed from the theodolite rather than
            // taken from the card's alpha.
            X = {-P[0] * std::cos(alpha) * std::sin(phi), P[0] * std::cos(alpha) * std::cos(phi),
                 P[0] * std::sin(alpha)};
            fp.ALPHA = elevationFrom(th, X) * kDegPerRad;
            fp.azimuth = phiDeg;
            break;
        }
        case CutType::kStraightLine:
            X = {interp(P[0], P[3], i, n), interp(P[1], P[4], i, n), interp(P[2], P[5], i, n)};
            fp.ALPHA = elevationFrom(th, X) * kDegPerRad;
            fp.azimuth = ATAN2S(-X.x, X.y) * kDegPerRad;
            break;
        case CutType::kConstantAngle:
        case CutType::kTwoPartConstantAngle:
            if (in.TYPE == CutType::kConstantAngle) {
                X.x = interp(P[0], P[3], i, n);
                X.y = interp(P[1], P[4], i, n);
            } else {
                const int Q = n / 4, N = 3 * n / 4;
                // Xm is where the line from (P[0], P[1]) to (P[3], P[4]) reaches y = 10000. When
                // P[1] equals P[4], Xm is not finite, and the first point's check refuses the cut.
                const double Xm = P[0] + (P[1] - kTwoPartBreakY) * (P[3] - P[0]) / (P[1] - P[4]);
                if (i + 1 < Q) {
                    X.x = P[0] + (Xm - P[0]) * i / (Q - 1);
                    X.y = P[1] + (kTwoPartBreakY - P[1]) * i / (Q - 1);
                } else {
                    const int j = i - Q;
                    X.x = Xm + (P[3] - Xm) * j / (N - 1);
                    X.y = kTwoPartBreakY + (P[4] - kTwoPartBreakY) * j / (N - 1);
                }
            }
            // The height gives the fixed elevation P[2] as seen from the origin, not from the
            // theodolite: at 45 degrees, a point 1000 ft out lies about 1000 ft up.
            X.z = std::tan(P[2] * kRadPerDeg) * std::sqrt(X.x * X.x + X.y * X.y);
            fp.ALPHA = P[2];
            fp.azimuth = ATAN2S(-X.x, X.y) * kDegPerRad;
            break;
        case CutType::kLevelRun:
        case CutType::kFixedAngleLevelRun: {
            const double a1 = level.first, a2 = level.last;
            const double alpha = in.TYPE == CutType::kLevelRun ? (n > 1 ? a1 + i * (a2 - a1) / (n - 1) : a1)
                                                               : steps[static_cast<size_t>(i)] * kRadPerDeg;
            // h is the horizontal distance at which height P[2] is seen at alpha from the
            // theodolite, and the point goes on x = 0 at that distance. With the theodolite at
            // (300, 0, 0), P[2] = 1000 and alpha = 45 degrees, h is 1000 and y is about 953.9. A
            // negative or NaN radicand means no such point exists.
            const double h = (P[2] - th.z) / std::tan(alpha);
            const double radicand = h * h - th.x * th.x;
            if (!(radicand >= 0))
                return errors::kCard;
            X = {0, std::sqrt(radicand) + th.y, P[2]};
            fp.ALPHA = alpha * kDegPerRad;
            fp.azimuth = 0;
            break;
        }
        case CutType::kOrbit: {
            const double phiDeg = interp(P[1], P[4], i, n);
            const double phi = phiDeg * kRadPerDeg;
            X = {-P[0] * std::sin(phi), P[0] * std::cos(phi), P[2]};
            fp.ALPHA = elevationFrom(th, X) * kDegPerRad;
            fp.azimuth = phiDeg;
            break;
        }
        default:
            break;
        }
        if (!finite(X) || !std::isfinite(fp.ALPHA) || !std::isfinite(fp.azimuth))
            return errors::kCard;
        points.push_back(fp);
    }
    return 0;
}

} // namespace kelvd
