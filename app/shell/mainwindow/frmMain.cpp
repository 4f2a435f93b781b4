/*
 * Builds the main window and connects it to the shell logic. The constructor creates the menus,
 * toolbar, panels and file labels, and attaches every click and form event to a handler. File
 * commands from the menus, toolbar and picture go to free shell functions, which receive *host_
 * and Model(). Those functions read and change the window only through Host, the ShellHost adapter
 * over its labels, menus, grid and buttons. Every file dialog goes through FileDialog, which
 * leaves CommonDialog1.CancelError false afterwards. Exit and the close box both end in
 * ExitAndEnd, and ending_ keeps the closes caused by quitting from asking a second time.
 */
#include "shell/mainwindow/frmMain.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>

#include "common/ModelCodes.h"
#include "editors/ground/GroundGridPanel.h"
#include "editors/logic/ArrayPresets.h"
#include "editors/panels/EditorPanels.h"
#include "editors/panels/PanelControls.h"
#include "ground/digitise/ui/frmDigitizeGround.h"
#include "ground/ui/frmEdit3D.h"
#include "platform/services/MessageBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Twips.h"
#include "plot/ui/PlotLinks.h"
#include "plot/ui/frmPlotParams.h"
#include "shell/dialogs/frmNewAbout.h"
#include "shell/dialogs/frmOriginHelp.h"
#include "shell/mainwindow/ModelLink.h"
#include "shell/mainwindow/ToolbarIcons.h"
#include "shell/mainwindow/logic/MenuTable.h"
#include "shell/model/ParamFile.h"
#include "shell/run/RunCommands.h"
#include "viewer/ui/frmViewGround.h"

using namespace editors;
using namespace shell;
namespace field_model = common::field_model;

namespace {

// Turns a table shortcut such as "F5" into plat::key::F1 + 5 - 1, so the function-key codes must
// run consecutively from F1. Text shorter than two characters, or not starting with 'F', gives 0.
// A tail that is not a number makes std::stoi throw.
int FunctionKey(std::string_view shortcut) {
    return shortcut.size() >= 2 && shortcut[0] == 'F'
               ? plat::key::F1 + std::stoi(std::string(shortcut.substr(1))) - 1
               : 0;
}

// A button whose command has no handler yet stays disabled whatever the mode would allow.
void Offer(plat::CommandButton& button, bool enabled) {
    button.SetEnabled(enabled && static_cast<bool>(button.Click));
}

// Sees the window's close box before the window does: a close that mayClose refuses is dropped.
class CloseBoxFilter final : public QObject {
public:
    explicit CloseBoxFilter(std::function<bool()> mayClose) : mayClose_(std::move(mayClose)) {}

protected:
    // mayClose_ is consulted only for Close events, because the || short-circuits. Returning true
    // with the event ignored swallows the close and keeps the window open. Every other event goes
    // on to the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || mayClose_())
            return QObject::eventFilter(watched, event);
        event->ignore();
        return true;
    }

private:
    std::function<bool()> mayClose_;
};

} // namespace

// A function-local static, built on first call and kept until the process ends; StartUp in
// Form_Load and ExitProgram in ExitAndEnd share this one instance.
ShellState& MainShellState() {
    static ShellState state;
    return state;
}

// Each override forwards to the window through w_. The window owns this object through host_, so
// the reference stays valid for the object's whole life.
class frmMain::Host final : public ShellHost {
public:
    explicit Host(frmMain& w) : w_(w) {}

