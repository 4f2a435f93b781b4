#include "gtd_diffract.h"

#include "engine_constants.h"
#include "gtd_chain.h"
#include "gtd_diffcoef.h"
#include "gtd_edge.h"
#include "gtd_quiet_legs.h"
#include "gtd_receiver.h"
#include "gtd_reflect.h"
#include "gtd_shade.h"
#include "gtd_shadowed_legs.h"
#include "gtd_source.h"
#include "gtd_trace.h"
#include "gtd_triple.h"
#include "text_format.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kelvd {

namespace {
// Whether the line from any point of edge line E through P, or through a point of P's line along X,
// surely misses the plate: YzStripFrom's test, for the largest run along X of the call's rays (their
// points lie between the antenna's X and the field point's).
bool legSurelyMissesPlate(const GtdCall& g, const Vec3& E, const Vec3& P, int plate) {
    const double dy = P.y - E.y, dz = P.z - E.z, dx = g.P.x - g.A.x;
    const double dd = dy * dy + dz * dz;
    return dd > 0 && YzStripFrom(E, g.T, plate).misses(dy, dz, dd / (dd + dx * dx));
}

// The path of a ray diffracted at edge k, reflected at plate j and diffracted at edge m on its way to O
// (the field point, or its image in a plate beyond edge m), unfolded in plate j: D1 on edge k, D2i the
// image in plate j of D2 on edge m, Q the reflection point. False where there is no such path or the
// plates between block it.
struct ReflectedChain {
    Vec3 D1, D2i, D2, Q;
    double beta0 = 0;
};
bool reflectedChain(GtdCall& g, int k, int j, int m, const Vec3& Oj, ReflectedChain& c) {
    const Vec3 &Ea = g.edgeA(k), &Eb = g.edgeB(k);
    const Vec3 Fa = g.image(g.edgeA(m), j), Fb = g.image(g.edgeB(m), j);
    if (doublyDiffractedLegSurelyMisses(g, g.A, Oj, Ea, Eb, Fa, Fb, j))
        return false;
    V2DIF(g, g.A, Oj, Ea, Eb, Fa, Fb, c.D1, c.D2i, c.beta0);
    if (!g.hitAlong(c.D1, unitFromTo(c.D1, c.D2i), j, c.Q) || !g.inFront(c.D1, j))
        return false;
    c.D2 = g.image(c.D2i, j);
    return !(j - k != 1 && g.blocked(c.D1, c.Q, k + 1, j - 1)) &&
           !(m - 1 - j != 1 && g.blocked(c.Q, c.D2, j + 1, m - 2));
}

// The field at O of the ray along that path, with the antenna's ends s1, s2 in the order its reflections
// leave them, and the factors of the second coefficient's terms: true when it gave one, whose direction
// at O is then (th, ph).
bool reflectedChainField(GtdCall& g, int k, int j, int m, const ReflectedChain& c, const Vec3& O,
                         const Vec3& s1, const Vec3& s2, FieldPair& E, double& th, double& ph,
                         const TermFactors& last = {}) {
    if (k >= 2 && g.seen(k) != 1 && g.blocked(g.A, c.D1, 0, k - 2))
        return false;
    const Vec3 D1j = g.image(c.D1, j);
    ChainTransitions L = chainTransitions(g, g.A, c.D1, c.D2i, k, D1j, c.D2, O, m, c.beta0);
    L.second.factors = last;
    Vec3 u;
    double dist = 0;
    RAYDIR(c.D1, c.Q, u, dist, th, ph);
    int word = diffld::kPlain;
    DIFFLD(g, c.D2i, {}, g.A, g.edgeA(k), g.edgeB(k), s1, s2, g.wedge(k), th, ph, E, c.D1, c.beta0, word, k,
           L.firstStep());
    if (word != diffld::kDone)
        return false;
    // The first diffraction's field was found at D2's image; the second one takes it as it arrives at D2
    // after the reflection, in the frame of the reflected leg.
    double thR = 0, phR = 0;
    RAYDIR(D1j, c.D2, u, dist, thR, phR);
    E = mirroredPair(E, th, ph, g.normal(j), thR, phR);
    return nextDiffraction(g, O, g.image(g.A, j), D1j, c.D2, m, c.beta0, L.secondStep(), E, th, ph);
}

// The transition arguments of edge k's coefficient for a spherical wave from S diffracted at D towards O,
// at angles a.
BoundaryTransitions sphericalTransitions(const GtdCall& g, int k, const Vec3& S, const Vec3& D, const Vec3& O,
                                         double beta0, const WedgeAngles& a) {
    const double sb = std::sin(beta0 * kRadPerDeg), s = length(O - D), sp = length(D - S);
    return boundaryTransitions(a.phi, a.phip, g.wedge(k), sb * sb * s * sp / (s + sp));
}

// The transition arguments of edge m's coefficient for the chain's ray arriving from plate j and leaving
// towards O (the field point or its image), with the wave from edge k's image in the plate.
BoundaryTransitions secondTransitions(const GtdCall& g, int j, int m, const ReflectedChain& c,
                                      const Vec3& O) {
    const Vec3 D1j = g.image(c.D1, j);
    return sphericalTransitions(g, m, D1j, c.D2, O, c.beta0, wedgeAngles(g, O, D1j, c.D2, m));
}

// Near a reflection boundary of edge m's faces the ray diffracted at k, reflected at j and diffracted at
// m makes up for the ray reflected at j and then off that face, which the face's other end shades where
// no traced family takes over at it: this ray takes that end's factor too (faceEndsBlend).
Complex reflectedFaceEnds(const GtdCall& g, int j, int m, const ReflectedChain& c) {
    const Complex Fo = unswitchedEndShade(g, j, c.Q, m - 1, 0), Fn = unswitchedEndShade(g, j, c.Q, m, 1);
    if (Fo == Complex(1) && Fn == Complex(1))
        return 1;
    return faceEndsBlend(secondTransitions(g, j, m, c, g.P), Fo, Fn);
}

// The factors of the terms of edge m's coefficient for the ray diffracted at k, reflected at j and
// diffracted at m, whose leg on to the field point takes `own` (no family diffracted once more is traced).
// A face's reflection term makes up for the ray reflected at j and then off that face, shaded by the
// face's other end where no traced family takes over there, and on its last leg by the edges beyond the
// face (which for the face before m include the edge after m). The incident shadow boundary's terms make
// up for the ray reflected at j, which is whole on the lit side of the edges beyond m (the family diffracted
// at them takes over where they shadow it). On its boundary each term takes that ray's factor, going over
// to this ray's own close by.
TermFactors reflectedChainTerms(GtdCall& g, int j, int m, const ReflectedChain& c, Complex own) {
    const bool ends = Traced(g.flag, RayFamily::kDRR);
    const Complex Fo = ends ? unswitchedEndShade(g, j, c.Q, m - 1, 0) : Complex(1),
                  Fn = ends ? unswitchedEndShade(g, j, c.Q, m, 1) : Complex(1);
    const PartnerWeights w = partnerWeights(secondTransitions(g, j, m, c, g.P));
    const Complex partner = w.incident == 0 ? Complex(0) : legShade(g, c.Q, g.P, -1, j, -1, j + 2, m);
    const auto reflected = [&](double weight, int face) {
        return weight == 0 || !ends ? own : legToField(g, c.D2, -1, face, kNoCover);
    };
    const TermFactors t = w.blend(partner, reflected(w.oFace, m - 1), reflected(w.nFace, m), own);
    return {t.incident, t.oFace * Fo, t.nFace * Fn};
}

// The factors of the terms of edge m's coefficient for the ray diffracted at k, reflected at j, diffracted
// at m and reflected at r, whose leg on to the field point takes `leg`: no traced family takes over from
// it at either end of plate r, and each shades it. The incident shadow boundary's terms make up for the
// ray reflected at j and r, which m shadows there and whose reflection point on plate j this one shares:
// on that boundary they take the factor plate r's ends give that ray, going over to this ray's own close
// by.
TermFactors reflectedPairTerms(const GtdCall& g, int j, int m, int r, const ReflectedChain& c, const Vec3& Pr,
                               Complex leg) {
    const Complex own = leg * reflectionEndShade(g, c.D2, Pr, r, 0) * reflectionEndShade(g, c.D2, Pr, r, 1);
    const double wi = partnerWeight(secondTransitions(g, j, m, c, Pr).incident);
    if (wi == 0)
        return {own, own, own};
    const SwitchedEnds pair = switchedEnds(g, j, r, Traced(g.flag, RayFamily::kDRD));
    Vec3 Q;
    const Complex partner = leg * reflectionShade(g, c.Q, Pr, r, Q, pair.coverFrom, pair.coverTo);
    return {wi * partner + (1 - wi) * own, own, own};
}

// The factors of the terms of edge m's coefficient for the ray diffracted at D1 on edge k and D2 on edge m
// and reflected at Q on plate f (Pf the field point's image in it), whose legs and plate ends give it `own`
// (atF of it from the plate's ends); none where no term is near its boundary. The incident shadow
// boundary's terms make up for the ray diffracted at k alone and reflected at f, a face's reflection term
// for the ray diffracted at k and reflected off that face and then at f. Both are switched off where an
// edge shadows a leg of theirs, as the families diffracted there take over: on its boundary each term
// takes that ray's factor, going over to this ray's own close by. Whether the first ray's reflection point
// is on the plate is told on this ray's path, so that where the plate's end switches off both they step at
// one point (the paths are one only on the boundary). Where another edge stands on the line from k to m
// (lips cut in level ground), the ray diffracted there makes up for the first ray, and the incident terms
// keep this ray's factor: the rays diffracted at each edge on the line would count it again.
std::optional<TermFactors> doublyDiffractedReflectedTerms(GtdCall& g, int k, int m, int f,
                                                          const ChainStep& atM, const Vec3& D1,
                                                          const Vec3& D2, const Vec3& Pf, const Vec3& Q,
                                                          Complex atF, Complex own) {
    PartnerWeights w = partnerWeights(stepTransitions(atM, g.wedge(m)));
    if (w.incident > 0 && edgeToEdgeGrazed(g, k, m))
        w.incident = 0;
    if (w.none())
        return std::nullopt;
    Complex once = 0, reflected = 0;
    Vec3 Qr;
    if (w.incident > 0 && reflectionShade(g, D2, Pf, f, Qr, f, f + 1) != Complex(0))
        once = diffractedReflectedShade(g, D1, Qr, k, f, m);
    if (w.oFace > 0 || w.nFace > 0) {
        const Complex toF = legShade(g, D2, Q, m, -1, f, m + 1);
        if (toF != Complex(0))
            reflected = toF * legToField(g, Q, -1, f, kNoCover) * atF;
    }
    return w.blend(once, reflected, reflected, own);
}

// The factor plate j's ends give the ray diffracted at k and reflected back at j, where reflectionShade
// found one (the corner end switched, not past it). Near a reflection boundary of one of edge k's faces the
// ray makes up for the one reflected off that face and then back at j, which plate j's other ends shade
// from the face's image of the source (no traced family takes over from either ray at those ends): each
// goes over to that factor as far as the boundary's transition reaches, so that the two agree where they
// hand over.
Complex backReflectionEnds(const GtdCall& g, int k, int j, const Vec3& S, const Vec3& D, const Vec3& Pj,
                           double beta0, const WedgeAngles& a, int corner) {
    const BoundaryTransitions X = sphericalTransitions(g, k, S, D, Pj, beta0, a);
    double wo = transitionWeight(X.oFace), wn = transitionWeight(X.nFace);
    const double all = std::max(1.0, wo + wn);
    wo /= all;
    wn /= all;
    const Vec3 So = g.image(S, k - 1), Sn = g.image(S, k);
    Complex t = 1;
    for (int end = 0; end < 2; ++end) {
        if (j + end == corner)
            continue;
        t *= (1 - wo - wn) * reflectionEndShade(g, D, Pj, j, end) +
             wo * reflectionEndShade(g, So, Pj, j, end) + wn * reflectionEndShade(g, Sn, Pj, j, end);
    }
    return t;
}
} // namespace

