/*
 * Wires the main window's run, plot, batch and output commands. AttachRunControl copies the
 * controls into a shared pointer that every handler captures, so the copy lives as long as the
 * handlers do. Runs and batches go through WindowRunHost, the adapter RunSimulation and RunBatch
 * use to collect parameters, check input, write the parameter file, lock the run controls and show
 * messages. MainRunState holds the single run state they share, whose Finished flag decides
 * whether a plot follows a run.
 */
#include "shell/run/RunCommands.h"

#include <memory>

#include "editors/logic/FlightProfile.h"
#include "editors/logic/Theodolite.h"
#include "editors/panels/PanelBoxes.h"
#include "editors/panels/PanelControls.h"
#include "platform/services/Clock.h"
#include "platform/services/MessageBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Toolbar.h"
#include "plot/ui/PlotLinks.h"
#include "plot/ui/frmPlot.h"
#include "shell/mainwindow/logic/MenuTable.h"
#include "shell/run/frmGeneric.h"
#include "shell/run/frmMulOutputs.h"
#include "shell/run/frmOutput.h"
#include "shell/run/logic/RunInputCheck.h"

using namespace editors;
using namespace shell;

namespace {

using Controls = std::shared_ptr<const RunCommandControls>;

// The theodolite texts are put through their rules and the results shown back in the boxes.
void ValidateWindowTheodolite(const RunCommandControls& w) {
    TheodoliteTexts path = PathTexts(w.path);
    ValidateTheodolite(path);
    ShowPathTexts(w.path, path);
}

class WindowRunHost final : public RunHost {
public:
    explicit WindowRunHost(const RunCommandControls& w) : w_(w) {}

    void CollectParameters() override {
        // A count typed and not yet left runs as the box's own rules make it, and the box shows it.
        plat::TextBox& points = w_.flight.txtFltNumPoints;
        // The count is normalised before collectParameters, so the model receives the text the box
        // then shows.
        SetTextIfChanged(points, WholeNumPointsText(ValidateNumPointsText(points.Text())));
        w_.collectParameters();
    }
    std::optional<std::string> RunInputProblem() override {
        const auto numAnts = static_cast<std::uint8_t>(NumAntsOption(w_.antenna) + 1);
        const bool use3D = w_.mnuUse3D.Checked();
        if (auto problem = shell::RunInputProblem(AntennaTexts(w_.antenna), numAnts, w_.grdGround, use3D))
            return problem;
        const ModelVariables& m = Model();
        // An unnamed model is checked as "temp.inp", the name it will be written under.
        return RunCapacityProblem(w_.grdGround, use3D, IsUnnamedModel(m.InFile) ? "temp.inp" : m.InFile,
                                  m.File3D);
    }
    std::string EngineReport() override {
        // The engine writes its report into the current directory.
        return ReadEngineReport(kEngineReportFile);
    }
    ParamWriteResult WriteParamFile() override { return w_.writeParamFile(); }
    void ShowOutFile(const std::string& text) override { w_.lblOutFile.SetCaption(text); }
    void HideChangedMarker() override { w_.lblChanged.SetVisible(false); }
    void ShowWaitWindow() override { frmGeneric().Show(plat::Form::Modality::Modeless); }
    void UnloadWaitWindow() override { UnloadWaitWindowIfLoaded(); }
    // The menu items, the toolbar buttons and Image1 are enabled or disabled together.
    void SetRunCommandsEnabled(bool enabled) override {
        for (plat::MenuItem* item :
             {&w_.mnuRunSim, &w_.mnuRunAndPlot, &w_.mnuGenAll, &w_.mnuSave, &w_.mnuLoad})
            item->SetEnabled(enabled);
        for (const ToolbarButton b :
             {ToolbarButton::Save, ToolbarButton::Open, ToolbarButton::Run, ToolbarButton::RunAndPlot})
            w_.Toolbar1.Buttons(Index(b)).SetEnabled(enabled);
        w_.Image1.SetEnabled(enabled);
    }
    void DoEvents(int waitMilliseconds) override { plat::DoEvents(waitMilliseconds); }
    void ShowMessage(const std::string& text, RunMessageIcon icon, const std::string& title) override {
        plat::MsgBox(text, icon == RunMessageIcon::Critical ? plat::vbCritical : plat::vbExclamation, title);
    }
    plat::IEngine& Engine() override { return plat::Engine(); }

private:
    const RunCommandControls& w_;
};

// The output-antenna check: false (after its message) when the output's antenna is not selected.
bool OutputAntennaChecked(const RunCommandControls& w) {
    if (OutputAntennaExists(Model().YAxisVar, NumAntsOption(w.antenna)))
        return true;
    plat::MsgBox(kNoSuchAntennaText, plat::vbExclamation);
    return false;
}

void Run(const RunCommandControls& w) {
    WindowRunHost host(w);
    RunSimulation(host, Model(), MainRunState());
}

void mnuRunSim_Click(const RunCommandControls& w) {
    ValidateWindowTheodolite(w);
    if (!OutputAntennaChecked(w))
        return;
    Run(w);
}

// Here the antenna check comes before the theodolite check, and the parameters are collected
// before the run; the plot window opens only when the run finished.
void mnuRunAndPlot_Click(const RunCommandControls& w) {
    if (!OutputAntennaChecked(w))
        return;
    ValidateWindowTheodolite(w);
    w.collectParameters();
    Run(w);
    if (!MainRunState().Finished)
        return;
    Model().PlotFlightType = FlightTypeOfListIndex(w.cmbFlight.ListIndex());
    ShowPlotWindow();
}

// The toolbar version sets PlotFlightType from the list and collects parameters after the run,
// before the plot.
void Toolbar_RunAndPlot(const RunCommandControls& w) {
    ValidateWindowTheodolite(w);
    if (!OutputAntennaChecked(w))
        return;
    Run(w);
    if (!MainRunState().Finished)
        return;
    Model().PlotFlightType = FlightTypeOfListIndex(w.cmbFlight.ListIndex());
    w.collectParameters();
    ShowPlotWindow();
}

// Shows the plot window from the current state without running.
void mnuPlot_Click(const RunCommandControls& w) {
    Model().PlotFlightType = FlightTypeOfListIndex(w.cmbFlight.ListIndex());
    ValidateWindowTheodolite(w);
    w.collectParameters();
    ShowPlotWindow();
}

// The dialog reads the antenna option through its callback; boolGen and strChecks are read after
// the modal dialog closes, and the batch validates the theodolite through the callback it is
// given.
void mnuGenAll_Click(const RunCommandControls& w) {
    class frmMulOutputs& dialog = frmMulOutputs();
    dialog.NumAntsOption = [&w] { return NumAntsOption(w.antenna); };
    dialog.Show(plat::Form::Modality::Modal);
    const bool generate = dialog.boolGen;
    const std::string checks = dialog.strChecks;
    if (!generate)
        return;
    WindowRunHost host(w);
    RunBatch(host, Model(), MainRunState(), checks, [&w] { ValidateWindowTheodolite(w); });
}

} // namespace

