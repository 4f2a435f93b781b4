/*
 * Draws the plot on a device context in page units of a thousandth of an inch, mapped onto the
 * page's pixels with an anisotropic mapping. BeginPlot saves the context state in savedState and
 * selects a created font and pen. Each setter swaps the current pen or font for a modified copy
 * and deletes the old one. EndPlot deletes the last created objects and restores the saved state,
 * so Begin and End must be paired and not nested. Line drawing reapplies the page mapping on each
 * call.
 */
#include "plot/mm/modPlot_mm.h"

#include "common/Constants.h"
#include "platform/ui/PictureBox.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace plat;

namespace plot {

namespace {

// The state index of the open page.
int savedState = 0;

const std::string kDefaultFace = "Arial";

// Rounds a page coordinate to whole units, halves to even; held to the device's range.
int Units(double v) {
    // Coordinates are clamped to plus or minus 2^27 before the int cast; a NaN fails the
    // comparison and maps to the lower limit.
    constexpr double kLimit = 1 << 27;
    if (!(v > -kLimit))
        return -static_cast<int>(kLimit);
    return static_cast<int>(std::nearbyint(std::min(v, kLimit)));
}

void SetPage(DeviceContext& dc) {
    dc.SetWindowExtEx(kPageUnitsX, kPageUnitsY);
    dc.SetViewportExtEx(kPagePixelsX, kPagePixelsY);
}

// The current pen is swapped for a stock pen before it is read and deleted, so the pen deleted is
// no longer selected; the caller selects a new pen built from the returned description.
LOGPEN TakePen(DeviceContext& dc) {
    HGDIOBJ old = dc.SelectObject(GetStockObject(BLACK_PEN));
    LOGPEN pen;
    GetObject(old, pen);
    DeleteObject(old);
    return pen;
}

// Page units of a position in inches.
POINT PageUnits(float x, float y) {
    return {Units(static_cast<double>(x) * 1000.0), Units(static_cast<double>(y) * 1000.0)};
}

// The pen set as DrawLine sets it. A trace draws thousands of segments with one pen: it is replaced
// only when it differs.
void UsePen(DeviceContext& dc, Colour colour, int style, int width) {
    LOGPEN pen;
    // Each setter below creates a new pen, so skipping them when the selected pen already matches
    // saves three pen creations per segment.
    if (!GetObject(dc.GetCurrentObject(OBJ_PEN), pen) || pen != LOGPEN{style, width, colour}) {
        SetPenColor(dc, colour);
        SetPenWidth(dc, width);
        SetPenStyle(dc, style);
    }
}

LOGFONT TakeFont(DeviceContext& dc) {
    HGDIOBJ old = dc.SelectObject(GetStockObject(SYSTEM_FONT));
    LOGFONT font;
    GetObject(old, font);
    DeleteObject(old);
    return font;
}

} // namespace

void BeginPlot(DeviceContext& dc) {
    savedState = dc.SaveDC();
    dc.SetMapMode(MM_ANISOTROPIC);
    SetPage(dc);
    dc.SelectObject(
        CreateFontIndirect(LOGFONT{.height = -150, .weight = FW_NORMAL, .faceName = kDefaultFace}));
    dc.SelectObject(CreatePen(PS_SOLID, 6, 0x000000));
    dc.SetBkMode(TRANSPARENT);
}

void BeginPlotOnPicture(PictureBox& box, const std::string& /*name*/) {
    BeginPlot(box.hDC());
}

void EndPlot(DeviceContext& dc) {
    // The created pen and font are swapped out for stock objects and deleted before the state
    // saved by BeginPlot is restored.
    HGDIOBJ pen = dc.SelectObject(GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    HGDIOBJ font = dc.SelectObject(GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    dc.RestoreDC(savedState);
}

void SetPenColor(DeviceContext& dc, Colour colour) {
    LOGPEN pen = TakePen(dc);
    pen.colour = colour;
    dc.SelectObject(CreatePenIndirect(pen));
}

void SetPenWidth(DeviceContext& dc, int width) {
    LOGPEN pen = TakePen(dc);
    pen.width = width;
    dc.SelectObject(CreatePenIndirect(pen));
}

void SetPenStyle(DeviceContext& dc, int style) {
    LOGPEN pen = TakePen(dc);
    pen.style = style;
    dc.SelectObject(CreatePenIndirect(pen));
}

void SetFontSize(DeviceContext& dc, int size, const std::string& faceName) {
    LOGFONT font = TakeFont(dc);
    // Size 10 gives a height of -200, the same sign convention BeginPlot uses.
    font.height = -20 * size;
    font.weight = FW_NORMAL;
    if (!faceName.empty())
        font.faceName = faceName;
    dc.SelectObject(CreateFontIndirect(font));
}

void PlotText(DeviceContext& dc, const std::string& text, float x, float y, int anchor, float angle) {
    HGDIOBJ previous;
    if (angle != 0) {
        previous = dc.SelectObject(GetStockObject(SYSTEM_FONT));
        LOGFONT font;
        GetObject(previous, font);
        // Escapement is in tenths of a degree, so 90 degrees gives 900. Orientation matches it so
        // each character turns with the line.
        font.escapement = Units(static_cast<double>(angle) * 10.0);
        font.orientation = font.escapement;
        dc.SelectObject(CreateFontIndirect(font));
    }
    const int x0 = Units(x);
    const int y0 = Units(y);
    SIZE extent;
    dc.GetTextExtentPoint32(text, extent);
    // anchor / 3 picks the horizontal offset and anchor % 3 the vertical one, each in halves of
    // the text's extent: anchor 0 draws at the point, 4 centres the text, and 8 puts the point at
    // the far corner.
    const double dx = -(anchor / 3) * extent.cx / 2.0;
    const double dy = -(anchor % 3) * extent.cy / 2.0;
    int tx = Units(x0 + dx);
    int ty = Units(y0 + dy);
    if (angle != 0) {
        const double a = static_cast<double>(angle) * common::kPi / 180.0;
        // For rotated text the offset is rotated by the same angle so the anchor stays on the
        // point.
        tx = Units(x0 + dx * std::cos(a) + dy * std::sin(a));
        ty = Units(y0 - dx * std::sin(a) + dy * std::cos(a));
    }
    dc.TextOut(tx, ty, text);
    if (angle != 0) {
        HGDIOBJ rotated = dc.SelectObject(previous);
        DeleteObject(rotated);
    }
}

void PlotTextInches(DeviceContext& dc, const std::string& text, float x, float y, int anchor, float angle,
                    int size, const std::string& faceName, Colour colour) {
    // The viewport extent is saved and restored around the text so the caller's mapping is
    // unchanged; the pen colour is set for the text and reset to black afterwards.
    dc.SetWindowExtEx(kPageUnitsX, kPageUnitsY);
    SIZE viewport;
    dc.GetViewportExtEx(viewport);
    dc.SetViewportExtEx(kPagePixelsX, kPagePixelsY);
    SetPenColor(dc, colour);
    SetFontSize(dc, size, faceName);
    // PlotText takes page units, hence the factor of 1000.
    PlotText(dc, text, x * 1000.0F, y * 1000.0F, anchor, angle);
    dc.SetWindowExtEx(kPageUnitsX, kPageUnitsY);
    dc.SetViewportExtEx(viewport.cx, viewport.cy);
    SetPenColor(dc, 0x000000);
}

void DrawLine(DeviceContext& dc, float x1, float y1, float x2, float y2, Colour colour, int style,
              int width) {
    UsePen(dc, colour, style, width);
    // The page mapping is set again on every draw so that a changed viewport does not shift the
    // line.
    SetPage(dc);
    const POINT from = PageUnits(x1, y1);
    const POINT to = PageUnits(x2, y2);
    dc.MoveToEx(from.x, from.y);
    dc.LineTo(to.x, to.y);
}

void DrawLines(DeviceContext& dc, std::span<const PageSegment> segments, Colour colour, int style,
               int width) {
    if (segments.empty())
        return;
    UsePen(dc, colour, style, width);
    SetPage(dc);
    std::vector<POINT> points;
    points.reserve(2 * segments.size());
    for (const PageSegment& s : segments) {
        points.push_back(PageUnits(s.x1, s.y1));
        points.push_back(PageUnits(s.x2, s.y2));
    }
    // Each segment is its own two-point polyline, and all are drawn in one call; an empty span
    // returns before the pen is touched.
    const std::vector<unsigned> counts(segments.size(), 2);
    dc.PolyPolyline(points, counts);
}

} // namespace plot
