#include "gtd_shade.h"

#include "engine_constants.h"
#include "gtd_diffcoef.h"

#include <algorithm>
#include <cmath>

namespace kelvd {

namespace {
// The knife-edge factor takes over from 1 between these Fresnel parameters on the lit side, so that a
// ray well clear of every edge keeps its field as it is; and it falls to nothing between the last two,
// where it is some hundredths (a twentieth at 5), so that a ray deep in the shadow need not be traced.
constexpr double kLitFull = -1, kLitNone = -3;
constexpr double kShadowFading = 3, kShadowNone = 5;

// A weight going smoothly from 0 at a to 1 at b.
double smoothStep(double x, double a, double b) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(kPi * t);
}

} // namespace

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

namespace {
// How much longer (wavelengths) the shortest path from U to V over the edge line through E (along X) is
// than the straight one, and the edge's height over the straight one across it in the Y-Z plane
// (positive to the left of the direction from U to V, so above a leg running forward); false where the
// edge does not lie between U and V along the leg.
bool detourOver(const Vec3& U, const Vec3& V, const Vec3& E, double& delta, double& h) {
    const double dy = V.y - U.y, dz = V.z - U.z, dx = V.x - U.x;
    const double dyz = std::sqrt(dy * dy + dz * dz);
    const double ey = E.y - U.y, ez = E.z - U.z;
    h = (dy * ez - dz * ey) / dyz;
    const double a = (dy * ey + dz * ez) / dyz, b = dyz - a;
    if (!(a > 0 && b > 0))
        return false;
    // r1 + r2 - |U - V| in Y-Z without cancellation, then with the run along X.
    const double r1 = std::sqrt(a * a + h * h), r2 = std::sqrt(b * b + h * h);
    const double over = h * h / (r1 + a) + h * h / (r2 + b);
    const double span = std::sqrt(dx * dx + dyz * dyz);
    delta = over * (r1 + r2 + dyz) / (std::sqrt(dx * dx + (r1 + r2) * (r1 + r2)) + span);
    return true;
}

double fresnelParameter(double delta, bool shadowed) {
    return (shadowed ? 2 : -2) * std::sqrt(delta);
}
} // namespace

Complex legToField(GtdCall& g, const Vec3& X, int fromEdge, int fromPlate, int coverFrom) {
    const Vec3& P = g.P;
    if (!g.monotonic) {
        const bool shadowed = fromEdge >= 0 ? g.blockedOutside(X, P, fromEdge - 1, fromEdge)
                                            : g.blockedOutside(X, P, fromPlate);
        return shadowed ? 0 : 1;
    }
    const double forward = P.y > X.y ? 1 : -1;
    const double dy = P.y - X.y, dz = P.z - X.z, dx = P.x - X.x;
    const double dyz = std::sqrt(dy * dy + dz * dz), span = std::sqrt(dx * dx + dyz * dyz);
    Complex t = 1;
    for (int e = 1; e < g.T.NPLATE; ++e) {
        if (!g.convexEdge[static_cast<size_t>(e)] || (fromEdge >= 0 && std::abs(e - fromEdge) <= 1) ||
            (fromPlate >= 0 && (e == fromPlate || e == fromPlate + 1)))
            continue;
        const Vec3& E = g.edgeA(e);
        // Only an edge the leg passes over or under, strictly between its ends.
        if (!((E.y - X.y) * forward > 0 && (P.y - E.y) * forward > 0))
            continue;
        // The edge's height over the leg (positive where it stands in the way), and where its foot lies.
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
        // Far from the boundary (its Fresnel parameter, nu^2 close to 2 h^2 (a + b) / (a b) shortened by
        // the leg's run along X, well beyond the blends' ends) the edge leaves the ray as it is, or
        // shadows it wholly: the exact detour is not needed.
        const double nu2 = 2 * h * h * (a + b) / (a * b) * (dyz / span);
        if (nu2 > 1.21 * (h > 0 ? kShadowNone * kShadowNone : kLitNone * kLitNone)) {
            if (h > 0)
                return 0;
            continue;
        }
        double delta = 0, hh = 0;
        detourOver(X, P, E, delta, hh);
        t *= edgeShade(fresnelParameter(delta, h > 0));
        if (t == Complex(0))
            return 0;
    }
    return t;
}

