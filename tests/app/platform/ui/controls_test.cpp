// Value-driven Click events, control arrays, menus, toolbar, geometry and colours.
#include <functional>
#include <string>
#include <vector>

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "HangBackstop.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Twips.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/ui/testing/UserInput.h"

namespace {

using plat::testing::Application;

// Fixture for the control tests. Each test gets a fresh form named "frmControls" and an empty log
// that the event handlers append to, so the expected order of events can be compared as one
// vector.
class ControlsTest : public ::testing::Test {
protected:
    // Declared before form. Members are initialised in declaration order, so the application
    // exists before the form's window is built.
    QApplication& app = Application();
    plat::Form form{"frmControls"};
    std::vector<std::string> log;
};

TEST_F(ControlsTest, ComboClickFiresWhenTheSelectionChangesByCodeOrUser) {
    plat::ComboBox cmb(form, "cmbFlight");
    // Records the index and text as the handler sees them, which shows the selection is already
    // updated when Click runs.
    cmb.Click = [&] { log.push_back("Click " + std::to_string(cmb.ListIndex()) + " " + cmb.Text()); };
    cmb.AddItem("1 - Constant Radius");
    cmb.AddItem("2 - Linear Cut");
    // Inserted at position 0, so the list reads "0 - First", "1 - Constant Radius", "2 - Linear
    // Cut". The first Click below therefore reports index 1 with "1 - Constant Radius".
    cmb.AddItem("0 - First", 0);
    EXPECT_EQ(cmb.ListIndex(), -1); // adding selects nothing
    EXPECT_EQ(cmb.ListCount(), 3);
    EXPECT_EQ(cmb.List(0), "0 - First");
    // An index past the end reads as an empty string instead of throwing, unlike SetListIndex on
    // the emptied list at the end of this test.
    EXPECT_EQ(cmb.List(7), "");
    cmb.SetListIndex(1);
    cmb.SetListIndex(1); // the same again: nothing
    // Setting text that matches an item selects that item, index 2, which is the second entry in
    // the log.
    cmb.SetText("2 - Linear Cut");
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window(), backstop::kLimitMs));
    cmb.SetFocus();
    // From index 2 the Up key selects index 1, which gives the third logged Click.
    QTest::keyClick(cmb.Widget(), Qt::Key_Up); // the user's choice
    EXPECT_EQ(log, (std::vector<std::string>{"Click 1 1 - Constant Radius", "Click 2 2 - Linear Cut",
                                             "Click 1 1 - Constant Radius"}));
    cmb.AddItem("3 - Pattern A", 0); // the selected item moves along, no Click
    EXPECT_EQ(cmb.ListIndex(), 2);
    // Removing the selected item leaves nothing selected, again without a Click, so the log stays
    // at three entries through Clear.
    cmb.RemoveItem(2);
    EXPECT_EQ(cmb.ListIndex(), -1);
    cmb.Clear();
    EXPECT_EQ(cmb.ListCount(), 0);
    EXPECT_EQ(log.size(), 3u);
    // With no items left, even index 0 is out of range.
    EXPECT_THROW(cmb.SetListIndex(0), std::out_of_range);
    EXPECT_EQ(cmb.TypeName(), "ComboBox");
}

