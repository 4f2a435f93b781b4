#include "gtd_reflect.h"

#include "gtd_chain.h"
#include "gtd_diffract.h"
#include "gtd_edge.h"
#include "gtd_quiet_legs.h"
#include "gtd_shade.h"
#include "gtd_shadowed_legs.h"
#include "gtd_source.h"
#include "gtd_trace.h"
#include "text_format.h"

#include <algorithm>
#include <optional>

namespace kelvd {

bool RRSHAD(const GtdCall& g, const Vec3& Q1, const Vec3& Q2, int i, int j) {
    const Vec3 u = unitFromTo(Q1, Q2);
    const Vec3& V = g.T.DRV[static_cast<size_t>(2 * std::max(i, j) + 1)];
    Vec3 X;
    int parallel = 1;
    PLNINT(V, {0, 1, 0}, Q1, u, X, parallel);
    return !parallel && X.z <= V.z;
}

bool legBlocked(GtdCall& g, const Vec3& Q1, const Vec3& Q2, int i, int j) {
    if (j - i == 1)
        return RRSHAD(g, Q1, Q2, i, j);
    return g.blocked(Q1, Q2, i + 1, j - 1);
}

namespace {
// The factor plate i's ends give a ray reflected there and then back at plate j < i, as reflectionShade
// takes it, with Q1 its reflection point (or the end its transition comes through). Past a convex end, or
// a concave one the antenna sees, the ray diffracted there and reflected back takes over (its face's
// reflection boundary), and past the concave corner plate i shares with plate j the ray reflected the
// other way round (exactly so at a right-angled corner, as image theory has it): switched off there. No
// traced family takes over past any other concave end (hidden from the antenna): it shades the ray.
Complex firstReflectionEnds(GtdCall& g, int i, int j, const Vec3& Pj, Vec3& Q1) {
    const auto switched = [&](int e) {
        return e < g.T.NPLATE && (g.convexEdge[static_cast<size_t>(e)] || (e == i && j == i - 1) ||
                                  (Traced(g.flag, RayFamily::kDR) && edgeSeen(g, e)));
    };
    const SwitchedEnds ends = endsOf(i, switched(i), switched(i + 1));
    return reflectionShade(g, g.A, g.image(Pj, i), i, Q1, ends.coverFrom, ends.coverTo);
}

// RR back to an earlier plate j < i: a face turned towards the array sends the ray back to the ground
// before it. Where its reflection point leaves plate j, no traced family takes over (a diffraction at the
// end after the first reflection) but at the concave corner the two plates share: the other ends shade the
// ray, as they shade the diffracted ray reflected back there. No traced family takes over where an edge
// blocks one of its legs either (a diffraction before, between or after the reflections): the edges shade
// them, as they shade that diffracted ray's.
FieldPair reflectedBack(GtdCall& g, int i, int j, const Vec3& Ai, const Vec3& Aij, const Vec3& p1i,
                        const Vec3& p2i) {
    const Vec3& Pj = g.fieldImage[static_cast<size_t>(j)];
    const int corner = j == i - 1 && !g.convexEdge[static_cast<size_t>(i)] ? i : kNoCover;
    Vec3 Q2, Q1;
    const Complex atJ = reflectionShade(g, Ai, Pj, j, Q2, corner, corner);
    if (atJ == Complex(0))
        return {};
    // Both reflection points lie on the unfolded path, or where it has left a plate, at that end (the
    // edge point of the diffracted ray reflected back lies on its path alike).
    const Complex atI = firstReflectionEnds(g, i, j, Pj, Q1);
    if (atI == Complex(0) || !g.inFront(Q2, i) || !g.inFront(Q1, j))
        return {};
    Complex legs = 1;
    if (g.monotonic) {
        legs = legShade(g, g.A, Q1, -1, -1, i, kNoCover);
        if (legs != Complex(0))
            legs *= legShade(g, Q1, Q2, -1, i, j, kNoCover);
    } else if (g.blocked(Q1, g.A, 0, i - 1) ||
               ((i - j == 1) ? RRSHAD(g, Q2, Q1, j, i) : g.blocked(Q1, Q2, j + 1, i - 1))) {
        legs = 0;
    }
    if (legs != Complex(0))
        legs *= legToField(g, Q2, -1, j, kNoCover);
    if (legs == Complex(0))
        return {};
    Vec3 u;
    double dist = 0, th = 0, ph = 0;
    RAYDIR(Aij, g.P, u, dist, th, ph);
    FieldPair E = SRCFLD(g, g.image(p1i, j), g.image(p2i, j), th, ph, dist);
    E *= legs * atJ * atI;
    if (g.DEBUG != 0) {
        Appendf(g.sink, "  REFLECTED FROM PLATE%4d  TO PLATE%4d  FIELD IS\n", i + 1, j + 1);
        PRTFLD(g.sink, E);
    }
    return g.rx.received(E, th, ph);
}

// The factors of the terms of edge q's coefficient for the ray reflected, then diffracted at D1 on edge m
// and at D2 on edge q, whose last leg gives it `own` (no traced family takes over from it); none where no
// term is near its boundary. The incident shadow boundary's terms make up for the ray diffracted at m
// alone, which is switched off where a further edge shadows its last leg (the ray diffracted there too
// taking over); a face's reflection term for the ray diffracted at m and reflected off that face, whose leg
// from m the edges between shade. On its boundary each term takes that ray's factor, going over to this
// ray's own close by.
std::optional<TermFactors> reflectedDiffractedTwiceTerms(GtdCall& g, int m, int q, const ChainStep& atQ,
                                                         const Vec3& D1, const Vec3& D2, Complex own) {
    const PartnerWeights w = partnerWeights(stepTransitions(atQ, g.wedge(q)));
    if (w.none())
        return std::nullopt;
    const Complex once = w.incident == 0 ? Complex(0)
                                         : legShade(g, D1, g.P, m, -1, -1,
                                                    Traced(g.flag, RayFamily::kRDR) ? m + 2 : kNoCover, q);
    const auto reflected = [&](double weight, int r) {
        if (weight == 0)
            return Complex(0);
        const Complex toR = legShade(g, D1, D2, m, -1, r, kNoCover);
        return toR == Complex(0) ? toR : toR * legToField(g, D2, -1, r, kNoCover);
    };
    return w.blend(once, reflected(w.oFace, q - 1), reflected(w.nFace, q), own);
}
} // namespace

FieldPair RAYRFL(GtdCall& g) {
    FieldPair sum;
    const int NPLATE = g.T.NPLATE;
    const bool trace = g.DEBUG != 0;
    const bool trace1 = g.DEBUG == 1;
    if (trace)
        Appendf(g.sink, "\f");
    const Vec3 M = 0.5 * (g.pt1 + g.pt2);
    Vec3 u;
    double dist = 0, th = 0, ph = 0;

    if (Traced(g.flag, RayFamily::kDirect) && !g.blocked(g.A, g.P, 0, NPLATE - 1)) {
        RAYDIR(g.A, g.P, u, dist, th, ph);
        FieldPair E = SRCFLD(g, g.pt1, g.pt2, th, ph, dist);
        E.E2 /= g.in.F0;
        sum += g.rx.received(E, th, ph);
        if (trace) {
            Appendf(g.sink, "  ****DIRECT FIELD .\n");
            PRTFLD(g.sink, E);
        }
    }

    for (int i = 0; i < NPLATE; ++i) {
        if (trace1)
            Appendf(g.sink, " STARTING TO CALCULATE THE RAYS FROM PLATE     %10d\n", i + 1);
        // R: single reflection by the image method.
        {
            int L = i, verdict = 0;
            Vec3 Q;
            REFPNT(g.A, g.T, L, 2, Q, {}, verdict, g.P);
            const bool reflects =
                refpntHit(L, verdict) && g.inFront(g.P, i) && (i == 0 || !g.blocked(g.A, Q, 0, i - 1));
            const Complex shade =
                reflects
                    ? legToField(g, Q, -1, i, Traced(g.flag, RayFamily::kRD) && NPLATE > 2 ? i + 2 : kNoCover)
                    : 0;
            if (shade != Complex(0)) {
                const Vec3 Ai = g.image(M, i);
                RAYDIR(Ai, g.P, u, dist, th, ph);
                if (trace1)
                    Appendf(g.sink, "               %15.4f%15.4f%15.4f%15.4f%15.4f%15.4f\n", Ai.x, Ai.y, Ai.z,
                            Q.x, Q.y, Q.z);
                if (Traced(g.flag, RayFamily::kR)) {
                    FieldPair E = SRCFLD(g, g.image(g.pt2, i), g.image(g.pt1, i), th, ph, dist);
                    if (i == 0)
                        E.E2 /= g.in.F0;
                    E *= shade;
                    sum += g.rx.received(E, th, ph);
                    if (trace) {
                        Appendf(g.sink, "  REFLECTED FROM PLATE%4d\n", i + 1);
                        PRTFLD(g.sink, E);
                    }
                }
            }
        }

        const Vec3 Ai = g.image(g.A, i), p1i = g.image(g.pt1, i), p2i = g.image(g.pt2, i);
        if (trace1)
            Appendf(g.sink, "  SI=%20.10f%20.10f%20.10f%10d\n", Ai.x, Ai.y, Ai.z, i + 1);
        // Every family below reflects off plate i first.
        if (!g.inFront(g.A, i))
            continue;

        // The second plate may lie before the first as well as beyond it: a face turned towards the array
        // sends the ray back to the ground before it.
        for (int j = 0; j < NPLATE; ++j) {
            if (j == i)
                continue;
            const Vec3 Aij = g.image(Ai, j);
            if (trace1)
                Appendf(g.sink, "  SII=%20.10f%20.10f%20.10f%10d\n", Aij.x, Aij.y, Aij.z, j + 1);
            if (j > i && Traced(g.flag, RayFamily::kRRD))
                sum += RAYRRD(g, Ai, i, Aij, j, p1i, p2i);
            if (!(dot(Aij - Ai, g.normal(j)) > 0))
                continue;
            // RR: back from the field point through plate j, then plate i.
            const Vec3 ub = unitFromTo(Aij, g.P);
            if (trace1)
                Appendf(g.sink, "  UB=%20.10f%20.10f%20.10f%10d\n", ub.x, ub.y, ub.z, j + 1);
            if (j < i) {
                if (Traced(g.flag, RayFamily::kRR))
                    sum += reflectedBack(g, i, j, Ai, Aij, p1i, p2i);
                continue;
            }
            int L = j, verdict = 0;
            Vec3 Q2, Q1;
            REFPNT(Aij, g.T, L, 1, Q2, ub, verdict, g.P);
            if (trace1 && L == 0)
                Appendf(g.sink, "  OQ%20.10f%20.10f%20.10f%10d\n", Q2.x, Q2.y, Q2.z, j + 1);
            if (!refpntHit(L, verdict))
                continue;
            L = i;
            REFPNT(Q2, g.T, L, 1, Q1, unitFromTo(Q2, Ai), verdict, g.P);
            if (trace1 && L == 0)
                Appendf(g.sink, "  RP%20.10f%20.10f%20.10f%10d\n", Q1.x, Q1.y, Q1.z, i + 1);
            if (!refpntHit(L, verdict) || !g.inFront(g.P, j) || !g.inFront(Q2, i) || !g.inFront(Q1, j))
                continue;
            if (i > 0 && g.blocked(Q1, g.A, 0, i - 1))
                continue;
            const bool shadow = (j - i == 1) ? RRSHAD(g, Q2, Q1, i, j) : g.blocked(Q1, Q2, i + 1, j - 1);
            if (shadow || !Traced(g.flag, RayFamily::kRR))
                continue;
            const Complex shade =
                legToField(g, Q2, -1, j, Traced(g.flag, RayFamily::kRRD) ? j + 2 : kNoCover);
            if (shade == Complex(0))
                continue;
            RAYDIR(Aij, g.P, u, dist, th, ph);
            FieldPair E = SRCFLD(g, g.image(p1i, j), g.image(p2i, j), th, ph, dist);
            E *= shade;
            sum += g.rx.received(E, th, ph);
            if (trace) {
                Appendf(g.sink, "  REFLECTED FROM PLATE%4d  TO PLATE%4d  FIELD IS\n", i + 1, j + 1);
                PRTFLD(g.sink, E);
            }
        }

        if (NPLATE <= 2)
            continue;
        const LegsFromSource fromImage(g, Ai, g.P, i);
        for (int m = i + 2; m < NPLATE; ++m) {
            const Vec3 &Ea = g.edgeA(m), &Eb = g.edgeB(m);
            Vec3 D, Q;
            double beta0 = 0;
            if (!g.edgeOver(m, i) || fromImage.surelyMisses(m))
                continue;
            VBETA(g, Ai, g.P, Ea, Eb, D, beta0);
            if (!g.hitAlong(Ai, unitFromTo(Ai, D), i, Q) || (i > 0 && g.blocked(g.A, Q, 0, i - 1)))
                continue;
            if ((m - i == 2) ? RRSHAD(g, Q, D, i, m - 1) : g.blocked(Q, D, i + 1, m - 2))
                continue;
            const Complex shade =
                Traced(g.flag, RayFamily::kRD)
                    ? legToField(g, D, m, -1, Traced(g.flag, RayFamily::kRDR) ? m + 2 : kNoCover)
                    : Complex(0);
            if (shade != Complex(0)) {
                RAYDIR(D, g.P, u, dist, th, ph);
                FieldPair E;
                int word = diffld::kPlain;
                DIFFLD(g, g.P, {}, Ai, Ea, Eb, p2i, p1i, g.wedge(m), th, ph, E, D, beta0, word, m);
                if (word != diffld::kDone)
                    continue;
                E *= shade;
                sum += g.rx.received(E, th, ph);
                if (trace) {
                    Appendf(g.sink, "  REFLECTED FROM PLATE%4d  TO EDGE%4d  FIELD IS\n", i + 1, 2 * m + 2);
                    PRTFLD(g.sink, E);
                }
            }
            if (Traced(g.flag, RayFamily::kRDR)) {
                sum += RAYRDR(g, Ai, p1i, p2i, i, m);
                sum += RAYDRBACK(g, m, Ai, p1i, p2i, false);
                sum += RAYRDD(g, Ai, p1i, p2i, i, m);
            }
        }
    }

    if (Traced(g.flag, RayFamily::kRRD))
        sum += RAYRRR(g);
    if (g.DEBUG > 0) {
        Appendf(g.sink, "\n  THE FIELD CONTRIBUTED FROM DIRECT, ");
        Appendf(g.sink, "R, RD, RR, RRD, RDR, RDD, AND RRR ARE\n");
        PRTFLD(g.sink, sum);
    }
    return sum;
}

FieldPair RAYRDR(GtdCall& g, const Vec3& Ai, const Vec3& p1i, const Vec3& p2i, int i, int m) {
    FieldPair sum;
    const int NPLATE = g.T.NPLATE;
    for (int r = m + 1; r < NPLATE; ++r) {
        const Vec3& Pr = g.fieldImage[static_cast<size_t>(r)];
        if (!g.fieldImageBelow[static_cast<size_t>(r)] || !g.edgeOver(m, r) ||
            diffractedLegSurelyMisses(g, Ai, Pr, g.edgeA(m), g.edgeB(m), OneEdgeLeg::FromField, r))
            continue;
        Vec3 D, Q, u;
        double beta0 = 0, dist = 0, th = 0, ph = 0;
        VBETA(g, Ai, Pr, g.edgeA(m), g.edgeB(m), D, beta0);
        if (!g.hitAlong(Pr, unitFromTo(D, Pr), r, Q))
            continue;
        // No traced family takes over where an edge between shadows the leg to plate r: it shades it.
        const Complex toR =
            g.monotonic ? legShade(g, D, Q, m, -1, r, kNoCover) : Complex(!legBlocked(g, D, Q, m, r));
        const Complex shade = toR == Complex(0) ? 0 : toR * legToField(g, Q, -1, r, kNoCover);
        if (shade == Complex(0))
            continue;
        RAYDIR(D, Pr, u, dist, th, ph);
        FieldPair E;
        int word = diffld::kPlain;
        DIFFLD(g, Pr, {}, Ai, g.edgeA(m), g.edgeB(m), p1i, p2i, g.wedge(m), th, ph, E, D, beta0, word, m);
        if (word != diffld::kDone)
            continue;
        E *= shade;
        sum += g.rx.mirrored(g.normal(r)).received(E, th, ph);
        if (g.DEBUG != 0) {
            Appendf(g.sink, "  REFLECTED FROM PLATE%4d  TO EDGE%4d  REFLECTED FROM PLATE%4d\n", i + 1,
                    2 * m + 2, r + 1);
            PRTFLD(g.sink, E);
        }
    }
    return sum;
}

FieldPair RAYRDD(GtdCall& g, const Vec3& Ai, const Vec3& p1i, const Vec3& p2i, int i, int m) {
    FieldPair sum;
    const int NPLATE = g.T.NPLATE;
    for (int q = m + 2; q < NPLATE; ++q) {
        // As in the two-edge tracer: a path a profile point surely overtops needs no search.
        if (edgeToEdgeSurelyOvertopped(g, Ai, g.P, m, q))
            continue;
        Vec3 D1, D2, u;
        double beta0 = 0, dist = 0, th = 0, ph = 0;
        V2DIF(g, Ai, g.P, g.edgeA(m), g.edgeB(m), g.edgeA(q), g.edgeB(q), D1, D2, beta0);
        if (DDPNT(g, D1, D2, m + 1, q - 2) == 1)
            continue;
        Complex shade = legToField(g, D2, q, -1, kNoCover);
        if (shade == Complex(0))
            continue;
        ChainTransitions L = chainTransitions(g, Ai, D1, D2, m, D1, D2, g.P, q, beta0);
        if (g.monotonic && L.valid) {
            if (const auto terms = reflectedDiffractedTwiceTerms(g, m, q, L.second, D1, D2, shade)) {
                L.second.factors = *terms;
                shade = 1;
            }
        }
        RAYDIR(D1, D2, u, dist, th, ph);
        FieldPair E;
        int word = diffld::kPlain;
        DIFFLD(g, D2, {}, Ai, g.edgeA(m), g.edgeB(m), p2i, p1i, g.wedge(m), th, ph, E, D1, beta0, word, m,
               L.firstStep());
        if (word != diffld::kDone)
            continue;
        RAYDIR(D2, g.P, u, dist, th, ph);
        word = diffld::kIncident;
        DIFFLD(g, g.P, Ai, D1, g.edgeA(q), g.edgeB(q), p1i, p2i, g.wedge(q), th, ph, E, D2, beta0, word, q,
               L.secondStep());
        if (word != diffld::kDone)
            continue;
        E *= shade;
        sum += g.rx.received(E, th, ph);
        if (g.DEBUG > 0) {
            Appendf(g.sink, "REFLECTED FROM PLATE%4d  TO EDGE%4d  AND TO EDGE%4d\n", i + 1, 2 * m + 2,
                    2 * q + 2);
            PRTFLD(g.sink, E);
        }
    }
    return sum;
}

FieldPair RAYRRD(GtdCall& g, const Vec3& Ai, int i, const Vec3& Aij, int j, const Vec3& p1i,
                 const Vec3& p2i) {
    FieldPair sum;
    const int NPLATE = g.T.NPLATE;
    const LegsFromSource fromImage(g, Aij, g.P, j);
    for (int m = j + 2; m < NPLATE; ++m) {
        Vec3 D, Q1, Q2, u;
        double beta0 = 0, dist = 0, th = 0, ph = 0;
        // The side of plate j does not depend on X (the plates run along X), so the edge's own end
        // answers it before the diffraction point is searched.
        if (!g.edgeOver(m, j) || fromImage.surelyMisses(m))
            continue;
        VBETA(g, Aij, g.P, g.edgeA(m), g.edgeB(m), D, beta0);
        if (!g.hitAlong(Aij, unitFromTo(Aij, D), j, Q2))
            continue;
        // The first reflection point lies on the leg from the second one back to the first image.
        if (!g.hitAlong(Q2, unitFromTo(Q2, Ai), i, Q1) || !g.inFront(Q2, i) || !g.inFront(Q1, j))
            continue;
        if (i >= 1 && g.blocked(g.A, Q1, 0, i - 1))
            continue;
        if (legBlocked(g, Q1, Q2, i, j))
            continue;
        const Complex shade = legToField(g, D, m, -1, kNoCover);
        if (shade == Complex(0))
            continue;
        if ((m - j == 2) ? RRSHAD(g, Q2, D, j, m - 1) : g.blocked(Q2, D, j + 1, m - 2))
            continue;
        RAYDIR(D, g.P, u, dist, th, ph);
        FieldPair E;
        int word = diffld::kPlain;
        DIFFLD(g, g.P, {}, Aij, g.edgeA(m), g.edgeB(m), g.image(p1i, j), g.image(p2i, j), g.wedge(m), th, ph,
               E, D, beta0, word, m);
        if (word != diffld::kDone)
            continue;
        E *= shade;
        sum += g.rx.received(E, th, ph);
        if (g.DEBUG != 0) {
            Appendf(g.sink, "  REFLECTING FROM PLATE%4d  TO PLATE%4d  AND DIFFRACTING OFF EDGE%4d\n", i + 1,
                    j + 1, 2 * m + 2);
            PRTFLD(g.sink, E);
        }
    }
    return sum;
}

FieldPair RAYRRR(GtdCall& g) {
    FieldPair sum;
    const int NPLATE = g.T.NPLATE;
    for (int i = 0; i < NPLATE; ++i) {
        const Vec3 Ai = g.image(g.A, i);
        if (!g.imageBelow(g.A, Ai, i))
            continue;
        const Vec3 p1i = g.image(g.pt1, i), p2i = g.image(g.pt2, i);
        for (int j = i + 1; j < NPLATE; ++j) {
            const Vec3 Aij = g.image(Ai, j);
            if (!g.imageBelow(Ai, Aij, j))
                continue;
            for (int l = j + 1; l < NPLATE; ++l) {
                const Vec3 Aijl = g.image(Aij, l);
                if (!g.imageBelow(Aij, Aijl, l))
                    continue;
                Vec3 Q1, Q2, Q3;
                if (!g.hitAlong(Aijl, unitFromTo(Aijl, g.P), l, Q3) ||
                    !g.hitAlong(Aij, unitFromTo(Aij, Q3), j, Q2) ||
                    !g.hitAlong(Ai, unitFromTo(Ai, Q2), i, Q1))
                    continue;
                if (!g.inFront(Q2, i) || !g.inFront(Q1, j) || !g.inFront(Q3, j) || !g.inFront(Q2, l) ||
                    !g.inFront(g.P, l))
                    continue;
                if (i > 0) {
                    if (g.blocked(g.A, Q1, 0, i - 1)) {
                        Appendf(g.sink, "  NEED HIGHER MODE FIELD -DRRR-\n");
                        continue;
                    }
                    if (i + 1 < NPLATE && g.blocked(g.A, Q1, i + 1, NPLATE - 1))
                        continue;
                }
                // The last leg is shaded rather than switched off by an edge (no diffraction follows a
                // triple reflection); the report still says where one would be needed.
                if (l + 1 < NPLATE && g.blocked(Q3, g.P, l + 1, NPLATE - 1))
                    Appendf(g.sink, "  NEED HIGHER MODE FIELD -RRRD-\n");
                const Complex shade = legToField(g, Q3, -1, l, kNoCover);
                if (shade == Complex(0))
                    continue;
                if (j - i == 1) {
                    if (RRSHAD(g, Q1, Q2, i, j))
                        continue;
                } else if (g.blocked(Q1, Q2, i + 1, j - 1)) {
                    Appendf(g.sink, "  NEED HIGHER MODE FIELD -RDRR-\n");
                    continue;
                }
                if (l - j == 1) {
                    if (RRSHAD(g, Q2, Q3, j, l))
                        continue;
                } else if (g.blocked(Q2, Q3, j + 1, l - 1)) {
                    Appendf(g.sink, "  NEED HIGHER MODE FIELD -RRDR-\n");
                    continue;
                }
                Vec3 u;
                double dist = 0, th = 0, ph = 0;
                RAYDIR(Aijl, g.P, u, dist, th, ph);
                FieldPair E =
                    SRCFLD(g, g.image(g.image(p2i, j), l), g.image(g.image(p1i, j), l), th, ph, dist);
                E *= shade;
                sum += g.rx.received(E, th, ph);
                if (g.DEBUG != 0) {
                    Appendf(g.sink, "  TRIPLE REFLECTED FIELD FROM PLATE%5d  TO PLATE%5d  TO PLATE%5d\n",
                            i + 1, j + 1, l + 1);
                    PRTFLD(g.sink, E);
                }
            }
        }
    }
    return sum;
}

} // namespace kelvd
