#ifndef KELVD_GTD_DIFFCOEF_H
#define KELVD_GTD_DIFFCOEF_H

#include "engine_types.h"

#include <string>

namespace kelvd {

// Fresnel integrals C(x) = int_0^x cos t / sqrt(2 pi t) dt and S(x) likewise with sin, of |x|, by the
// rational approximations (about 1e-6 accurate).
void FRESNL(double& C, double& S, double x);

// The transition function F(X) of the uniform wedge diffraction coefficient.
Complex FERNEL(double X);

// cos x / sin x; 1e50 where |sin x| <= 1e-50.
double COTAN(double x);
double SGN(double x);

// What a term of the uniform coefficient takes exactly on its shadow boundary, where it jumps by the
// field of the geometrical-optics ray that the boundary switches on or off. Mean: the mean of its two
// sides (a sign of 0), the coefficient on its own. AsTraced: the side that the ray tracers count such a
// point to (a ray grazing an edge is not blocked; a reflection point on a plate's border lies outside
// the plate), so that the ray and the diffracted field together take the limit both sides agree on.
enum class OnBoundary { Mean, AsTraced };

// The factors the terms of a coefficient take for the shading of the geometrical-optics rays they make
// up for at their boundaries: the incident shadow boundary's two terms, and the reflection term of the
// face the angles are measured from (o) and of the other face (n).
struct TermFactors {
    Complex incident = 1, oFace = 1, nFace = 1;
    bool unit() const { return incident == Complex(1) && oFace == Complex(1) && nFace == Complex(1); }
    bool none() const { return incident == Complex(0) && oFace == Complex(0) && nFace == Complex(0); }
};

// The soft and hard wedge diffraction coefficients Ds, Dh and the spreading factor A for diffraction
// angle phi and incidence angle phip (degrees, from the face of the first plate), the ray's angle to the
// edge beta0 (degrees), distances s (edge to observer) and sp (source to edge) in wavelengths and the
// wedge angle WA (degrees of ground). Mode 1 plane, 2 cylindrical, 3 spherical wave, 4 distance Lgiven.
// Degenerate geometry (sin beta0 = 0, a zero distance) gives Ds = Dh = 0 and A = 0. With debug 1 the
// coefficient's trace lines are appended to sink. factors, when given, weight the terms.
void DIFCOF(double phi, double phip, double beta0, double s, double sp, double WA, double Lgiven, double& A,
            int mode, Complex& Ds, Complex& Dh, int debug, std::string& sink,
            OnBoundary onBoundary = OnBoundary::Mean, const TermFactors* factors = nullptr);

// The smallest of the four transition arguments X of the coefficient for these angles (degrees), wedge
// angle WA and distance parameter L (wavelengths): 0 on a shadow or reflection boundary, large far from
// them.
double nearestTransition(double phi, double phip, double WA, double L);

// The same apart for each kind of boundary: the incident shadow boundary, and the reflection boundaries
// of the face the angles are measured from (o) and of the other face (n).
struct BoundaryTransitions {
    double incident = 0, oFace = 0, nFace = 0;
};
BoundaryTransitions boundaryTransitions(double phi, double phip, double WA, double L);

// How far an edge is in its transition region, from its nearest transition argument: |1 - F(X)|, 1 on a
// boundary and falling as 1 / (2X) away from it, where the coefficient no longer depends on L.
double transitionWeight(double X);

// How near the field point is to each boundary against the others, from the boundaries' transition
// weights: shares summing to 1 (all to the incident shadow boundary where no weight is left).
struct BoundaryShares {
    double incident = 1, oFace = 0, nFace = 0;
};
BoundaryShares boundaryShares(const BoundaryTransitions& X);

// The factor a diffracted ray takes near its edge's face reflection boundaries, where it makes up for a
// ray reflected off that face which the face's other end shades (Fo for the face the angles start from,
// Fn for the other; 1 where a traced family takes over at that end): each blended in by its boundary's
// share, so that the ray is left as it is near the incident shadow boundary.
Complex faceEndsBlend(const BoundaryTransitions& X, Complex Fo, Complex Fn);

} // namespace kelvd

#endif