    std::optional<std::string> ShowOpenDialog(const std::string& filter,
                                              const std::string& fileName) override {
        return w_.FileDialog(plat::FileDialogKind::Open, filter, fileName);
    }
    std::optional<std::string> ShowSaveDialog(const std::string& filter,
                                              const std::string& fileName) override {
        return w_.FileDialog(plat::FileDialogKind::Save, filter, fileName);
    }
    void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) override {
        plat::MsgBox(text, icon == MessageIcon::Critical ? plat::vbCritical : plat::vbExclamation, title);
    }
    // Any answer other than Yes or No, including a box closed without choosing, counts as Cancel.
    SaveChangesAnswer AskSaveChanges(const std::string& text) override {
        switch (plat::MsgBox(text, plat::vbYesNoCancel + plat::vbQuestion)) {
        case plat::vbYes:
            return SaveChangesAnswer::Yes;
        case plat::vbNo:
            return SaveChangesAnswer::No;
        default:
            return SaveChangesAnswer::Cancel;
        }
    }

    // Reads both panels' texts, lets the preset rules change them against the model, then writes
    // them back. The change reaches the controls only through the two Show calls.
    void PresetDefaults() override {
        AntennaPanelTexts panel = w_.AntennaTexts();
        TheodoliteTexts path = w_.PathTexts();
        editors::PresetDefaults(panel, path, Model());
        w_.ShowAntennaTexts(panel);
        w_.ShowPathTexts(path);
    }
    void InitGroundGrid(int rows) override { w_.InitGroundGrid(rows); }
    void SelectAntOrient(int index) override { w_.cmbAntOrient->SetListIndex(index); }
    void SelectFlight(int index) override { w_.cmbFlight->SetListIndex(index); }
    void SelectPreset(int index) override { w_.cmbPresets->SetListIndex(index); }
    void SetFltNumPointsText(const std::string& text) override { w_.txtFltNumPoints->SetText(text); }
    bool LoadParamFile(const std::string& path) override { return w_.model_->Load(path); }
    void ShowParameters() override { w_.model_->Show(); }
    void CollectParameters() override { w_.CollectParameters(); }
    ParamWriteResult WriteParamFile() override { return w_.WriteModel(); }

    void SetCaption(const std::string& caption) override { w_.SetCaption(caption); }
    void ShowFileLabel(FileLabel label, const std::string& text) override {
        switch (label) {
        case FileLabel::InFile:
            w_.lblInFile->SetCaption(text);
            break;
        case FileLabel::OutFile:
            w_.lblOutFile->SetCaption(text);
            break;
        case FileLabel::File3D:
            w_.lbl3DFile->SetCaption(text);
            break;
        }
    }
    std::string FileLabelText(FileLabel label) const override {
        switch (label) {
        case FileLabel::InFile:
            return w_.lblInFile->Caption();
        case FileLabel::OutFile:
            return w_.lblOutFile->Caption();
        case FileLabel::File3D:
            return w_.lbl3DFile->Caption();
        }
        // Reached only by a FileLabel value outside the three enumerators; it gives an empty text.
        return {};
    }
    bool ChangedMarkerVisible() const override { return w_.lblChanged->Visible(); }
    bool UnsavedEdits() const override { return w_.unsavedEdits_; }
    void MarkModelUnedited() override {
        w_.lblChanged->SetVisible(false);
        w_.unsavedEdits_ = false;
    }
    // Menu throws std::out_of_range for a name that the menu table did not create.
    bool Use3DChecked() const override { return w_.Menu("mnuUse3D").Checked(); }
    void SetUse3DChecked(bool checked) override { w_.Menu("mnuUse3D").SetChecked(checked); }
    void SetUseSIChecked(bool checked) override { w_.Menu("mnuUseSI").SetChecked(checked); }
    FieldModelChecks FieldModelMenus() const override {
        return {w_.Menu("mnuRay").Checked(), w_.Menu("mnuGTD").Checked(), w_.Menu("mnuPO").Checked()};
    }
    void SetFieldModelMenus(const FieldModelChecks& checks) override {
        w_.Menu("mnuRay").SetChecked(checks.Ray);
        w_.Menu("mnuGTD").SetChecked(checks.GTD);
        w_.Menu("mnuPO").SetChecked(checks.PO);
    }
    // Works like a radio group over the three field-model buttons: only the one given is set to 1.
    // Any other ToolbarButton clears all three.
    void SetFieldModelButton(ToolbarButton button) override {
        for (const ToolbarButton b :
             {ToolbarButton::RayOptics, ToolbarButton::Gtd, ToolbarButton::PhysicalOptics})
            w_.Toolbar1->Buttons(Index(b)).SetValue(b == button ? 1 : 0);
    }
    // In 3D mode the profile grid is disabled and drawn in the button-face colour, and only
    // Command2 (Edit 3D) is offered. In 2D mode the four profile buttons are offered and Command2
    // is not.
    void SetGroundModeControls(bool use3D) override {
        w_.grdGround->SetEnabled(!use3D);
        w_.grdGround->SetForeColor(use3D ? plat::kSystemButtonFace : plat::kSystemInfoText);
        w_.Toolbar1->Buttons(Index(ToolbarButton::GroundMode))
            .SetImage(static_cast<int>(use3D ? ToolbarImage::Ground3D : ToolbarImage::Ground2D));
        Offer(*w_.cmdFlat, !use3D);
        // Restore writes back the heights of the profile last flattened, and only into that profile.
        Offer(*w_.cmdRestoreGnd, !use3D && w_.groundPanel_->CanRestore());
        Offer(*w_.cmdView2D, !use3D);
        Offer(*w_.cmdDigi2D, !use3D);
        Offer(*w_.Command2, use3D);
    }

