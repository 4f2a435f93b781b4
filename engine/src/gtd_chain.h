#ifndef KELVD_GTD_CHAIN_H
#define KELVD_GTD_CHAIN_H

#include "gtd_edge.h"
#include "gtd_state.h"

namespace kelvd {

// The distance parameters (wavelengths) of the two coefficients of a ray diffracted twice: from S at D1
// on edge k towards O1 (the second point, or its image when a reflection lies between), then from S2
// (D1, or its image) at D2 on edge m towards O2 (the field point or its image). beta0 (degrees) is the
// ray's angle to the edges, which are parallel.
//
// Each choice keeps the field continuous where one of the two diffractions takes over from a ray that
// is shadowed, even while the other edge is in its own transition region (the distance parameters chosen
// apart for each boundary, after J. B. Andersen, "UTD multiple-edge transition zone diffraction", IEEE
// Trans. Antennas Propag. 45(7), 1997):
// - on a boundary of edge m the ray diffracted once at edge k, shadowed there, must be given back: the
//   first coefficient takes the distance on to the field point, as that ray's own does, and the second
//   the distance from edge k (the diffracted wave's caustic);
// - on a boundary of edge k the ray of the source (or of a face) diffracted at edge m alone must be given
//   back: the first coefficient takes the distance to the second edge and the second the spherical
//   wave's from the source.
// Between the two the weight of each edge's transition (1 on its boundary, falling as 1 / (2X) away from
// it) sets where the parameters lie; where both edges are far from their boundaries the coefficients no
// longer depend on them and the ray is the plain uniform theory's.
struct ChainTransitions {
    ChainStep first, second;
    bool valid = false;
    const ChainStep* firstStep() const { return valid ? &first : nullptr; }
    const ChainStep* secondStep() const { return valid ? &second : nullptr; }
};
ChainTransitions chainTransitions(const GtdCall& g, const Vec3& S, const Vec3& D1, const Vec3& O1, int k,
                                  const Vec3& S2, const Vec3& D2, const Vec3& O2, int m, double beta0);

// The next diffraction of a chain, at point D of edge m towards O, of the ray from S (and R before it)
// whose field arriving at D is E: true when it gave a field, then in E, whose direction at O is (th, ph).
bool nextDiffraction(GtdCall& g, const Vec3& O, const Vec3& R, const Vec3& S, const Vec3& D, int m,
                     double beta0, const ChainStep* step, FieldPair& E, double& th, double& ph);

} // namespace kelvd

#endif
