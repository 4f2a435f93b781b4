// The flexible grid.
#include <filesystem>
#include <string>
#include <vector>

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QTest>

#include "HangBackstop.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Twips.h"
#include "platform/ui/testing/DrawnText.h"
#include "platform/ui/testing/GuiTest.h"

namespace {

using plat::testing::Application;

// Saves the window as a person would see it, in the test output folder.
void SaveWindow(plat::Form& form, const std::string& name) {
    // TEST_OUTPUT_DIR comes from the build. grab draws the window as currently painted, and the
    // PNG is saved for a person to inspect.
    const std::filesystem::path out = std::filesystem::path(TEST_OUTPUT_DIR) / name;
    ASSERT_TRUE(form.Window()->grab().save(QString::fromStdString(out.string()), "PNG")) << name;
}

// Each test gets a 31-row, 5-column grid on a fresh form. With one fixed row and one fixed column,
// the data runs over rows 1 to 30 and columns 1 to 4, and entered records each EnterCell as (row,
// col).
class FlexGridTest : public ::testing::Test {
protected:
    FlexGridTest() {
        form.SetClientSize(6000, 6000);
        grid.Move(0, 90, 4425, 6030);
        grid.SetRows(31);
        grid.SetCols(5);
        // The handler reads Row and Col when it runs, so each entry names the cell being entered.
        grid.EnterCell = [this] { entered.push_back({grid.Row(), grid.Col()}); };
    }
    // Initialised before form and grid in member order, so the application exists first. The
    // constructor body runs after all three.
    QApplication& app = Application();
    plat::Form form{"frmGrid"};
    plat::FlexGrid grid{form, "grdGround"};
    std::vector<std::pair<int, int>> entered;
};

TEST_F(FlexGridTest, FixedCellsAreAddressableAndTheLayoutCanGrowAndShrink) {
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    // Row 0 and column 0 are the fixed cells, and they are read and written like any other cell.
    grid.SetTextMatrix(0, 2, "       Y");
    grid.SetTextMatrix(30, 0, "30");
    grid.SetTextMatrix(1, 2, "-1000.00");
    EXPECT_EQ(grid.TextMatrix(0, 2), "       Y");
    EXPECT_EQ(grid.TextMatrix(30, 0), "30");
    // Shrinking to 10 rows keeps the text of rows that remain, and row 10 is then past the end.
    grid.SetRows(10);
    EXPECT_EQ(grid.TextMatrix(1, 2), "-1000.00");
    EXPECT_THROW(grid.TextMatrix(10, 0), std::out_of_range);
    // Column 5 is one past the last of the 5 columns.
    EXPECT_THROW(grid.SetTextMatrix(0, 5, "x"), std::out_of_range);
    EXPECT_THROW(grid.SetRow(-1), std::out_of_range);
    // Rows added by growing come back empty.
    grid.SetRows(20);
    EXPECT_EQ(grid.TextMatrix(15, 2), "");
    // Clear empties every cell, the fixed ones included, but keeps the row and column counts.
    grid.Clear();
    EXPECT_EQ(grid.TextMatrix(0, 2), "");
    EXPECT_EQ(grid.Rows(), 20);
    EXPECT_EQ(grid.Cols(), 5);
}

TEST_F(FlexGridTest, SettingRowOrColMovesTheCellCollapsesTheSelectionAndEntersTheCell) {
    grid.SetRowSel(5);
    grid.SetColSel(3);
    // Moving the row collapses the selection onto the current cell: RowSel becomes 4 and ColSel
    // becomes 1, the column the grid starts on.
    grid.SetRow(4);
    EXPECT_EQ(grid.RowSel(), 4);
    EXPECT_EQ(grid.ColSel(), 1);
    // The selection end set here is dropped again by SetCol, so RowSel returns to 4.
    grid.SetRowSel(6);
    grid.SetCol(2);
    EXPECT_EQ(grid.RowSel(), 4);
    EXPECT_EQ(grid.ColSel(), 2);
    grid.SetCol(2); // same cell: no EnterCell
    // A selection may lie above and left of the current cell.
    grid.SetRowSel(1);
    grid.SetColSel(1);
    EXPECT_EQ(grid.RowSel(), 1);
    EXPECT_EQ(grid.Row(), 4);
    // SetRowSel and SetColSel enter nothing, and the repeated SetCol(2) adds nothing either.
    EXPECT_EQ(entered, (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}}));
}