private:
    frmMain& w_;
};

// The viewer reads the ground grid the model chooses: this window's profile, or the ground editor's
// cuts. The cuts are copied while the editor is open, so that a viewer left open after the editor
// has closed reads the last of them rather than a closed window.
ViewGroundHost frmMain::ViewerHost() {
    // The copy sits in a shared_ptr captured by the lambda, so it outlives this call and stays
    // with every copy of the returned host.
    auto cuts = std::make_shared<plat::GridModel>();
    ViewGroundHost host;
    host.groundGrid = [this, cuts]() -> const plat::GridModel* {
        // Source 0 is this window's profile grid; cmdView2D sets 1 when Use 3D File is checked.
        if (Model().ViewGroundSource == 0)
            return grdGround.get();
        if (Edit3DLoaded()) {
            const plat::GridModel& editor = *frmEdit3D().grdGround;
            cuts->SetCols(editor.Cols());
            cuts->SetRows(editor.Rows());
            for (int r = 0; r < editor.Rows(); ++r)
                for (int c = 0; c < editor.Cols(); ++c)
                    cuts->SetTextMatrix(r, c, editor.TextMatrix(r, c));
        }
        return cuts.get();
    };
    host.antennaBoxes = [this] {
        viewer::AntennaBoxes boxes;
        // If several options are set the last one wins; if none is set, NumAntsIndex keeps its
        // default.
        for (int i = 0; i < 3; ++i)
            if (optNumAnts(i).Value())
                boxes.NumAntsIndex = i;
        for (int i = 0; i < 3; ++i) {
            const auto k = static_cast<std::size_t>(i);
            boxes.X[k] = txtAntX(i).Text();
            boxes.Y[k] = txtAntY(i).Text();
            boxes.Z[k] = txtAntZ(i).Text();
        }
        return boxes;
    };
    // Writes only the boxes whose text differs, so boxes that already hold the value are left
    // untouched.
    host.setAntennaBoxes = [this](const viewer::AntennaBoxes& boxes) {
        for (int i = 0; i < 3; ++i) {
            const auto k = static_cast<std::size_t>(i);
            for (auto [box, text] : {std::pair{&txtAntX(i), &boxes.X[k]}, std::pair{&txtAntY(i), &boxes.Y[k]},
                                     std::pair{&txtAntZ(i), &boxes.Z[k]}})
                if (box->Text() != *text)
                    box->SetText(*text);
        }
    };
    host.useSI = [this] { return Menu("mnuUseSI").Checked(); };
    host.openedByView2D = [this] { return cmdView2D->Value(); };
    host.commonDialog = &CommonDialog1;
    return host;
}

