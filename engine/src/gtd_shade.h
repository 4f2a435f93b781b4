#ifndef KELVD_GTD_SHADE_H
#define KELVD_GTD_SHADE_H

#include "gtd_diffcoef.h"
#include "gtd_state.h"

#include <limits>

namespace kelvd {

// What reaches the field point of a ray whose last leg runs from X to it, for the shadow of the edges the
// leg passes: 0 when it is shadowed, else the factor its field takes.
//
// Where the leg passes an edge that a traced family takes over from (a ray diffracted once more at that
// edge, whose coefficient's shadow boundary makes up for the ray switched off), the ray is switched off
// as the edge shadows it: edges from coverFrom on, beyond X. Every other edge (one behind X, one next to
// the edge X lies on, or any edge for the families of the highest order traced) shades the ray by the
// Fresnel knife-edge factor of the leg's clearance instead, so that the field goes smoothly into the
// shadow: one half on the boundary, as the uniform theory gives, and none deep in it.
//
// fromEdge and fromPlate name the edge or plate X lies on (-1 for none). The vertices of the plate, or of
// the edge's two plates, are not counted: a ray leaves them on their open side, and where it passes close
// over their far ends the edges' own coefficients already make up for the rays they end (a reflection
// leaving its plate), so that shading it there as well would break the balance. Over a profile that does not
// run forward along Y the leg is only tested against the plates, as a shadow that switches the ray off.
inline constexpr int kNoCover = std::numeric_limits<int>::max();
Complex legToField(GtdCall& g, const Vec3& X, int fromEdge, int fromPlate, int coverFrom);

// The same for a leg from X to P over a profile that runs forward along Y, whose end P lies on plate
// toPlate (-1 for none; that plate's vertices are not counted either). Edge `passed` (-1 for none) is not
// counted: the leg is that of a ray another one makes up for where this edge shadows it.
Complex legShade(const GtdCall& g, const Vec3& X, const Vec3& P, int fromEdge, int fromPlate, int toPlate,
                 int coverFrom, int passed = -1);

// The shading of the ray diffracted at point D of edge k and reflected at Q on plate f, on its legs to Q
// and on to the field point, as that family takes it over a profile that runs forward along Y: switched
// off where an edge shadows a leg, the family diffracted there taking over. Edge `passed` is not counted
// (as legShade's): the ray is the one that a ray diffracted once more there makes up for.
Complex diffractedReflectedShade(GtdCall& g, const Vec3& D, const Vec3& Q, int k, int f, int passed);

// Whether the profile shadows the leg between two diffractions, from edge k to edge m > k + 1, over a
// profile that runs forward along Y: whether a profile point between stands above the line between the
// edges in Y-Z, one on the line (the lips of ditches cut in level ground) not counting. The leg's place
// in Y-Z is that of the edges whatever the field point, so the verdict is the same all along a flight,
// and no rounding of the points found on the edges can turn it.
bool edgeToEdgeBlocked(const GtdCall& g, int k, int m);
// The same with a profile point on the line counting too (lips cut in level ground between two more).
bool edgeToEdgeGrazed(const GtdCall& g, int k, int m);

// The reflection of the ray from S towards Ti (the image, in the plate, of the point it goes on to) at
// the plate's plane: the result is the factor the ray takes for the plate's ends, or 0 where there is no
// reflection, and Q the point its legs run through. Where the reflection point leaves the plate over an
// end edge from coverFrom to coverTo, the ray is switched off there, as another traced ray makes up for
// it (mostly the same family with a diffraction at that edge in place of the reflection: its reflection
// boundary). At any other end, where no traced family takes over, it takes the knife-edge factor of that
// end over the path unfolded through the plate: one half with the reflection point on the end, nothing
// far beyond it.
//
// Q is the reflection point on the plate, or where the ray is beyond an end, the point of that end its
// transition comes through. Whether it is beyond an end is told by the side of the unfolded path the end
// lies on, as the uniform theory tells the side of the end's reflection boundary the point it goes on to
// lies on: so the transition carries on where that point passes behind the plate's plane beyond the end
// (the plane of a slope, beyond its top), and fades there as its detour grows. Behind the plane with no
// end beyond, the path's line meets the plate past the image: no reflection.
Complex reflectionShade(const GtdCall& g, const Vec3& S, const Vec3& Ti, int plate, Vec3& Q, int coverFrom,
                        int coverTo);

// Whether a ray that came off edge or plate m and is reflected at plate f > m is switched off where its
// reflection point leaves the plate over its end edge e. At a convex end from m + 2 on, where the family
// diffracted at that end in place of the reflection is traced (convexTakenOver), that family takes over
// (its face's reflection boundary). Past a concave corner right after m the ray would meet the plate
// after m first: the reflection there, or edge m's face reflection, makes up for it, as image theory has
// it at a right-angled corner. Every other end shades the ray.
bool reflectedEndSwitched(const GtdCall& g, int m, int f, int e, bool convexTakenOver);

// The factor end `end` (0 first, 1 last) of plate f > m gives the ray from S (on edge or plate m)
// reflected there towards the field point, where the ray is one a traced family takes over from at the
// convex ends from m + 2 on: 1 where that end switches it off instead (reflectedEndSwitched) or the plate
// does not lie beyond m, else reflectionEndShade's factor.
Complex unswitchedEndShade(const GtdCall& g, int m, const Vec3& S, int f, int end);

// The run of plate f's ends, from coverFrom to coverTo, that reflectionShade switches the ray off at, for
// a ray from edge or plate m as reflectedEndSwitched tells.
struct SwitchedEnds {
    int coverFrom = kNoCover, coverTo = kNoCover;
};
SwitchedEnds switchedEnds(const GtdCall& g, int m, int f, bool convexTakenOver);
// The run of plate f's ends that holds its first end, its last, both or neither.
SwitchedEnds endsOf(int f, bool first, bool last);

// The factor the plate's one end (0 its first, 1 its last) gives such a reflection where no traced family
// takes over at that end, as reflectionShade takes it.
Complex reflectionEndShade(const GtdCall& g, const Vec3& S, const Vec3& Ti, int plate, int end);

// True only when reflectionShade(g, S, Ti, plate, ...) with no end covered is 0 for every S on the line
// along X through Sline whose X lies within dxMost of Ti's: its quick form, in the Y-Z plane.
bool reflectionSurelyShaded(const GtdCall& g, const Vec3& Sline, const Vec3& Ti, double dxMost, int plate);

// A weight going smoothly from 0 at a to 1 at b.
double smoothStep(double x, double a, double b);

// How far the incident shadow boundary's terms of a ray's last coefficient take the shading of the ray
// they make up for there, from the boundary's transition argument X: wholly on the boundary, where the two
// must agree for the field to be continuous, going over to the ray's own shading close by (by X = 0.0005,
// where the transition function has risen to a twenty-fifth of its value far from the boundary). Close,
// because where a further edge switches the other ray off within that reach, this ray steps with it, and
// over long legs near grazing one edge's transition spans the boundaries of others.
double partnerWeight(double X);

// partnerWeight for each kind of boundary of a coefficient, and the factors its terms take from the
// shading of the rays they make up for (incident: the incident shadow boundary's; oFace, nFace: the faces'
// reflection terms) and of the ray itself (own).
struct PartnerWeights {
    double incident = 0, oFace = 0, nFace = 0;
    bool none() const { return incident == 0 && oFace == 0 && nFace == 0; }
    TermFactors blend(Complex inc, Complex o, Complex n, Complex own) const {
        return {incident * inc + (1 - incident) * own, oFace * o + (1 - oFace) * own,
                nFace * n + (1 - nFace) * own};
    }
};
PartnerWeights partnerWeights(const BoundaryTransitions& X);

// The shading of a ray by one edge of Fresnel parameter nu: the knife-edge factor, blended into 1 on the
// lit side and into nothing deep in the shadow.
Complex edgeShade(double nu);

// The Fresnel knife-edge factor F(nu) = (1 + j) / 2 * integral from nu to infinity of exp(-j pi t^2 / 2):
// 1 far on the lit side (nu -> -infinity), 1/2 on the boundary, 0 deep in the shadow.
Complex knifeEdge(double nu);

} // namespace kelvd

#endif