// Every pick of the user runs Click once, the item already shown included; code that sets the index
// already selected runs nothing.
TEST_F(ControlsTest, ComboClickFiresOnceForEachPickOfTheUser) {
    // One row per way of picking: the description, the action, the expected number of Clicks and
    // the index left selected.
    struct Case {
        const char* what;
        std::function<void(plat::ComboBox&)> act;
        int clicks;
        int selected;
    };
    // Each case starts with item 1 shown. The "item shown" cases re-pick 1, and Down in the closed
    // list moves from 1 to 2.
    const std::vector<Case> cases = {
        {"mouse, the item shown", [](plat::ComboBox& c) { plat::testing::PickListItem(c, 1); }, 1, 1},
        {"mouse, another item", [](plat::ComboBox& c) { plat::testing::PickListItem(c, 2); }, 1, 2},
        {"keys, the item shown", [](plat::ComboBox& c) { plat::testing::PickListItemByKeys(c, 1); }, 1, 1},
        {"keys, another item", [](plat::ComboBox& c) { plat::testing::PickListItemByKeys(c, 0); }, 1, 0},
        {"Down in the closed list", [](plat::ComboBox& c) { QTest::keyClick(c.Widget(), Qt::Key_Down); }, 1,
         2},
        {"code, the item shown", [](plat::ComboBox& c) { c.SetListIndex(1); }, 0, 1},
        {"code, another item", [](plat::ComboBox& c) { c.SetListIndex(0); }, 1, 0},
    };
    plat::ComboBox cmb(form, "cmbPresets");
    // A box of 200 by 24 pixels converted to twips, so the list has room for the picks made by
    // mouse.
    cmb.Move(0, 0, plat::PixelsToTwips(200), plat::PixelsToTwips(24));
    for (const char* item : {"CEGS", "SB Ref.", "M-Array"}) {
        cmb.AddItem(item);
    }
    int clicks = 0;
    cmb.Click = [&] { ++clicks; };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window(), backstop::kLimitMs));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores item 1 before each case. Any Click this causes is not counted because clicks is
        // reset before the action.
        cmb.SetListIndex(1);
        cmb.SetFocus();
        clicks = 0;
        c.act(cmb);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(cmb.ListIndex(), c.selected);
    }
}

TEST_F(ControlsTest, EditableComboKeepsItsText) {
    // With the DropdownCombo style the text is editable, so a text that names no item is kept and
    // leaves ListIndex at -1.
    plat::ComboBox cmb(form, "cmbEdit", -1, plat::ComboBox::Style::DropdownCombo);
    cmb.AddItem("a");
    cmb.SetText("typed");
    EXPECT_EQ(cmb.Text(), "typed");
    EXPECT_EQ(cmb.ListIndex(), -1);
}

TEST_F(ControlsTest, OptionArrayClickCarriesTheIndexAndButtonsExcludeEachOther) {
    plat::Frame fra(form, "fraAnts");
    // Elements are created by Load with the index given, here 1 to 3. So LBound is 1 and index 0
    // does not exist.
    plat::ControlArray<plat::OptionButton> optNumAnts(fra, "optNumAnts");
    for (int i = 1; i <= 3; ++i) {
        optNumAnts.Load(i).SetCaption(std::to_string(i));
    }
    // One Click handler serves the whole array and receives the element's index.
    optNumAnts.Click = [&](int index) { log.push_back("Click " + std::to_string(index)); };
    optNumAnts(3).SetValue(true);
    optNumAnts(3).SetValue(true); // already set: nothing
    // Choosing 1 clears 3 in the same frame. Only the newly set button logs a Click.
    optNumAnts(1).SetValue(true);
    EXPECT_FALSE(optNumAnts(3).Value());
    EXPECT_TRUE(optNumAnts(1).Value());
    // Clearing a button by code logs no Click. The log holds only 3, 1 and the user's 2.
    optNumAnts(1).SetValue(false);
    EXPECT_FALSE(optNumAnts(1).Value());
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window(), backstop::kLimitMs));
    QTest::mouseClick(optNumAnts(2).Widget(), Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"Click 3", "Click 1", "Click 2"}));
    EXPECT_EQ(optNumAnts.LBound(), 1);
    EXPECT_EQ(optNumAnts.UBound(), 3);
    EXPECT_EQ(optNumAnts.Count(), 3);
    EXPECT_FALSE(optNumAnts.Exists(0));
    EXPECT_THROW(optNumAnts(0), std::out_of_range);
    // Loading an index that is already in use is rejected.
    EXPECT_THROW(optNumAnts.Load(2), std::invalid_argument);
    EXPECT_EQ(optNumAnts(2).Index(), 2);
    // The form finds an array element by the shared name plus its index.
    EXPECT_EQ(form.FindControl("optNumAnts", 2), &optNumAnts(2));
}

TEST_F(ControlsTest, OptionButtonsOfDifferentContainersAreSeparateGroups) {
    plat::Frame fraA(form, "fraA");
    plat::Frame fraB(form, "fraB");
    // a1 and a2 share fraA, and b1 is alone in fraB, so choosing a2 clears only a1.
    plat::OptionButton a1(fraA, "optA"), a2(fraA, "optA2"), b1(fraB, "optB");
    a1.SetValue(true);
    b1.SetValue(true);
    EXPECT_TRUE(a1.Value());
    a2.SetValue(true);
    EXPECT_FALSE(a1.Value());
    EXPECT_TRUE(b1.Value());
}

