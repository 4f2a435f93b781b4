#include "gtd_shade.h"

#include "engine_constants.h"
#include "gtd_diffcoef.h"
#include "ray_families.h"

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

} // namespace

double smoothStep(double x, double a, double b) {
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(kPi * t);
}

double partnerWeight(double X) {
    return 1 - smoothStep(X, 0, 0.0005);
}

PartnerWeights partnerWeights(const BoundaryTransitions& X) {
    return {partnerWeight(X.incident), partnerWeight(X.oFace), partnerWeight(X.nFace)};
}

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
// to tell an edge well beyond a blend's ends, where the exact detour is not needed. Where the edge's foot
// lies beyond an end of the leg, a bound below it: the detour is at least twice the distance beyond.
double nuSquaredAbout(const Leg& leg, const Across& c) {
    if (!c.between())
        return 8 * std::fabs(std::min(c.a, c.b)) * (leg.dyz / leg.span);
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
    // r - a for each part, also where the edge's foot lies beyond an end of the leg (a or b below 0).
    const auto part = [&](double r, double a) { return a > 0 ? c.h * c.h / (r + a) : r - a; };
    const double over = part(r1, c.a) + part(r2, c.b);
    const double delta =
        over * (r1 + r2 + leg.dyz) / (std::sqrt(leg.dx * leg.dx + (r1 + r2) * (r1 + r2)) + leg.span);
    return (shadowed ? 2 : -2) * std::sqrt(delta);
}

// Whether one of the profile points first .. e - 1 stands above the line from U to edge e in Y-Z. A point
// on the line counts as on it up to the rounding of its height, and counts as well with onCounts.
bool profileAbove(const GtdCall& g, const Vec3& U, int first, int e, bool onCounts = false) {
    const Leg leg(U, g.edgeA(e));
    for (int i = first; i < e; ++i) {
        const Vec3& V = g.edgeA(i);
        const double rounding = 1e-9 * (std::fabs(V.y - U.y) + std::fabs(V.z - U.z));
        if (across(leg, U, V).h > (onCounts ? -rounding : rounding))
            return true;
    }
    return false;
}

// Whether the profile between X (on edge fromEdge or plate fromPlate) and edge e stands above the line
// between them, as edgeToEdgeBlocked tells it between two edges.
bool hiddenFrom(const GtdCall& g, const Vec3& X, int fromEdge, int fromPlate, int e) {
    if (fromEdge >= 0)
        return edgeToEdgeBlocked(g, fromEdge, e);
    return profileAbove(g, X, fromPlate + 1, e);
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
                 int coverFrom, int passed) {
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
    // A leg from an edge runs over the plane of the face it leaves along, never under it. An edge lying in
    // that plane (the far lip of a ditch cut in level ground) stands no higher than the face, whose part
    // the edge's own coefficient already takes (its reflection boundary): it does not shade the leg.
    const int face = fromEdge < 0 ? -1 : forward > 0 ? fromEdge : fromEdge - 1;
    const int first = firstNotBefore([&](double y) { return y <= yNear; });
    const int last = firstNotBefore([&](double y) { return y < yFar; }) - 1;
    for (int e = first; e <= last; ++e) {
        if (!g.convexEdge[static_cast<size_t>(e)] || (fromEdge >= 0 && std::abs(e - fromEdge) <= 1) ||
            endOf(fromPlate, e) || endOf(toPlate, e) || e == passed)
            continue;
        const Vec3& E = g.edgeA(e);
        const Across c = across(leg, X, E);
        const bool inTheWay = forward * c.h > 0;
        // Asked last, as few edges are near the leg.
        const auto inFacePlane = [&] { return face >= 0 && g.inPlane(E, face); };
        if (e >= coverFrom && forward > 0) {
            // With the passed edge left out, an edge it hides from the leg's edge is not one the ray is
            // ever switched off at: that edge always shadows the ray first.
            if (inTheWay && !inFacePlane() && (passed < 0 || !hiddenFrom(g, X, fromEdge, fromPlate, e)))
                return 0;
            continue;
        }
        if (!c.between())
            continue;
        // Far from the boundary the edge leaves the ray as it is, or shadows it wholly.
        if (beyond(nuSquaredAbout(leg, c), inTheWay ? kShadowNone : kLitNone)) {
            if (inTheWay && !inFacePlane())
                return 0;
            continue;
        }
        if (!inFacePlane())
            t *= edgeShade(fresnelParameter(leg, c, inTheWay));
        if (t == Complex(0))
            return 0;
    }
    return t;
}

Complex diffractedReflectedShade(GtdCall& g, const Vec3& D, const Vec3& Q, int k, int f, int passed) {
    const Complex toQ = legShade(g, D, Q, k, -1, f, k + 1, passed);
    if (toQ == Complex(0))
        return 0;
    return toQ *
           legToField(g, Q, -1, f, g.T.NPLATE > 4 && Traced(g.flag, RayFamily::kDRD) ? f + 2 : kNoCover);
}

bool edgeToEdgeBlocked(const GtdCall& g, int k, int m) {
    return profileAbove(g, g.edgeA(k), k + 1, m);
}

bool edgeToEdgeGrazed(const GtdCall& g, int k, int m) {
    return profileAbove(g, g.edgeA(k), k + 1, m, true);
}

