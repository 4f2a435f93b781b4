// Focus events: only moves between the program's controls count.
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include "HangBackstop.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/GuiTest.h"

namespace {

using plat::testing::Application;

// A form with two text boxes, a button and a combo box whose focus handlers each append
// "name.Event" to log, so a test can compare the exact order in which events fired.
struct TestWindow : plat::Form {
    TestWindow() : plat::Form("frmTest") {
        SetClientSize(4000, 3000);
        txtA.Move(100, 100, 1200, 300);
        txtB.Move(100, 500, 1200, 300);
        cmdGo.Move(100, 900, 1200, 400);
        cmbList.Move(100, 1500, 1200, 300);
        // Each text box's name is captured by value, so every lambda keeps its own string after
        // the loop variable goes away.
        for (auto* box : {&txtA, &txtB}) {
            const std::string name = box->Name();
            box->GotFocus = [this, name] { log.push_back(name + ".GotFocus"); };
            box->LostFocus = [this, name] { log.push_back(name + ".LostFocus"); };
        }
        cmdGo.GotFocus = [this] { log.push_back("cmdGo.GotFocus"); };
        cmdGo.LostFocus = [this] { log.push_back("cmdGo.LostFocus"); };
        cmdGo.Click = [this] { log.push_back("cmdGo.Click"); };
        cmbList.AddItem("one");
        cmbList.AddItem("two");
        cmbList.GotFocus = [this] { log.push_back("cmbList.GotFocus"); };
        cmbList.LostFocus = [this] { log.push_back("cmbList.LostFocus"); };
    }
    // Member initializers run before the constructor body, so these controls already exist when
    // the body moves them and sets their handlers.
    plat::TextBox txtA{*this, "txtA"};
    plat::TextBox txtB{*this, "txtB"};
    plat::CommandButton cmdGo{*this, "cmdGo"};
    plat::ComboBox cmbList{*this, "cmbList"};
    std::vector<std::string> log;
};

class FocusTest : public ::testing::Test {
protected:
    // The window must be active and txtA focused before the test starts; the log is then cleared,
    // which drops the txtA.GotFocus that showing the window fires.
    void SetUp() override {
        Application();
        w = std::make_unique<TestWindow>();
        w->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w->Window(), backstop::kLimitMs));
        w->txtA.SetFocus();
        ASSERT_TRUE(plat::testing::WaitFor([&] { return w->txtA.HasFocus(); }));
        w->log.clear();
    }
    std::unique_ptr<TestWindow> w;
};

// Each move fires LostFocus on the old control before GotFocus on the new one. Tab gives
// txtA.LostFocus and txtB.GotFocus, SetFocus back gives txtB.LostFocus and txtA.GotFocus, and the
// click gives txtA.LostFocus and txtB.GotFocus again.
TEST_F(FocusTest, MovesBetweenControlsFireLostThenGot) {
    QTest::keyClick(w->txtA.Widget(), Qt::Key_Tab);
    w->txtA.SetFocus();
    QTest::mouseClick(w->txtB.Widget(), Qt::LeftButton);
    EXPECT_EQ(w->log, (std::vector<std::string>{"txtA.LostFocus", "txtB.GotFocus", "txtB.LostFocus",
                                                "txtA.GotFocus", "txtA.LostFocus", "txtB.GotFocus"}));
    EXPECT_EQ(w->ActiveControl(), &w->txtB);
}

// Clicking the button moves the focus to it first, so the text box's LostFocus and the button's
// GotFocus are both logged before Click.
TEST_F(FocusTest, ButtonClickComesAfterTheLostFocusOfTheFocusedControl) {
    QTest::mouseClick(w->cmdGo.Widget(), Qt::LeftButton);
    EXPECT_EQ(w->log, (std::vector<std::string>{"txtA.LostFocus", "cmdGo.GotFocus", "cmdGo.Click"}));
}

// Focus leaving for another form and then coming back logs nothing. The message after << is built
// only when the expectation fails, which means the log is not empty, so front() is valid there.
TEST_F(FocusTest, AnotherWindowTakingOverFiresNothing) {
    plat::Form other("frmOther");
    other.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.Window(), backstop::kLimitMs));
    w->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->Window(), backstop::kLimitMs));
    EXPECT_TRUE(w->txtA.HasFocus());
    EXPECT_TRUE(w->log.empty()) << w->log.front();
}

TEST_F(FocusTest, AModalWindowTakingOverFiresNothing) {
    plat::Form dialog("frmDialog");
    bool shown = false;
    // The queued lambda runs inside the modal event loop that Show(Modal) enters. It waits for the
    // dialog to become active and then hides it, and hiding is what lets Show return.
    plat::testing::Queue([&] {
        shown = QTest::qWaitForWindowActive(dialog.Window(), backstop::kLimitMs);
        dialog.Hide();
    });
    dialog.Show(plat::Form::Modality::Modal);
    EXPECT_TRUE(shown);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->Window(), backstop::kLimitMs));
    EXPECT_TRUE(w->txtA.HasFocus());
    EXPECT_TRUE(w->log.empty()) << w->log.front();
}

// This test uses no fixture, so the first focus is still in the log. DoEvents(20) gives a repeated
// GotFocus time to arrive, and the log must still hold only one.
TEST(FocusOnShow, TheFirstControlOfAShownWindowGetsTheFocusOnce) {
    Application();
    TestWindow shown;
    shown.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown.Window(), backstop::kLimitMs));
    plat::DoEvents(20);
    EXPECT_EQ(shown.log, (std::vector<std::string>{"txtA.GotFocus"}));
    EXPECT_EQ(shown.ActiveControl(), &shown.txtA);
}

TEST_F(FocusTest, AListOpeningItsPopUpFiresNothing) {
    // The log is cleared after SetFocus so that the txtA.LostFocus and cmbList.GotFocus of this
    // move are not counted.
    w->cmbList.SetFocus();
    w->log.clear();
    w->cmbList.Inner()->showPopup();
    // The test waits until the pop-up is really visible, so hidePopup then closes a list that is
    // actually open.
    ASSERT_TRUE(plat::testing::WaitFor([&] { return w->cmbList.Inner()->view()->isVisible(); }));
    w->cmbList.Inner()->hidePopup();
    w->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->Window(), backstop::kLimitMs));
    EXPECT_TRUE(w->cmbList.HasFocus());
    EXPECT_TRUE(w->log.empty()) << w->log.front();
}

} // namespace
