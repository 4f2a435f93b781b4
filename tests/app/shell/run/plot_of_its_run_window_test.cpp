// The plot window shows a plot file as the run that wrote it, through the main window over the real
// engine: choosing another flight kind, or a run of it that the engine refuses, leaves the plot shown
// with its own title, X axis and analysis; a level run and a linear cut each bring their own, and the
// results window holds the analysis of the plot shown or says it has none.
#include "RunWindowFixture.h"

#include "platform/ui/testing/UserInput.h"
#include "plot/ui/frmPlot.h"
#include "plot/ui/frmResults.h"

#include <QTest>

#include <algorithm>
#include <set>

using namespace shell;

namespace {

// A box's text replaced by typing, as a user does.
void Type(plat::TextBox& box, const char* text) {
    box.Editor()->setFocus();
    QTest::keyClick(box.Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box.Editor(), text);
    QTest::keyClick(box.Editor(), Qt::Key_Tab);
}

class PlotOfItsRun : public RunWindow {
protected:
    // The texts the plot window writes while the action redraws it.
    std::set<std::string> TextsOfRedraw(const std::function<void()>& action) {
        std::vector<plat::TextCall> log;
        class frmPlot& p = frmPlot();
        p.Plotter->hDC().SetTextLog(&log);
        const int before = p.RedrawCount();
        action();
        plat::DoEvents(10);
        p.Plotter->hDC().SetTextLog(nullptr);
        EXPECT_GT(p.RedrawCount(), before);
        std::set<std::string> texts;
        for (const plat::TextCall& t : log)
            texts.insert(t.text);
        return texts;
    }
    // A click on the plot window's page, then its "Plot", "Refresh" from its menu bar.
    std::set<std::string> ClickAndRefresh() {
        return TextsOfRedraw([] {
            class frmPlot& p = frmPlot();
            p.Window()->activateWindow();
            QTest::mouseClick(p.Plotter->Widget(), Qt::LeftButton, {}, QPoint(300, 300));
            EXPECT_TRUE(plat::testing::ClickMenu(p, {"Plot", "Refresh"}));
        });
    }
};

// The sample's approach, then "2 - Linear Cut" with its points all zero, which the engine refuses.
TEST_F(PlotOfItsRun, ARefusedRunOrAnotherFlightKindLeavesThePlotShownAsItsOwnRun) {
    PutSample("cegs_site.inp");
    auto& w = Started();
    boxes_->Expect(kOverwrite, plat::vbYes);
    const std::set<std::string> approach = TextsOfRedraw([&] { Press(w, Qt::Key_F6); });
    ASSERT_TRUE(frmPlotLoaded());
    ASSERT_EQ(approach.count("Low Approach"), 1U);
    ASSERT_EQ(approach.count("Nautical Miles"), 1U);
    const std::string bfsl = frmResults().lblBFSL->Caption();
    ASSERT_FALSE(bfsl.empty());
    EXPECT_EQ(frmResults().fraResults->Caption(), "Results");

    // The list alone: the plot is redrawn as the approach it is.
    plat::testing::PickListItem(*w.cmbFlight, 1);
    ASSERT_EQ(w.cmbFlight->Text(), "2 - Linear Cut");
    EXPECT_EQ(ClickAndRefresh(), approach);

    // The refused run leaves the approach's file, and the plot of it, as they were.
    boxes_->Expect(kOverwrite, plat::vbYes);
    boxes_->Expect("Kelvd.dll Error #7\rFIELD POINT 0.000 1000.000 0.000 LIES ON THE GROUND PROFILE",
                   plat::vbOK);
    Press(w, Qt::Key_F6);
    ASSERT_FALSE(MainRunState().Finished);
    const std::set<std::string> after = ClickAndRefresh();
    EXPECT_EQ(after, approach);
    EXPECT_EQ(after.count("Linear Cut"), 0U);
    EXPECT_EQ(frmResults().lblBFSL->Caption(), bfsl);
}

TEST_F(PlotOfItsRun, ALevelRunAndALinearCutBringTheirOwnAxesAndAnalysis) {
    PutSample("cegs_site.inp");
    auto& w = Started();
    boxes_->Expect(kOverwrite, plat::vbYes);
    TextsOfRedraw([&] { Press(w, Qt::Key_F6); });
    ASSERT_FALSE(frmResults().lblBFSL->Caption().empty());

    // A level run with its default points: across the elevation angle, with its own results only.
    plat::testing::PickListItem(*w.cmbFlight, 3);
    boxes_->Expect(kOverwrite, plat::vbYes);
    const std::set<std::string> level = TextsOfRedraw([&] { Press(w, Qt::Key_F6); });
    ASSERT_TRUE(MainRunState().Finished);
    EXPECT_EQ(level.count("Constant Altitude Approach"), 1U);
    EXPECT_EQ(level.count("Degrees"), 1U);
    EXPECT_TRUE(std::any_of(level.begin(), level.end(),
                            [](const std::string& t) { return t.starts_with("Width = "); }));
    class frmResults& r = frmResults();
    EXPECT_EQ(r.fraResults->Caption(), "Results");
    EXPECT_EQ(r.lblBFSL->Caption(), "");
    EXPECT_EQ(r.lblZone2->Caption(), "");
    EXPECT_FALSE(r.lblWidth->Caption().empty());
    EXPECT_TRUE(r.lblSymmetry->Caption().ends_with("%"));

    // A linear cut down from 1000 ft to 100 ft, 10000 ft out: its elevation angles (0.5 to 5.7
    // degrees) span the axis, in degrees; a cut has no analysis, and the results window says so.
    plat::testing::PickListItem(*w.cmbFlight, 1);
    Type(w.txtFltY(0), "10000");
    Type(w.txtFltZ(0), "1000");
    Type(w.txtFltY(1), "10000");
    Type(w.txtFltZ(1), "100");
    boxes_->Expect(kOverwrite, plat::vbYes);
    const std::set<std::string> cut = TextsOfRedraw([&] { Press(w, Qt::Key_F6); });
    ASSERT_TRUE(MainRunState().Finished);
    EXPECT_EQ(cut.count("Linear Cut"), 1U);
    EXPECT_EQ(cut.count("Degrees"), 1U);
    EXPECT_EQ(cut.count("Feet"), 0U);
    EXPECT_EQ(cut.count("24,304.0"), 0U);
    EXPECT_EQ(r.fraResults->Caption(), "No analysis for this plot");
    EXPECT_EQ(r.lblWidth->Caption(), "");
    EXPECT_EQ(r.lblBFSL->Caption(), "");

    // Back to the approach in the list: the cut stays a cut.
    plat::testing::PickListItem(*w.cmbFlight, 2);
    EXPECT_EQ(ClickAndRefresh(), cut);
}

} // namespace