// host_ is initialised before the body runs, so every handler set below can use *host_. The Build
// calls must come first: groundPanel_, the panel controls and the run control all take controls
// they create.
frmMain::frmMain() : plat::Form("frmMain"), host_(std::make_unique<Host>(*this)) {
    SetKeyPreview(true);
    BuildMenus();
    BuildToolbar();
    BuildArrayPanel();
    BuildAntennaPanel();
    BuildPathPanels();
    BuildFlightPanel();
    BuildGroundPanel();
    groundPanel_ =
        std::make_unique<GroundGridPanel>(*grdGround, *txtData, *cmdFlat, *cmdRestoreGnd, Model().LengthUnit);
    Command2->Click = [this] { mnuEdit3D_Click(); };
    // The default host captures this; the destructor clears it so the viewer never reaches a
    // destroyed window.
    frmViewGround::DefaultHost() = ViewerHost();
    cmdView2D->Click = [this] {
        // The viewer reads the ground editor's cuts when Use 3D File is checked, and the profile
        // grid otherwise.
        Model().ViewGroundSource = Menu("mnuUse3D").Checked() ? 1 : 0;
        frmViewGround().Show();
    };
    // The digitiser writes its points into the profile grid and leaves the window in 2D ground mode:
    // an edit of the model, as a key typed into the window is.
    cmdDigi2D->Click = [this] {
        auto& digitiser = frmDigitizeGround();
        // Passes the profile grid, a test for whether the 3D editor is visible, and the callback
        // run once points have been written.
        digitiser.SetHost({grdGround.get(), [] { return frmEdit3D().Visible(); },
                           [this] {
                               ShowGroundMode(false);
                               MarkModelEdited();
                           }});
        digitiser.Show(plat::Form::Modality::Modal);
    };
    BuildFileLabels();
    // BuildPanelControls looks up mnuUseSI and mnuElemParm, so it needs BuildMenus to have run
    // already.
    BuildPanelControls();
    model_ = std::make_unique<ModelLink>(*this);
    // The client size is given in pixels by the class constants and passed to the form in twips.
    SetClientSize(plat::PixelsToTwips(kClientWidth), plat::PixelsToTwips(kClientHeight));
    EndProgram = [] { QCoreApplication::quit(); };
    SetPlotOutFileCaption([this] { return lblOutFile->Caption(); });
    // Every file dialog of the program that is given no folder opens in the model's.
    plat::SetDialogHomeFolder([] { return FileFolder(Model().InFile); });

    Image1->Click = [this] { LoadFromImage(*host_, Model()); };
    Load = [this] { Form_Load(); };
    Activate = [] { shell::Activate(Model()); };
    KeyDown = [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); };
    KeyPress = [this](int& keyAscii) { Form_KeyPress(keyAscii); };
    Unload = [this](int& cancel) { Form_Unload(cancel); };
    // The filter runs before the window itself sees a Close event. Closing through the title bar
    // therefore takes the same ExitAndEnd path as the Exit menu.
    closeBox_ = std::make_unique<CloseBoxFilter>([this] { return CloseBox(); });
    Window()->installEventFilter(closeBox_.get());
    // Needs panels_, which BuildPanelControls has just made; the callback copies the controls into
    // the model.
    AttachEditorPanels(*panels_, [this] { model_->Collect(); });
    AttachRunControl({.mnuRunSim = Menu("mnuRunSim"),
                      .mnuRunAndPlot = Menu("mnuRunAndPlot"),
                      .mnuPlot = Menu("mnuPlot"),
                      .mnuGenAll = Menu("mnuGenAll"),
                      .mnuOutput = Menu("mnuOutput"),
                      .mnuSave = Menu("mnuSave"),
                      .mnuLoad = Menu("mnuLoad"),
                      .Toolbar1 = *Toolbar1,
                      .Image1 = *Image1,
                      .lblOutFile = *lblOutFile,
                      .lblChanged = *lblChanged,
                      .cmbFlight = *cmbFlight,
                      .antenna = panels_->antenna,
                      .path = panels_->path,
                      .flight = panels_->flight,
                      .grdGround = *grdGround,
                      .mnuUse3D = Menu("mnuUse3D"),
                      .mnuUseSI = Menu("mnuUseSI"),
                      .mainWindow = []() -> const plat::Form& { return ::frmMain(); },
                      .collectParameters = [this] { CollectParameters(); },
                      .writeParamFile = [this] { return WriteModel(); }});
}

frmMain::~frmMain() {
    // The viewer's default host reads this window's controls.
    frmViewGround::DefaultHost() = {};
}

// Searches the top-level menus in the order they were built and returns the first item with that
// name.
plat::MenuItem& frmMain::Menu(const std::string& name) const {
    for (plat::MenuItem* top : menus_) {
        if (plat::MenuItem* item = top->Find(name))
            return *item;
    }
    throw std::out_of_range("no menu item " + name);
}

// Rows are taken in table order. A level-0 row opens a new top menu, and every deeper row attaches
// to the last top menu, so the table must start with a level-0 row.
void frmMain::BuildMenus() {
    plat::MenuItem* top = nullptr;
    for (const MenuEntry& e : MainMenuTable()) {
        plat::MenuItem& item = e.level == 0 ? AddMenu(std::string(e.name), std::string(e.caption))
                                            : top->Add(std::string(e.name), std::string(e.caption));
        if (e.level == 0) {
            top = &item;
            menus_.push_back(top);
        }
        item.SetVisible(e.visible);
        if (!e.shortcut.empty())
            item.SetShortcut(FunctionKey(e.shortcut));
    }
    // Handlers are set only after the loop, because Menu finds items by name and every item must
    // exist first.
    Menu("mnuNew").Click = [this] { NewModel(*host_, Model()); };
    Menu("mnuLoad").Click = [this] { LoadModel(*host_, Model()); };
    Menu("mnuSave").Click = [this] { SaveModelAs(*host_, Model()); };
    Menu("mnuUse3D").Click = [this] { ToggleGroundMode(*host_, Model()); };
    Menu("mnuUseSI").Click = [this] { mnuUseSI_Click(); };
    Menu("mnu3DFilename").Click = [this] { ChooseGroundFile3D(); };
    Menu("mnuEdit3D").Click = [this] { mnuEdit3D_Click(); };
    Menu("mnuOutFile").Click = [this] { LoadOutputFile(*host_, Model()); };
    Menu("mnuFileExit").Click = [this] { mnuFileExit_Click(); };
    Menu("mnuRay").Click = [this] { SelectFieldModel(*host_, field_model::kRayOptics); };
    Menu("mnuGTD").Click = [this] { SelectFieldModel(*host_, field_model::kGtd); };
    Menu("mnuPO").Click = [this] { SelectFieldModel(*host_, field_model::kPhysicalOptics); };
    Menu("mnuCoorHelp").Click = [] {
        Model().HelpPicture = 1;
        frmOriginHelp().Show(plat::Form::Modality::Modeless);
    };
    Menu("frmAbout").Click = [] { frmNewAbout().Show(plat::Form::Modality::Modal); };
    Menu("mnuPlotParms").Click = [] { frmPlotParams().Show(plat::Form::Modality::Modal); };
}