FieldPair RAYDIF(GtdCall& g) {
    FieldPair sum;
    const int NPLATE = g.T.NPLATE;
    const bool tripled = TriplyDiffracted(g);
    Vec3 u;
    double dist = 0, th = 0, ph = 0;
    for (int k = 1; k < NPLATE; ++k) {
        const Vec3 &Ea = g.edgeA(k), &Eb = g.edgeB(k);
        if (Traced(g.flag, RayFamily::kD)) {
            Vec3 D;
            double beta0 = 0;
            VBETA(g, g.A, g.P, Ea, Eb, D, beta0);
            RAYDIR(D, g.P, u, dist, th, ph);
            FieldPair E;
            int word = diffld::kFirst;
            DIFFLD(g, g.P, {}, g.A, Ea, Eb, g.pt1, g.pt2, g.wedge(k), th, ph, E, D, beta0, word, k);
            if (word == diffld::kDone) {
                sum += g.rx.received(E, th, ph);
                if (g.DEBUG > 0) {
                    Appendf(g.sink, "  DIFFRACTED OFF EDGE%4d", 2 * k + 2);
                    PRTFLD(g.sink, E);
                }
            }
        }

        if (Traced(g.flag, RayFamily::kDR) && g.seen(k) != -1 &&
            (g.monotonic || k < 2 || g.seen(k) == 1 || !g.blocked(g.A, Ea, 0, k - 2)))
            sum += RAYDRBACK(g, k, g.A, g.pt2, g.pt1, g.monotonic);
        for (int j = k + 1; j < NPLATE && g.seen(k) != -1; ++j) {
            // DR: diffracted at edge k, reflected at plate j.
            const Vec3& Pj = g.fieldImage[static_cast<size_t>(j)];
            if (g.fieldImageBelow[static_cast<size_t>(j)]) {
                Vec3 D{g.A.x, Ea.y, Ea.z}, Q;
                double beta0 = 0;
                // As in DRR: a leg that surely misses plate j needs no search, and D's side of the plate
                // does not depend on D.x.
                const bool missesJ = diffractedLegSurelyMisses(g, g.A, Pj, Ea, Eb, OneEdgeLeg::FromEdge, j);
                if (!missesJ) {
                    VBETA(g, g.A, Pj, Ea, Eb, D, beta0);
                    RAYDIR(D, Pj, u, dist, th, ph);
                }
                if (!g.inFront(D, j))
                    continue;
                if (!missesJ) {
                    int L = j, verdict = 0;
                    REFPNT(D, g.T, L, 1, Q, unitFromTo(D, Pj), verdict, g.P);
                    if (g.DEBUG == 1)
                        Appendf(g.sink, " REF PLATE%10d CUT ?%5d INTERSECT AT%20.10f%20.10f%20.10f\n", j + 1,
                                verdict, Q.x, Q.y, Q.z);
                    const bool reflects = refpntHit(L, verdict) && Traced(g.flag, RayFamily::kDR) &&
                                          !legBlocked(g, D, Q, k, j) &&
                                          (k < 2 || !g.blocked(D, g.A, 0, k - 2));
                    const Complex shade =
                        reflects
                            ? legToField(g, Q, -1, j,
                                         NPLATE > 4 && Traced(g.flag, RayFamily::kDRD) ? j + 2 : kNoCover)
                            : 0;
                    if (shade != Complex(0)) {
                        FieldPair E;
                        int word = diffld::kPlain;
                        DIFFLD(g, Pj, {}, g.A, Ea, Eb, g.pt2, g.pt1, g.wedge(k), th, ph, E, D, beta0, word,
                               k);
                        if (word == diffld::kDone) {
                            E *= shade;
                            sum += g.rx.mirrored(g.normal(j)).received(E, th, ph);
                            if (g.DEBUG > 0) {
                                Appendf(g.sink, "  DIFFRACTED OFF EDGE%4d  TO PLATE%4d\n", 2 * k + 2, j + 1);
                                PRTFLD(g.sink, E);
                            }
                        }
                    }
                }
            }
            if (NPLATE <= 4)
                continue;
            if (Traced(g.flag, RayFamily::kDRR)) {
                sum += RAYDRR(g, k, j);
                sum += RAYDRDR(g, k, j);
            }
            if (!Traced(g.flag, RayFamily::kDRD) || j + 2 >= NPLATE)
                continue;
            // DRD: diffracted at edge k, reflected at plate j, diffracted at edge m.
            for (int m = j + 2; m < NPLATE && g.seen(k) >= 0; ++m) {
                ReflectedChain c;
                if (!g.edgeOver(m, j) || !reflectedChain(g, k, j, m, Pj, c))
                    continue;
                const Complex own = legToField(g, c.D2, m, -1, kNoCover);
                const TermFactors f = g.monotonic ? reflectedChainTerms(g, j, m, c, own) : TermFactors{};
                const Complex shade = g.monotonic ? Complex(1) : own;
                FieldPair E;
                if (f.none() || shade == Complex(0) ||
                    !reflectedChainField(g, k, j, m, c, g.P, g.pt2, g.pt1, E, th, ph, f))
                    continue;
                if (!g.monotonic && Traced(g.flag, RayFamily::kDRR))
                    E *= reflectedFaceEnds(g, j, m, c);
                E *= shade;
                sum += g.rx.received(E, th, ph);
                if (g.DEBUG > 0) {
                    Appendf(g.sink, "  DIFFRACTED OFF EDGE%4d  TO PLATE%4d  DIFFRACTED OFF EDGE%4d\n",
                            2 * k + 2, j + 1, 2 * m + 2);
                    PRTFLD(g.sink, E);
                }
            }
        }

        if (NPLATE <= 3)
            continue;
        for (int m = k + 2; m < NPLATE && g.seen(k) != -1; ++m) {
            // A path the profile between the edges surely shadows is rejected below whatever the search
            // finds, and the search would write nothing: it is left out.
            if (edgeToEdgeSurelyShadowed(g, g.A, g.P, k, m))
                continue;
            Vec3 D1, D2;
            double beta0 = 0;
            V2DIF(g, g.A, g.P, Ea, Eb, g.edgeA(m), g.edgeB(m), D1, D2, beta0);
            if (k >= 2 && g.seen(k) != 1 && g.blocked(g.A, D1, 0, k - 2))
                continue;
            if (g.monotonic    ? edgeToEdgeBlocked(g, k, m)
                : (m - k == 2) ? RRSHAD(g, D1, D2, k, m - 1)
                               : g.blocked(D1, D2, k + 1, m - 2))
                continue;
            // DD: diffracted at edges k and m; DDD then at a third edge, which takes over where that edge
            // shadows the last leg.
            if (tripled)
                sum += RAYDDD(g, k, m);
            const Complex shade = Traced(g.flag, RayFamily::kDD)
                                      ? legToField(g, D2, m, -1, tripled ? m + 2 : kNoCover)
                                      : Complex(0);
            if (shade != Complex(0)) {
                ChainTransitions L = chainTransitions(g, g.A, D1, D2, k, D1, D2, g.P, m, beta0);
                // A leg between edges of one level ground with a lip in line between them (lips cut in
                // level ground) grazes that ground. On a conducting plane a grazing wave's soft field (E
                // along the edges) is nothing, its reflection cancelling it; the tracers count the grazing
                // ray whole and no reflection, and the ray diffracted at the lip that would cancel it lies
                // on two boundaries at once, where rounding picks its side (tripleRay leaves it out): the
                // leg carries no soft field. Where the ground runs on from m into a concave foot, the ray
                // from k reflected off the rise beyond grazes it too near the foot, and the ray diffracted
                // at m towards the rise makes up for it there: the legs from k over m keep their field,
                // for the rays along them to hand over to each other. The ray from k reflected off the
                // face before m, which this coefficient's term for that face makes up for, dips under the
                // lips: near its boundary the term fades out.
                if (L.valid && g.lipInLineBetween(k, m)) {
                    L.first.softNil = g.grazesGround(k, m);
                    L.second.factors.oFace = 1 - partnerWeight(stepTransitions(L.second, g.wedge(m)).oFace);
                }
                RAYDIR(D1, D2, u, dist, th, ph);
                FieldPair E;
                int word = diffld::kPlain;
                DIFFLD(g, D2, {}, g.A, Ea, Eb, g.pt1, g.pt2, g.wedge(k), th, ph, E, D1, beta0, word, k,
                       L.firstStep());
                if (word != diffld::kDone ||
                    !nextDiffraction(g, g.P, g.A, D1, D2, m, beta0, L.secondStep(), E, th, ph))
                    continue;
                E *= shade;
                sum += g.rx.received(E, th, ph);
                if (g.DEBUG > 0) {
                    Appendf(g.sink, "  DIFFRACTED OFF EDGE%4d  TO EDGE %4d\n", 2 * k + 2, 2 * m + 2);
                    PRTFLD(g.sink, E);
                }
            }
            if (NPLATE <= 4 || !Traced(g.flag, RayFamily::kDDR))
                continue;
            // DDR: diffracted at edges k and m, reflected at plate f.
            for (int f = m + 1; f < NPLATE && g.seen(k) != -1; ++f) {
                const Vec3& Pf = g.fieldImage[static_cast<size_t>(f)];
                // D2 lies on edge m, between the antenna's X and the image's, and the side of plate f does
                // not depend on X. Where the reflection point leaves plate f the ray is switched off at some
                // ends and shaded by the others (reflectedEndSwitched); where its ends would shade it
                // wholly from every point of the edge between, the search is left out.
                if (!g.edgeOver(m, f))
                    continue;
                // The ray diffracted at the last of the edges in line makes up for the one from k at the
                // foot.
                if (g.runsToFootOverEdge(k, m, f))
                    continue;
                if (reflectionSurelyShaded(g, g.edgeA(m), Pf, std::fabs(Pf.x - g.A.x), f))
                    continue;
                Vec3 Q;
                V2DIF(g, g.A, Pf, Ea, Eb, g.edgeA(m), g.edgeB(m), D1, D2, beta0);
                const SwitchedEnds ends = switchedEnds(g, m, f, TriplyDiffracted(g));
                const Complex atF = reflectionShade(g, D2, Pf, f, Q, ends.coverFrom, ends.coverTo);
                if (atF == Complex(0))
                    continue;
                // No traced family takes over where an edge between shadows the leg to plate f either.
                Complex toF = 1;
                if (g.monotonic)
                    toF = legShade(g, D2, Q, m, -1, f, kNoCover);
                else if (f - m > 1 && g.blocked(D2, Q, m + 1, f - 1))
                    continue;
                const Complex shadeF = toF == Complex(0) ? 0 : toF * legToField(g, Q, -1, f, kNoCover);
                if (shadeF == Complex(0))
                    continue;
                ChainTransitions L = chainTransitions(g, g.A, D1, D2, k, D1, D2, Pf, m, beta0);
                Complex rest = shadeF * atF;
                if (g.monotonic && L.valid) {
                    if (const auto terms =
                            doublyDiffractedReflectedTerms(g, k, m, f, L.second, D1, D2, Pf, Q, atF, rest)) {
                        L.second.factors = *terms;
                        rest = 1;
                    }
                }
                RAYDIR(D1, D2, u, dist, th, ph);
                FieldPair E;
                int word = diffld::kPlain;
                DIFFLD(g, D2, {}, g.A, Ea, Eb, g.pt2, g.pt1, g.wedge(k), th, ph, E, D1, beta0, word, k,
                       L.firstStep());
                if (word != diffld::kDone ||
                    !nextDiffraction(g, Pf, g.A, D1, D2, m, beta0, L.secondStep(), E, th, ph))
                    continue;
                E *= rest;
                sum += g.rx.mirrored(g.normal(f)).received(E, th, ph);
                if (g.DEBUG > 0) {
                    Appendf(g.sink, "  DIFFRACTED OFF EDGE%4d  TO EDGE%4d  REFLECTED FROM PLATE%4d",
                            2 * k + 2, 2 * m + 2, f + 1);
                    PRTFLD(g.sink, E);
                }
            }
        }
    }
    if (g.DEBUG > 0) {
        Appendf(g.sink, "\n  THE FIELD CONTRIBUTIONS FROM D, DR, DRD, DD, DDR, AND DRR ARE\n");
        PRTFLD(g.sink, sum);
    }
    return sum;
}