TEST_F(FlexGridTest, EnterCellIsNotReenteredWhenItsHandlerMovesTheCell) {
    // Entering column 1 moves on to column 2, as the ground grid does.
    int depth = 0, maxDepth = 0;
    // depth counts nested calls. A maxDepth of 2 would mean the SetCol inside the handler had
    // entered again.
    grid.EnterCell = [&] {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        entered.push_back({grid.Row(), grid.Col()});
        if (grid.Col() == 1) {
            grid.SetTextMatrix(grid.Row(), 1, "0.000");
            grid.SetCol(2);
        }
        --depth;
    };
    grid.SetRow(3);
    grid.SetCol(3);
    // Enters (3,1), and its handler moves to column 2 without another EnterCell, so no (3,2)
    // appears in the list.
    grid.SetCol(1);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.TextMatrix(3, 1), "0.000");
    // The first (3,1) comes from SetRow(3), because the grid starts on column 1.
    EXPECT_EQ(entered, (std::vector<std::pair<int, int>>{{3, 1}, {3, 3}, {3, 1}}));
}

TEST_F(FlexGridTest, UserMovesEnterCellsAndClickFollows) {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window(), backstop::kLimitMs));
    int clicks = 0;
    grid.Click = [&] { ++clicks; };
    auto* view = static_cast<QAbstractScrollArea*>(grid.Widget());
    grid.SetRow(2);
    grid.SetCol(3);
    entered.clear();
    // A point 30 twips (2 pixels) inside the top-left of cell (2,3). Cell positions are relative
    // to the grid widget, so the viewport's offset is subtracted to get viewport coordinates.
    const QPoint inside(plat::TwipsToPixels(grid.CellLeft() + 30) - view->viewport()->x(),
                        plat::TwipsToPixels(grid.CellTop() + 30) - view->viewport()->y());
    // Moves away first so the click has a cell change to make.
    grid.SetRow(1);
    grid.SetCol(1);
    entered.clear();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(QApplication::focusWidget(), view); // keys reach the grid's own handlers
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(view, Qt::Key_Down);
    // Shift+Right extends the selection to column 4 while the current cell stays at (3,3) and
    // nothing is entered.
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.ColSel(), 4);
    EXPECT_EQ(grid.RowSel(), 3);
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Up); // stops at the first data row
    EXPECT_EQ(grid.Row(), 1);
    // The click enters (2,3), Down enters (3,3), and two Ups enter (2,3) and (1,3). Shift+Right
    // and the third Up enter nothing.
    EXPECT_EQ(entered, (std::vector<std::pair<int, int>>{{2, 3}, {3, 3}, {2, 3}, {1, 3}}));
    std::vector<int> keys;
    // KeyDown codes are stored negated so both events can share one list.
    grid.KeyDown = [&](int& code, int) { keys.push_back(-code); };
    grid.KeyPress = [&](int& ascii) { keys.push_back(ascii); };
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClick(view, Qt::Key_5);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    // Delete gives KeyDown 46. The 5 key gives KeyDown 53 and then KeyPress '5'. Ctrl+V gives
    // KeyDown 17 for Ctrl, KeyDown 86 for V, then KeyPress 22.
    EXPECT_EQ(keys, (std::vector<int>{-46, -53, '5', -17, -86, 22}));
}