void frmMain::BuildToolbar() {
    // Images are added in ToolbarImage order starting at 1, so a button's image number is the
    // ToolbarImage value it names.
    for (int i = 1; i <= kToolbarImageCount; ++i)
        ToolbarImages.Add(ToolbarIcon(static_cast<ToolbarImage>(i)));
    Toolbar1 = std::make_unique<plat::Toolbar>(*this, "Toolbar1");
    Toolbar1->SetImageList(&ToolbarImages);
    // Buttons, separators included, are added in table order. Toolbar1_ButtonClick casts the index
    // straight to ToolbarButton, so the table and the enumeration must agree.
    for (const ToolbarEntry& b : ToolbarTable()) {
        Toolbar1->AddButton(b.separator ? plat::ToolbarButton::Style::Separator
                                        : plat::ToolbarButton::Style::Default,
                            std::string(b.tooltip), b.image);
    }
    Toolbar1->ButtonClick = [this](int index) { Toolbar1_ButtonClick(index); };
}

// The menu check is set first, then the controls are brought in line with it.
void frmMain::ShowGroundMode(bool use3D) {
    host_->SetUse3DChecked(use3D);
    host_->SetGroundModeControls(use3D);
}

void frmMain::Form_Load() {
    StartUp(*host_, Model(), MainShellState());
}

void frmMain::Form_KeyDown(int& keyCode, int /*shift*/) {
    // F5 run, F6 run and plot, F7 plot: the commands of the three run buttons.
    if (keyCode >= plat::key::F5 && keyCode <= plat::key::F7)
        Toolbar1->Click(Index(ToolbarButton::Run) + keyCode - plat::key::F5);
}

// SetKeyPreview(true) in the constructor routes keys typed into any control here first, so every
// character typed counts as an edit.
void frmMain::Form_KeyPress(int& /*keyAscii*/) {
    MarkModelEdited();
}

void frmMain::MarkModelEdited() {
    lblChanged->SetVisible(true);
    unsavedEdits_ = true;
}

void frmMain::Form_Unload(int& /*cancel*/) {
    UnloadAllForms();
}

// The main window is skipped because it is the form already unloading.
void frmMain::UnloadAllForms() {
    for (plat::Form* form : plat::LoadedForms()) {
        if (form != this)
            plat::Unload(*form);
    }
}

// A dialog cancelled inside a toolbar command ends that command quietly; any other failure goes on to
// the handler's report.
void frmMain::Toolbar1_ButtonClick(int index) try {
    switch (static_cast<ToolbarButton>(index)) {
    case ToolbarButton::New:
        NewModel(*host_, Model());
        break;
    case ToolbarButton::Save:
        SaveModelAs(*host_, Model());
        break;
    case ToolbarButton::Open:
        LoadModel(*host_, Model());
        break;
    case ToolbarButton::GroundMode:
        ToggleGroundMode(*host_, Model());
        break;
    case ToolbarButton::RayOptics:
        SelectFieldModel(*host_, field_model::kRayOptics);
        break;
    case ToolbarButton::Gtd:
        SelectFieldModel(*host_, field_model::kGtd);
        break;
    case ToolbarButton::PhysicalOptics:
        SelectFieldModel(*host_, field_model::kPhysicalOptics);
        break;
    // Any other index, separators included, does nothing here.
    default:
        break;
    }
} catch (const plat::DialogCancelledError&) {
    // Resets the flag so the next use of the dialog starts with cancel raising no error.
    CommonDialog1.CancelError = false;
}