FieldPair RAYDRBACK(GtdCall& g, int k, const Vec3& S, const Vec3& s1, const Vec3& s2, bool shadeIncidence) {
    FieldPair sum;
    const Vec3 &Ea = g.edgeA(k), &Eb = g.edgeB(k);
    for (int j = 0; j + 2 <= k; ++j) {
        const Vec3& Pj = g.fieldImage[static_cast<size_t>(j)];
        // D lies on the edge between S's X and the image's, and its side of plate j does not depend
        // on X: where the plate's ends shade the ray wholly from every point between, no search.
        if (!g.edgeOver(k, j) || reflectionSurelyShaded(g, Ea, Pj, std::fabs(Pj.x - S.x), j))
            continue;
        Vec3 D, Q, u;
        double beta0 = 0, dist = 0, th = 0, ph = 0;
        VBETA(g, S, Pj, Ea, Eb, D, beta0);
        // The edge sends no ray towards the image from a source behind its first face or into the wedge:
        // told first, as most images lie there.
        const ChainStep step{wedgeAngles(g, Pj, S, D, k), 0, {}};
        if (step.angles.phip >= 180 || step.angles.phi > 360 - g.wedge(k))
            continue;
        // Past the concave corner plate j shares with edge k's first face, the face's reflection boundary
        // takes over, as the ray reflected off that face and then back at j is switched off there.
        const int corner = j == k - 2 && !g.convexEdge[static_cast<size_t>(k - 1)] ? k - 1 : kNoCover;
        if (reflectionShade(g, D, Pj, j, Q, corner, corner) == Complex(0))
            continue;
        // The edges between shade the leg back from D as they shade the last leg.
        const Complex back = g.monotonic ? legShade(g, D, Q, k, -1, j, kNoCover)
                                         : Complex(legBlocked(g, Q, D, j, k - 1) ? 0 : 1);
        if (back == Complex(0))
            continue;
        const Complex incidence = shadeIncidence ? legShade(g, S, D, -1, -1, k - 1, kNoCover) : Complex(1);
        const Complex shade =
            incidence == Complex(0) ? 0 : incidence * back * legToField(g, Q, -1, j, kNoCover);
        if (shade == Complex(0))
            continue;
        RAYDIR(D, Pj, u, dist, th, ph);
        FieldPair E;
        int word = diffld::kPlain;
        DIFFLD(g, Pj, {}, S, Ea, Eb, s1, s2, g.wedge(k), th, ph, E, D, beta0, word, k, &step);
        if (word != diffld::kDone)
            continue;
        E *= shade * backReflectionEnds(g, k, j, S, D, Pj, beta0, step.angles, corner);
        sum += g.rx.mirrored(g.normal(j)).received(E, th, ph);
        if (g.DEBUG > 0) {
            Appendf(g.sink, "  DIFFRACTED OFF EDGE%4d  BACK TO PLATE%4d\n", 2 * k + 2, j + 1);
            PRTFLD(g.sink, E);
        }
    }
    return sum;
}