RunState& MainRunState() {
    // A function-local static: one state, created on the first call and shared by every run.
    static RunState state;
    return state;
}

void AttachRunControl(const RunCommandControls& c) {
    const Controls w = std::make_shared<const RunCommandControls>(c);
    SetWaitWindowOwner(w->mainWindow);
    w->mnuRunSim.Click = [w] { mnuRunSim_Click(*w); };
    w->mnuRunAndPlot.Click = [w] { mnuRunAndPlot_Click(*w); };
    w->mnuPlot.Click = [w] { mnuPlot_Click(*w); };
    w->mnuGenAll.Click = [w] { mnuGenAll_Click(*w); };
    w->mnuOutput.Click = [] { frmOutput().Show(plat::Form::Modality::Modal); };

    // The plot window reads the SI check, and the caption of a 1-based Y-axis item, or an empty
    // caption for an item out of range.
    SetPlotWindowLinks({[w] { return w->mnuUseSI.Checked(); },
                        [](std::uint8_t item) {
                            return item >= 1 && item <= kYAxisItems.size()
                                       ? std::string(kYAxisItems[item - 1])
                                       : std::string();
                        }});

    // The three run buttons (and the keys F5 to F7, which press them) are the run and plot commands;
    // the window's own handler keeps the others.
    auto buttons = w->Toolbar1.ButtonClick;
    // The handler the window had is kept and called for every other button, when it is set.
    w->Toolbar1.ButtonClick = [w, buttons](int index) {
        if (index == Index(ToolbarButton::Run))
            mnuRunSim_Click(*w);
        else if (index == Index(ToolbarButton::RunAndPlot))
            Toolbar_RunAndPlot(*w);
        else if (index == Index(ToolbarButton::Plot))
            mnuPlot_Click(*w);
        else if (buttons)
            buttons(index);
    };
}
