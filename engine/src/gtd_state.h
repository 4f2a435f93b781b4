#ifndef KELVD_GTD_STATE_H
#define KELVD_GTD_STATE_H

#include "engine_types.h"
#include "geometry.h"
#include "gtd_field_pair.h"
#include "gtd_receiver.h"
#include "gtd_workspace.h"
#include "run_inputs.h"

#include <array>
#include <cmath>
#include <string>

namespace kelvd {

// What a call knows once for all its diffraction point searches (found by FindQuietBounds): the X of the
// source and of the field point, which the images and unfoldings the tracers form keep, the X ends the
// edges share, the largest X, and the terms of the quiet-search bound that depend on X alone.
struct QuietBounds {
    bool valid = false;
    double Sx = 0, Px = 0, xLo = 0, xHi = 0, Lx = 0;
    double ax = 0, px2 = 0, invM02 = 0;
};

// How far (relative to the coordinates' size) a point must lie off a plate's plane to count as in front.
inline constexpr double kPlaneTolerance = 1e-12;

// Everything one GTDFLD call works on: plates, wedge angles and the antenna in wavelengths, the switches
// and the report text of the current field point. Built once per call; the ray tracers only read it
// (the edge visibility entries and the report text excepted).
struct GtdCall {
    GtdCall(const RunInputs& inputs, GtdWorkspace& workspace, std::string& report, int antennaIndex)
        : in(inputs), ws(workspace), sink(report), antenna(antennaIndex), DEBUG(inputs.DEBUG),
          flag(inputs.rayIgnore) {}

    const RunInputs& in;
    GtdWorkspace& ws;
    std::string& sink;
    int antenna;
    int DEBUG;
    const std::array<int, limits::kRaySwitches>& flag; // the twelve ray-ignore switches, flag[0] = direct

    PlateTable T;                                  // DRV and normals in wavelengths
    std::array<double, limits::kMaxVertices> WA{}; // wedge angle of edge k at WA[k - 1], degrees
    Vec3 P{};                                      // field point
    Vec3 A{};                                      // antenna centre
    Vec3 pt1{}, pt2{};                             // ends of the antenna element
    Complex amp{};                                 // source amplitude
    ReceivingFrame rx;                             // the aircraft's antenna, from the direct ray
    double cant = 0;                               // degrees
    std::array<std::array<bool, limits::kMaxVertices>, limits::kMaxVertices> edgeSide{};
    QuietBounds quiet;
    // The field point's image in each plate, and for the legs reflected twice the image of that in each
    // plate before it (fieldImage2[r][j], j < r), each with whether it lies on the plate's ground side:
    // the tracers take them for every edge they try; filled by markFieldImages.
    std::array<Vec3, limits::kMaxVertices> fieldImage{};
    std::array<bool, limits::kMaxVertices> fieldImageBelow{};
    std::array<std::array<Vec3, limits::kMaxVertices>, limits::kMaxVertices> fieldImage2{};
    std::array<std::array<bool, limits::kMaxVertices>, limits::kMaxVertices> fieldImage2Below{};
    // For each plate j, the plates r from j + 3 on whose field image's image in j lies on j's ground side
    // (a ray reflected at j can reach the field point by a second reflection at r, with an edge between),
    // and how many: the second reflections the diffracted rays reflected twice about an edge can take.
    std::array<std::array<int, limits::kMaxVertices>, limits::kMaxVertices> secondPlates;
    std::array<int, limits::kMaxVertices> secondPlateCount{};
    // For each edge m, the third edges the rays diffracted three times over m may take, and how many;
    // filled by markThirdEdges.
    std::array<std::array<int, limits::kMaxVertices>, limits::kMaxVertices> thirdEdges;
    std::array<int, limits::kMaxVertices> thirdEdgeCount{};

    int& seen(int edge) { return ws.edgeSeen[static_cast<size_t>(edge - 1)][static_cast<size_t>(antenna)]; }
    const Vec3& edgeA(int k) const { return T.DRV[static_cast<size_t>(2 * k + 1)]; }
    const Vec3& edgeB(int k) const { return T.DRV[static_cast<size_t>(2 * k)]; }
    const Vec3& normal(int plate) const { return T.normal[static_cast<size_t>(plate)]; }
    // The wedge angle (degrees) of edge k.
    double wedge(int k) const { return WA[static_cast<size_t>(k - 1)]; }