namespace {
// Where the unfolded path of a reflection off the plate (from S to Ti) stands against the plate's ends:
// each end's place across it; whether the reflection point is beyond that end (the plate's front lying to
// the left of its run, the reflection point is past its last end where that end lies to the right of the
// path, and before its first where that one lies to the left); and whether there is no reflection at all
// (Ti in front of the plate, the point it stands for behind it, and no end beyond). The first plate goes
// on behind the profile's first point: it has no end there.
struct PlateEnds {
    Across end[2];
    bool beyond[2];
    bool none;
};
PlateEnds plateEnds(const GtdCall& g, const Leg& leg, const Vec3& S, const Vec3& Ti, int plate) {
    PlateEnds p{{across(leg, S, g.edgeA(plate)), across(leg, S, g.edgeA(plate + 1))}, {}, false};
    p.beyond[0] = plate > 0 && p.end[0].h > 0;
    p.beyond[1] = p.end[1].h < 0;
    const bool behind = dot(Ti - g.edgeA(plate), g.normal(plate)) < 0;
    p.none = behind && !p.beyond[0] && !p.beyond[1];
    return p;
}
} // namespace

bool reflectionSurelyShaded(const GtdCall& g, const Vec3& Sline, const Vec3& Ti, double dxMost, int plate) {
    // Mostly the reflection point lies on the plate: told from the ends' sides of the path first, with no
    // roots.
    const Vec3 &V0 = g.edgeA(plate), &V1 = g.edgeA(plate + 1);
    const double dy = Ti.y - Sline.y, dz = Ti.z - Sline.z;
    const auto side = [&](const Vec3& V) { return dy * (V.z - Sline.z) - dz * (V.y - Sline.y); };
    if ((plate == 0 || side(V0) < 0) && side(V1) > 0 && dot(Ti - V0, g.normal(plate)) >= 0)
        return false;
    // The run along X only shortens the detour: the longest run gives the smallest Fresnel parameter.
    const Leg leg(Sline, Ti, dxMost);
    if (!(leg.dyz > 0))
        return true;
    const PlateEnds p = plateEnds(g, leg, Sline, Ti, plate);
    if (p.none)
        return true;
    for (int e = 0; e < 2; ++e)
        if (p.beyond[e] && beyond(nuSquaredAbout(leg, p.end[e]), kShadowNone))
            return true;
    return false;
}

namespace {
// The factor one end that no traced family takes over from gives the reflection: 1 with the reflection
// point far on the plate, nothing far beyond the end, the end's knife-edge factor between. An end far
// across the path: the reflection point is far from that end. An end beside the path rather than across
// it leaves a reflection point on the plate as it is; past the end (the point the ray goes on to behind
// the plane, near the end) it still has its detour.
Complex softEndShade(const Leg& leg, const PlateEnds& p, int end) {
    const Across& c = p.end[end];
    const bool outside = p.beyond[end];
    if ((!c.between() && !outside) || beyond(nuSquaredAbout(leg, c), outside ? kShadowNone : kLitNone))
        return outside ? 0 : 1;
    return edgeShade(fresnelParameter(leg, c, outside));
}
} // namespace

Complex reflectionEndShade(const GtdCall& g, const Vec3& S, const Vec3& Ti, int plate, int end) {
    const Leg leg(S, Ti);
    if (!(leg.dyz > 0) || (plate == 0 && end == 0))
        return 1;
    return softEndShade(leg, plateEnds(g, leg, S, Ti, plate), end);
}

bool reflectedEndSwitched(const GtdCall& g, int m, int f, int e, bool convexTakenOver) {
    if (e >= g.T.NPLATE)
        return false;
    const bool convex = g.convexEdge[static_cast<size_t>(e)];
    return (e == f && f == m + 1 && !convex) || (convex && e >= m + 2 && convexTakenOver);
}

Complex unswitchedEndShade(const GtdCall& g, int m, const Vec3& S, int f, int end) {
    const int e = f + end;
    if (f <= m || e >= g.T.NPLATE || reflectedEndSwitched(g, m, f, e, true))
        return 1;
    return reflectionEndShade(g, S, g.fieldImage[static_cast<size_t>(f)], f, end);
}

SwitchedEnds endsOf(int f, bool first, bool last) {
    return {first ? f : last ? f + 1 : kNoCover, last ? f + 1 : first ? f : kNoCover};
}

SwitchedEnds switchedEnds(const GtdCall& g, int m, int f, bool convexTakenOver) {
    return endsOf(f, reflectedEndSwitched(g, m, f, f, convexTakenOver),
                  reflectedEndSwitched(g, m, f, f + 1, convexTakenOver));
}

Complex reflectionShade(const GtdCall& g, const Vec3& S, const Vec3& Ti, int plate, Vec3& Q, int coverFrom,
                        int coverTo) {
    const Leg leg(S, Ti);
    if (!(leg.dyz > 0))
        return 0;
    const PlateEnds p = plateEnds(g, leg, S, Ti, plate);
    if (p.none)
        return 0;
    Complex t = 1;
    int through = -1;
    for (int end = plate == 0 ? 1 : 0; end < 2; ++end) {
        const int edge = plate + end;
        const bool outside = p.beyond[end];
        if (edge < g.T.NPLATE && edge >= coverFrom && edge <= coverTo) {
            if (outside)
                return 0;
            continue;
        }
        t *= softEndShade(leg, p, end);
        if (t == Complex(0))
            return 0;
        if (outside)
            through = end;
    }
    if (through >= 0) {
        // Beyond an end the field is that end's transition: its legs run through the end.
        const Vec3& V = g.edgeA(plate + through);
        Q = {S.x + (Ti.x - S.x) * (p.end[through].a / leg.dyz), V.y, V.z};
        return t;
    }
    Vec3 s = Ti - S;
    s = (1.0 / length(s)) * s;
    int parallel = 1;
    PLNINT(g.T.DRV[static_cast<size_t>(2 * plate + 3)], g.normal(plate), S, s, Q, parallel);
    return parallel ? 0 : t;
}

} // namespace kelvd
