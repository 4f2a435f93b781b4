#ifndef KELVD_GTD_DIFFRACT_H
#define KELVD_GTD_DIFFRACT_H

#include "gtd_state.h"

namespace kelvd {

// The families that begin with a diffraction: D, DR, DRD, DD (with DDD), DDR and DRR (with DRDR).
FieldPair RAYDIF(GtdCall& g);

// Diffracted at edge k, from S (the antenna, or its image in a plate, whose ends s1 and s2 are given in
// the order the diffraction takes them), then reflected back at a plate before the edge's own face, such
// as the ground in front of a riser whose top diffracts towards the array. No traced family takes over
// where the reflection point leaves the plate or where the last leg passes an edge, so the plate's ends
// and those edges shade the ray. With shadeIncidence (S the antenna itself, over a profile that runs
// forward along Y) the edges before shade the leg from S to the edge as well, for the same reason (a
// diffraction there first is not traced); without it the caller has found that leg open.
FieldPair RAYDRBACK(GtdCall& g, int k, const Vec3& S, const Vec3& s1, const Vec3& s2, bool shadeIncidence);

// Diffracted at edge k, reflected at plate j and at a later plate.
FieldPair RAYDRR(GtdCall& g, int k, int j);

// Diffracted at edge k, reflected at plate j, diffracted at a later edge m and reflected at a plate after
// it: the ray that makes up for the one of RAYDRR where edge m, between its two reflections, shadows it.
// It is traced with that family.
FieldPair RAYDRDR(GtdCall& g, int k, int j);

} // namespace kelvd

#endif
