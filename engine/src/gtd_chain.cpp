#include "gtd_chain.h"

#include "engine_constants.h"
#include "gtd_diffcoef.h"
#include "gtd_edge.h"

#include <cmath>

namespace kelvd {

ChainTransitions chainTransitions(const GtdCall& g, const Vec3& S, const Vec3& D1, const Vec3& O1, int k,
                                  const Vec3& S2, const Vec3& D2, const Vec3& O2, int m, double beta0) {
    const double sb = std::sin(beta0 * kRadPerDeg);
    const double sb2 = sb * sb;
    const double sp = length(S - D1), s1 = length(O1 - D1), s2 = length(O2 - D2);
    if (!(sp > 0 && s1 > 0 && s2 > 0 && sb2 > 0))
        return {};
    const WedgeAngles a1 = wedgeAngles(g, O1, S, D1, k), a2 = wedgeAngles(g, O2, S2, D2, m);
    const double wk =
        transitionWeight(nearestTransition(a1.phi, a1.phip, g.wedge(k), sb2 * sp * s1 / (sp + s1)));
    const double wm =
        transitionWeight(nearestTransition(a2.phi, a2.phip, g.wedge(m), sb2 * s1 * s2 / (s1 + s2)));
    // u: 1 on a boundary of edge m, 0 on one of edge k; a half where both edges lie on boundaries at once.
    const double onM = wm * (1 - wk), onK = wk * (1 - wm);
    const double u = onM + onK > 0 ? onM / (onM + onK) : 0.5;
    // The first coefficient sees the field point u of the way from the second edge; the second takes the
    // incident wave's radius rho that keeps the pair's limit on a boundary of edge m what it is at both
    // ends (the source's spherical wave carried on, where edge k is deep in its own transition), so that
    // the blend itself moves nothing there.
    const double t = u * s2, whole = sp + s1 + s2;
    const double rho = s1 * (sp + s1 + t) * s2 / (s1 * (s2 - t) + t * whole);
    return {{a1, sb2 * sp * (s1 + t) / (sp + s1 + t), {}}, {a2, sb2 * s2 * rho / (s2 + rho), {}}, true};
}

bool nextDiffraction(GtdCall& g, const Vec3& O, const Vec3& R, const Vec3& S, const Vec3& D, int m,
                     double beta0, const ChainStep* step, FieldPair& E, double& th, double& ph) {
    Vec3 u;
    double dist = 0;
    RAYDIR(D, O, u, dist, th, ph);
    int word = diffld::kIncident;
    DIFFLD(g, O, R, S, g.edgeA(m), g.edgeB(m), g.pt1, g.pt2, g.wedge(m), th, ph, E, D, beta0, word, m, step);
    return word == diffld::kDone;
}

} // namespace kelvd
