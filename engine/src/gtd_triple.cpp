#include "gtd_triple.h"

#include "engine_constants.h"
#include "gtd_chain.h"
#include "gtd_diffcoef.h"
#include "gtd_edge.h"
#include "gtd_shade.h"
#include "gtd_trace.h"
#include "ray_families.h"
#include "text_format.h"

#include <algorithm>
#include <cmath>

namespace kelvd {

namespace {
// The transition arguments of the third coefficient over which the ray fades out: at 14 (a Fresnel
// parameter of some 3) the coefficient is within 4 % of its ray-optical form, at 39 within 1.3 %.
constexpr double kWindowFull = 14, kWindowNone = 39;

FieldPair tripleRay(GtdCall& g, int k, int m, int n) {
    const Vec3 &A = g.A, &P = g.P;
    const Vec3 &Ek = g.edgeA(k), &Em = g.edgeA(m), &En = g.edgeA(n);
    // Edges k and n in the plane of the ground after m: the ray from k along that ground over m is taken
    // as RAYDIF takes it, without this ray, whose coefficient at m lies on the incident and reflection
    // boundaries of that face at once.
    if (g.inPlane(Ek, m) && g.inPlane(En, m))
        return {};
    // The edges run along X: the path unfolds into a straight line over the legs' lengths in Y-Z.
    const auto yz = [](const Vec3& U, const Vec3& V) {
        const double dy = V.y - U.y, dz = V.z - U.z;
        return std::sqrt(dy * dy + dz * dz);
    };
    const double a = yz(A, Ek), b = yz(Ek, Em), c = yz(Em, En), d = yz(En, P), T = a + b + c + d;
    if (!(a > 0 && b > 0 && c > 0 && d > 0))
        return {};
    const double dx = P.x - A.x;
    const Vec3 D1{A.x + dx * a / T, Ek.y, Ek.z}, D2{A.x + dx * (a + b) / T, Em.y, Em.z},
        D3{A.x + dx * (a + b + c) / T, En.y, En.z};
    const double beta0 = std::atan2(T, std::fabs(dx)) * kDegPerRad;
    const double sb = std::sin(beta0 * kRadPerDeg);
    const double s3 = length(P - D3), s23 = length(D3 - D2);
    // The third coefficient takes the wave from edge m.
    ChainStep third{wedgeAngles(g, P, D2, D3, n), sb * sb * s3 * s23 / (s3 + s23), {}};
    if (g.inPlane(Em, n - 1))
        third.angles.phip = 0;
    const BoundaryTransitions X = stepTransitions(third, g.wedge(n));
    const double w =
        1 - smoothStep(std::min(X.incident, std::min(X.oFace, X.nFace)), kWindowFull, kWindowNone);
    if (w == 0)
        return {};
    // No family diffracted once more is traced: the edges shade this ray's legs by their knife-edge factors
    // (the screen has left out legs from m that they stand above). Each term of the third coefficient
    // takes the shading of the ray it makes up for at its boundary. A face's reflection term makes up for
    // the ray diffracted at k and m and reflected off that face, shaded so too, and by the face's other
    // end where no traced family takes over there. The incident shadow boundary's terms make up for the
    // ray diffracted at k and m, which is whole on the lit side of the edges beyond n (the family
    // diffracted at them takes over where they shadow it): on their boundary they take that ray's factor,
    // going over to this ray's own close by (partnerWeight).
    const Complex own = legShade(g, D2, D3, m, -1, n - 1, kNoCover) * legToField(g, D3, n, -1, kNoCover);
    const double wi = partnerWeight(X.incident);
    const Complex partner = wi == 0 ? Complex(0) : legShade(g, D2, P, m, -1, -1, m + 2, n);
    // No ray is diffracted at k and m and reflected off the face before n where k and m lie in the ground
    // running into that face's foot (runsToFootOverEdge): nor does this ray's term for that face count.
    const bool noReflectionBefore = g.runsToFootOverEdge(k, m, n - 1);
    third.factors = {wi * partner + (1 - wi) * own,
                     noReflectionBefore ? 0 : own * unswitchedEndShade(g, m, D2, n - 1, 0),
                     own * unswitchedEndShade(g, m, D2, n, 1)};
    if (third.factors.none())
        return {};
    // The first two coefficients as the ray diffracted at k and m alone has them, its field point unfolded
    // about edge n onto the line of the leg from m.
    const Vec3 Pm = D2 + (s23 + s3) * unitFromTo(D2, D3);
    ChainTransitions L = chainTransitions(g, A, D1, D2, k, D1, D2, Pm, m, beta0);
    // A leg between two edges in one face's plane (lips cut in level ground) leaves or meets its edge along
    // that face exactly: its angles are set so, not left to rounding, which would take the ray in and out
    // of the wedge from one field point to the next.
    if (L.valid) {
        L.first.softNil = g.grazesGround(k, m); // as the ray diffracted at k and m alone has it
        if (g.inPlane(Em, k))
            L.first.angles.phi = 360 - g.wedge(k);
        if (g.inPlane(Ek, m - 1))
            L.second.angles.phip = 0;
        if (g.inPlane(En, m))
            L.second.angles.phi = 360 - g.wedge(m);
    }
    Vec3 u;
    double dist = 0, th = 0, ph = 0;
    RAYDIR(D1, D2, u, dist, th, ph);
    FieldPair E;
    int word = diffld::kPlain;
    DIFFLD(g, D2, {}, A, Ek, g.edgeB(k), g.pt1, g.pt2, g.wedge(k), th, ph, E, D1, beta0, word, k,
           L.firstStep());
    if (word != diffld::kDone)
        return {};
    // The third diffraction's spherical spreading runs from the antenna along the whole path: R stands
    // where the antenna lies unfolded behind D2.
    const Vec3 R = D2 + (length(D2 - D1) + length(D1 - A)) * unitFromTo(D2, D1);
    const FieldPair atK = E;
    const double thK = th, phK = ph;
    E = {};
    const auto on = [&](const ChainStep* atM, const ChainStep* atN) {
        FieldPair F = atK;
        th = thK;
        ph = phK;
        if (!nextDiffraction(g, D3, A, D1, D2, m, beta0, atM, F, th, ph) ||
            !nextDiffraction(g, P, R, D2, D3, n, beta0, atN, F, th, ph))
            return false;
        E += F;
        return true;
    };
    const double wm = L.valid && Traced(g.flag, RayFamily::kDDR)
                          ? partnerWeight(stepTransitions(L.second, g.wedge(m)).incident)
                          : 0;
    if (wm == 0 || edgeToEdgeGrazed(g, k, m)) {
        if (!on(L.secondStep(), &third))
            return {};
    } else {
        // Near edge m's incident shadow boundary too, a face's reflection term of the third coefficient
        // makes up for the ray diffracted at k and m and reflected off that face, whose coefficient at m
        // takes in its incident terms the shading of the ray diffracted at k alone and reflected there: so
        // does this ray's coefficient at m in the part that goes on through that term. The coefficients
        // being linear in their terms' factors, the incident terms' part of the wave from m takes the
        // third coefficient with those face factors, the faces' part takes it as it is.
        const auto reflectedOff = [&](int f, Complex face) {
            if (f == n - 1 && noReflectionBefore)
                return Complex(0);
            return wm * diffractedReflectedShade(g, D1, D3, k, f, m) + (1 - wm) * face;
        };
        ChainStep incidentAtM = L.second, facesAtM = L.second, afterIncident = third;
        incidentAtM.factors = {1, 0, 0};
        facesAtM.factors = {0, 1, 1};
        afterIncident.factors = {third.factors.incident, reflectedOff(n - 1, third.factors.oFace),
                                 reflectedOff(n, third.factors.nFace)};
        bool any = false;
        if (!afterIncident.factors.none())
            any |= on(&incidentAtM, &afterIncident);
        any |= on(&facesAtM, &third);
        if (!any)
            return {};
    }
    E *= w;
    if (g.DEBUG > 0) {
        Appendf(g.sink, "  DIFFRACTED OFF EDGE%4d  TO EDGE %4d  TO EDGE %4d\n", 2 * k + 2, 2 * m + 2,
                2 * n + 2);
        PRTFLD(g.sink, E);
    }
    return g.rx.received(E, th, ph);
}
} // namespace

bool TriplyDiffracted(const GtdCall& g) {
    return g.monotonic && g.T.NPLATE > 5 && Traced(g.flag, RayFamily::kDD);
}

void markThirdEdges(GtdCall& g) {
    const int NPLATE = g.T.NPLATE;
    g.thirdEdgeCount.fill(0);
    const Vec3 AP = g.P - g.A;
    const double yz2 = AP.y * AP.y + AP.z * AP.z, all2 = yz2 + AP.x * AP.x;
    if (!(yz2 > 0))
        return;
    // Whether the field point may lie within edge n's transition for a ray arriving from edge m is told
    // from the Y-Z angle delta between the leg from n to the field point (v, of length d) and the incident
    // ray's continuation u (of length c) or its mirror image in either face of n. The transition argument
    // of a boundary's term is 2 pi L (1 - cos delta), and the distance parameter L at least sin^2(beta)
    // c d / (c + d), with any ray's sin^2(beta) at least the direct ray's (the path over the edges is no
    // shorter in Y-Z): a boundary is near where c d (1 - cos delta) < K (c + d). The margin covers the
    // rounding.
    const double K = 1.01 * kWindowNone * all2 / (kTwoPi * yz2);
    for (int n = 3; n < NPLATE; ++n) {
        if (!g.convexEdge[static_cast<size_t>(n)])
            continue;
        const Vec3& En = g.edgeA(n);
        const double vy = g.P.y - En.y, vz = g.P.z - En.z, d = std::sqrt(vy * vy + vz * vz);
        const Vec3 &fo = g.normal(n - 1), &fn = g.normal(n);
        for (int m = 1; m + 2 <= n; ++m) {
            const Vec3& Em = g.edgeA(m);
            const double uy = En.y - Em.y, uz = En.z - Em.z, c = std::sqrt(uy * uy + uz * uz);
            const double most = c * d - K * (c + d);
            const auto near = [&](double ty, double tz) { return ty * vy + tz * vz > most; };
            const auto nearMirrored = [&](const Vec3& f) {
                const double s = 2 * (uy * f.y + uz * f.z);
                return near(uy - s * f.y, uz - s * f.z);
            };
            if ((near(uy, uz) || nearMirrored(fo) || nearMirrored(fn)) && !edgeToEdgeBlocked(g, m, n)) {
                int& count = g.thirdEdgeCount[static_cast<size_t>(m)];
                g.thirdEdges[static_cast<size_t>(m)][static_cast<size_t>(count++)] = n;
            }
        }
    }
}

FieldPair RAYDDD(GtdCall& g, int k, int m) {
    FieldPair sum;
    const size_t mi = static_cast<size_t>(m);
    for (int i = 0; i < g.thirdEdgeCount[mi]; ++i)
        sum += tripleRay(g, k, m, g.thirdEdges[mi][static_cast<size_t>(i)]);
    return sum;
}

} // namespace kelvd