TEST_F(FlexGridTest, KeyboardMovesScrollTheCurrentCellIntoView) {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window(), backstop::kLimitMs));
    auto* view = static_cast<QAbstractScrollArea*>(grid.Widget());
    grid.SetRow(1);
    grid.SetCol(2);
    grid.SetFocus();
    // Forty Downs from row 1 run past the last row, 30, and stop there.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(view, Qt::Key_Down);
    }
    EXPECT_EQ(grid.Row(), 30);
    EXPECT_GT(grid.TopRow(), 1);
    // The current cell's bottom edge, in pixels, lies within the viewport, with one pixel of slack
    // allowed.
    EXPECT_LE(plat::TwipsToPixels(grid.CellTop() + grid.CellHeight()),
              view->viewport()->y() + view->viewport()->height() + 1);
    // Three PageUps bring the cell back to the first data row, with the grid scrolled to the top.
    QTest::keyClick(view, Qt::Key_PageUp);
    QTest::keyClick(view, Qt::Key_PageUp);
    QTest::keyClick(view, Qt::Key_PageUp);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST_F(FlexGridTest, AHiddenColumnKeepsItsCellsAndTakesNoRoom) {
    grid.SetColWidth(0, 265);
    // Width 0 hides column 1, but its text is still held.
    grid.SetColWidth(1, 0);
    grid.SetColWidth(2, 892);
    grid.SetTextMatrix(1, 1, "0.00");
    EXPECT_EQ(grid.ColWidth(1), 0);
    EXPECT_EQ(grid.TextMatrix(1, 1), "0.00");
    grid.SetRow(1);
    grid.SetCol(1);
    const int hiddenLeft = grid.CellLeft();
    grid.SetCol(2);
    // A hidden column takes no room, so column 2 starts where column 1 does.
    EXPECT_EQ(grid.CellLeft(), hiddenLeft);
    EXPECT_EQ(grid.CellWidth(), 892);
    grid.SetCol(3);
    // Widths are kept in whole pixels: 892 twips becomes 59 pixels, which is 885 twips, so column
    // 3 starts 885 twips after column 2.
    EXPECT_EQ(grid.CellLeft() - hiddenLeft, plat::PixelsToTwips(plat::TwipsToPixels(892)));
    EXPECT_EQ(grid.ColWidth(4), 960); // the default width
}

TEST_F(FlexGridTest, CellGeometryFollowsScrolling) {
    form.Show();
    grid.SetRow(5);
    grid.SetCol(2);
    const int top5 = grid.CellTop();
    const int height = grid.CellHeight();
    // With row 3 shown at the top, row 5's top moves up by two row heights.
    grid.SetTopRow(3);
    EXPECT_EQ(grid.TopRow(), 3);
    EXPECT_EQ(grid.CellTop(), top5 - 2 * height);
}

TEST_F(FlexGridTest, CellBackColoursAreReadable) {
    grid.SetRow(2);
    grid.SetCol(1);
    // 0 is the colour of a cell that has none set.
    EXPECT_EQ(grid.CellBackColor(), 0u);
    // Colours only the current cell, (2,1). Cell (2,2) stays at 0.
    grid.SetCellBackColor(0xC0C0C0);
    grid.SetCol(2);
    EXPECT_EQ(grid.CellBackColor(), 0u);
    grid.SetCol(1);
    EXPECT_EQ(grid.CellBackColor(), 0xC0C0C0u);
    // Clear resets the cell colours as well as the text.
    grid.Clear();
    EXPECT_EQ(grid.CellBackColor(), 0u);
}

