#ifndef KELVD_GTD_TRIPLE_H
#define KELVD_GTD_TRIPLE_H

#include "gtd_state.h"

namespace kelvd {

// The ray diffracted at three edges (DDD), traced with the doubly diffracted family over a profile that
// runs forward along Y. It makes up for the rays a third edge n switches off: the ray diffracted at edges
// k and m where n shadows its last leg (n's incident shadow boundary), and the ray diffracted at k and m
// and reflected at a plate that n ends, where its reflection point leaves the plate over n (a reflection
// boundary of n's faces). Those two are therefore switched off hard at n wherever this ray is traced.
// Away from n's boundaries the ray is of the order the model leaves out elsewhere: it is kept within n's
// transition and fades out smoothly beyond it. Whether the call traces these rays:
bool TriplyDiffracted(const GtdCall& g);

// For each edge m, the third edges n its triply diffracted rays may take: convex, from m + 2 on, in sight
// of m (no profile point between stands above the line), and with the field point possibly within n's
// transition for a ray arriving from m. Filled once per call where TriplyDiffracted.
void markThirdEdges(GtdCall& g);

// The rays diffracted at edges k and m, a pair with the path between them open, and then at each third
// edge of m.
FieldPair RAYDDD(GtdCall& g, int k, int m);

} // namespace kelvd

#endif
