// The element parameters dialog: shown from the records, "Done" stores all twelve words, "Cancel"
// and the close box store nothing.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include "HangBackstop.h"
#include "editors/elemparm/frmElemParm.h"
#include "platform/ui/Form.h"
#include "platform/ui/testing/GuiTest.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/model/ModelVariables.h"

using namespace shell;

namespace {

using plat::testing::WaitFor;

// SetUp gives each of the three antenna records its own values before the dialog opens: Alpha is
// 0.5·k and Phi2 is k. Phi3 has more digits than the dialog shows, so that field tests the
// rounding on display.
class ElementDialog : public ::testing::Test {
protected:
    void SetUp() override {
        services_ = std::make_unique<plat::testing::ScriptedServices>();
        Model() = ModelVariables{};
        for (int k = 1; k <= 3; ++k) {
            AntennaRec& r = Model().Ant(k);
            r.Alpha = 0.5F * static_cast<float>(k);
            r.Phi1 = -45.0F;
            r.Phi2 = static_cast<float>(k);
            r.Phi3 = 1.23456789F;
        }
        Model().NumAnts = 1; // every column is shown and stored whatever the number in use
    }
    // Windows are deleted before the services are released, so no dialog is left in place after
    // them.
    void TearDown() override {
        plat::DeleteWindowInstances();
        services_.reset();
    }

    // Opens the dialog modally and runs `inside` from within its loop; returns once it has closed.
    static void Open(const std::function<void(class frmElemParm&)>& inside) {
        // Show with Modal returns only when the dialog closes, so the checks are queued and then
        // run from inside its loop. Each `inside` has to close the dialog itself. An ASSERT in
        // this lambda leaves only the lambda, so a dialog that never activates skips `inside` and
        // lets the failure show.
        plat::testing::Queue([inside] {
            class frmElemParm& d = frmElemParm();
            ASSERT_TRUE(QTest::qWaitForWindowActive(d.Window(), backstop::kLimitMs));
            inside(d);
        });
        frmElemParm().Show(plat::Form::Modality::Modal);
        // Once Show returns, the dialog has to be unloaded or hidden. If either holds, the modal
        // loop has ended.
        EXPECT_FALSE(frmElemParm().IsLoaded() && frmElemParm().Visible());
    }
    // New texts in all twelve boxes, the last one typed and left in the box (focus not moved on).
    static void EditAll(class frmElemParm& d) {
        // Box (r, i) gets 10·r + i + 1. Alpha becomes 1 to 3, Phi1 11 to 13, Phi2 21 to 23 and
        // Phi3 31 to 33, and each index i belongs to antenna i + 1.
        plat::ControlArray<plat::TextBox>* rows[] = {&d.txtAntAlpha, &d.txtAntPhi1, &d.txtAntPhi2,
                                                     &d.txtAntPhi3};
        for (int r = 0; r < 4; ++r) {
            for (int i = 0; i < 3; ++i)
                (*rows[r])(i).SetText(std::to_string(10 * r + i + 1));
        }
        plat::TextBox& last = d.txtAntPhi3(2);
        last.SetFocus();
        // Waiting for focus makes the Delete and the typed "1m" go through the box's own key
        // handling. The Done test expects that box to end up read as one metre.
        ASSERT_TRUE(WaitFor([&] { return last.HasFocus(); }));
        QTest::keyClick(last.Editor(), Qt::Key_Delete);
        QTest::keyClicks(last.Editor(), "1m");
    }

