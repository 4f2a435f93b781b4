// Every window of the program, opened from the main window as a user opens it, can be read: its
// captions fit, its controls do not cover each other, its boxes show their whole values.
#include "../shell/mainwindow/GuiTest.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "ReadableWindow.h"
#include "editors/arrayedit/frmArrayEdit.h"
#include "editors/elemparm/frmElemParm.h"
#include "editors/ground/GroundProfileGrid.h"
#include "ground/digitise/ui/frmDigitizeGround.h"
#include "ground/ui/frmEdit3D.h"
#include "platform/services/Clock.h"
#include "platform/ui/testing/UserInput.h"
#include "plot/ui/frmPlot.h"
#include "plot/ui/frmPlotParams.h"
#include "plot/ui/frmResults.h"
#include "shell/dialogs/frmNewAbout.h"
#include "shell/dialogs/frmOriginHelp.h"
#include "shell/run/frmGeneric.h"
#include "shell/run/frmMulOutputs.h"
#include "shell/run/frmOutput.h"
#include "viewer/ui/frmGroundColors.h"
#include "viewer/ui/frmViewGround.h"

using layout::ExpectReadable;

namespace {

class ReadableWindows : public WindowTest {
protected:
    // Models lie deep in folders too: each window is read with the model in a folder that makes its
    // path 250 characters long (the engine takes up to 255), whatever the path of the build, so that
    // the file labels show a path longer than they are.
    ReadableWindows() {
        constexpr std::size_t kModelPath = 250;
        const std::size_t have = (dir_ / "cegs_site.inp").string().size();
        if (have + 1 >= kModelPath)
            return;
        std::string folder;
        while (folder.size() < kModelPath - have - 1)
            folder += "survey-site-";
        folder.resize(kModelPath - have - 1);
        dir_ /= folder;
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }

    // The shipped example in the scratch folder (saved in metres if asked, its model text changed by
    // `edit` if given), the main window shown with it.
    class frmMain& MainWithExample(bool metres = false, const std::function<void(std::string&)>& edit = {}) {
        PutExample(PELLON_EXAMPLES_DIR);
        std::string model = Read("cegs_site.inp");
        if (metres) {
            const std::string feet = "'*' 'cegs_site INPUT A' 0";
            model.replace(model.find(feet), feet.size(), "'*' 'cegs_site INPUT A' 1");
        }
        if (edit)
            edit(model);
        Put("cegs_site.inp", model);
        return ShowMain();
    }

