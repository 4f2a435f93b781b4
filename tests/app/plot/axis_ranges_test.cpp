// The axis ranges by run type, auto-zoom and manual, and the scales.

#include "plot/logic/AxisRanges.h"

#include <gtest/gtest.h>

using namespace plot;

namespace {

// Only the ends are set and the point vectors stay empty; these SetAxisRanges calls are checked on
// the ends alone.
PlotTrace Ends(float xlo, float xhi, float ylo, float yhi) {
    PlotTrace t;
    t.Xlo = xlo;
    t.Xhi = xhi;
    t.Ylo = ylo;
    t.Yhi = yhi;
    return t;
}

} // namespace

// Every case gives the data X ends 10 and 90, and Y ends of half and all of yhiData. Only run type
// 1 takes its X range from them (90 to 10); the others use fixed ranges.
TEST(AxisRanges, ByRunType) {
    struct Case {
        std::uint8_t type, yVar;
        float yhiData; // V/m for magnitudes
        float yMax, yMin, yTics;
        std::int16_t yDir;
        float xMax, xMin, xTics;
        std::int16_t xDir;
    };
    // Magnitudes are stored in V/m but ranged in mV/m, rounded up to a half or a whole: 0.42 mV/m
    // gives 0.5, and 12.4 mV/m gives 13.
    const Case cases[] = {
        {3, 1, 40, -100, 100, 11, -1, 24304, 0, 5, 1}, // an approach's CDI
        {3, 11, 40, -100, 100, 11, -1, 24304, 0, 5, 1},
        {1, 2, 40, -500, 500, 11, -1, 90, 10, 11, -1}, // X from the data
        {2, 1, 40, -500, 500, 11, -1, 0, 24304, 5, 1},
        {4, 1, 40, -250, 250, 11, -1, 1.8F, 4.0F, 11, -1},
        {7, 1, 40, -250, 250, 11, -1, 40, -40, 17, 1},
        {4, 3, 0.00042F, 0.5F, 0, 11, 1, 1.8F, 4.0F, 11, -1}, // 0.42 mV/m
        {1, 5, 0.0124F, 13, 0, 10, 1, 90, 10, 11, -1},        // 12.4 mV/m
        {7, 9, 0.0124F, 13, 0, 11, -1, 40, -40, 17, 1},
        {2, 6, 40, 180, -180, 9, 1, 0, 24304, 5, 1},
    };
    for (const Case& c : cases) {
        PlotSettings s;
        SetAxisRanges(s, c.type, c.yVar, Ends(10, 90, c.yhiData / 2, c.yhiData));
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " quantity " << int(c.yVar));
        EXPECT_FLOAT_EQ(s.PlotYMax, c.yMax);
        EXPECT_EQ(s.PlotYMin, c.yMin);
        EXPECT_EQ(s.PlotYTics, c.yTics);
        EXPECT_EQ(s.PlotYDir, c.yDir);
        EXPECT_FLOAT_EQ(s.PlotXMax, c.xMax);
        EXPECT_EQ(s.PlotXMin, c.xMin);
        EXPECT_EQ(s.PlotXTics, c.xTics);
        EXPECT_EQ(s.PlotXDir, c.xDir);
    }
}

TEST(AxisRanges, OtherRunTypesAndManualKeepTheStoredRange) {
    PlotSettings stored;
    stored.PlotXMax = 7;
    stored.PlotYMax = 8;
    stored.PlotXTics = stored.PlotYTics = 3;
    // Run types 0, 5 and 6 must leave every setting as stored.
    for (const std::uint8_t type : {0, 5, 6}) {
        PlotSettings s = stored;
        SetAxisRanges(s, type, 1, Ends(1, 2, 3, 4));
        EXPECT_EQ(s, stored) << int(type);
    }
    PlotSettings manual = stored;
    // With this manual axis mode, run type 3 keeps the stored X and Y maxima instead of its fixed
    // range.
    manual.PlotAxisMode = 1 | 4;
    SetAxisRanges(manual, 3, 1, Ends(1, 2, 3, 4));
    EXPECT_EQ(manual.PlotXMax, 7);
    EXPECT_EQ(manual.PlotYMax, 8);
}

TEST(AxisRanges, AutoZoomFitsTheData) {
    PlotSettings s;
    // With this auto-zoom mode, X takes the data's ends as given, so 24000 to 500 becomes a
    // falling axis. Y is fitted in the mV/m shown: 0.002 and 0.009 V/m give 2 and 9.
    s.PlotAxisMode = 3 | 12;
    SetAxisRanges(s, 3, 3, Ends(24000, 500, 0.002F, 0.009F));
    EXPECT_EQ(s.PlotXMax, 500);
    EXPECT_EQ(s.PlotXMin, 24000);
    EXPECT_EQ(s.PlotXDir, -1);
    EXPECT_EQ(s.PlotXTics, 5);
    EXPECT_FLOAT_EQ(s.PlotYMax, 9); // mV/m, as the data are shown
    EXPECT_FLOAT_EQ(s.PlotYMin, 2);
    EXPECT_EQ(s.PlotYDir, 1);
}

