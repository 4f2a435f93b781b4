/*
 * Connects the main window's controls to the shared model through w_, the window it serves. Load
 * reads a parameter file into the model and passes itself as the sink for what the file sets on
 * screen. Show pushes the model to the screen the same way. Collect gathers the screen's texts,
 * options, menu checks and ground grid back into the model. The remaining methods are the small
 * screen actions those shell routines call back into: checks, selections, captions, texts and
 * message boxes.
 */
#include "shell/mainwindow/ModelLink.h"

#include "common/ModelCodes.h"
#include "editors/ground/GroundGridPanel.h"
#include "platform/services/MessageBox.h"
#include "shell/mainwindow/logic/MenuTable.h"

using namespace shell;
namespace field_model = common::field_model;

bool frmMain::ModelLink::Load(const std::string& path) {
    // An error text present means the load failed. The user sees it in a critical box, and the
    // caller gets false.
    if (const std::optional<std::string> error = LoadParamFile(path, Model(), *this)) {
        plat::MsgBox(LoadFailedText(path, *error), plat::vbCritical, kLoadFailedTitle);
        return false;
    }
    return true;
}

void frmMain::ModelLink::Show() {
    ShowParameters(Model(), *this);
}

void frmMain::ModelLink::Collect() {
    // A cell still being edited counts as the screen shows it.
    w_.GroundPanel().CommitOpenEdit();
    shell::CollectParameters(Texts(), Grid(), Model());
}

MainWindowTexts frmMain::ModelLink::Texts() const {
    MainWindowTexts t;
    t.antenna = w_.AntennaTexts();
    t.path = w_.PathTexts();
    t.flight = w_.FlightTexts();
    // With nothing selected the text is empty rather than whatever the combo shows.
    t.flightListText = w_.cmbFlight->ListIndex() >= 0 ? w_.cmbFlight->Text() : "";
    // -1 remains when no antenna-count option is checked.
    t.numAntsOption = -1;
    for (int i = 0; i < 3; ++i) {
        if (w_.optNumAnts(i).Value())
            t.numAntsOption = i;
    }
    t.mnuRay = w_.Menu("mnuRay").Checked();
    t.mnuGTD = w_.Menu("mnuGTD").Checked();
    t.mnuPO = w_.Menu("mnuPO").Checked();
    t.mnuUseSI = w_.Menu("mnuUseSI").Checked();
    t.mnuUse3D = w_.Menu("mnuUse3D").Checked();
    return t;
}

void frmMain::ModelLink::ShowTexts(const MainWindowTexts& t) {
    w_.ShowAntennaTexts(t.antenna);
    w_.ShowPathTexts(t.path);
    w_.ShowFlightTexts(t.flight);
}

// The field model's toolbar buttons show the same model as the menu.
void frmMain::ModelLink::SetFieldModelChecks(const std::array<bool, 3>& rayGtdPo) {
    // A model code indexes this array, rayGtdPo and the toolbar button alike.
    const char* const items[] = {"mnuRay", "mnuGTD", "mnuPO"};
    for (std::uint8_t model = 0; model < field_model::kCount; ++model) {
        w_.Menu(items[model]).SetChecked(rayGtdPo[model]);
        w_.Toolbar1->Buttons(Index(FieldModelButton(model))).SetValue(rayGtdPo[model] ? 1 : 0);
    }
}

void frmMain::ModelLink::SelectNumAnts(int option) {
    w_.optNumAnts(option).SetValue(true);
}

void frmMain::ModelLink::SelectFlight(int listIndex) {
    w_.cmbFlight->SetListIndex(listIndex);
}

void frmMain::ModelLink::UpdateConverterCaptions(std::uint8_t flightType) {
    w_.ShowFlightPanelState(editors::UpdateConverterCaptions(flightType));
}

void frmMain::ModelLink::SetUseSIChecked(bool checked) {
    w_.Menu("mnuUseSI").SetChecked(checked);
}

void frmMain::ModelLink::SetGroundMode(bool use3D) {
    w_.ShowGroundMode(use3D);
}

void frmMain::ModelLink::SetTheodoliteTexts(const std::string& x, const std::string& y,
                                            const std::string& z) {
    w_.txtThY->SetText(y);
    w_.txtThX->SetText(x);
    w_.txtThZ->SetText(z);
}

void frmMain::ModelLink::SetLoadedBaseFeeds(const ParamFileContents& contents) {
    MergeBaseFeeds(contents, w_.BaseFeedValues);
}

void frmMain::ModelLink::Show3DFile(const std::string& name) {
    w_.lbl3DFile->SetCaption(name);
}

void frmMain::ModelLink::Inform(const std::string& text, const std::string& title) {
    plat::MsgBox(text, plat::vbOKOnly, title);
}

bool frmMain::ModelLink::AskYesNo(const std::string& text, const std::string& title) {
    // Only Yes gives true; any other answer counts as no.
    return plat::MsgBox(text, plat::vbYesNo, title) == plat::vbYes;
}

void frmMain::ModelLink::ChooseGroundFile3D() {
    w_.ChooseGroundFile3D();
}

plat::GridModel& frmMain::ModelLink::InitGroundGrid(int rows) {
    // The grid is built first, then handed back to the caller to fill.
    w_.InitGroundGrid(rows);
    return *w_.grdGround;
}