    // Opens a modal window by `open` and checks it (and what `inside` does in it) before `close`.
    template <class Window>
    void CheckModal(const std::function<void()>& open, Window& (*window)(),
                    const std::function<void(Window&)>& inside = {}) {
        bool seen = false;
        plat::testing::Queue([&] {
            Window& d = window();
            seen = true;
            plat::DoEvents(50);
            ExpectReadable(d);
            if (inside)
                inside(d);
            plat::Unload(d);
        });
        open();
        EXPECT_TRUE(seen);
    }
};

// Antenna and theodolite positions: a setback of some thousands of feet, with the digits the unit
// switch leaves (six decimals in metres, five in feet).
const std::vector<layout::WidestValue> kMainMetres = {
    {"txtAntX", 0, "-1234.567891"}, {"txtAntY", 0, "-1234.567891"}, {"txtAntZ", 0, "-123.456789"},
    {"txtThX", -1, "-1234.57"},     {"txtThY", -1, "-12345.67"},    {"txtThZ", -1, "-123.45"},
};
const std::vector<layout::WidestValue> kMainFeet = {
    {"txtAntX", 0, "-4050.41234"},
    {"txtAntY", 0, "-4050.41234"},
    {"txtAntZ", 0, "-405.04123"},
};

// The main window for every kind of flight path, in the unit its model was saved in.
void ExpectMainWindowReadable(class frmMain& w, bool metres) {
    ASSERT_EQ(w.Menu("mnuUseSI").Checked(), metres);
    for (int item = 0; item < 5; ++item) {
        SCOPED_TRACE("flight " + std::to_string(item));
        w.cmbFlight->SetListIndex(item);
        plat::DoEvents(20);
        ExpectReadable(w);
    }
    layout::ExpectRoomFor(w, metres ? kMainMetres : kMainFeet);
}

TEST_F(ReadableWindows, MainWindowInFeet) {
    ExpectMainWindowReadable(MainWithExample(false), false);
}

TEST_F(ReadableWindows, MainWindowInMetres) {
    ExpectMainWindowReadable(MainWithExample(true), true);
}

TEST_F(ReadableWindows, DialogsOfTheMainWindowsMenus) {
    auto& w = MainWithExample();
    CheckModal<class frmNewAbout>([&] { w.Menu("frmAbout").Trigger(); }, &frmNewAbout);
    CheckModal<class frmElemParm>([&] { w.Menu("mnuElemParm").Trigger(); }, &frmElemParm);
    CheckModal<class frmOutput>([&] { w.Menu("mnuOutput").Trigger(); }, &frmOutput);
    CheckModal<class frmPlotParams>([&] { w.Menu("mnuPlotParms").Trigger(); }, &frmPlotParams);
    CheckModal<class frmMulOutputs>([&] { w.Menu("mnuGenAll").Trigger(); }, &frmMulOutputs);
    w.Menu("mnuCoorHelp").Trigger();
    plat::DoEvents(50);
    ExpectReadable(frmOriginHelp());
}

TEST_F(ReadableWindows, ArrayEditorAndWaitWindow) {
    MainWithExample();
    frmArrayEdit().Show();
    plat::DoEvents(50);
    ExpectReadable(frmArrayEdit());
    frmGeneric().Show();
    plat::DoEvents(50);
    ExpectReadable(frmGeneric());
}

TEST_F(ReadableWindows, GroundEditorWithItsCellEditor) {
    auto& w = MainWithExample();
    w.Menu("mnuUse3D").Trigger();
    boxes_->Expect(
        "This data has been changed since it was last saved.  Would you like to save now before exiting?",
        plat::vbNo);
    CheckModal<class frmEdit3D>([&] { w.Menu("mnuEdit3D").Trigger(); }, &frmEdit3D,
                                [](class frmEdit3D& e) {
                                    e.grdGround->Select(1, 1);
                                    QTest::keyClick(e.grdGround->Widget(), Qt::Key_5);
                                    plat::DoEvents(20);
                                    ASSERT_TRUE(e.txtData->Visible());
                                    e.txtData->SetText("-12345.678");
                                    ExpectReadable(e);
                                });
}

// The digitiser with a chart loaded: its parameters frame, then its transfer frame, over the picture.
TEST_F(ReadableWindows, DigitiserWithAChartLoaded) {
    auto& w = MainWithExample();
    QImage chart(800, 600, QImage::Format_RGB32);
    chart.fill(Qt::darkCyan);
    ASSERT_TRUE(chart.save(QString::fromStdString((dir_ / "chart.bmp").string()), "BMP"));
    CheckModal<class frmDigitizeGround>([&] { w.cmdDigi2D->Click(); }, &frmDigitizeGround,
                                        [this](class frmDigitizeGround& d) {
                                            ASSERT_TRUE(d.LoadImageFile((dir_ / "chart.bmp").string()));
                                            d.RedrawPlot();
                                            d.cmdDigitize->Click();
                                            plat::DoEvents(20);
                                            ASSERT_TRUE(d.fraDigParms->Visible());
                                            ExpectReadable(d);
                                            d.cmdUpdate->Click();
                                            d.cmdDigitize->Click();
                                            plat::DoEvents(20);
                                            ASSERT_TRUE(d.fraXferData->Visible());
                                            ExpectReadable(d);
                                        });
}

TEST_F(ReadableWindows, ViewerInSideAndFreeViewAndItsColourDialog) {
    auto& w = MainWithExample();
    w.cmdView2D->SetValue(true);
    ASSERT_TRUE(ViewGroundLoaded());
    auto& v = frmViewGround();
    plat::DoEvents(200);
    ASSERT_TRUE(v.opt3D0->Value());
    ExpectReadable(v);
    v.opt3D1->SetValue(true);
    plat::DoEvents(100);
    v.txtX0->SetText("-1000.00");
    v.txtY0->SetText("-1000.00");
    v.txtZ0->SetText("-1000.00");
    ExpectReadable(v);
    layout::ExpectRoomFor(
        v, {{"txtDist", -1, "-100000"}, {"txtElevAngle", -1, "-90.00"}, {"txtLatAngle", -1, "360.00"}});
    v.Command2->Click();
    plat::DoEvents(50);
    ExpectReadable(v);
    v.Command2->Click();
    CheckModal<class frmGroundColors>([&] { v.cmdColors->Click(); }, &frmGroundColors);
}

TEST_F(ReadableWindows, PlotAndResultsAfterRunAndPlot) {
    auto& w = MainWithExample();
    shell::Model().YAxisVar = 1;
    boxes_->Expect("Parameter File Exists.\rOverwrite? ", plat::vbYes);
    w.Toolbar1->Click(7);
    ASSERT_TRUE(frmPlotLoaded());
    plat::DoEvents(200);
    ExpectReadable(frmPlot());
    frmResults().Show();
    plat::DoEvents(100);
    ExpectReadable(frmResults());
}

// Negative values too wide for their grid cells, typed as a user types them, in feet and in metres
// (the unit the model was saved in): each of the four grids shows their signs. (The digitiser's and
// the array editor's grids keep what is typed in either unit; they are checked in both all the
// same.) A cell editor left open while the user tabs away shows the start of its value too. Each
// view is saved as a picture in the test output folder.
class GridSigns : public ReadableWindows, public ::testing::WithParamInterface<bool> {
protected:
    bool Metres() const { return GetParam(); }
    std::string Unit() const { return Metres() ? "metres" : "feet"; }

