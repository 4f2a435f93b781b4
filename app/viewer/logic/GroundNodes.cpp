/*
 * Reads ground nodes from a grid's rows into four parallel arrays (X, Y, Z, cut number), either as
 * cuts separated by "X" header rows or as a single profile. The rest works on those arrays: the
 * threshold elevation near the origin for each view mode, a test of whether a triangle lies on the
 * runway, quads joining consecutive cuts, a cached Delaunay mesh, and a conversion to feet.
 * TerrainQuads assumes the nodes are stored cut by cut, in the order LoadCuts adds them.
 */
#include "viewer/logic/GroundNodes.h"

#include "common/Constants.h"
#include "platform/grid/GridModel.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using common::Vector3;

namespace viewer {
namespace {

// A column beyond the grid reads as an empty cell, which stops either loader.
std::string Cell(const plat::GridModel& grid, int row, int col) {
    return col < grid.Cols() ? grid.TextMatrix(row, col) : std::string();
}

// Val of the text as a single, or nothing when it lies beyond a single's range.
std::optional<float> SingleValue(const std::string& text) {
    // A value past a single's range, such as 1e39, gives nothing, and the loader stops there.
    double v = 0;
    try {
        v = plat::Val(text);
    } catch (const plat::OverflowError&) {
        return std::nullopt;
    }
    if (std::fabs(v) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(v);
}

void AddNode(GroundNodes& nodes, float x, float y, float z, int cut) {
    nodes.NodeX.push_back(x);
    nodes.NodeY.push_back(y);
    nodes.NodeZ.push_back(z);
    nodes.NodeCut.push_back(cut);
}

// Row 0 is never read, and loading stops at the first empty or unreadable cell. Nodes before any
// header belong to cut 0. For example, rows (1,2,3), X, (4,5,6), (7,8,9) give cuts 0 and 1 and
// CutNodeCount [1, 2]. A header first pushes a count of 0.
GroundNodes LoadCuts(const plat::GridModel& grid) {
    GroundNodes nodes;
    bool header = false;
    int counter = 0;
    for (int row = 1; row < grid.Rows(); ++row) {
        const std::string c1 = plat::Trim(Cell(grid, row, 1));
        if (c1.empty())
            break;
        if (plat::UCase(c1) == "X") {
            header = true;
            continue;
        }
        const std::string c2 = Cell(grid, row, 2);
        const std::string c3 = Cell(grid, row, 3);
        if (c2.empty() || c3.empty())
            break;
        const std::optional<float> x = SingleValue(c1);
        const std::optional<float> y = SingleValue(c2);
        const std::optional<float> z = SingleValue(c3);
        if (!x || !y || !z)
            break;
        if (header) {
            nodes.CutNodeCount.push_back(counter);
            ++nodes.CutCount;
            counter = 0;
            header = false;
        }
        AddNode(nodes, *x, *y, *z, nodes.CutCount);
        ++counter;
    }
    // Closes the last cut, even when it holds no node.
    nodes.CutNodeCount.push_back(counter);
    ++nodes.CutCount;
    return nodes;
}

// Column 2 goes into both x and negated y, so 120 gives the node (120, −120, z). Each row needs
// exactly "X" in column 4.
GroundNodes LoadProfile(const plat::GridModel& grid) {
    GroundNodes nodes;
    for (int row = 1; row < grid.Rows(); ++row) {
        const std::string c2 = Cell(grid, row, 2);
        const std::string c3 = Cell(grid, row, 3);
        if (plat::Trim(Cell(grid, row, 4)) != "X" || c2.empty() || c3.empty())
            break;
        const std::optional<float> y = SingleValue(c2);
        const std::optional<float> z = SingleValue(c3);
        if (!y || !z)
            break;
        AddNode(nodes, *y, -*y, *z, 1);
    }
    nodes.CutCount = nodes.NodeCount();
    return nodes;
}

// The nearest node at or above / at or below 0 found so far, with its elevation.
struct Bound {
    // The bound starts at ±kThresholdNotFound, so any nearer node replaces it.
    float at;
    float z = 0;
    bool found = false;
};

// A node at y = 0 decides at once. Otherwise z is interpolated to y = 0 between the nearest nodes
// on either side. For example, (10, z 5) and (−30, z 1) give 1 + 4 × 30 / 40 = 4.
float SideViewThreshold(const GroundNodes& nodes) {
    Bound up{kThresholdNotFound};
    Bound low{-kThresholdNotFound};
    for (int i = 0; i < nodes.NodeCount(); ++i) {
        const float y = nodes.NodeY[i];
        if (y == 0)
            return nodes.NodeZ[i];
        if (y > 0 && y <= up.at)
            up = {y, nodes.NodeZ[i], true};
        else if (y < 0 && y >= low.at)
            low = {y, nodes.NodeZ[i], true};
    }
    if (!up.found || !low.found)
        return kThresholdNotFound;
    if (up.at == low.at)
        return 0;
    return low.z + (up.z - low.z) * (-low.at) / (up.at - low.at);
}

// A node narrows the y bounds only while its x is within the current x bounds, and the reverse, so
// the result depends on node order. The y bounds, updated first, already apply to the same node's
// x test.
float FreeViewThreshold(const GroundNodes& nodes) {
    Bound xUp{kThresholdNotFound};
    Bound xLow{-kThresholdNotFound};
    Bound yUp{kThresholdNotFound};
    Bound yLow{-kThresholdNotFound};
    for (int i = 0; i < nodes.NodeCount(); ++i) {
        const float x = nodes.NodeX[i];
        const float y = nodes.NodeY[i];
        const float z = nodes.NodeZ[i];
        if (xLow.at <= x && x <= xUp.at) {
            if (y >= 0 && y <= yUp.at)
                yUp = {y, z, true};
            else if (y < 0 && y >= yLow.at)
                yLow = {y, z, true};
        }
        if (yLow.at <= y && y <= yUp.at) {
            if (x >= 0 && x <= xUp.at)
                xUp = {x, z, true};
            else if (x < 0 && x >= xLow.at)
                xLow = {x, z, true};
        }
    }
    if (!xUp.found || !xLow.found || !yUp.found || !yLow.found)
        return kThresholdNotFound;
    return std::max({xUp.z, xLow.z, yUp.z, yLow.z}) + 0.5F;
}

} // namespace

GroundNodes LoadGroundNodes(const plat::GridModel& grid, bool threeD) {
    return threeD ? LoadCuts(grid) : LoadProfile(grid);
}

float UpdateThresholdElevation(const GroundNodes& nodes, bool freeView) {
    return freeView ? FreeViewThreshold(nodes) : SideViewThreshold(nodes);
}

// Only x is shifted by origin.X. For example, with length 100 and origin.X 50, a corner at X −120
// lies at −70, inside.
int TriangleInRunway(const Vector3& p1, const Vector3& p2, const Vector3& p3, const Vector3& origin,
                     float length, float width) {
    const float halfW = width / 2;
    for (const Vector3* p : {&p1, &p2, &p3}) {
        const float x = origin.X + p->X;
        if (x < -length || x > 0 || p->Y < -halfW || p->Y > halfW)
            return 0;
    }
    return 1;
}

// Counts [3, 2] give one quad {0, 1, 4, 3}; the longer cut's extra nodes are left out.
std::vector<std::array<int, 4>> TerrainQuads(const GroundNodes& nodes) {
    std::vector<std::array<int, 4>> quads;
    int start = 0;
    const int cuts = static_cast<int>(nodes.CutNodeCount.size());
    for (int j = 0; j + 1 < cuts; ++j) {
        const int next = start + nodes.CutNodeCount[j];
        const int shared = std::min(nodes.CutNodeCount[j], nodes.CutNodeCount[j + 1]);
        for (int i = 0; i + 1 < shared; ++i)
            quads.push_back({start + i, start + i + 1, next + i + 1, next + i});
        start = next;
    }
    return quads;
}

// Rebuilds only when X, Y or Z differ from the copies held; NodeCut is not compared. The reference
// points at the cached mesh, which a later call with other nodes replaces.
const DelaunayMesh& GroundMesh::For(const GroundNodes& nodes) {
    if (!built_ || x_ != nodes.NodeX || y_ != nodes.NodeY || z_ != nodes.NodeZ) {
        x_ = nodes.NodeX;
        y_ = nodes.NodeY;
        z_ = nodes.NodeZ;
        mesh_ = BuildDelaunayMesh(x_, y_, z_);
        built_ = true;
    }
    return mesh_;
}

// Cut numbers are untouched, and a second call scales again.
void NodesToFeet(GroundNodes& nodes) {
    for (auto* values : {&nodes.NodeX, &nodes.NodeY, &nodes.NodeZ})
        for (float& v : *values)
            v *= common::kFeetPerMetreSingle;
}

} // namespace viewer