// MouseDown sees the choice as it was; Click follows the release.
TEST_F(ControlsTest, OptionMouseDownComesBeforeTheChoiceChanges) {
    plat::Frame fra(form, "fra");
    fra.Move(0, 0, 4000, 1000);
    plat::OptionButton a(fra, "optA"), b(fra, "optB");
    a.Move(60, 60, 1300, 255);
    b.Move(1500, 60, 1300, 255);
    a.SetValue(true);
    b.MouseDown = [&](int button, int shift, double x, double y) {
        log.push_back("MouseDown " + std::to_string(button) + " " + std::to_string(shift) + " " +
                      std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) +
                      (a.Value() ? " a" : " b"));
    };
    b.Click = [&] { log.push_back("Click"); };
    form.Show();
    // Ctrl is held and the press lands at pixel (6, 8) of b. MouseDown reports button 1, shift 2,
    // and 90 and 120 twips (6 and 8 pixels times 15), with a still chosen at that moment.
    QTest::mouseClick(b.Widget(), Qt::LeftButton, Qt::ControlModifier, QPoint(6, 8));
    EXPECT_EQ(log, (std::vector<std::string>{"MouseDown 1 2 90 120 a", "Click"}));
}

TEST_F(ControlsTest, TextArrayEventsCarryTheIndex) {
    plat::ControlArray<plat::TextBox> txtAntX(form, "txtAntX");
    for (int i = 0; i < 3; ++i) {
        txtAntX.Load(i).Move(100, 100 + 400 * i, 1000, 300);
    }
    txtAntX.Change = [&](int index) { log.push_back("Change " + std::to_string(index)); };
    txtAntX.GotFocus = [&](int index) { log.push_back("GotFocus " + std::to_string(index)); };
    txtAntX.LostFocus = [&](int index) { log.push_back("LostFocus " + std::to_string(index)); };
    txtAntX.KeyPress = [&](int index, int& ascii) {
        log.push_back("KeyPress " + std::to_string(index) + " " + std::to_string(ascii));
    };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window(), backstop::kLimitMs));
    txtAntX(0).SetFocus();
    // Drops the focus events caused by setting the first focus, so only the steps below are
    // compared.
    log.clear();
    QTest::keyClick(txtAntX(0).Widget(), Qt::Key_Tab);
    // The '5' arrives as KeyPress with ascii 53 before the Change it causes.
    QTest::keyClicks(txtAntX(1).Widget(), "5");
    // Text set by code fires Change for box 2 but no key or focus events.
    txtAntX(2).SetText("7");
    EXPECT_EQ(log, (std::vector<std::string>{"LostFocus 0", "GotFocus 1", "KeyPress 1 53", "Change 1",
                                             "Change 2"}));
}

TEST_F(ControlsTest, CheckBoxClickFiresOnChange) {
    plat::CheckBox chk(form, "chkUseDefaults");
    chk.Click = [&] { log.push_back("Click " + std::to_string(chk.Value())); };
    // Setting the value the box already has runs nothing, so three calls give two Clicks.
    chk.SetValue(1);
    chk.SetValue(1);
    chk.SetValue(0);
    EXPECT_EQ(log, (std::vector<std::string>{"Click 1", "Click 0"}));
}

TEST_F(ControlsTest, CommandButtonValueIsTrueWhileItsClickRuns) {
    plat::CommandButton cmd(form, "cmdView2D");
    std::vector<bool> seen;
    // Value is read inside the handler. Both SetValue(true) and the widget's own click see true,
    // and Value is false again afterwards.
    cmd.Click = [&] { seen.push_back(cmd.Value()); };
    cmd.SetValue(true);
    cmd.Inner()->click();
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_FALSE(cmd.Value());
    // The button does not turn into the default button when it takes focus.
    EXPECT_FALSE(cmd.Inner()->autoDefault());
}

