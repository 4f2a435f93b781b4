/*
 * Drives the main shell window through its menus, toolbar, keys, close box and scripted dialogs,
 * then checks the form's controls, the shared model variables and the files left in the scratch
 * folder. The MainWindow fixture adds two helpers to WindowTest: PutSample writes the sample
 * parameter file, optionally edited as text, next to its ground file, and Started shows the window
 * with EndProgram redirected to a flag. Dialog and message-box answers are queued with dialogs_
 * and boxes_ before the command that raises them, and Requests and Shown record what was asked.
 * Model() and the window instances outlive a single command, so tests that loop reset them or
 * compare against a saved copy.
 */
#include "GuiTest.h"
#include "OtherUser.h"
#include "TestMounts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cerrno>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/services/Clock.h"
#include "platform/text/testing/FolderReason.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/testing/UserInput.h"
#include "plot/ui/frmPlotParams.h"
#include "shell/dialogs/frmNewAbout.h"
#include "shell/dialogs/frmOriginHelp.h"

using namespace shell;

namespace fs = std::filesystem;

namespace {

// Replaces only the first occurrence. A pattern that is missing records a non-fatal failure naming
// that pattern and returns the text unchanged, so a drifting sample file shows up as a failure
// instead of quietly testing unedited text.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The window's model buttons 10, 11, 12 as "010".
std::string ModelButtons(class frmMain& w) {
    std::string s;
    // Each button's Value becomes one digit, so exactly one pressed field-model button gives a
    // string with a single "1"; the order ray, GTD, physical optics matches ModelMenus.
    for (int b = 10; b <= 12; ++b)
        s += std::to_string(w.Toolbar1->Buttons(b).Value());
    return s;
}

// Check marks of the three field-model menus in the same order as ModelButtons, so a window that
// keeps menus and buttons in step yields the same string from both; the default GTD model gives
// "010".
std::string ModelMenus(class frmMain& w) {
    std::string s;
    for (const char* m : {"mnuRay", "mnuGTD", "mnuPO"})
        s += w.Menu(m).Checked() ? "1" : "0";
    return s;
}

} // namespace

// Fixture for every test below; tests reach the window only through Started, so each one gets the
// EndProgram hook.
class MainWindow : public WindowTest {
protected:
    // The sample site in the scratch folder, optionally changed.
    std::string PutSample(const std::string& name,
                          const std::function<std::string(std::string)>& change = {}) {
        // The change callback sees the whole file as one string and its result is what gets
        // written, so an edit applies only to this copy and not to the sample.
        std::string text = plat::testing::FileBytes(fs::path(PELLON_EXAMPLES_DIR) / "cegs_site.inp");
        if (change)
            text = change(text);
        // std::filesystem::copy_file with default options fails when the target exists, so the
        // ground file is copied once per scratch folder and a second PutSample in the same test
        // reuses it.
        if (!Exists("cegs_site.3D"))
            fs::copy_file(fs::path(PELLON_EXAMPLES_DIR) / "cegs_site.3D", dir_ / "cegs_site.3D");
        // The returned path is what the tests compare with lblInFile and pass to the file dialog.
        return Put(name, text);
    }
    // Shows the default frmMain and swaps EndProgram for a lambda that only sets ended_, so Exit
    // or the close box can be observed without ending the test process.
    class frmMain& Started() {
        class frmMain& w = frmMain();
        w.Show();
        // Reset on each call because TheCloseBoxDoesWhatExitDoes starts the window once per case.
        ended_ = false;
        w.EndProgram = [this] { ended_ = true; };
        return w;
    }
    bool ended_ = false;
};

TEST_F(MainWindow, StartsWithoutSettingsFileUnnamedWithGtd) {
    auto& w = Started();
    EXPECT_EQ(w.Caption(), "Vantrell Orvane - v060410");
    // With no settings file the field model is GTD, the middle digit.
    EXPECT_EQ(ModelMenus(w), "010");
    EXPECT_EQ(ModelButtons(w), "010");
    EXPECT_EQ(w.lblInFile->Caption(), "none");
    EXPECT_EQ(w.lblOutFile->Caption(), "none");
    EXPECT_EQ(w.lbl3DFile->Caption(), "none");
    EXPECT_FALSE(w.lblChanged->Visible());
    EXPECT_EQ(Model().InFile, "");
    EXPECT_EQ(w.txtArrayFreq->Text(), "330.0");
    EXPECT_EQ(w.txtThPathWidth->Text(), "0.67");
    EXPECT_EQ(w.txtFltNumPoints->Text(), "200");
    // The preset and flight list indices are the defaults the window sets when nothing is loaded.
    EXPECT_EQ(w.cmbPresets->ListIndex(), 3);
    EXPECT_EQ(w.cmbFlight->ListIndex(), 0);
    EXPECT_EQ(w.grdGround->Rows(), 31);
    EXPECT_EQ(w.grdGround->TextMatrix(2, 2), "20000.00");
    EXPECT_TRUE(w.grdGround->Enabled());
    EXPECT_FALSE(w.Menu("mnuUse3D").Checked());
    EXPECT_FALSE(w.Menu("mnuUseSI").Checked());
    EXPECT_EQ(Model().NumAnts, 3);
    // The run, plot and editor commands are offered; "View 2D" waits for the viewer.
    for (const char* m : {"mnuPlotParms", "mnuRunSim", "mnuRunAndPlot", "mnuPlot", "mnuGenAll", "mnuOutput",
                          "mnuElemParm", "mnuEdit3D"})
        EXPECT_TRUE(w.Menu(m).Enabled()) << m;
    for (int b : {6, 7, 8})
        EXPECT_TRUE(w.Toolbar1->Buttons(b).Enabled()) << b;
    EXPECT_TRUE(w.cmdView2D->Enabled()); // the profile ground shows in the 3D viewer
    // Start-up alone never writes the settings file; only the exit paths below do.
    EXPECT_FALSE(Exists("Pellic.ini"));
}

