// The array grid editor's window off screen: what loading shows for each kind of array, and a
// cell typed into, stored by Enter, discarded by Escape, and rows deleted and inserted by key.

#include "HangBackstop.h"
#include "editors/arrayedit/frmArrayEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/testing/GuiTest.h"
#include "shell/model/ModelVariables.h"

#include <QApplication>
#include <QTest>

using namespace shell;

namespace {

// Each test shows the editor through Shown and may leave it open, because TearDown deletes every
// window instance and resets the model for the next test.
class ArrayEditWindow : public ::testing::Test {
protected:
    void TearDown() override {
        plat::DeleteWindowInstances();
        // Resetting the model clears the Facility set by Shown, so no test depends on the array
        // kind chosen by an earlier one.
        Model() = ModelVariables{};
    }
    // Facility is written before Show, so the window loads that array kind: here 1 gives the
    // glideslope layout and 2 the localizer layout. The returned window is the one frmArrayEdit()
    // hands out, not a copy.
    class frmArrayEdit& Shown(std::uint8_t facility) {
        Model().Facility = facility;
        class frmArrayEdit& w = frmArrayEdit();
        w.Show();
        // The wait is bounded by the backstop limit, so a window that never activates fails the
        // check instead of stalling the run.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.Window(), backstop::kLimitMs));
        return w;
    }
    // Keys go to whichever widget holds focus, so callers focus the grid first or rely on the cell
    // box having taken it. An int is accepted so that characters such as '5' can be passed, since
    // Qt's digit key codes equal their ASCII codes.
    static void Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), m);
    }
    plat::testing::ScriptedServices services_;
};

TEST_F(ArrayEditWindow, LoadsAGlideSlopeOrALocalizerArray) {
    {
        auto& w = Shown(1);
        EXPECT_EQ(w.Caption(), "Edit Glideslope Array");
        EXPECT_TRUE(w.cmdCalculate->Visible());
        EXPECT_TRUE(w.txtInData(6).Visible());
        EXPECT_EQ(w.grdArray(1).Cols(), 10);
        EXPECT_EQ(w.grdArray(2).Rows(), 100);
        EXPECT_EQ(w.grdArray(1).TextMatrix(0, 2), "X(ft)            ");
        EXPECT_EQ(w.grdArray(1).ColWidth(0), 0);
        EXPECT_EQ(w.WorkingUnit(), 1.0);
        EXPECT_EQ(w.SelectedUnit(), 1);
        EXPECT_EQ(w.txtInData(1).Text(), "-99999.999");
        EXPECT_FALSE(w.mnuEdit->Visible());
        // Deleting the glideslope window here makes the next Shown load a new instance for
        // facility 2, rather than returning the one already shown.
        plat::DeleteWindowInstances();
    }
    auto& w = Shown(2);
    EXPECT_EQ(w.Caption(), "Edit Localizer Array");
    EXPECT_FALSE(w.cmdCalculate->Visible());
    EXPECT_FALSE(w.lblCalculate->Visible());
    EXPECT_FALSE(w.txtInData(6).Visible());
    EXPECT_EQ(w.grdArray(2).Cols(), 12);
    EXPECT_EQ(w.grdArray(2).TextMatrix(0, 11), "CLR Phs(deg)");
}

// Enter stores the box text and moves one column right: "50" lands in (3,2) and the current cell
// becomes (3,3). At column 11 the move wraps to column 1 of the next row.
TEST_F(ArrayEditWindow, TypingStoresWithEnterAndDiscardsWithEscape) {
    auto& w = Shown(2);
    plat::FlexGrid& g = w.grdArray(1);
    g.SetRow(3);
    g.SetCol(2);
    g.SetFocus();
    Key('5');
    ASSERT_TRUE(w.txtData->Visible());
    EXPECT_EQ(w.txtData->Text(), "5");
    Key('0');
    Key(Qt::Key_Return);
    EXPECT_FALSE(w.txtData->Visible());
    EXPECT_EQ(g.TextMatrix(3, 2), "50");
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 3);

    // The typed 7 opens the box on (3,3), and Escape hides it without writing, so the cell keeps
    // its empty text.
    Key('7');
    Key(Qt::Key_Escape);
    EXPECT_FALSE(w.txtData->Visible());
    EXPECT_EQ(g.TextMatrix(3, 3), "");

    g.SetCol(11);
    g.SetFocus();
    Key(Qt::Key_Return); // opens the box on the cell's own text
    EXPECT_EQ(w.txtData->Text(), "");
    Key('1');
    Key(Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(3, 11), "1");
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.Col(), 1);
}

// Delete removes the selected rows 4 to 6, so later rows move up three: 7 reaches row 4, 99
// reaches row 96, and row 97 is left empty. Insert at row 2 then opens an empty row and pushes the
// rest down one, moving "2" to row 3 and "7" from row 4 to row 5.
TEST_F(ArrayEditWindow, DeleteAndInsertKeysMoveTheSelectedRows) {
    auto& w = Shown(1);
    plat::FlexGrid& g = w.grdArray(2);
    // Column 1 holds each row's own number, so every shift shows as a changed number.
    for (int r = 1; r < 100; ++r)
        g.SetTextMatrix(r, 1, std::to_string(r));
    g.SetRow(4);
    g.SetCol(1);
    g.SetRowSel(6);
    g.SetFocus();
    Key(Qt::Key_Delete);
    EXPECT_EQ(g.TextMatrix(4, 1), "7");
    EXPECT_EQ(g.TextMatrix(96, 1), "99");
    EXPECT_EQ(g.TextMatrix(97, 1), "");
    g.SetRow(2);
    Key(Qt::Key_Insert);
    EXPECT_EQ(g.TextMatrix(2, 1), "");
    EXPECT_EQ(g.TextMatrix(3, 1), "2");
    EXPECT_EQ(g.TextMatrix(5, 1), "7");
}

} // namespace
