/*
 * Reads the antenna array's mast position and heights from the main window's antenna boxes,
 * converts them to feet, picks the legend's text and places the legend's frame. The antenna-count
 * index selects a row of kArrayBoxes. That row names the box whose X and Y give the mast and the Z
 * boxes that give the heights in order. Empty boxes the array reads are filled with "0" in place,
 * so the caller can write the boxes back.
 */
#include "viewer/logic/SceneRules.h"

#include "common/Constants.h"
#include "viewer/logic/BoxValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace viewer {
namespace {

// The box is filled with "0" before parsing, so the caller's copy shows what was read.
float ReadBox(std::string& box) {
    if (box.empty())
        box = "0";
    return BoxSingle(box);
}

struct Legend {
    bool grids;
    int sideView; // −1: either
    bool elevGrid;
    const char* suffix;
};
// Rows are tried in order and the first match wins; a sideView of -1 matches either view. For
// example, grids on, side view and elevation grid off give "500'".
constexpr std::array<Legend, 6> kLegend{{
    {true, 1, true, "500'x50'"},
    {true, 1, false, "500'"},
    {true, 0, true, "500'x500'x50'"},
    {true, 0, false, "500'x500'"},
    {false, -1, true, "50'"},
    {false, -1, false, "Off"},
}};

} // namespace

// One row per antenna-count index. Index 1, for example, means 2 antennas: the mast comes from box
// 2 and the heights from Z[0] and Z[2].
const std::array<ArrayBoxes, 3> kArrayBoxes{{
    {1, 0, {0, 0, 0}},
    {2, 2, {0, 2, 0}},
    {3, 1, {0, 1, 2}},
}};

int PositionBoxOf(const AntennaBoxes& boxes) {
    // Any index outside 0..2 falls back to row 0 (one antenna), so the table is never read out of
    // range.
    const int index = boxes.NumAntsIndex >= 0 && boxes.NumAntsIndex <= 2 ? boxes.NumAntsIndex : 0;
    return kArrayBoxes[static_cast<std::size_t>(index)].PositionBox;
}

ArrayLayout ReadArray(AntennaBoxes& boxes) {
    const int index = boxes.NumAntsIndex >= 0 && boxes.NumAntsIndex <= 2 ? boxes.NumAntsIndex : 0;
    const ArrayBoxes& use = kArrayBoxes[static_cast<std::size_t>(index)];
    ArrayLayout layout;
    layout.Count = use.Count;
    const auto k = static_cast<std::size_t>(use.PositionBox);
    // The axes swap and both change sign: X "10" and Y "3" in the position box give MastX -3 and
    // MastY -10.
    layout.MastX = -ReadBox(boxes.Y[k]);
    layout.MastY = -ReadBox(boxes.X[k]);
    // Only the first Count heights are written; the rest keep their default 0.
    for (int i = 0; i < use.Count; ++i)
        layout.Heights[static_cast<std::size_t>(i)] =
            ReadBox(boxes.Z[static_cast<std::size_t>(use.HeightBoxes[i])]);
    return layout;
}

std::string LegendText(bool showGrids, bool sideView, bool showElevGrid) {
    for (const Legend& row : kLegend) {
        if (row.grids == showGrids && row.elevGrid == showElevGrid &&
            (row.sideView < 0 || (row.sideView == 1) == sideView))
            return std::string("Grid = ") + row.suffix;
    }
    return "Grid = Off";
}

ArrayLayout ArrayInFeet(const ArrayLayout& metres) {
    // The product is formed in double from the float value, then held as a single.
    const auto feet = [](float v) { return HeldSingle(double{v} * common::kFeetPerMetreSingle); };
    ArrayLayout array = metres;
    array.MastX = feet(array.MastX);
    array.MastY = feet(array.MastY);
    for (float& h : array.Heights)
        h = feet(h);
    return array;
}

LegendBox PlaceLegend(const LegendSpace& space, int textWidthPixels, int textHeightPixels) {
    // User units per pixel carry the scale's sign, so on a scale growing leftwards perPixelX is
    // negative.
    const double perPixelX = space.Width / space.WidthPixels;
    const double perPixelY = space.Height / space.HeightPixels;
    const auto smaller = [](double a, double b) { return std::abs(a) < std::abs(b); };
    LegendBox box;
    box.X2 = space.Left + space.Width * 2.95 / 3;
    box.Y2 = space.Top + space.Height * 10.9 / 11;
    // max with a magnitude comparison keeps the larger size together with its sign. With Width
    // -30000, 750 pixels and text 100 pixels wide: perPixelX -40, text -4320 against minimum
    // -4000, so -4320 wins and X1 = -19500 + 4320 = -15180.
    box.X1 = box.X2 - std::max(space.Width * 0.4 / 3, (textWidthPixels + 8) * perPixelX, smaller);
    box.Y1 = box.Y2 - std::max(space.Height * 0.4 / 11, (textHeightPixels + 4) * perPixelY, smaller);
    return box;
}

} // namespace viewer