TEST_F(MainWindow, PlotParamsShowsThePlotParametersModalAndTheCallerDoesNothingAfter) {
    auto& w = Started();
    Model().PlotSettings.PlotXTics = 6;
    Model().PlotSettings.PlotYTics = 6;
    bool modal = false;
    // The queued callback runs while the dialog is up; it records whether the dialog is modal and
    // visible at that moment, then presses Command1 to close it so Trigger can return.
    plat::testing::Queue([&] {
        class frmPlotParams& d = frmPlotParams();
        modal = d.IsModal() && d.Visible();
        d.Command1->SetValue(true);
    });
    w.Menu("mnuPlotParms").Trigger(); // F4, as the menu table gives it
    EXPECT_TRUE(modal);
    // Closing through Command1 unloads the form, not just hides it.
    EXPECT_FALSE(frmPlotParams().IsLoaded());
}

TEST_F(MainWindow, StartsWithTheRememberedModelInItsFolder) {
    // A model saved in metres with 150 points and physical optics: start-up keeps all three.
    PutSample("runs/site.inp", [](std::string t) {
        // Renames the title and sets the flag after it from 0 to 1, which the test reads back as
        // SI units through mnuUseSI.
        t = Replace(t, "'*' 'cegs_site INPUT A' 0", "'*' 'site INPUT A' 1");
        // The second value on the line starting with 8 is the field model: 0 ray, 1 GTD, 2
        // physical optics, as FieldModelMenusAndButtonsAgree confirms through withModel.
        t = Replace(t, "\t\t8\t1\t0\t(", "\t\t8\t2\t0\t(");
        return Replace(t, "\t\t3\t200\t0\t", "\t\t3\t150\t0\t");
    });
    // The model in runs/ names cegs_site.3D relative to its own folder, so that folder needs its
    // own copy.
    fs::copy_file(dir_ / "cegs_site.3D", dir_ / "runs" / "cegs_site.3D");
    // Paths in the settings file are relative; start-up resolves them against the folder it
    // changes into.
    Put("Pellic.ini", "runs/site.inp,runs/site.prn,runs/site.3D\r\n0, 1\r\n");
    auto& w = Started();
    const std::string folder = (dir_ / "runs").string();
    // Start-up makes the remembered model's folder the working directory, which is why the labels
    // show absolute paths under runs/.
    EXPECT_EQ(fs::current_path(), dir_ / "runs");
    EXPECT_EQ(w.lblInFile->Caption(), folder + "/site.inp");
    EXPECT_EQ(w.lblOutFile->Caption(), folder + "/site.prn");
    // "001" is physical optics, from the edit of the field-model value to 2.
    EXPECT_EQ(ModelButtons(w), "001");
    EXPECT_EQ(ModelMenus(w), "001");
    EXPECT_TRUE(w.Menu("mnuUseSI").Checked());
    EXPECT_EQ(w.txtFltNumPoints->Text(), "150");
    EXPECT_EQ(w.cmbFlight->ListIndex(), 2);
    EXPECT_TRUE(w.optNumAnts(2).Value());
    // The grid shows metres because mnuUseSI is checked by the loaded file's unit flag.
    EXPECT_EQ(w.grdGround->TextMatrix(8, 2), "6095.703"); // 20000 ft shown in metres
    EXPECT_EQ(w.grdGround->TextMatrix(8, 4), " X ");
    EXPECT_FALSE(w.Menu("mnuUse3D").Checked());
}

TEST_F(MainWindow, MenuBarCaptionsOrderVisibilityAndShortcuts) {
    struct Item {
        const char* caption; // "-" a separator
        bool visible;
        const char* shortcut;
    };
    // Each menu's items in display order; a hidden separator and SI item sit at the end of the
    // parameters menu.
    const std::vector<std::pair<const char*, std::vector<Item>>> expected = {
        {"&File",
         {{"&New Param File", true, ""},
          {"&Load Param File", true, ""},
          {"&Save Param File", true, ""},
          {"-", true, ""},
          {"Use 3D File", true, ""},
          {"Change &3D Filename", true, ""},
          {"Edit 3&D File", true, ""},
          {"-", true, ""},
          {"Load Output File", true, ""},
          {"-", true, ""},
          {"Exit", true, ""}}},
        {"&Other Parameters",
         {{"Use Ray Optics", true, ""},
          {"Use GTD", true, ""},
          {"Use Phys. Opt.", true, ""},
          {"-", true, ""},
          {"Element Params", true, ""},
          {"O&utput Params", true, ""},
          {"Plot Params", true, "F4"},
          {"-", false, ""},
          {"Use SI Units", false, ""}}},
        {"Run/Plot",
         {{"Run Simulation", true, "F5"},
          {"Run and Plot", true, "F6"},
          {"Plot", true, "F7"},
          {"-", true, ""},
          {"Generate Multiple Outputs", true, ""}}},
        {"&Help", {{"Coordinate Help", true, ""}, {"About", true, ""}}},
    };
    auto& w = Started();
    const QList<QAction*> menus = w.Window()->menuBar()->actions();
    // Fatal, so the indexing below stays in range when the menu count differs.
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t m = 0; m < expected.size(); ++m) {
        SCOPED_TRACE(expected[m].first);
        EXPECT_EQ(menus[static_cast<qsizetype>(m)]->text().toStdString(), expected[m].first);
        ASSERT_NE(menus[static_cast<qsizetype>(m)]->menu(), nullptr);
        const QList<QAction*> items = menus[static_cast<qsizetype>(m)]->menu()->actions();
        // The item count must match before items are paired by position.
        ASSERT_EQ(items.size(), static_cast<qsizetype>(expected[m].second.size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Item& e = expected[m].second[static_cast<std::size_t>(i)];
            QAction* a = items[i];
            SCOPED_TRACE(e.caption);
            // The caption "-" marks where a separator is expected; a separator's text is not
            // compared.
            EXPECT_EQ(a->isSeparator(), std::string(e.caption) == "-");
            if (!a->isSeparator()) {
                EXPECT_EQ(a->text().toStdString(), e.caption);
            }
            EXPECT_EQ(a->isVisible(), e.visible);
            // An empty string means the item has no shortcut.
            EXPECT_EQ(a->shortcut().toString().toStdString(), e.shortcut);
        }
    }
}