FieldPair RAYDRR(GtdCall& g, int k, int j) {
    FieldPair sum;
    const int NPLATE = g.T.NPLATE;
    for (int r = j + 1; r < NPLATE; ++r) {
        const size_t ri = static_cast<size_t>(r), ji = static_cast<size_t>(j);
        if (!g.fieldImageBelow[ri] || !g.fieldImage2Below[ri][ji])
            continue;
        const Vec3& Pr = g.fieldImage[ri];
        const Vec3& Prj = g.fieldImage2[ri][ji];
        Vec3 D{g.A.x, g.edgeA(k).y, g.edgeA(k).z}, Q1, Q2, u;
        double beta0 = 0, dist = 0, th = 0, ph = 0;
        // The search may be left out for a leg that surely misses plate j; the side of plate j that D
        // lies on does not depend on D.x.
        const bool missesJ =
            diffractedLegSurelyMisses(g, g.A, Prj, g.edgeA(k), g.edgeB(k), OneEdgeLeg::FromEdge, j);
        if (!missesJ)
            VBETA(g, g.A, Prj, g.edgeA(k), g.edgeB(k), D, beta0);
        if (!g.inFront(D, j))
            break;
        if (missesJ || !g.hitAlong(D, unitFromTo(D, Prj), j, Q1) || !g.inFront(Q1, r))
            continue;
        // Plate r's ends as the ray diffracted at k and at plate j's last end, then reflected at r, has
        // them (it takes over where the reflection point leaves plate j there): switched off at an end of
        // r where the ray diffracted there after plate j takes over, shaded at the others.
        const SwitchedEnds ends = switchedEnds(g, j, r, Traced(g.flag, RayFamily::kDRD));
        const Complex atR = reflectionShade(g, Q1, Pr, r, Q2, ends.coverFrom, ends.coverTo);
        if (atR == Complex(0) || g.behind(Q2, j))
            continue;
        if (k >= 2 && g.blocked(g.A, D, 0, k - 2))
            continue;
        const Complex shade = atR * legToField(g, Q2, -1, r, kNoCover);
        if (shade == Complex(0))
            continue;
        if (legBlocked(g, D, Q1, k, j) || legBlocked(g, Q1, Q2, j, r))
            continue;
        RAYDIR(D, Prj, u, dist, th, ph);
        FieldPair E;
        int word = diffld::kPlain;
        DIFFLD(g, Prj, {}, g.A, g.edgeA(k), g.edgeB(k), g.pt1, g.pt2, g.wedge(k), th, ph, E, D, beta0, word,
               k);
        if (word != diffld::kDone)
            continue;
        E *= shade;
        // The field was traced to the image of P in plate r, then in plate j: the axis is mirrored alike.
        sum += g.rx.mirrored(g.normal(r)).mirrored(g.normal(j)).received(E, th, ph);
        if (g.DEBUG != 0) {
            Appendf(g.sink, "  DIFFRACTED OFF EDGE%4d  TO PLATE%4d  REFLECTED FROM PLATE%4d\n", 2 * k + 2,
                    j + 1, r + 1);
            PRTFLD(g.sink, E);
        }
    }
    return sum;
}

