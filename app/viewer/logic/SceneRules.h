#pragma once

// The scene's small rules: where the antenna array stands, read from the main window's antenna
// boxes, and the legend's text and box.

#include <array>
#include <string>

namespace viewer {

// The main window's antenna boxes as the viewer reads and writes them: box i belongs to antenna
// i + 1; NumAntsIndex is the index of the set antenna-count button (0, 1 or 2).
struct AntennaBoxes {
    int NumAntsIndex = 0;
    std::array<std::string, 3> X;
    std::array<std::string, 3> Y;
    std::array<std::string, 3> Z;
};

// The array: the mast at (MastX, MastY) = (−Y, −X) of the position antenna's boxes (the software
// picture takes MastY with the other sign), the antennas' heights in order.
struct ArrayLayout {
    float MastX = 0;
    float MastY = 0;
    int Count = 1;
    std::array<float, 3> Heights{};
};

// Which boxes an antenna count uses: the position antenna's box and the height boxes in order.
struct ArrayBoxes {
    int Count;
    int PositionBox;
    std::array<int, 3> HeightBoxes;
};
extern const std::array<ArrayBoxes, 3> kArrayBoxes;

// The box of the antenna whose position places the array and the presets (1 antenna: box 0,
// 2 antennas: box 2, 3 antennas: box 1). An index outside 0..2 counts as 0.
int PositionBoxOf(const AntennaBoxes& boxes);

// The array from the boxes; every box it reads that is empty is set to "0".
ArrayLayout ReadArray(AntennaBoxes& boxes);

// The array in feet, from the metres the boxes show with metres on (each value held as a single).
ArrayLayout ArrayInFeet(const ArrayLayout& metres);

// The legend's text, "Grid = " and what the grids shown measure.
std::string LegendText(bool showGrids, bool sideView, bool showElevGrid);

// The picture's user scale and its size in pixels, as the legend is placed on it. The extents may be
// negative (a scale growing to the left or upwards).
struct LegendSpace {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    int WidthPixels = 1;
    int HeightPixels = 1;
};

// The legend's frame in user units, (X1, Y1) the corner the box grows towards.
struct LegendBox {
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
};

// The box keeps its right and bottom edges (at 2.95/3 of the width and 10.9/11 of the height) and grows
// left and up to the text's size in pixels with a margin, never smaller than 0.4/3 by 0.4/11 of the
// scale; sizes compare by magnitude.
LegendBox PlaceLegend(const LegendSpace& space, int textWidthPixels, int textHeightPixels);

} // namespace viewer