TEST_F(MainWindow, ToolbarTooltipsAndSeparators) {
    // Indexed by button number minus one; the empty strings at positions 4 and 9 stand for
    // separators and are never compared.
    const char* tips[] = {"New Parameter File",
                          "Save Parameter File",
                          "Open Parameter File",
                          "",
                          "Click to Use 3D or 2D File",
                          "Run Simulation, F5",
                          "Run Simulation and Plot, F6",
                          "Plot, F7",
                          "",
                          "Use Ray Optics",
                          "Use GTD",
                          "Use Physical Optics"};
    auto& w = Started();
    ASSERT_EQ(w.Toolbar1->ButtonCount(), 12);
    for (int i = 1; i <= 12; ++i) {
        // Separators are buttons 4 and 9 of the twelve.
        const bool separator = i == 4 || i == 9;
        EXPECT_EQ(w.Toolbar1->Buttons(i).ButtonStyle() == plat::ToolbarButton::Style::Separator, separator)
            << i;
        if (!separator) {
            EXPECT_EQ(w.Toolbar1->Buttons(i).ToolTipText(), tips[i - 1]) << i;
        }
    }
}

TEST_F(MainWindow, GroundModeToggleSwitchesGridButtonsAndPicture) {
    auto& w = Started();
    // Giving cmdFlat a Click handler is what makes it follow the ground mode.
    w.cmdFlat->Click = [] {}; // a ground button whose command exists follows the mode
    // A nonzero count shows that switching to 3D mode clears the profile ground points.
    Model().NumGroundPts = 4;
    // Button 5 and mnuUse3D toggle the same state, so the test goes into 3D by the button and back
    // by the menu.
    w.Toolbar1->Click(5);
    EXPECT_TRUE(w.Menu("mnuUse3D").Checked());
    EXPECT_FALSE(w.grdGround->Enabled());
    EXPECT_EQ(w.grdGround->ForeColor(), plat::kSystemButtonFace);
    // The button's image index changes with the mode: 3 in 3D, 5 in 2D.
    EXPECT_EQ(w.Toolbar1->Buttons(5).Image(), 3);
    EXPECT_FALSE(w.cmdFlat->Enabled());
    EXPECT_TRUE(w.Command2->Enabled()); // "Edit 3D" in 3D ground mode
    EXPECT_EQ(Model().NumGroundPts, 0);
    w.Menu("mnuUse3D").Trigger();
    EXPECT_FALSE(w.Menu("mnuUse3D").Checked());
    EXPECT_TRUE(w.grdGround->Enabled());
    EXPECT_EQ(w.grdGround->ForeColor(), plat::kSystemInfoText);
    EXPECT_EQ(w.Toolbar1->Buttons(5).Image(), 5);
    EXPECT_TRUE(w.cmdFlat->Enabled());
    EXPECT_FALSE(w.Command2->Enabled()); // "Edit 3D" only in 3D ground mode
}

TEST_F(MainWindow, FieldModelMenusAndButtonsAgree) {
    auto& w = Started();
    // Each change goes through a different route (menu, button, menu), and after each both the
    // menus and the buttons must show the same single choice.
    w.Menu("mnuPO").Trigger();
    EXPECT_EQ(ModelMenus(w), "001");
    EXPECT_EQ(ModelButtons(w), "001");
    w.Toolbar1->Click(10);
    EXPECT_EQ(ModelMenus(w), "100");
    EXPECT_EQ(ModelButtons(w), "100");
    w.Menu("mnuGTD").Trigger();
    EXPECT_EQ(ModelMenus(w), "010");
    EXPECT_EQ(ModelButtons(w), "010");
    // A loaded model brings its own field model to both.
    const auto withModel = [](const char* model) {
        return [model](std::string t) {
            return Replace(t, "\t\t8\t1\t0\t(", std::string("\t\t8\t") + model + "\t0\t(");
        };
    };
    const std::string po = PutSample("po.inp", withModel("2"));
    const std::string ray = PutSample("ray.inp", withModel("0"));
    // The two files are loaded through three different commands, so each route is checked to carry
    // the loaded model to both menus and buttons.
    const std::pair<std::string, std::function<void()>> loads[] = {
        {po, [&] { w.Menu("mnuLoad").Trigger(); }},
        {ray, [&] { w.Toolbar1->Click(3); }},
        {po, [&] { w.Image1->Click(); }},
    };
    for (const auto& [file, load] : loads) {
        SCOPED_TRACE(file);
        // The file answer must be queued before the command opens its dialog.
        dialogs_->ExpectFile(file);
        load();
        // po was written with 2 (physical optics, "001") and ray with 0 (ray optics, "100").
        const std::string expected = file == po ? "001" : "100";
        EXPECT_EQ(ModelMenus(w), expected);
        EXPECT_EQ(ModelButtons(w), expected);
    }
}

TEST_F(MainWindow, CancelledDialogsChangeNothing) {
    PutSample("cegs_site.inp");
    Put("Pellic.ini", "cegs_site.inp,cegs_site.prn,cegs_site.3D\r\n0, 1\r\n");
    auto& w = Started();
    // A copy taken before any dialog, compared after each cancelled command.
    const ModelVariables before = Model();
    const std::string settings = Read("Pellic.ini");
    const std::vector<std::function<void()>> commands = {
        [&] { w.Menu("mnuLoad").Trigger(); },
        [&] { w.Toolbar1->Click(3); },
        [&] { w.Image1->Click(); },
        [&] { w.Toolbar1->Click(2); },
        [&] { w.Menu("mnuSave").Trigger(); },
        [&] { w.Menu("mnu3DFilename").Trigger(); },
        [&] { w.Menu("mnuOutFile").Trigger(); },
    };
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(i);
        // Every command in the list opens exactly one file dialog, answered here with Cancel.
        dialogs_->ExpectCancel();
        commands[i]();
        // A cancel must not leave CancelError set for the next command.
        EXPECT_FALSE(w.CommonDialog1.CancelError);
        ModelVariables now = Model();
        now.RunStatus = before.RunStatus; // Load and Image1 reset it before their dialog
        EXPECT_EQ(now, before);
        EXPECT_EQ(w.lblOutFile->Caption(), before.OutFile);
        // A cancelled command leaves the settings file byte for byte as it was.
        EXPECT_EQ(Read("Pellic.ini"), settings);
    }
    // One request per command shows that no command opened a second dialog after the cancel.
    EXPECT_EQ(dialogs_->Requests().size(), commands.size());
    // The last command, mnuOutFile, offers the current output file name in its dialog.
    EXPECT_EQ(dialogs_->Requests().back().fileName, before.OutFile);
}