FieldPair RAYDRDR(GtdCall& g, int k, int j) {
    FieldPair sum;
    const int NPLATE = g.T.NPLATE;
    const size_t ji = static_cast<size_t>(j);
    // The second reflections a ray reflected at plate j can take: none between plates that face the same
    // way (level ground).
    const int seconds = g.secondPlateCount[ji];
    if (seconds == 0)
        return sum;
    // The leg between the edges reflects off plate j where, in Y-Z, the line from edge m through edge
    // k's image in the plate crosses it, whatever the field point.
    const Vec3 Ekj = g.image(g.edgeA(k), j);
    for (int m = j + 2; m + 1 < NPLATE && g.seen(k) >= 0; ++m) {
        if (!g.edgeOver(m, j) || legSurelyMissesPlate(g, g.edgeA(m), Ekj, j))
            continue;
        // As in DRD, with the field point's image in plate r in its place.
        for (int i = 0; i < seconds; ++i) {
            const int r = g.secondPlates[ji][static_cast<size_t>(i)];
            const size_t ri = static_cast<size_t>(r);
            if (r <= m || !g.edgeOver(m, r))
                continue;
            const Vec3& Pr = g.fieldImage[ri];
            if (reflectionSurelyShaded(g, g.edgeA(m), Pr, std::fabs(Pr.x - g.A.x), r))
                continue;
            ReflectedChain c;
            Vec3 Qr;
            if (!reflectedChain(g, k, j, m, g.fieldImage2[ri][ji], c))
                continue;
            if (reflectionShade(g, c.D2, Pr, r, Qr, kNoCover, kNoCover) == Complex(0) ||
                legBlocked(g, c.D2, Qr, m, r))
                continue;
            const Complex leg = legToField(g, Qr, -1, r, kNoCover);
            if (leg == Complex(0))
                continue;
            const TermFactors f = reflectedPairTerms(g, j, m, r, c, Pr, leg);
            FieldPair E;
            double th = 0, ph = 0;
            // Reflected twice, the antenna's ends keep their order.
            if (f.none() || !reflectedChainField(g, k, j, m, c, Pr, g.pt1, g.pt2, E, th, ph, f))
                continue;
            sum += g.rx.mirrored(g.normal(r)).received(E, th, ph);
            if (g.DEBUG > 0) {
                Appendf(
                    g.sink,
                    "  DIFFRACTED OFF EDGE%4d  TO PLATE%4d  DIFFRACTED OFF EDGE%4d  REFLECTED FROM PLATE%4d",
                    2 * k + 2, j + 1, 2 * m + 2, r + 1);
                PRTFLD(g.sink, E);
            }
        }
    }
    return sum;
}

} // namespace kelvd