    // Clicks the cell and types `keys` (the first opens the cell editor); Enter stores them.
    static void TypeIntoCell(plat::FlexGrid& grid, int row, int col, const std::string& keys) {
        plat::testing::ClickCell(grid, row, col);
        plat::testing::TypeKeys(keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        plat::DoEvents(20);
    }

    // Types `keys` into the current cell's editor, then Tab: the editor stays open, showing the
    // start of its value.
    static void TabAwayFromEditor(const plat::Form& form, const plat::TextBox& editor,
                                  const std::string& keys) {
        plat::testing::TypeKeys(keys);
        ASSERT_TRUE(editor.HasFocus()) << form.Name();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        plat::DoEvents(20);
        ASSERT_TRUE(editor.Visible()) << form.Name();
        ASSERT_FALSE(editor.HasFocus()) << form.Name();
        const auto* edit = static_cast<const QLineEdit*>(editor.Widget());
        ASSERT_FALSE(layout::FitsLineEdit(*edit, edit->text()))
            << form.Name() << ": the value fits its editor";
        EXPECT_EQ(edit->cursorPosition(), 0)
            << layout::Describe(form, editor, edit->text()) << " does not show its start";
    }

    void SaveView(plat::Form& form, const std::string& view) const {
        plat::DoEvents(20);
        const std::filesystem::path folder = std::filesystem::path(TEST_OUTPUT_DIR) / "readable_windows";
        std::filesystem::create_directories(folder);
        const std::filesystem::path out = folder / ("grid_signs_" + view + "_" + Unit() + ".png");
        ASSERT_TRUE(form.Window()->grab().save(QString::fromStdString(out.string()), "PNG")) << out;
    }
};

// The main window's profile grid: a height of -0.11 ft from the model (shown in metres with all its
// digits) and a setback typed into an empty row.
TEST_P(GridSigns, MainWindowGroundGrid) {
    auto& w = MainWithExample(Metres(), [](std::string& model) {
        const std::string height = "2500.000       -3.000";
        model.replace(model.find(height), height.size(), "2500.000       -0.110");
    });
    TypeIntoCell(*w.grdGround, 9, editors::kColY, "-123456.789");
    ASSERT_EQ(w.grdGround->TextMatrix(9, editors::kColY), "-123456.789");
    layout::ExpectSignShownInNarrowCell(w, *w.grdGround, 9, editors::kColY);
    if (Metres()) {
        ASSERT_EQ(w.grdGround->TextMatrix(3, editors::kColZ), "-0.03352636");
        layout::ExpectSignShownInNarrowCell(w, *w.grdGround, 3, editors::kColZ);
    }
    TabAwayFromEditor(w, *w.txtData, "-123456789.4321");
    SaveView(w, "main_window");
}

TEST_P(GridSigns, GroundEditorGrid) {
    auto& w = MainWithExample(Metres());
    w.Menu("mnuUse3D").Trigger();
    boxes_->Expect(
        "This data has been changed since it was last saved.  Would you like to save now before exiting?",
        plat::vbNo);
    CheckModal<class frmEdit3D>([&] { w.Menu("mnuEdit3D").Trigger(); }, &frmEdit3D,
                                [this](class frmEdit3D& e) {
                                    TypeIntoCell(*e.grdGround, 2, 2, "-123456789.01");
                                    ASSERT_EQ(e.grdGround->TextMatrix(2, 2), "-123456789.01");
                                    layout::ExpectSignShownInNarrowCell(e, *e.grdGround, 2, 2);
                                    TabAwayFromEditor(e, *e.txtData, "-987654321.98765");
                                    SaveView(e, "ground_editor");
                                });
}

TEST_P(GridSigns, DigitiserPointsGrid) {
    auto& w = MainWithExample(Metres());
    CheckModal<class frmDigitizeGround>([&] { w.cmdDigi2D->Click(); }, &frmDigitizeGround,
                                        [this](class frmDigitizeGround& d) {
                                            TypeIntoCell(*d.grdDigGround, 1, 0, "-1234567890123.45");
                                            ASSERT_EQ(d.grdDigGround->TextMatrix(1, 0), "-1234567890123.45");
                                            layout::ExpectSignShownInNarrowCell(d, *d.grdDigGround, 1, 0);
                                            TabAwayFromEditor(d, *d.txtData, "-9876543210987.6");
                                            SaveView(d, "digitiser");
                                        });
}

TEST_P(GridSigns, ArrayEditorGrid) {
    MainWithExample(Metres());
    class frmArrayEdit& a = frmArrayEdit();
    a.Show();
    plat::DoEvents(50);
    TypeIntoCell(a.grdArray(1), 1, 4, "-1234567890.12345");
    ASSERT_EQ(a.grdArray(1).TextMatrix(1, 4), "-1234567890.12345");
    layout::ExpectSignShownInNarrowCell(a, a.grdArray(1), 1, 4);
    TabAwayFromEditor(a, *a.txtData, "-9876543210.12345");
    SaveView(a, "array_editor");
}

INSTANTIATE_TEST_SUITE_P(Units, GridSigns, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& unit) {
    return unit.param ? "Metres" : "Feet";
});

} // namespace