// A cancelled dialog ends a toolbar command without a word; any other failure inside one is reported
// as a handler's failure is, and the dialog is left ready for the next command.
TEST_F(MainWindow, AToolbarCommandIsQuietOnACancelAndReportsAnyOtherFailure) {
    auto& w = Started();
    // Clicking the real toolbar widget sends the press through Qt's own event path instead of
    // Toolbar1->Click.
    QWidget* open =
        w.Toolbar1->Inner()->widgetForAction(w.Toolbar1->Buttons(Index(ToolbarButton::Open)).Action());
    // Baselines, so the checks below count only what these clicks add.
    const int failures = plat::HandlerFailures();
    const std::size_t boxes = boxes_->Shown().size();
    dialogs_->ExpectCancel();
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(plat::HandlerFailures(), failures);
    EXPECT_EQ(boxes_->Shown().size(), boxes);

    // No answer is queued for the second click, so the unexpected-dialog hook runs and throws.
    dialogs_->OnUnexpected = [](const std::string&) {
        throw std::runtime_error("The dialog could not be shown.");
    };
    boxes_->Expect("The dialog could not be shown.", plat::vbOK);
    QTest::mouseClick(open, Qt::LeftButton);
    // The thrown error counts as exactly one handler failure and produces one critical message box
    // with its text.
    EXPECT_EQ(plat::HandlerFailures(), failures + 1);
    ASSERT_EQ(boxes_->Shown().size(), boxes + 1);
    EXPECT_EQ(boxes_->Shown().back().buttons, plat::vbCritical);
    EXPECT_FALSE(w.CommonDialog1.CancelError);
}

TEST_F(MainWindow, LoadFromMenuOrToolbarKeepsTheNamedGroundFile) {
    const std::string other = PutSample("other.inp");
    auto& w = Started();
    dialogs_->ExpectFile(other);
    w.Menu("mnuLoad").Trigger();
    // The open dialog uses the parameter-file filter.
    EXPECT_EQ(dialogs_->Requests().at(0).filter, kParamOpenFilter);
    EXPECT_EQ(w.lblInFile->Caption(), other);
    // The output name comes from the input file's stem with a .prn extension.
    EXPECT_EQ(w.lblOutFile->Caption(), (dir_ / "other.prn").string());
    // The ground file named inside the loaded file wins over one derived from the model's name.
    EXPECT_EQ(fs::path(Model().File3D).filename(), "cegs_site.3D");
    EXPECT_EQ(w.txtAntZ(2).Text(), "42.731");
    // A load writes the settings file at once; the field model after the comma is 1, the sample's
    // GTD.
    EXPECT_EQ(Read("Pellic.ini"),
              other + "," + (dir_ / "other.prn").string() + "," + Model().File3D + "\r\n, 1\r\n");

    dialogs_->ExpectFile(other);
    // Loading the same file again from toolbar button 3 must behave the same and still create no
    // other.3D.
    w.Toolbar1->Click(3);
    EXPECT_EQ(fs::path(Model().File3D).filename(), "cegs_site.3D");
    EXPECT_EQ(w.lbl3DFile->Caption(), Model().File3D);
    EXPECT_FALSE(Exists("other.3D"));
}

TEST_F(MainWindow, SaveAsWritesTheShownModel) {
    const std::string site = PutSample("cegs_site.inp");
    auto& w = Started();
    dialogs_->ExpectFile(site);
    // Image1 loads a model just as the Load menu does.
    w.Image1->Click();
    EXPECT_EQ(w.lblInFile->Caption(), site);
    const std::string copy = (dir_ / "copy.inp").string();
    dialogs_->ExpectFile(copy);
    // Here button 2 acts as Save As: it opens the save dialog with the save filter.
    w.Toolbar1->Click(2);
    EXPECT_EQ(dialogs_->Requests().back().filter, kParamSaveFilter);
    EXPECT_EQ(w.lblOutFile->Caption(), (dir_ / "copy.prn").string());
    // The expected bytes are the sample with its title renamed after the new file and its ground
    // line replaced by the full File3D path, so anything else the save changes fails the
    // comparison.
    const std::string expected =
        Replace(plat::testing::FileBytes(site), "'cegs_site INPUT A'", "'copy INPUT A'");
    EXPECT_EQ(Read("copy.inp"), Replace(expected, "\r\ncegs_site.3D\r\n", "\r\n" + Model().File3D + "\r\n"));
}

TEST_F(MainWindow, GroundFileChoiceReportsAMissingFile) {
    auto& w = Started();
    // With InFile set, the fallback ground name is the model's stem with .3D in the same folder.
    Model().InFile = (dir_ / "site.inp").string();
    dialogs_->ExpectFile((dir_ / "missing.3D").string());
    boxes_->Expect("File Error: File Not Found", plat::vbOK);
    w.Menu("mnu3DFilename").Trigger();
    // The missing file is rejected and the ground name is site.3D, derived from InFile.
    EXPECT_EQ(Model().File3D, (dir_ / "site.3D").string());
    EXPECT_EQ(w.lbl3DFile->Caption(), Model().File3D);
    ASSERT_EQ(boxes_->Shown().size(), 1U);
    EXPECT_EQ(boxes_->Shown()[0].title, "File Error");
    EXPECT_EQ(boxes_->Shown()[0].buttons, plat::vbCritical);
    // The error path, like the cancel path, leaves CancelError clear.
    EXPECT_FALSE(w.CommonDialog1.CancelError);
}