TEST_F(ControlsTest, MenuChecksStayAsTheProgramSetsThem) {
    plat::MenuItem& file = form.AddMenu("mnuFile", "&File");
    plat::MenuItem& use3D = file.Add("mnuUse3D", "Use 3D File");
    plat::MenuItem& line = file.Add("mnuline2", "-");
    plat::MenuItem& si = file.Add("mnuUseSI", "Use SI Units");
    int clicks = 0;
    use3D.Click = [&] { ++clicks; };
    // Trigger runs Click but leaves the check mark off. Only the program's SetChecked sets it.
    use3D.Trigger();
    EXPECT_FALSE(use3D.Checked());
    EXPECT_FALSE(use3D.Action()->isChecked());
    use3D.SetChecked(true);
    // A check set by the program survives the next Trigger.
    use3D.Trigger();
    EXPECT_TRUE(use3D.Action()->isChecked());
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(line.IsSeparator());
    EXPECT_EQ(line.Caption(), "-");
    EXPECT_TRUE(line.Action()->text().isEmpty()); // else drawn as a "-" heading line
    EXPECT_EQ(file.Caption(), "&File");
    // First a hidden item and then a disabled item are triggered. Neither runs, so clicks stays at
    // 2.
    si.SetVisible(false);
    si.Trigger(); // hidden: not run
    EXPECT_FALSE(si.Visible());
    use3D.SetEnabled(false);
    use3D.Trigger();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(file.Find("mnuUseSI"), &si);
    EXPECT_EQ(file.Find("nothing"), nullptr);
    // Items counts the separator as well: Use 3D File, the line and Use SI Units.
    EXPECT_EQ(file.Items().size(), 3u);
}

TEST_F(ControlsTest, MenuSeparatorsShowNoTextAndACaptionTurnsThemIntoItems) {
    plat::MenuItem& file = form.AddMenu("mnuFile", "&File");
    file.Add("mnuOpen", "&Open");
    plat::MenuItem& recent = file.Add("mnuPrev", "-");
    file.Add("mnuExit", "E&xit");
    form.Show();
    // Queued before the popup opens. The check closes the menu, which is what the wait below looks
    // for.
    plat::testing::Queue([&] {
        // The open menu draws the separator as a thin line, not as a row of text.
        QMenu& menu = *file.Menu();
        const QRect line = menu.actionGeometry(recent.Action());
        const QRect item = menu.actionGeometry(file.Items()[0]->Action());
        // A separator row less than half the height of a text row counts as drawn as a line.
        EXPECT_LT(line.height(), item.height() / 2);
        menu.close();
    });
    file.Menu()->popup(QPoint(0, 0));
    ASSERT_TRUE(plat::testing::WaitFor([&] { return !file.Menu()->isVisible(); }));

    // Giving the separator a caption turns it into an ordinary item, and setting "-" turns it
    // back.
    recent.SetCaption("&1 site.inp");
    EXPECT_FALSE(recent.IsSeparator());
    EXPECT_EQ(recent.Caption(), "&1 site.inp");
    recent.SetCaption("-");
    EXPECT_TRUE(recent.IsSeparator());
    EXPECT_TRUE(recent.Action()->text().isEmpty());
    EXPECT_EQ(recent.Caption(), "-");
}

TEST_F(ControlsTest, PopupMenuRunsTheChosenItem) {
    plat::MenuItem& nodes = form.AddMenu("mnuNodes", "Nodes");
    // The top menu is hidden from the menu bar but can still be shown as a popup.
    nodes.SetVisible(false);
    plat::MenuItem& copy = nodes.Add("mnuCopyCells", "Copy Cells");
    int copies = 0;
    copy.Click = [&] { ++copies; };
    form.Show();
    plat::testing::Queue([&] {
        EXPECT_TRUE(nodes.Menu()->isVisible());
        copy.Action()->trigger();
        nodes.Menu()->close();
    });
    // The next line expects copies to be 1, so PopupMenu must return only after the queued trigger
    // has run and the menu has closed.
    form.PopupMenu(nodes);
    EXPECT_EQ(copies, 1);
}