    std::unique_ptr<plat::testing::ScriptedServices> services_;
};

// Box index i shows antenna i + 1. Alpha 0.5 appears in box 0 and 1.5 in box 2, and Phi3 is cut to
// seven significant digits.
TEST_F(ElementDialog, ShowsTheRecordsAndDoneStoresAllTwelveWords) {
    std::string shown[3][4];
    Open([&](class frmElemParm& d) {
        for (int i = 0; i < 3; ++i) {
            shown[i][0] = d.txtAntAlpha(i).Text();
            shown[i][1] = d.txtAntPhi1(i).Text();
            shown[i][2] = d.txtAntPhi2(i).Text();
            shown[i][3] = d.txtAntPhi3(i).Text();
        }
        EXPECT_EQ(d.Caption(), "Element Parameters");
        EditAll(d);
        // The box last typed in is converted and guarded when the button takes the focus.
        QTest::mouseClick(d.Command1->Widget(), Qt::LeftButton);
    });
    EXPECT_EQ(shown[0][0], "0.5");
    EXPECT_EQ(shown[2][0], "1.5");
    EXPECT_EQ(shown[1][1], "-45");
    EXPECT_EQ(shown[1][2], "2");
    EXPECT_EQ(shown[0][3], "1.234568"); // seven significant digits
    // Each antenna k stores the texts EditAll wrote: Alpha k, Phi1 10 + k and Phi2 20 + k. Antenna
    // 3's Phi3 comes from the "1m" box, so it is checked apart.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const AntennaRec& r = Model().Ant(k);
        EXPECT_FLOAT_EQ(r.Alpha, static_cast<float>(k));
        EXPECT_FLOAT_EQ(r.Phi1, static_cast<float>(10 + k));
        EXPECT_FLOAT_EQ(r.Phi2, static_cast<float>(20 + k));
        if (k < 3) {
            EXPECT_FLOAT_EQ(r.Phi3, static_cast<float>(30 + k));
        }
    }
    EXPECT_NEAR(Model().Ant(3).Phi3, 3.28, 1e-5); // "1m" read as metres in feet
}

TEST_F(ElementDialog, CancelAndTheCloseBoxStoreNothing) {
    // One closer presses Cancel (Command2), and the other closes the window as the close box
    // would.
    const std::function<void(class frmElemParm&)> closers[] = {
        [](class frmElemParm& d) { QTest::mouseClick(d.Command2->Widget(), Qt::LeftButton); },
        [](class frmElemParm& d) { d.Window()->close(); },
    };
    for (const auto& close : closers) {
        // A snapshot is taken before each round and the whole model is compared afterwards, so any
        // field stored by either way of closing fails the test.
        const ModelVariables before = Model();
        Open([&](class frmElemParm& d) {
            EditAll(d);
            close(d);
        });
        EXPECT_EQ(Model(), before);
    }
}

// A box holding text that is not a number is rewritten as "0.0" when Enter is pressed, and focus
// moves on to the next antenna's Alpha box. Setting Command1 then closes the dialog as Done and
// stores that 0 for antenna 1.
TEST_F(ElementDialog, EnterConvertsGuardsAndMovesOn) {
    std::string afterEnter;
    Open([&](class frmElemParm& d) {
        plat::TextBox& box = d.txtAntAlpha(0);
        box.SetFocus();
        ASSERT_TRUE(WaitFor([&] { return box.HasFocus(); }));
        QTest::keyClicks(box.Editor(), "x");
        QTest::keyClick(box.Editor(), Qt::Key_Return);
        ASSERT_TRUE(WaitFor([&] { return d.txtAntAlpha(1).HasFocus(); }));
        afterEnter = box.Text();
        d.Command1->SetValue(true);
    });
    EXPECT_EQ(afterEnter, "0.0");
    EXPECT_FLOAT_EQ(Model().Ant(1).Alpha, 0.0F);
}

// The queued callback runs inside the dialog's modal loop. It records IsModal there and presses
// Cancel, so the menu handler can return.
TEST(ElementDialogMenu, TheMainWindowsMenuItemOpensItModally) {
    plat::testing::ScriptedServices services;
    Model() = ModelVariables{};
    class frmMain& w = frmMain();
    bool modal = false;
    plat::testing::Queue([&] {
        modal = frmElemParm().IsModal();
        frmElemParm().Command2->SetValue(true);
    });
    // This checks that a handler is attached before it is called.
    ASSERT_TRUE(w.Menu("mnuElemParm").Click);
    w.Menu("mnuElemParm").Click();
    EXPECT_TRUE(modal);
    plat::DeleteWindowInstances();
}

} // namespace
