/*
 * Checks the viewer's scene helpers with fixed inputs and no shared state. It covers the elevation
 * colour ramp, point-in-polygon, line-plane intersection, the distance helpers and reading the
 * antenna array from its text boxes, which also fills empty boxes. It also checks the grid legend
 * text, the metres-to-feet conversion and where the legend box goes on a scale.
 */
#include "viewer/logic/SceneGeometry.h"
#include "viewer/logic/SceneRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using common::MakeVector;
using common::Vector3;
using namespace viewer;

namespace {

// Compares X, Y and Z as red, green and blue, each within 1e-6.
void ExpectColour(const Vector3& c, float r, float g, float b) {
    EXPECT_NEAR(c.X, r, 1e-6);
    EXPECT_NEAR(c.Y, g, 1e-6);
    EXPECT_NEAR(c.Z, b, 1e-6);
}

TEST(SceneGeometry, ElevationColour) {
    // Height 0 gives green (0.235, 0.702, 0.443), 50 gives white and -50 gives black. Height 25/7
    // lands on the mean of that green and (0.133, 0.545, 0.133). With 0 as the second argument,
    // height 25 still gives the height-0 green, and heights far past either end stay white or
    // black.
    ExpectColour(ElevationColor(0, 1), 0.235F, 0.702F, 0.443F);
    ExpectColour(ElevationColor(50, 1), 1, 1, 1);
    ExpectColour(ElevationColor(-50, 1), 0, 0, 0);
    ExpectColour(ElevationColor(25.0F / 7, 1), (0.235F + 0.133F) / 2, (0.702F + 0.545F) / 2,
                 (0.443F + 0.133F) / 2);
    ExpectColour(ElevationColor(25, 0), 0.235F, 0.702F, 0.443F);
    ExpectColour(ElevationColor(1e30F, 1), 1, 1, 1);
    ExpectColour(ElevationColor(-300.0F / 7, 1), 0, 0, 0);
}

TEST(SceneGeometry, PolygonLineAndDistances) {
    const std::vector<Vector3> square = {MakeVector(0, 0, 0), MakeVector(1, 0, 0), MakeVector(1, 1, 0),
                                         MakeVector(0, 1, 0)};
    struct Case {
        float x;
        float y;
        bool inside;
    };
    // Points on the bottom edge y = 0 count as inside and points on the top edge y = 1 as outside.
    // An empty polygon holds nothing.
    for (const Case& c :
         std::vector<Case>{{0.5F, 0.5F, true}, {1.5F, 0.5F, false}, {0.5F, 0, true}, {0.5F, 1, false}})
        EXPECT_EQ(PointInPolygon(c.x, c.y, square), c.inside) << c.x << " " << c.y;
    EXPECT_FALSE(PointInPolygon(0, 0, {}));

    const Vector3 up = MakeVector(0, 0, 1);
    // The line through (0,0,5) and (1,0,5) never meets the plane z = 0 through the origin, so all
    // three fields are kNoIntersection.
    EXPECT_EQ(IntersectLinePlane(MakeVector(0, 0, 0), up, MakeVector(0, 0, 5), MakeVector(1, 0, 5)),
              MakeVector(kNoIntersection, kNoIntersection, kNoIntersection));
    EXPECT_EQ(IntersectLinePlane(MakeVector(3, 4, 0), up, MakeVector(3, 4, 0), MakeVector(3, 5, 7)),
              MakeVector(3, 4, 0));
    // Going from (0,0,10) towards (2,4,5), z falls 5 per step, so z = 0 comes two steps on, at (4,
    // 8, 0).
    EXPECT_EQ(IntersectLinePlane(MakeVector(0, 0, 0), up, MakeVector(0, 0, 10), MakeVector(2, 4, 5)),
              MakeVector(4, 8, 0));

    // The distance of 5 divided by 2 gives 2.5.
    EXPECT_FLOAT_EQ(ScaledDistance(MakeVector(0, 0, 0), MakeVector(3, 4, 0), 2), 2.5F);
    EXPECT_EQ(PointAlongLine(2, MakeVector(0, 0, 10), MakeVector(0, 0, 0), 3), MakeVector(0, 0, 6));
    // Coincident ends give back that same point.
    EXPECT_EQ(PointAlongLine(2, MakeVector(1, 1, 1), MakeVector(1, 1, 1), 3), MakeVector(1, 1, 1));
}

TEST(SceneRules, ArrayFromTheAntennaBoxes) {
    struct Case {
        int index;
        float mastX;
        float mastY;
        int count;
        std::array<float, 3> heights;
    };
    // Index k means k + 1 antennas, and the mast is read from box 0, box 2 or box 1 in turn. MastX
    // is the negated Y box and MastY the negated X box. Heights are the Z boxes read, so two
    // antennas use boxes 0 and 2, giving heights 1 and 3.
    const std::vector<Case> cases = {
        {0, -10, -100, 1, {1, 0, 0}},
        {1, -30, -300, 2, {1, 3, 0}},
        {2, -20, -200, 3, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        AntennaBoxes boxes;
        boxes.NumAntsIndex = c.index;
        boxes.X = {"100", "200", "300"};
        boxes.Y = {"10", "20", "30"};
        boxes.Z = {"1", "2", "3"};
        const ArrayLayout layout = ReadArray(boxes);
        EXPECT_EQ(layout.MastX, c.mastX);
        EXPECT_EQ(layout.MastY, c.mastY);
        EXPECT_EQ(layout.Count, c.count);
        EXPECT_EQ(layout.Heights, c.heights);
    }
    // With two antennas, ReadArray writes "0" into X[2] from the mast box and into Z[0] and Z[2]
    // from the heights, and leaves X[0], X[1] and Z[1] empty.
    AntennaBoxes empty;
    empty.NumAntsIndex = 1;
    ReadArray(empty);
    EXPECT_EQ(empty.X, (std::array<std::string, 3>{"", "", "0"}));
    EXPECT_EQ(empty.Z, (std::array<std::string, 3>{"0", "", "0"}));
}

TEST(SceneRules, Legend) {
    struct Case {
        bool grids;
        bool side;
        bool elev;
        const char* text;
    };
    // The grids flag gives 500' in side view or 500'x500' otherwise, and the elevation flag
    // appends x50'. The elevation flag alone gives just 50', and neither flag gives Off.
    const std::vector<Case> cases = {
        {true, true, true, "Grid = 500'x50'"},       {true, true, false, "Grid = 500'"},
        {true, false, true, "Grid = 500'x500'x50'"}, {true, false, false, "Grid = 500'x500'"},
        {false, true, true, "Grid = 50'"},           {false, false, true, "Grid = 50'"},
        {false, true, false, "Grid = Off"},          {false, false, false, "Grid = Off"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LegendText(c.grids, c.side, c.elev), c.text);
}

// Each length is multiplied by 3.281, so 10 m becomes 32.81 ft and -2.5 becomes -8.2025, while the
// count stays as it is.
TEST(SceneRules, ArrayInFeetFromTheMetresShown) {
    const ArrayLayout metres{10, -2.5F, 3, {1, 2, 4.5F}};
    const ArrayLayout feet = ArrayInFeet(metres);
    EXPECT_FLOAT_EQ(feet.MastX, 32.81F);
    EXPECT_FLOAT_EQ(feet.MastY, -8.2025F);
    EXPECT_EQ(feet.Count, 3);
    EXPECT_FLOAT_EQ(feet.Heights[0], 3.281F);
    EXPECT_FLOAT_EQ(feet.Heights[1], 6.562F);
    EXPECT_FLOAT_EQ(feet.Heights[2], 14.7645F);
    // A value past a single's range is held at its end rather than becoming infinite.
    EXPECT_EQ(ArrayInFeet({3e38F, 0, 1, {}}).MastX, std::numeric_limits<float>::max());
}

// On the start-up scale (centred on 0, x growing to the left, y upwards, 800 x 600 pixels) the box
// keeps its corner and is at least 0.4/3 by 0.4/11 of the scale.
TEST(SceneRules, LegendBoxKeepsItsCornerAndGrowsToItsText) {
    // The fields are read here as left 10000, top 10000, width and height -20000, on 800 x 600
    // pixels, so one pixel spans 25 by 100/3 units.
    const LegendSpace space{10000, 10000, -20000, -20000, 800, 600};
    const double x2 = -29000.0 / 3, y2 = -108000.0 / 11;    // the kept corner
    const double leastW = 8000.0 / 3, leastH = 8000.0 / 11; // the least box
    const double perPixelX = 25, perPixelY = 100.0 / 3;
    struct Case {
        int textWidth, textHeight;
        double x1, y1;
    };
    // The box is the text plus 8 pixels wide and plus 4 pixels high. So 200 x 30 gives 208 x 34
    // pixels, or 5200 by 1133.3 units. And 50 x 14 gives 1450 by 600, both under the least box of
    // 2666.7 by 727.3, so the least box is used.
    const Case cases[] = {
        {50, 14, x2 + leastW, y2 + leastH},
        {200, 30, x2 + 208 * perPixelX, y2 + 34 * perPixelY}, // the text's size and its margin
        {200, 14, x2 + 208 * perPixelX, y2 + leastH},
    };
    for (const Case& c : cases) {
        const LegendBox box = PlaceLegend(space, c.textWidth, c.textHeight);
        EXPECT_NEAR(box.X2, x2, 1e-9);
        EXPECT_NEAR(box.Y2, y2, 1e-9);
        EXPECT_NEAR(box.X1, c.x1, 1e-9) << c.textWidth;
        EXPECT_NEAR(box.Y1, c.y1, 1e-9) << c.textHeight;
    }
    // A scale growing right and down grows the box the other way.
    const LegendBox mirrored = PlaceLegend({0, 0, 300, 110, 300, 110}, 50, 6);
    EXPECT_NEAR(mirrored.X2, 295, 1e-9);
    EXPECT_NEAR(mirrored.Y2, 109, 1e-9);
    EXPECT_NEAR(mirrored.X1, 295 - 58, 1e-9);
    EXPECT_NEAR(mirrored.Y1, 109 - 10, 1e-9);
}

} // namespace