TEST_F(ControlsTest, TimerTicksWhileEnabledWithAnInterval) {
    plat::Timer timer(form, "Timer1");
    int ticks = 0;
    timer.Tick = [&] { ++ticks; };
    // The timer has no interval yet, so no tick arrives while events are handled.
    plat::DoEvents(20);
    EXPECT_EQ(ticks, 0); // no interval yet
    // A 1 ms interval alone starts the ticking. The wait needs at least three ticks.
    timer.SetInterval(1);
    EXPECT_TRUE(plat::testing::WaitFor([&] { return ticks >= 3; }));
    timer.SetEnabled(false);
    const int stopped = ticks;
    // After the timer is disabled, events are still handled but no further tick arrives.
    plat::DoEvents(20);
    EXPECT_EQ(ticks, stopped);
}

TEST_F(ControlsTest, ToolbarButtonsKeepTheirPressedStateTakeNoFocusAndReportTheirNumber) {
    plat::TextBox txt(form, "txtA");
    txt.Move(100, 1000, 1000, 300);
    plat::ImageList images;
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    images.Add(red);
    images.Add(red);
    plat::Toolbar bar(form, "Toolbar1");
    // The buttons' Image numbers pick pictures from this list of two.
    bar.SetImageList(&images);
    // Buttons are numbered from 1: New Parameter File is 1, the separator 2 and Use GTD 3. These
    // are the numbers ButtonClick reports.
    bar.AddButton(plat::ToolbarButton::Style::Default, "New Parameter File", 1);
    bar.AddButton(plat::ToolbarButton::Style::Separator);
    plat::ToolbarButton& gtd = bar.AddButton(plat::ToolbarButton::Style::Default, "Use GTD", 2);
    std::vector<int> clicked;
    bar.ButtonClick = [&](int index) { clicked.push_back(index); };
    // Value 1 shows the button pressed, and it still reads 1 after the user's click below.
    gtd.SetValue(1);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window(), backstop::kLimitMs));
    // Focus sits in the text box so the test can check that clicking the toolbar does not take it.
    txt.SetFocus();
    QWidget* gtdWidget = bar.Inner()->widgetForAction(gtd.Action());
    ASSERT_NE(gtdWidget, nullptr);
    EXPECT_EQ(gtdWidget->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(gtdWidget, Qt::LeftButton);
    QTest::mouseClick(bar.Inner()->widgetForAction(bar.Buttons(1).Action()), Qt::LeftButton);
    // Calling Click with the separator's number reports nothing, so clicked holds only 3 and 1.
    bar.Click(2); // a separator does nothing
    EXPECT_EQ(clicked, (std::vector<int>{3, 1}));
    EXPECT_EQ(gtd.Value(), 1);
    EXPECT_TRUE(gtd.Action()->isChecked());
    EXPECT_FALSE(bar.Buttons(1).Action()->isChecked());
    EXPECT_TRUE(txt.HasFocus());
    EXPECT_EQ(gtd.ToolTipText(), "Use GTD");
    EXPECT_EQ(gtd.Image(), 2);
    EXPECT_FALSE(gtd.Action()->icon().isNull());
    // Picture 9 lies beyond the two in the list.
    gtd.SetImage(9); // no such picture: none shown
    EXPECT_TRUE(gtd.Action()->icon().isNull());
    // The bar has three buttons, so 4 is out of range.
    EXPECT_THROW(bar.Buttons(4), std::out_of_range);
}