// What the model holds is what the control paints: cell colours, the default back colour, a hidden
// column that takes no room, and a change made while Redraw is off once it is on again.
TEST_F(FlexGridTest, TheViewPaintsTheModel) {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window(), backstop::kLimitMs));
    auto* view = static_cast<QAbstractScrollArea*>(grid.Widget());
    // The grid is driven through its GridModel base, using the model's own Select, colour and
    // Redraw calls.
    plat::GridModel& model = grid;
    // Selects the cell to read its geometry, then returns the pixel at its centre in viewport
    // coordinates.
    const auto centre = [&](int row, int col) {
        model.Select(row, col);
        return QPoint(plat::TwipsToPixels(grid.CellLeft() + grid.CellWidth() / 2),
                      plat::TwipsToPixels(grid.CellTop() + grid.CellHeight() / 2)) -
               view->viewport()->pos();
    };
    // Grabs the viewport as painted and converts the chosen pixel into a BGR number.
    const auto shown = [&](QPoint p) {
        return plat::FromQColor(view->viewport()->grab().toImage().pixelColor(p));
    };
    model.SetColWidth(1, 0);
    model.SetCellBackColor(2, 2, 0x0000FF);
    model.SetCellBackColor(3, 3, 0xFF0000);
    const QPoint red = centre(2, 2), blue = centre(3, 3), plain = centre(3, 2);
    // Moves the current cell away, so none of the sampled cells is the current one.
    model.Select(6, 4); // the current cell elsewhere
    EXPECT_EQ(shown(red), 0x0000FFu);
    EXPECT_EQ(shown(blue), 0xFF0000u);
    EXPECT_EQ(shown(plain), plat::kWhite);
    // Hidden column 1 has zero width, so its centre is column 2's left edge. Adding half of column
    // 2's pixel width gives the centre of (2,2).
    EXPECT_EQ(red.x(), centre(2, 1).x() + plat::TwipsToPixels(grid.ColWidth(2)) / 2); // column 1 is hidden

    // Changes made while Redraw is off must show up once it is turned back on.
    model.SetRedraw(false);
    model.SetCellBackColor(2, 2, 0x00FF00);
    // The default back colour, which shows in cells that have no colour of their own.
    model.SetBackColor(0xE0E0E0);
    model.Select(6, 4);
    model.SetRedraw(true);
    EXPECT_EQ(shown(red), 0x00FF00u);
    EXPECT_EQ(shown(plain), 0xE0E0E0u);
}

// A text wider than its cell shows its start (a number's sign and leading digits) and is cut on the
// right; texts that fit stand as before, numbers at the right and other texts at the left.
TEST_F(FlexGridTest, ATextWiderThanItsCellShowsItsStart) {
    struct Case {
        const char* text;
        bool wide;    // wider than the cell
        bool atLeft;  // its ink starts at the room's left end
        bool atRight; // its ink reaches the room's right end
        bool minus;   // its first glyph is a minus sign
    };
    const Case cases[] = {
        {"-12.5", false, false, true, true},           {"-123456.789", true, true, true, true},
        {"-0.03352636", true, true, true, true},       {"98765432.1", true, true, true, false},
        {"Ground grid text", true, true, true, false}, {"Y", false, true, false, false},
    };
    grid.SetColWidth(2, 600); // 40 pixels
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window(), backstop::kLimitMs));
    const QFontMetrics metrics(static_cast<QAbstractScrollArea*>(grid.Widget())->viewport()->font());
    // Rows 1 to 6 of column 2 hold the case texts, in table order.
    for (int i = 0; i < std::ssize(cases); ++i)
        grid.SetTextMatrix(i + 1, 2, cases[i].text);
    // Moves the current cell well away from the texts being measured.
    grid.Select(20, 4);
    SaveWindow(form, "flexgrid_wide_texts.png");
    for (int i = 0; i < std::ssize(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text);
        // Confirms that the wide flag holds for this font: only the wide texts need more than the
        // column's pixel width.
        ASSERT_EQ(metrics.horizontalAdvance(c.text) > plat::TwipsToPixels(grid.ColWidth(2)), c.wide);
        const QImage room = plat::testing::CellTextPicture(grid, i + 1, 2);
        const plat::testing::TextInk ink(room);
        ASSERT_TRUE(ink.Any());
        // Ink within 1 pixel of the left edge counts as starting there, and ink within 3 pixels of
        // the right edge counts as reaching it.
        EXPECT_EQ(ink.Left() <= 1, c.atLeft) << ink.Left();
        EXPECT_EQ(ink.Right() >= room.width() - 3, c.atRight) << ink.Right() << " of " << room.width();
        EXPECT_EQ(ink.StartsWithMinus(), c.minus);
    }
}

TEST_F(FlexGridTest, RedrawFalseSuspendsPainting) {
    auto* view = static_cast<QAbstractScrollArea*>(grid.Widget());
    // Redraw off stops the viewport from updating, and turning it back on restores updates.
    grid.SetRedraw(false);
    EXPECT_FALSE(grid.Redraw());
    EXPECT_FALSE(view->viewport()->updatesEnabled());
    grid.SetTextMatrix(1, 2, "1.000");
    grid.SetRedraw(true);
    EXPECT_TRUE(view->viewport()->updatesEnabled());
}

} // namespace