TEST(AxisRanges, EqualYValuesAreWidened) {
    PlotSettings s;
    s.PlotAxisMode = 3 | 12;
    // Both Y ends are 20, and the range is widened to 10 to 30 so it does not collapse to zero
    // span.
    SetAxisRanges(s, 2, 1, Ends(0, 1, 20, 20));
    EXPECT_EQ(s.PlotYMax, 30);
    EXPECT_EQ(s.PlotYMin, 10);
}

TEST(AxisRanges, ZeroSpanKeepsTheScale) {
    PlotSettings s;
    s.PlotAxisMode = 3 | 12;
    PlotScales scales{0.5F, 0.25F};
    // The data span 0 to 900 in X, which moves the X scale from 0.5 to 0.01. The Y span stays
    // zero, so the Y scale keeps its 0.25 instead of being divided by zero.
    SetAxisRanges(s, 2, 1, Ends(0, 900, 0, 0)); // all Y zero: the widened span is still zero
    UpdateScales(s, scales);
    EXPECT_FLOAT_EQ(scales.X, 0.01F);
    EXPECT_EQ(scales.Y, 0.25F);
}

TEST(AxisRanges, DirectionsAndMagnitudeUnits) {
    PlotSettings s;
    s.PlotXMax = -40;
    s.PlotXMin = 40;
    s.PlotYMax = 5;
    s.PlotYMin = 5;
    SetDirections(s);
    EXPECT_EQ(s.PlotXDir, -1);
    EXPECT_EQ(s.PlotYDir, -1);
    PlotTrace t = Ends(0, 1, 0.001F, 0.002F);
    t.Y = {0.001F, 0.002F};
    // With a factor of 1 the points are untouched. With 10 the point 0.002 becomes 2, while the
    // stored end Yhi keeps its 0.002.
    ScaleMagnitudes(t, 1);
    EXPECT_EQ(t.Y[1], 0.002F);
    ScaleMagnitudes(t, 10);
    EXPECT_FLOAT_EQ(t.Y[1], 2.0F);
    EXPECT_EQ(t.Yhi, 0.002F);
}

TEST(AxisRanges, TheXUnitFollowsTheXVariable) {
    struct Case {
        std::uint8_t xAxisVar, plotXUnit, unit;
    };
    const Case cases[] = {
        {2, 0, 2}, {2, 1, 2}, {5, 0, 2},            // angles are degrees whatever unit is chosen
        {1, 0, 0}, {1, 1, 1}, {1, 2, 0}, {3, 1, 1}, // distances in feet or nautical miles, never degrees
        {4, 2, 0}, {0, 1, 1}, {0, 2, 2}, {9, 0, 0}, // X distance; no known variable: the chosen unit
    };
    for (const Case& c : cases)
        EXPECT_EQ(XAxisUnit(c.xAxisVar, c.plotXUnit), c.unit)
            << "variable " << int(c.xAxisVar) << " unit " << int(c.plotXUnit);
}

TEST(AxisRanges, AnXVariableOfTheOtherKindThanTheRunTypesRangeIsRangedToItsData) {
    struct Case {
        std::uint8_t type;
        XKind kind;
        float xlo, xhi; // the data's ends as the stored direction sees them
        float xMax, xMin, xTics;
    };
    // An angle X on a length-ranged run type, or a length X on an angle-ranged one, is fitted to
    // its data. The smaller end goes to PlotXMin and the larger to PlotXMax, whichever way the
    // data run.
    const Case cases[] = {
        {2, XKind::Angle, 0.12F, 5.44F, 5.44F, 0.12F, 5}, // a linear cut's elevation angle
        {2, XKind::Angle, 5.44F, 0.12F, 5.44F, 0.12F, 5}, // smallest at the left either way
        {3, XKind::Angle, 1, 7, 7, 1, 5},
        {4, XKind::Length, 17145, 42954, 42954, 17145, 11},
        {7, XKind::Length, -900, 900, 900, -900, 17},
        // The kind the range is for, or no kind known: the run type's range.
        {2, XKind::Length, 0.12F, 5.44F, 0, 24304, 5},
        {2, XKind::Unknown, 0.12F, 5.44F, 0, 24304, 5},
        {4, XKind::Angle, 2, 4, 1.8F, 4.0F, 11},
        {1, XKind::Angle, 10, 90, 90, 10, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << int(c.type) << " kind " << int(c.kind) << " from " << c.xlo);
        PlotSettings s;
        SetAxisRanges(s, c.type, 1, Ends(c.xlo, c.xhi, -10, 10), c.kind);
        EXPECT_FLOAT_EQ(s.PlotXMax, c.xMax);
        EXPECT_FLOAT_EQ(s.PlotXMin, c.xMin);
        EXPECT_EQ(s.PlotXTics, c.xTics);
    }
}