TEST_F(ControlsTest, GeometryIsInTwipsAndColoursAreBgrNumbers) {
    plat::TextBox txt(form, "txtFltX");
    txt.Move(150, 300, 1500, 285);
    // At 15 twips to a pixel, 150, 300, 1500 and 285 twips give 10, 20, 100 and 19 pixels. The
    // getters return the twips as given.
    EXPECT_EQ(txt.Widget()->geometry(), QRect(10, 20, 100, 19));
    EXPECT_EQ(txt.Left(), 150);
    EXPECT_EQ(txt.Width(), 1500);
    EXPECT_EQ(txt.Height(), 285);
    // 892 / 15 is 59.47, which gives 59 pixels.
    EXPECT_EQ(plat::TwipsToPixels(892), 59);

    struct Case {
        plat::Colour colour;
        QColor qt;
    };
    // Colours are BGR numbers with red in the low byte. 0x0000FF is pure red, and 0x7A3F42 gives
    // red 0x42, green 0x3F, blue 0x7A. Both directions are checked.
    const Case cases[] = {{0xC0C0C0, QColor(192, 192, 192)},
                          {0x0000FF, QColor(255, 0, 0)},
                          {0xFF0000, QColor(0, 0, 255)},
                          {0x7A3F42, QColor(0x42, 0x3F, 0x7A)}};
    for (const Case& c : cases) {
        EXPECT_EQ(plat::ToQColor(c.colour), c.qt);
        EXPECT_EQ(plat::FromQColor(c.qt), c.colour);
    }
    // A disabled box shows the back colour the program gives it.
    txt.SetEnabled(false);
    txt.SetBackColor(plat::kDisabledGrey);
    EXPECT_FALSE(txt.Enabled());
    EXPECT_EQ(txt.BackColor(), 0xC0C0C0u);
    // The grey must reach the disabled palette's Base colour, which is what the disabled editor
    // paints.
    EXPECT_EQ(txt.Editor()->palette().color(QPalette::Disabled, QPalette::Base), QColor(192, 192, 192));
    // A control keeps its own settings inside a hidden window.
    EXPECT_TRUE(txt.Visible());
    txt.SetVisible(false);
    EXPECT_FALSE(txt.Visible());
}

TEST_F(ControlsTest, PlaceTakesPixels) {
    plat::Label lbl(form, "lblPlaced");
    // Place takes pixels while the getters still answer in twips: 10 and 19 pixels read back as
    // 150 and 285.
    plat::Place(lbl, 10, 20, 100, 19);
    EXPECT_EQ(lbl.Widget()->geometry(), QRect(10, 20, 100, 19));
    EXPECT_EQ(lbl.Left(), 150);
    EXPECT_EQ(lbl.Height(), 285);
}

// A window names the faces of the platform it was written for; the substitution table picks the
// installed face that draws them, while the control keeps the name it was given.
TEST_F(ControlsTest, AControlsFaceIsDrawnByItsSubstitute) {
    struct Case {
        std::string face;
        bool bold;
        QString drawnBy;
        int weight;
    };
    // Each case gives the face, the bold flag, the installed face expected to draw it and the
    // resulting weight. "Arial Black" asks for no bold yet has Black weight, and a face that is
    // installed draws itself.
    const Case cases[] = {{"Arial", true, "Liberation Sans", QFont::Bold},
                          {"Arial", false, "Liberation Sans", QFont::Normal},
                          {"Arial Black", false, "Liberation Sans", QFont::Black},
                          {"Times New Roman", false, "Liberation Serif", QFont::Normal},
                          {"Liberation Sans", false, "Liberation Sans", QFont::Normal}};
    for (const Case& c : cases) {
        // A new label per case, so no font setting carries over from one case to the next.
        plat::Label lbl(form, "lblFace");
        lbl.SetFont(c.face, 9, c.bold);
        const QFont font = lbl.Widget()->font();
        // The font keeps the family name it was given, while QFontInfo reports the face actually
        // drawn.
        EXPECT_EQ(font.family().toStdString(), c.face);
        EXPECT_EQ(QFontInfo(font).family(), c.drawnBy) << c.face;
        EXPECT_EQ(font.weight(), c.weight) << c.face;
        EXPECT_EQ(font.pointSizeF(), 9);
    }
}

TEST_F(ControlsTest, TextBoxSelection) {
    plat::TextBox txt(form, "txtA");
    txt.SetText("123456");
    // Start 2 and length 3, counted from 0, select "345".
    txt.SetSelStart(2);
    txt.SetSelLength(3);
    EXPECT_EQ(txt.SelText(), "345");
    EXPECT_EQ(txt.SelStart(), 2);
    // A length past the end stops at the end, which gives "3456".
    txt.SetSelLength(99);
    EXPECT_EQ(txt.SelText(), "3456");
    // A start at the end, 6, leaves nothing selected.
    txt.SetSelStart(6);
    EXPECT_EQ(txt.SelLength(), 0);
    // 8-bit texts survive the control.
    txt.SetText("\xB0 \xE9");
    EXPECT_EQ(txt.Text(), "\xB0 \xE9");
}

