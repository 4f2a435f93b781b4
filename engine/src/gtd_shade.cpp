#include "gtd_shade.h"

#include "engine_constants.h"
#include "gtd_diffcoef.h"

#include <algorithm>
#include <cmath>

namespace kelvd {

namespace {
// The knife-edge factor takes over from 1 between these Fresnel parameters on the lit side, so that a
// ray clear of every edge keeps its field as it is; and it falls to nothing between the last two, where
// it is some hundredths (a twentieth at 5), so that a ray deep in the shadow need not be traced. The lit
// side's ripples (up to 17 % at -1.2) are left out: where a ray shaded here hands over to one that a
// traced family shadows instead (a diffraction at the same edge), they would show as a jump.
constexpr double kLitFull = 0, kLitNone = -1;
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
// A straight leg in the Y-Z plane, with its run along X.
struct Leg {
    double dy, dz, dyz, dx, span;
    Leg(const Vec3& U, const Vec3& V, double runX)
        : dy(V.y - U.y), dz(V.z - U.z), dyz(std::sqrt(dy * dy + dz * dz)), dx(runX),
          span(std::sqrt(dx * dx + dyz * dyz)) {}
    Leg(const Vec3& U, const Vec3& V) : Leg(U, V, V.x - U.x) {}
};

// Where an edge line (along X, at E) stands across a leg from U: its height over the leg (positive to the
// left of the leg's direction, so above a leg running forward), and its foot's distances from the leg's
// two ends.
struct Across {
    double h, a, b;
    bool between() const { return a > 0 && b > 0; }
};
Across across(const Leg& leg, const Vec3& U, const Vec3& E) {
    const double ey = E.y - U.y, ez = E.z - U.z;
    const double a = (leg.dy * ey + leg.dz * ez) / leg.dyz;
    return {(leg.dy * ez - leg.dz * ey) / leg.dyz, a, leg.dyz - a};
}

// The square of the edge's Fresnel parameter, close enough (shortened by the leg's run along X, no roots)
// to tell an edge well beyond a blend's ends, where the exact detour is not needed.
double nuSquaredAbout(const Leg& leg, const Across& c) {
    return 2 * c.h * c.h * (c.a + c.b) / (c.a * c.b) * (leg.dyz / leg.span);
}
constexpr double kAboutMargin = 1.21;
bool beyond(double nu2, double end) {
    return nu2 > kAboutMargin * end * end;
}

// The edge's Fresnel parameter: from how much longer (wavelengths) the shortest path over the edge line
// is than the straight leg, r1 + r2 - |leg| in Y-Z taken without cancellation, then with the run along X.
double fresnelParameter(const Leg& leg, const Across& c, bool shadowed) {
    const double r1 = std::sqrt(c.a * c.a + c.h * c.h), r2 = std::sqrt(c.b * c.b + c.h * c.h);
    const double over = c.h * c.h / (r1 + c.a) + c.h * c.h / (r2 + c.b);
    const double delta =
        over * (r1 + r2 + leg.dyz) / (std::sqrt(leg.dx * leg.dx + (r1 + r2) * (r1 + r2)) + leg.span);
    return (shadowed ? 2 : -2) * std::sqrt(delta);
}
} // namespace

Complex legToField(GtdCall& g, const Vec3& X, int fromEdge, int fromPlate, int coverFrom) {
    if (!g.monotonic) {
        const bool shadowed = fromEdge >= 0 ? g.blockedOutside(X, g.P, fromEdge - 1, fromEdge)
                                            : g.blockedOutside(X, g.P, fromPlate, fromPlate);
        return shadowed ? 0 : 1;
    }
    return legShade(g, X, g.P, fromEdge, fromPlate, -1, coverFrom);
}

Complex legShade(const GtdCall& g, const Vec3& X, const Vec3& P, int fromEdge, int fromPlate, int toPlate,
                 int coverFrom) {
    const double forward = P.y > X.y ? 1 : -1;
    const Leg leg(X, P);
    Complex t = 1;
    const auto endOf = [](int plate, int e) { return plate >= 0 && (e == plate || e == plate + 1); };
    // Only an edge the leg passes over or under, strictly between its ends: over a profile that runs
    // forward along Y, the edges from the first beyond the nearer end to the last before the farther.
    const auto firstNotBefore = [&](auto before) {
        int lo = 1, hi = g.T.NPLATE;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (before(g.edgeA(mid).y))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    const double yNear = std::min(X.y, P.y), yFar = std::max(X.y, P.y);
    const int first = firstNotBefore([&](double y) { return y <= yNear; });
    const int last = firstNotBefore([&](double y) { return y < yFar; }) - 1;
    for (int e = first; e <= last; ++e) {
        if (!g.convexEdge[static_cast<size_t>(e)] || (fromEdge >= 0 && std::abs(e - fromEdge) <= 1) ||
            endOf(fromPlate, e) || endOf(toPlate, e))
            continue;
        const Vec3& E = g.edgeA(e);
        const Across c = across(leg, X, E);
        const bool inTheWay = forward * c.h > 0;
        if (e >= coverFrom && forward > 0) {
            if (inTheWay)
                return 0;
            continue;
        }
        if (!c.between())
            continue;
        // Far from the boundary the edge leaves the ray as it is, or shadows it wholly.
        if (beyond(nuSquaredAbout(leg, c), inTheWay ? kShadowNone : kLitNone)) {
            if (inTheWay)
                return 0;
            continue;
        }
        t *= edgeShade(fresnelParameter(leg, c, inTheWay));
        if (t == Complex(0))
            return 0;
    }
    return t;
}

bool edgeToEdgeBlocked(const GtdCall& g, int k, int m) {
    const Vec3& U = g.edgeA(k);
    const Leg leg(U, g.edgeA(m));
    for (int e = k + 1; e < m; ++e) {
        const Vec3& E = g.edgeA(e);
        // A point on the line counts as on it up to the rounding of its height.
        if (across(leg, U, E).h > 1e-9 * (std::fabs(E.y - U.y) + std::fabs(E.z - U.z)))
            return true;
    }
    return false;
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
    // The run along X only shortens the detour: the longest run gives the smallest Fresnel parameter.
    const Leg leg(Sline, Ti, dxMost);
    const Across c = across(leg, Sline, along < 0 ? V0 : V1);
    return !c.between() || beyond(nuSquaredAbout(leg, c), kShadowNone);
}

Complex reflectionShade(const GtdCall& g, const Vec3& S, const Vec3& Ti, int plate, Vec3& Q, int coverFrom,
                        int coverTo, bool concaveEndsHard) {
    Vec3 s = Ti - S;
    const double len = length(s);
    if (!(len > 0))
        return 0;
    s = (1.0 / len) * s;
    int parallel = 1;
    PLNINT(g.T.DRV[static_cast<size_t>(2 * plate + 3)], g.normal(plate), S, s, Q, parallel);
    if (parallel)
        return 0;
    const Leg leg(S, Ti);
    // Where Q lies along the plate, 0 at its first end and 1 at its last (the ends' Y-Z positions).
    const Vec3 &V0 = g.edgeA(plate), &V1 = g.edgeA(plate + 1);
    const double wy = V1.y - V0.y, wz = V1.z - V0.z;
    const double along = ((Q.y - V0.y) * wy + (Q.z - V0.z) * wz) / (wy * wy + wz * wz);
    Complex t = 1;
    // The first plate goes on behind the profile's first point: it has no end there.
    for (int end = plate == 0 ? 1 : 0; end < 2; ++end) {
        const bool outside = end == 0 ? along < 0 : along > 1;
        const int edge = plate + end;
        const bool hard =
            edge < g.T.NPLATE && ((edge >= coverFrom && edge <= coverTo) ||
                                  (concaveEndsHard && !g.convexEdge[static_cast<size_t>(edge)]));
        if (hard) {
            if (outside)
                return 0;
            continue;
        }
        const Across c = across(leg, S, end == 0 ? V0 : V1);
        // An end beside the path rather than across it, or far from it: Q is far from that end.
        if (!c.between() || beyond(nuSquaredAbout(leg, c), outside ? kShadowNone : kLitNone)) {
            if (outside)
                return 0;
            continue;
        }
        t *= edgeShade(fresnelParameter(leg, c, outside));
        if (t == Complex(0))
            return 0;
    }
    return t;
}

} // namespace kelvd