bool reflectionSurelyShaded(const GtdCall& g, const Vec3& Sline, const Vec3& Ti, double dxMost, int plate) {
    const Vec3 &V0 = g.edgeA(plate), &V1 = g.edgeA(plate + 1);
    const double dy = Ti.y - Sline.y, dz = Ti.z - Sline.z, wy = V1.y - V0.y, wz = V1.z - V0.z;
    const double den = wy * dz - wz * dy;
    if (den == 0)
        return true;
    // Where the line crosses the plate's line, 0 at its first end and 1 at its last.
    const double along = ((Sline.y - V0.y) * dz - (Sline.z - V0.z) * dy) / den;
    if (!(along < 0 || along > 1) || (plate == 0 && along < 0))
        return false;
    const Vec3& E = along < 0 ? V0 : V1;
    const double dyz2 = dy * dy + dz * dz, dyz = std::sqrt(dyz2);
    const double ey = E.y - Sline.y, ez = E.z - Sline.z;
    const double h = (dy * ez - dz * ey) / dyz, a = (dy * ey + dz * ez) / dyz, b = dyz - a;
    if (!(a > 0 && b > 0))
        return true;
    // The run along X only shortens the detour: the longest run gives the smallest Fresnel parameter.
    const double nu2 = 2 * h * h * (a + b) / (a * b) * dyz / std::sqrt(dyz2 + dxMost * dxMost);
    return nu2 > 1.21 * kShadowNone * kShadowNone;
}

Complex reflectionShade(const GtdCall& g, const Vec3& S, const Vec3& Ti, int plate, Vec3& Q, int coverFrom,
                        int coverTo) {
    Vec3 s = Ti - S;
    const double len = length(s);
    if (!(len > 0))
        return 0;
    s = (1.0 / len) * s;
    int parallel = 1;
    PLNINT(g.T.DRV[static_cast<size_t>(2 * plate + 3)], g.normal(plate), S, s, Q, parallel);
    if (parallel)
        return 0;
    const double dy = Ti.y - S.y, dz = Ti.z - S.z, dx = Ti.x - S.x;
    const double dyz = std::sqrt(dy * dy + dz * dz), span = std::sqrt(dx * dx + dyz * dyz);
    // Where Q lies along the plate, 0 at its first end and 1 at its last (the ends' Y-Z positions).
    const Vec3 &V0 = g.edgeA(plate), &V1 = g.edgeA(plate + 1);
    const double wy = V1.y - V0.y, wz = V1.z - V0.z;
    const double along = ((Q.y - V0.y) * wy + (Q.z - V0.z) * wz) / (wy * wy + wz * wz);
    Complex t = 1;
    // The first plate goes on behind the profile's first point: it has no end there.
    for (int end = plate == 0 ? 1 : 0; end < 2; ++end) {
        const bool outside = end == 0 ? along < 0 : along > 1;
        const int edge = plate + end;
        if (edge >= coverFrom && edge <= coverTo && edge < g.T.NPLATE) {
            if (outside)
                return 0;
            continue;
        }
        const Vec3& E = end == 0 ? V0 : V1;
        const double ey = E.y - S.y, ez = E.z - S.z;
        const double h = (dy * ez - dz * ey) / dyz, a = (dy * ey + dz * ez) / dyz, b = dyz - a;
        // An end beside the path rather than across it, or far from it: Q is far from that end.
        const double nu2 = a > 0 && b > 0 ? 2 * h * h * (a + b) / (a * b) * (dyz / span) : 1e300;
        if (nu2 > 1.21 * (outside ? kShadowNone * kShadowNone : kLitNone * kLitNone)) {
            if (outside)
                return 0;
            continue;
        }
        double delta = 0, hh = 0;
        detourOver(S, Ti, E, delta, hh);
        t *= edgeShade(fresnelParameter(delta, outside));
        if (t == Complex(0))
            return 0;
    }
    return t;
}

} // namespace kelvd