TEST_F(ControlsTest, SliderChangeFiresOnValueChange) {
    plat::Slider sld(form, "sldZoom");
    sld.SetMin(0);
    sld.SetMax(100);
    int changes = 0;
    sld.Change = [&] { ++changes; };
    sld.SetValue(40);
    sld.SetValue(40);
    // Counting Change: 40 fires once, 40 again fires nothing, and 500 clamped to 100 is a change,
    // so two in all.
    sld.SetValue(500); // clamped to Max
    EXPECT_EQ(sld.Value(), 100);
    EXPECT_EQ(changes, 2);
}

TEST(LabelClick, ALeftClickOnTheLabelOnly) {
    plat::testing::Application();
    plat::Form f("frmLabelClick");
    plat::Label lbl(f, "lblNote");
    lbl.Move(0, 0, 1500, 300);
    lbl.SetCaption("Note");
    int clicks = 0;
    lbl.Click = [&clicks] { ++clicks; };
    f.Show();
    QTest::mouseClick(lbl.Widget(), Qt::LeftButton);
    // A right click is not counted as Click.
    QTest::mouseClick(lbl.Widget(), Qt::RightButton);
    EXPECT_EQ(clicks, 1);
    plat::Unload(f);
}

// A path too long for its label, on one line and wrapped over two: the label shows its start and its
// file name around an ellipsis, within its room, and the whole path in its tooltip; the caption read
// back is whole. Room enough, or a shorter caption, shows the caption whole again.
TEST(LabelElideMiddle, ALongPathShowsItsStartAndItsFileName) {
    plat::testing::Application();
    // Builds a path of twelve "survey-N" folders, far too long for 4500 twips (300 pixels).
    std::string path = "/home/engineer/sites";
    for (int i = 0; i < 12; ++i)
        path += "/survey-" + std::to_string(i);
    path += "/cegs_site.3D";
    const QString whole = QString::fromStdString(path);
    struct Case {
        bool wrap;
        int width, height;
    };
    for (const Case c : {Case{false, 4500, 360}, Case{true, 4500, 720}}) {
        SCOPED_TRACE(c.wrap ? "wrapped" : "one line");
        plat::Form f("frmLabelElide");
        plat::Label lbl(f, "lblFile");
        lbl.Move(0, 0, c.width, c.height);
        lbl.SetWordWrap(c.wrap);
        lbl.SetElideMiddle(true);
        lbl.SetCaption(path);
        const auto* shown = static_cast<const QLabel*>(lbl.Widget());
        // Measures the shown text within the label's width with an unbounded height, so the height
        // check alone tells whether all its lines fit.
        const auto expectFits = [&] {
            const QRect room = shown->contentsRect();
            const QRect need = shown->fontMetrics().boundingRect(
                QRect(0, 0, room.width(), 100000), c.wrap ? int(Qt::TextWordWrap) : 0, shown->text());
            EXPECT_LE(need.width(), room.width()) << shown->text().toStdString();
            EXPECT_LE(need.height(), room.height()) << shown->text().toStdString();
        };
        EXPECT_TRUE(shown->text().startsWith("/home/engineer/")) << shown->text().toStdString();
        EXPECT_TRUE(shown->text().endsWith("/cegs_site.3D")) << shown->text().toStdString();
        // U+2026 is the horizontal ellipsis character.
        EXPECT_TRUE(shown->text().contains(QChar(0x2026)));
        expectFits();
        EXPECT_EQ(shown->toolTip(), whole);
        EXPECT_EQ(lbl.Caption(), path);

        // A larger font makes the label elide again so the text still fits the same room.
        lbl.SetFont("Liberation Sans", 12);
        EXPECT_TRUE(shown->text().endsWith("cegs_site.3D")) << shown->text().toStdString();
        expectFits();

        // At 40000 twips the whole path fits, so it is shown whole and the tooltip is cleared.
        lbl.SetWidth(40000);
        EXPECT_EQ(shown->text(), whole);
        EXPECT_EQ(shown->toolTip(), QString());
        lbl.SetWidth(c.width);
        // A caption that fits is shown exactly as given.
        lbl.SetCaption("cegs_site.3D");
        EXPECT_EQ(shown->text(), "cegs_site.3D");
        EXPECT_EQ(lbl.Caption(), "cegs_site.3D");
    }
}

} // namespace