    // Mirror image of X in the plane of a plate.
    Vec3 image(const Vec3& X, int plate) const {
        Vec3 R;
        IMGPNT(X, T.DRV[static_cast<size_t>(2 * plate + 1)], normal(plate), R);
        return R;
    }
    // True when the image of X in the plate lies on the plate's ground side of X.
    bool imageBelow(const Vec3& X, const Vec3& image, int plate) const {
        return dot(image - X, normal(plate)) > 0;
    }
    // Whether edge m lies on the open side of the plate (its image in the plate below it), from the table
    // the reflection tracers consult for every ray they try; filled by markEdgeSides.
    bool edgeOver(int m, int plate) const {
        return edgeSide[static_cast<size_t>(m)][static_cast<size_t>(plate)];
    }
    void markEdgeSides() {
        for (int m = 1; m < T.NPLATE; ++m)
            for (int plate = 0; plate < T.NPLATE; ++plate)
                edgeSide[static_cast<size_t>(m)][static_cast<size_t>(plate)] = inFront(edgeA(m), plate);
    }
    // Which edges are convex (the ground turns down over them, so that they can shadow a ray), and
    // whether the profile runs forward along Y, which lets a leg's shadowing edges be found among the
    // edges between its ends; filled by markEdgeShapes.
    std::array<bool, limits::kMaxVertices> convexEdge{};
    bool monotonic = false;
    void markEdgeShapes() {
        monotonic = true;
        for (int k = 0; k < T.NPLATE; ++k) {
            const Vec3 &a = T.DRV[static_cast<size_t>(2 * k + 1)], &b = T.DRV[static_cast<size_t>(2 * k + 3)];
            monotonic = monotonic && b.y > a.y;
        }
        for (int k = 1; k < T.NPLATE; ++k) {
            const Vec3 &a = edgeA(k - 1), &b = edgeA(k), &c = edgeA(k + 1);
            convexEdge[static_cast<size_t>(k)] = (b.y - a.y) * (c.z - b.z) - (b.z - a.z) * (c.y - b.y) < 0;
        }
    }
    void markFieldImages() {
        for (int r = 0; r < T.NPLATE; ++r) {
            const Vec3& Pr = fieldImage[static_cast<size_t>(r)] = image(P, r);
            fieldImageBelow[static_cast<size_t>(r)] = imageBelow(P, Pr, r);
            for (int j = 0; j < r; ++j) {
                const Vec3& Prj = fieldImage2[static_cast<size_t>(r)][static_cast<size_t>(j)] = image(Pr, j);
                fieldImage2Below[static_cast<size_t>(r)][static_cast<size_t>(j)] = imageBelow(Pr, Prj, j);
            }
        }
        for (int j = 0; j < T.NPLATE; ++j) {
            int& n = secondPlateCount[static_cast<size_t>(j)] = 0;
            for (int r = j + 3; r < T.NPLATE; ++r)
                if (fieldImageBelow[static_cast<size_t>(r)] &&
                    fieldImage2Below[static_cast<size_t>(r)][static_cast<size_t>(j)])
                    secondPlates[static_cast<size_t>(j)][static_cast<size_t>(n++)] = r;
        }
    }
    // Whether X lies on the open side of the plate's plane, clear of it. A ray reflects off a plate only
    // where the points before and after the reflection both do: otherwise the line through the image meets
    // the plane outside the segment, beyond the receiving point or behind the source. A point in the
    // plane (an edge level with a plate further on) is not in front: a ray from it along the plane is
    // the edge's own face reflection, and rounding must not decide it.
    bool inFront(const Vec3& X, int plate) const { return side(X, plate) < 0; }
    // Whether X lies on the plate's closed side, clear of its plane.
    bool behind(const Vec3& X, int plate) const { return side(X, plate) > 0; }
    // Which side of the plate's plane X lies on: -1 the open side, 1 the closed one, 0 within the rounding.
    int side(const Vec3& X, int plate) const {
        const Vec3& V = T.DRV[static_cast<size_t>(2 * plate + 1)];
        const double scale = std::fabs(X.y) + std::fabs(X.z) + std::fabs(V.y) + std::fabs(V.z);
        const double h = dot(X - V, normal(plate));
        return h < -kPlaneTolerance * scale ? -1 : h > kPlaneTolerance * scale ? 1 : 0;
    }
    // Whether X lies in the plate's plane, up to the rounding of the profile's coordinates (lips cut in one
    // level ground lie in each other's planes).
    bool inPlane(const Vec3& X, int plate) const {
        const Vec3 &U = edgeA(plate), &W = edgeA(plate + 1);
        const double wy = W.y - U.y, wz = W.z - U.z, xy = X.y - U.y, xz = X.z - U.z;
        return std::fabs(wy * xz - wz * xy) <=
               1e-9 * (std::fabs(wy) + std::fabs(wz)) * (std::fabs(xy) + std::fabs(xz));
    }
    // Whether edges k and m lie in the plane of the ground that runs into the concave foot of plate f,
    // with more edges in it between (lips cut in level ground): the ray from k to the foot runs along that
    // ground over edge m, which leaves it as it is, as a profile point on the line between two edges does
    // not shadow their path. No ray is diffracted at m towards plate f there.
    bool runsToFootOverEdge(int k, int m, int f) const {
        return f != m + 1 && !convexEdge[static_cast<size_t>(f)] && inPlane(edgeA(m), f - 1) &&
               inPlane(edgeA(k), f - 1);
    }
    // Whether the straight leg from edge a to edge b runs in the plane of a plate between them that
    // touches neither: along the ground of a lip in line with both (lips cut in one level ground).
    bool lipInLineBetween(int a, int b) const {
        for (int j = a + 1; j + 1 < b; ++j)
            if (inPlane(edgeA(a), j) && inPlane(edgeA(b), j))
                return true;
        return false;
    }
    // Whether the ground after edge b, in line with edge a, runs into a concave foot: b is the last lip in
    // line before a rise.
    bool lastLipBeforeFoot(int a, int b) const {
        return b + 1 < T.NPLATE && !convexEdge[static_cast<size_t>(b + 1)] && inPlane(edgeA(a), b);
    }
    // Whether the leg from edge a to edge b grazes level ground and carries no soft field (RAYDIF).
    bool grazesGround(int a, int b) const { return lipInLineBetween(a, b) && !lastLipBeforeFoot(a, b); }
    // Whether plates lstart..lstop block the straight path P1-P2.
    bool blocked(const Vec3& P1, const Vec3& P2, int lstart, int lstop) {
        int b = -1;
        VLOGI1(P1, P2, T, lstart, lstop, b, sink);
        return b == 1;
    }
    // Whether any plate but lo..hi (those the path's start lies on, lo <= hi) blocks the path P1-P2: for a
    // leg to the field point, which may lie before the plate it leaves as well as beyond it.
    bool blockedOutside(const Vec3& P1, const Vec3& P2, int lo, int hi) {
        return (lo > 0 && blocked(P1, P2, 0, lo - 1)) || (hi - lo > 1 && blocked(P1, P2, lo + 1, hi - 1)) ||
               (hi + 1 < T.NPLATE && blocked(P1, P2, hi + 1, T.NPLATE - 1));
    }
    // The point where the line from X along s meets the plate's plane, when it lies inside the plate.
    bool hitAlong(const Vec3& X, const Vec3& s, int plate, Vec3& R) const {
        if (lineMissesStrip(X, s, T, plate))
            return false;
        int L = plate, verdict = 0;
        REFPNT(X, T, L, 1, R, s, verdict, P);
        return refpntHit(L, verdict);
    }
};

// The unit vector from a to b (VECTOR code 3, inline for the tracers' inner loops).
inline Vec3 unitFromTo(const Vec3& a, const Vec3& b) {
    const Vec3 d = b - a;
    const double len = length(d);
    return len != 0 ? (1.0 / len) * d : d;
}

} // namespace kelvd

#endif