TEST_F(MainWindow, LoadOutputFileTakesTheChosenPlotFile) {
    auto& w = Started();
    Model().InFile = "m.inp";
    dialogs_->ExpectFile("run.prn");
    w.Menu("mnuOutFile").Trigger();
    // With no output name set, the dialog is offered "*.*".
    EXPECT_EQ(dialogs_->Requests().at(0).fileName, "*.*");
    EXPECT_EQ(dialogs_->Requests().at(0).filter, kOutputFileFilter);
    EXPECT_EQ(w.lblOutFile->Caption(), "run.prn");
    // Choosing an output file resets the run status to 0.
    EXPECT_EQ(Model().RunStatus, 0);
    // The field model written is the model variable, which only a load or a collect sets.
    EXPECT_EQ(Read("Pellic.ini"), "m.inp,run.prn,\r\n, 0\r\n");
}

TEST_F(MainWindow, NewNamesTempFilesInTheModelsFolder) {
    auto& w = Started();
    // InFile has no folder, so the temp files of a new model land in the working folder dir_.
    Model().InFile = "site.inp";
    w.txtArrayFreq->SetText("108.1");
    // New resets the fields to defaults, so the edited frequency goes back to 330.0.
    w.Toolbar1->Click(1);
    EXPECT_EQ(w.txtArrayFreq->Text(), "330.0");
    EXPECT_EQ(w.lblInFile->Caption(), dir_.string() + "/temp.inp");
    EXPECT_EQ(w.lbl3DFile->Caption(), dir_.string() + "/temp.3D");
}

TEST_F(MainWindow, ExitSavesAnEditedModelThenTheSettings) {
    const std::string site = PutSample("cegs_site.inp");
    Put("Pellic.ini", "cegs_site.inp,cegs_site.prn,cegs_site.3D\r\n0, 1\r\n");
    auto& w = Started();
    // Kept so the test can show that an unedited exit leaves the model file untouched.
    const std::string written = plat::testing::FileBytes(site);
    // Not edited: only the settings file is written.
    w.Menu("mnuFileExit").Trigger();
    EXPECT_TRUE(ended_);
    EXPECT_EQ(Read("Pellic.ini"),
              site + "," + (dir_ / "cegs_site.prn").string() + "," + Model().File3D + "\r\n0, 1\r\n,,,,\r\n");
    EXPECT_EQ(plat::testing::FileBytes(site), written);

    // A keystroke marks the model; Exit then saves it (the overwrite question answered Yes).
    ended_ = false;
    // A real key press, not SetText, is what the test relies on to show lblChanged.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    QApplication::sendEvent(w.txtThZ->Editor(), &press);
    EXPECT_TRUE(w.lblChanged->Visible());
    w.txtThZ->SetText("6");
    // The model file exists, so the save asks before overwriting; Yes lets Exit go on and end.
    boxes_->Expect("Parameter File Exists.\rOverwrite? ", plat::vbYes);
    w.Menu("mnuFileExit").Trigger();
    EXPECT_TRUE(ended_);
    // The new Z value is saved formatted with three decimals.
    EXPECT_NE(plat::testing::FileBytes(site).find("\t\t\t364.570\t88.580\t6.000\t"), std::string::npos);
}

TEST_F(MainWindow, ExitKeepsAnEditedUnnamedModelOpenWhenNoNameIsGiven) {
    auto& w = Started();
    // Showing lblChanged is enough to make Exit treat the unnamed model as edited and ask for a
    // name.
    w.lblChanged->SetVisible(true);
    dialogs_->ExpectCancel();
    w.Menu("mnuFileExit").Trigger();
    // Cancelling the name dialog aborts the exit and writes no settings.
    EXPECT_FALSE(ended_);
    EXPECT_FALSE(Exists("Pellic.ini"));
}

TEST_F(MainWindow, AboutBoxShowsTheVersion) {
    auto& w = Started();
    std::string version;
    // The about box is modal, so a zero-delay timer runs inside its event loop, reads the label
    // and presses OK.
    QTimer::singleShot(0, [&] {
        version = frmNewAbout().lblVersion->Caption();
        frmNewAbout().cmdOK->SetValue(true);
    });
    w.Menu("frmAbout").Trigger();
    EXPECT_EQ(version, "Version #060410");
    EXPECT_FALSE(frmNewAbout().IsLoaded());
}

TEST_F(MainWindow, OriginHelpShowsOnePictureAndClosingTheMainWindowUnloadsIt) {
    auto& w = Started();
    // The help form is modeless: Trigger returns while it is still loaded.
    w.Menu("mnuCoorHelp").Trigger();
    EXPECT_EQ(Model().HelpPicture, 1);
    ASSERT_TRUE(frmOriginHelp().IsLoaded());
    EXPECT_EQ(frmOriginHelp().Caption(), "Help");
    EXPECT_TRUE(frmOriginHelp().imgHelp(1).Visible());
    EXPECT_FALSE(frmOriginHelp().imgHelp(2).Visible());
    // Unloading the main window unloads every form, the help form included, and unlike Exit writes
    // no settings file.
    plat::Unload(w);
    EXPECT_TRUE(plat::LoadedForms().empty());
    EXPECT_FALSE(Exists("Pellic.ini"));

    // Opened for the 3D ground file, the other picture.
    Model().HelpPicture = 2;
    frmOriginHelp().Show();
    EXPECT_FALSE(frmOriginHelp().imgHelp(1).Visible());
    EXPECT_TRUE(frmOriginHelp().imgHelp(2).Visible());
    EXPECT_FALSE(frmOriginHelp().imgHelp(1).Picture().isNull());
}

