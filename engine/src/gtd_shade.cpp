#include "gtd_shade.h"

#include "engine_constants.h"
#include "gtd_diffcoef.h"

#include <algorithm>
#include <cmath>

namespace kelvd {

namespace {
// The knife-edge factor takes over from 1 between these Fresnel parameters on the lit side, so that a
// ray well clear of every edge keeps its field as it is; and it falls to nothing between the last two,
// where it is some hundredths, so that a ray deep in the shadow need not be traced.
constexpr double kLitFull = -1, kLitNone = -3;
constexpr double kShadowFading = 8, kShadowNone = 12;

// A weight going smoothly from 0 at a to 1 at b.
double smoothStep(double x, double a, double b) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(kPi * t);
}

// The shading of one edge by its Fresnel parameter.
Complex edgeShade(double nu) {
    if (nu <= kLitNone)
        return 1;
    if (nu >= kShadowNone)
        return 0;
    const Complex F = knifeEdge(nu);
    if (nu < kLitFull)
        return 1.0 + (F - 1.0) * smoothStep(nu, kLitNone, kLitFull);
    return F * (1 - smoothStep(nu, kShadowFading, kShadowNone));
}
} // namespace

Complex knifeEdge(double nu) {
    // FRESNL's integrals of cos t / sqrt(2 pi t) up to pi nu^2 / 2 are those of cos(pi t^2 / 2) up to nu.
    double C = 0, S = 0;
    FRESNL(C, S, kPi * nu * nu / 2);
    if (nu < 0) {
        C = -C;
        S = -S;
    }
    return Complex(0.5, 0.5) * Complex(0.5 - C, -(0.5 - S));
}

Complex legToField(GtdCall& g, const Vec3& X, int fromEdge, int fromPlate, int coverFrom) {
    const Vec3& P = g.P;
    if (!g.monotonic) {
        const bool shadowed = fromEdge >= 0 ? g.blockedOutside(X, P, fromEdge - 1, fromEdge)
                                            : g.blockedOutside(X, P, fromPlate);
        return shadowed ? 0 : 1;
    }
    const double dy = P.y - X.y, dz = P.z - X.z, dx = P.x - X.x;
    const double dyz = std::sqrt(dy * dy + dz * dz);
    const double forward = dy > 0 ? 1 : -1;
    const double span = std::sqrt(dx * dx + dyz * dyz);
    Complex t = 1;
    for (int e = 1; e < g.T.NPLATE; ++e) {
        if (!g.convexEdge[static_cast<size_t>(e)] || (fromEdge >= 0 && std::abs(e - fromEdge) <= 1) ||
            (fromPlate >= 0 && (e == fromPlate || e == fromPlate + 1)))
            continue;
        const Vec3& E = g.edgeA(e);
        // Only an edge the leg passes over or under, strictly between its ends.
        if (!((E.y - X.y) * forward > 0 && (P.y - E.y) * forward > 0))
            continue;
        // The edge's height over the leg, across it in the Y-Z plane (positive where it stands in the way),
        // and where its foot divides the leg.
        const double ey = E.y - X.y, ez = E.z - X.z;
        const double h = forward * (dy * ez - dz * ey) / dyz;
        if (e >= coverFrom && forward > 0) {
            if (h > 0)
                return 0;
            continue;
        }
        const double a = (dy * ey + dz * ez) / dyz, b = dyz - a;
        if (!(a > 0 && b > 0))
            continue;
        // The path over the edge is longer than the leg by delta (wavelengths): r1 + r2 - |leg| in Y-Z
        // taken without cancellation, then with the leg's run along X.
        const double r1 = std::sqrt(a * a + h * h), r2 = std::sqrt(b * b + h * h);
        const double over = h * h / (r1 + a) + h * h / (r2 + b);
        const double delta = over * (r1 + r2 + dyz) / (std::sqrt(dx * dx + (r1 + r2) * (r1 + r2)) + span);
        const double nu = (h > 0 ? 2 : -2) * std::sqrt(delta);
        t *= edgeShade(nu);
        if (t == Complex(0))
            return 0;
    }
    return t;
}

} // namespace kelvd