void frmMain::CollectParameters() {
    model_->Collect();
}

// Builds the callbacks the parameter-file writer uses for its questions, save dialog and file
// labels. writeFailed fills this call's local result, so the writer must call it before this
// method returns.
ParamWriteResult frmMain::WriteModel() {
    ParamWriteResult result;
    ParamFileUi ui;
    ui.askOverwrite = [](const std::string& text) {
        switch (plat::MsgBox(text, plat::vbYesNoCancel)) {
        case plat::vbYes:
            return OverwriteAnswer::Yes;
        case plat::vbNo:
            return OverwriteAnswer::No;
        default:
            return OverwriteAnswer::Cancel;
        }
    };
    ui.saveDialog = [this](const std::string& fileName, const std::string& filter) {
        return FileDialog(plat::FileDialogKind::Save, filter, fileName);
    };
    ui.showInFile = [this](const std::string& s) { lblInFile->SetCaption(s); };
    ui.show3DFile = [this](const std::string& s) { lbl3DFile->SetCaption(s); };
    ui.writeFailed = [&result](const std::string& path, const std::string& reason) {
        result.path = path;
        result.reason = reason;
    };
    const ParamFileView view{*grdGround, Menu("mnuUseSI").Checked(), Menu("mnuUse3D").Checked()};
    result.status = shell::WriteParamFile(Model(), view, ui);
    // Only a Written status clears unsavedEdits_; lblChanged is left as it is.
    if (result.status == WriteStatus::Written)
        unsavedEdits_ = false;
    return result;
}

// While CancelError is true, Cancel raises DialogCancelledError; it is caught here and turned into
// nullopt. The reset object's destructor clears the flag on every exit, including an exception
// passing through.
std::optional<std::string> frmMain::FileDialog(plat::FileDialogKind kind, const std::string& filter,
                                               const std::string& fileName) {
    CommonDialog1.Filter = filter;
    CommonDialog1.FileName = fileName;
    // The dialog is left as the other commands expect it however this one ends, a failure included.
    struct CancelErrorReset {
        plat::CommonDialog& dialog;
        ~CancelErrorReset() { dialog.CancelError = false; }
    } reset{CommonDialog1};
    CommonDialog1.CancelError = true;
    try {
        if (kind == plat::FileDialogKind::Open)
            CommonDialog1.ShowOpen();
        else
            CommonDialog1.ShowSave();
    } catch (const plat::DialogCancelledError&) {
        return std::nullopt;
    }
    return CommonDialog1.FileName;
}

void frmMain::ChooseGroundFile3D() {
    shell::ChooseGroundFile3D(*host_, Model());
}

bool frmMain::CloseBox() {
    // Before the window has loaded, or while ending_ is set, the close goes ahead without asking.
    if (!IsLoaded() || ending_)
        return true;
    return ExitAndEnd();
}

void frmMain::mnuFileExit_Click() {
    ExitAndEnd();
}

// ExitProgram returning false means the user kept the model open. ending_ is held around
// EndProgram so the quit's own closes pass CloseBox without a question. It is cleared afterwards,
// so an EndProgram that returns leaves the window working.
bool frmMain::ExitAndEnd() {
    if (!ExitProgram(*host_, Model(), MainShellState()))
        return false;
    ending_ = true;
    if (EndProgram)
        EndProgram();
    ending_ = false;
    return true;
}

void frmMain::mnuEdit3D_Click() {
    // Collects first so the editor starts from the values now in the controls.
    CollectParameters();
    auto& editor = frmEdit3D();
    editor.SetHost({[this] { return Menu("mnuUseSI").Checked(); },
                    [this](const std::string& caption) { lbl3DFile->SetCaption(caption); }, &CommonDialog1});
    // Centres the editor over this window. For example, Left 1000, Width 16000 and an editor Width
    // of 8000 give 1000 + 8000 - 4000 = 5000.
    editor.SetLeft(Left() + Width() / 2 - editor.Width() / 2);
    editor.SetTop(Top() + Height() / 2 - editor.Height() / 2);
    editor.Show(plat::Form::Modality::Modal);
}

void frmMain::InitGroundGrid(int rows) {
    groundPanel_->InitGroundGrid(rows);
}

// The class keyword is needed because this function has the class's name. The instance is created
// on first call.
class frmMain& frmMain() {
    static plat::DefaultInstance<class frmMain> instance;
    return instance();
}