namespace {

// A key typed into a box of the window, as the user types it: the window marks the model changed.
void TypeInto(plat::TextBox& box, const std::string& text) {
    for (const char ch : text) {
        // The key code is the character's value, which matches Qt's codes for the digits and '.'
        // typed here.
        QKeyEvent press(QEvent::KeyPress, static_cast<Qt::Key>(ch), Qt::NoModifier, QString(QChar(ch)));
        QApplication::sendEvent(box.Editor(), &press);
    }
}

// Expected message-box texts; \r is part of the text the window shows.
constexpr char kOverwrite[] = "Parameter File Exists.\rOverwrite? ";
constexpr char kSaveChanges[] = "Save changes to the model?";

} // namespace

TEST_F(MainWindow, TheCloseBoxDoesWhatExitDoes) {
    const std::string site = PutSample("cegs_site.inp");
    const std::string original = Read("cegs_site.inp");
    // Each case says whether a settings file names the model, whether it is edited before the
    // close, and whether the close is expected to go through.
    struct Case {
        const char* name;
        bool named;
        bool edited;
        bool closes;
    };
    const Case cases[] = {
        {"edited, saved first", true, true, true},
        {"not edited", true, false, true},
        {"edited, unnamed, no name given", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Window instances, model variables and shell state persist across cases, so each case
        // resets all three and restores the model file and settings file before starting.
        plat::DeleteWindowInstances();
        Model() = ModelVariables{};
        MainShellState() = ShellState{};
        fs::remove(dir_ / "Pellic.ini");
        Put("cegs_site.inp", original);
        if (c.named)
            Put("Pellic.ini", "cegs_site.inp,cegs_site.prn,cegs_site.3D\r\n0, 1\r\n");
        auto& w = Started();
        if (c.edited) {
            // Clearing first and setting the final text after typing leaves "6" in the box while
            // the typed key marks the model changed.
            w.txtThZ->SetText("");
            TypeInto(*w.txtThZ, "6");
            w.txtThZ->SetText("6");
            ASSERT_TRUE(w.lblChanged->Visible());
            // A named model is saved with the overwrite question answered Yes; an unnamed one gets
            // a name dialog that is cancelled.
            if (c.named)
                boxes_->Expect(kOverwrite, plat::vbYes);
            else
                dialogs_->ExpectCancel();
        }
        // The close box goes through the same path as Exit, so a refused exit keeps the window
        // loaded and visible.
        w.Window()->close();
        EXPECT_EQ(ended_, c.closes);
        EXPECT_EQ(w.IsLoaded(), !c.closes);
        EXPECT_EQ(w.Visible(), !c.closes);
        EXPECT_EQ(Exists("Pellic.ini"), c.closes);
        if (c.closes) {
            EXPECT_EQ(Read("Pellic.ini"), site + "," + (dir_ / "cegs_site.prn").string() + "," +
                                              Model().File3D + "\r\n0, 1\r\n,,,,\r\n");
        }
        // Only a named, edited model is written; with no name given, or no edit, the file keeps
        // its old Z.
        const bool saved = c.named && c.edited;
        EXPECT_EQ(Read("cegs_site.inp").find("\t\t\t364.570\t88.580\t6.000\t") != std::string::npos, saved);
    }
}

TEST_F(MainWindow, NewAndLoadAskBeforeAnEditedModelIsReplaced) {
    const std::string site = PutSample("cegs_site.inp");
    Put("Pellic.ini", "cegs_site.inp,cegs_site.prn,cegs_site.3D\r\n0, 1\r\n");
    const std::string original = Read("cegs_site.inp");
    auto& w = Started();
    // The same pattern as TypeInto's callers: a typed key marks the change, then the full text is
    // set.
    const auto edit = [&] {
        w.txtArrayFreq->SetText("");
        TypeInto(*w.txtArrayFreq, "108.1");
        w.txtArrayFreq->SetText("108.1");
    };
    const auto labels = [&] {
        return std::vector<std::string>{w.lblInFile->Caption(), w.lblOutFile->Caption(),
                                        w.lbl3DFile->Caption()};
    };
    const std::vector<std::string> siteLabels = labels();

    // Cancel: nothing happens, by any of the commands.
    edit();
    // Every command that would replace the model must ask first.
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"toolbar New", [&] { w.Toolbar1->Click(1); }},
        {"menu New", [&] { w.Menu("mnuNew").Trigger(); }},
        {"menu Load", [&] { w.Menu("mnuLoad").Trigger(); }},
        {"toolbar Open", [&] { w.Toolbar1->Click(3); }},
        {"Image1", [&] { w.Image1->Click(); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        // Cancel on the save question aborts the command before any file dialog opens.
        boxes_->Expect(kSaveChanges, plat::vbCancel);
        command();
        EXPECT_EQ(w.txtArrayFreq->Text(), "108.1");
        EXPECT_EQ(labels(), siteLabels);
        EXPECT_TRUE(w.lblChanged->Visible());
    }
    // No command reached its file dialog.
    EXPECT_TRUE(dialogs_->Requests().empty());
    // The question offers Yes, No and Cancel with the question icon.
    EXPECT_EQ(boxes_->Shown().back().buttons, plat::vbYesNoCancel + plat::vbQuestion);
    EXPECT_EQ(Read("cegs_site.inp"), original);

    // No: the edits go, the new model is not an edited one.
    boxes_->Expect(kSaveChanges, plat::vbNo);
    w.Toolbar1->Click(1);
    EXPECT_EQ(w.txtArrayFreq->Text(), "330.0");
    EXPECT_EQ(w.lblInFile->Caption(), (dir_ / "temp.inp").string());
    EXPECT_FALSE(w.lblChanged->Visible());
    EXPECT_EQ(Read("cegs_site.inp"), original);

    // Yes: saved as Exit saves (to the new model's temp.inp), then the chosen model is loaded.
    edit();
    // After New the model is temp.inp, so Yes saves there before the load dialog opens.
    boxes_->Expect(kSaveChanges, plat::vbYes);
    dialogs_->ExpectFile(site);
    w.Menu("mnuLoad").Trigger();
    EXPECT_NE(Read("temp.inp").find("\t\t3\t108.100\t"), std::string::npos);
    EXPECT_EQ(w.lblInFile->Caption(), site);
    // The loaded file's text "330" is shown as written, unlike the "330.0" default.
    EXPECT_EQ(w.txtArrayFreq->Text(), "330"); // as the loaded file shows it
    EXPECT_FALSE(w.lblChanged->Visible());

    // Edits saved since the last keystroke are not asked about.
    edit();
    // The site file is picked in the Save As dialog and the overwrite question answered, so the
    // edits are saved and the following New does not ask.
    dialogs_->ExpectFile(site);
    boxes_->Expect(kOverwrite, plat::vbYes);
    w.Toolbar1->Click(2);
    w.Toolbar1->Click(1);
    EXPECT_EQ(w.txtArrayFreq->Text(), "330.0");
    EXPECT_NE(Read("cegs_site.inp").find("\t\t3\t108.100\t"), std::string::npos);
}

TEST_F(MainWindow, AnUnnamedEditedModelWhoseSaveDoesNotHappenStaysOnScreen) {
    auto& w = Started();
    w.txtArrayFreq->SetText("");
    TypeInto(*w.txtArrayFreq, "108.1");
    w.txtArrayFreq->SetText("108.1");
    // The name dialog cancelled.
    boxes_->Expect(kSaveChanges, plat::vbYes);
    // First attempt: Yes to the save question, then the name dialog cancelled, so New does not go
    // on.
    dialogs_->ExpectCancel();
    w.Toolbar1->Click(1);
    // A name in a folder that cannot be written.
    Put("blocker", "a file, not a folder");
    const std::string blocked = (dir_ / "blocker" / "site.inp").string();
    boxes_->Expect(kSaveChanges, plat::vbYes);
    dialogs_->ExpectFile(blocked);
    boxes_->Expect("File Error: " + blocked + " cannot be written.\r\n" +
                       std::generic_category().message(ENOTDIR),
                   plat::vbOK);
    w.Menu("mnuLoad").Trigger();
    EXPECT_EQ(boxes_->Shown().back().title, "File Error");
    EXPECT_EQ(boxes_->Shown().back().buttons, plat::vbCritical);
    // Both attempts asked for a name and neither opened a load dialog.
    EXPECT_EQ(dialogs_->Requests().size(), 2U); // no open dialog: the load did not go on
    EXPECT_EQ(w.txtArrayFreq->Text(), "108.1");
    EXPECT_TRUE(w.lblChanged->Visible());
    // A failed save of an unnamed model leaves it unnamed.
    EXPECT_EQ(Model().InFile, "");
    EXPECT_EQ(w.lblInFile->Caption(), "none");
}

TEST_F(MainWindow, ASaveThatFailsSaysWhyAndKeepsTheNames) {
    const std::string site = PutSample("cegs_site.inp");
    Put("Pellic.ini", "cegs_site.inp,cegs_site.prn,cegs_site.3D\r\n0, 1\r\n");
    Put("blocker", "a file, not a folder");
    auto& w = Started();
    const ModelVariables before = Model();
    const std::vector<std::string> labels = {w.lblInFile->Caption(), w.lblOutFile->Caption(),
                                             w.lbl3DFile->Caption()};
    const std::pair<const char*, std::function<void()>> saves[] = {
        {"toolbar Save", [&] { w.Toolbar1->Click(2); }},
        {"menu Save", [&] { w.Menu("mnuSave").Trigger(); }},
    };
    // Both save routes get the same name and the same expected error.
    for (const auto& [name, save] : saves) {
        SCOPED_TRACE(name);
        // The path lies under a plain file, so writing it fails with ENOTDIR.
        const std::string blocked = (dir_ / "blocker" / "site.inp").string();
        dialogs_->ExpectFile(blocked);
        boxes_->Expect("File Error: " + blocked + " cannot be written.\r\n" +
                           std::generic_category().message(ENOTDIR),
                       plat::vbOK);
        save();
        // A failed save keeps the model's three file names and the labels as they were.
        EXPECT_EQ(Model().InFile, before.InFile);
        EXPECT_EQ(Model().OutFile, before.OutFile);
        EXPECT_EQ(Model().File3D, before.File3D);
        EXPECT_EQ((std::vector<std::string>{w.lblInFile->Caption(), w.lblOutFile->Caption(),
                                            w.lbl3DFile->Caption()}),
                  labels);
    }
    // The settings file written at exit names the model's own file.
    w.Menu("mnuFileExit").Trigger();
    // The settings file still starts with the original model's path.
    EXPECT_EQ(Read("Pellic.ini").substr(0, site.size() + 1), site + ",");
}

// A model saved as a file it may write in a folder it may not (root saves as the user nobody): the
// message names the folder and why a save needs it, and the file stays as it was.
TEST_F(MainWindow, ASaveIntoAFolderThatCannotBeWrittenNamesTheFolder) {
    auto& w = Started();
    const std::string site = Put("locked/site.inp", "the user's own model\r\n");
    // The file itself stays writable; only its folder is made read-only, so the failure comes from
    // the folder.
    ASSERT_EQ(::chmod(site.c_str(), 0666), 0);
    ASSERT_EQ(::chmod((dir_ / "locked").c_str(), 0555), 0);
    dialogs_->ExpectFile(site);
    boxes_->Expect(kOverwrite, plat::vbYes);
    boxes_->Expect("File Error: " + site + " cannot be written.\r\n" +
                       plat::testing::FolderNotWritableReason(dir_ / "locked", EACCES),
                   plat::vbOK);
    {
        // Inside this scope file access runs as the user nobody.
        const FilesAsNobody nobody(true);
        EXPECT_TRUE(plat::testing::ClickMenu(w, {"&File", "&Save Param File"}));
    }
    // Write access is given back so the folder can be read and removed afterwards.
    ASSERT_EQ(::chmod((dir_ / "locked").c_str(), 0755), 0);
    EXPECT_EQ(boxes_->Shown().back().title, "File Error");
    EXPECT_EQ(Read("locked/site.inp"), "the user's own model\r\n");
    // Nothing besides site.inp is left in the folder, so the failed save left no extra file.
    EXPECT_EQ(plat::testing::FolderNames(dir_ / "locked"), std::vector<std::string>{"site.inp"});
}

// F5 saves the model before the run, and makes its ground file when there is none: here a link to a
// file not there yet. Whether the save fails at the model's folder being full or at the parameter
// file's rename (after the ground file's), the link stays as it was, leading nowhere, and nothing is
// left at its end; the parameter file is the user's own.
TEST_F(MainWindow, ARunWhoseSaveFailsLeavesTheGroundFilesLinkAsItWas) {
    auto& w = Started();
    const std::string site = (dir_ / "model" / "site1.inp").string();
    const std::string ground = (dir_ / "model" / "site1.3D").string();
    // A small file system mounted over the model folder, so its free space can be limited; the
    // test is skipped when it cannot be mounted.
    const SmallFileSystem disk(dir_ / "model");
    if (!disk.Mounted())
        GTEST_SKIP() << kNoMountNamespace;
    dialogs_->ExpectFile(site);
    // A first save creates site1.inp and its ground file site1.3D.
    EXPECT_TRUE(plat::testing::ClickMenu(w, {"&File", "&Save Param File"}));
    ASSERT_EQ(Model().File3D, ground);
    const std::string own = Read("model/site1.inp");
    // The ground file is replaced by a relative link to a file in grounds/ that does not exist
    // yet.
    fs::remove(ground);
    fs::create_directory(dir_ / "model" / "grounds");
    fs::create_symlink("grounds/site1.3D", ground);
    // Checks, after each failed run, that the link and its target folder, the model file and the
    // folder listing are as they were.
    const auto unchanged = [&] {
        EXPECT_TRUE(fs::is_symlink(ground));
        EXPECT_EQ(fs::read_symlink(ground), "grounds/site1.3D");
        EXPECT_TRUE(fs::is_empty(dir_ / "model" / "grounds"));
        EXPECT_EQ(Read("model/site1.inp"), own);
        EXPECT_EQ(plat::testing::FolderNames(dir_ / "model"),
                  (std::vector<std::string>{"grounds", "site1.3D", "site1.inp"}));
    };

    // Room for the parameter file's bytes, not for the ground file's too.
    ASSERT_TRUE(disk.LeaveFree(1));
    boxes_->Expect(kOverwrite, plat::vbYes);
    boxes_->Expect("File Error: " + ground + " cannot be written.\r\n" +
                       std::generic_category().message(ENOSPC),
                   plat::vbOK);
    plat::testing::PressKey(w, Qt::Key_F5);
    // Space is restored so the next attempt fails at the rename instead.
    disk.MakeRoom();
    unchanged();
    {
        // While busy is alive, replacing site1.inp fails with EBUSY after the ground file has been
        // written.
        const BusyTarget busy(site);
        ASSERT_TRUE(busy.Busy());
        boxes_->Expect(kOverwrite, plat::vbYes);
        boxes_->Expect("File Error: " + site + " cannot be written.\r\n" +
                           std::generic_category().message(EBUSY),
                       plat::vbOK);
        plat::testing::PressKey(w, Qt::Key_F5);
    }
    unchanged();
    // Each run showed two boxes, the overwrite question and the error.
    EXPECT_EQ(boxes_->Shown().size(), 4U);
}

// The shipped site, saved under a name of its own beside its ground file, loaded from the toolbar
// and run in 3D mode: the run uses the ground file the model names, not a blank one made under the
// model's name, so the approach along the 3 degree path keeps its difference in depth of modulation
// near zero (a blank ground moves the path down to about 2.2 degrees, some 80 uA off).
TEST_F(MainWindow, TheShippedSiteRunsIn3DModeOnTheGroundFileItNames) {
    // The ground file keeps its own name, so my_site.inp names a file that differs from its stem.
    fs::copy_file(fs::path(PELLON_EXAMPLES_DIR) / "cegs_site.3D", dir_ / "cegs_site.3D");
    const std::string site =
        Put("my_site.inp", plat::testing::FileBytes(fs::path(PELLON_EXAMPLES_DIR) / "cegs_site.inp"));
    auto& w = Started();
    dialogs_->ExpectFile(site);
    w.Toolbar1->Click(3);
    EXPECT_EQ(fs::path(Model().File3D).filename(), "cegs_site.3D");
    EXPECT_EQ(w.lbl3DFile->Caption(), Model().File3D);
    EXPECT_EQ(w.txtThPathAngle->Text(), "3");
    // Switches to 3D mode, so the run reads the ground file.
    w.Toolbar1->Click(5);
    ASSERT_TRUE(w.Menu("mnuUse3D").Checked());
    // Lets pending events settle before the key is sent.
    plat::DoEvents(0);

    boxes_->Expect(kOverwrite, plat::vbYes);
    // F5 sent to a text box still starts the run.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(w.txtThZ->Editor(), &f5);

    // The run used cegs_site.3D and did not create a blank my_site.3D.
    EXPECT_FALSE(Exists("my_site.3D"));
    const std::string written = Read("my_site.inp");
    EXPECT_NE(written.find("'SECTION'\t1 0 0\r\n\t\t1\t"), std::string::npos) << written;
    EXPECT_NE(written.find("\t3.000\t0.670\t"), std::string::npos) << written;
    // The final 14 characters are the 12 of "cegs_site.3D" plus "\r\n", so the saved ground line
    // ends the file.
    EXPECT_EQ(written.substr(written.size() - 14), "cegs_site.3D\r\n");
    std::istringstream plot(Read("my_site.prn"));
    double distance = 0;
    // Starts far out of range, so only a value actually read can pass the bound below.
    double ddm = 1e9;
    ASSERT_TRUE(plot >> distance >> ddm);
    // The first row of the plot file holds the distance and the difference in depth of modulation
    // at that point.
    EXPECT_NEAR(distance, 31380.0, 1.0);
    EXPECT_LT(std::fabs(ddm), 10.0);
}
