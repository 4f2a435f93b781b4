/*
 * Connects the main window's ground grid, text box and Flatten and Restore buttons to one
 * GroundProfileGrid, which holds the editing rules. The text box is wrapped as the floating cell
 * editor, the rules get the window's focus, the current cell's place and the system clipboard, and
 * each control event is routed to the matching rules method.
 */
#include "editors/ground/GroundGridPanel.h"

#include "editors/ground/TextBoxCellEditor.h"

#include "platform/services/Clipboard.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TextBox.h"

using namespace editors;

GroundGridPanel::GroundGridPanel(plat::FlexGrid& grdGround, plat::TextBox& txtData,
                                 plat::CommandButton& cmdFlat, plat::CommandButton& cmdRestoreGnd,
                                 const std::uint8_t& lengthUnit)
    : cmdRestoreGnd_(cmdRestoreGnd), editor_(std::make_unique<editors::TextBoxCellEditor>(txtData)) {
    // The rules hold editor_ by reference, so editor_ is made before rules_, and the handlers
    // below, which call through rules_, are set only once it exists.
    GroundGridWindow window{[&grdGround] { grdGround.SetFocus(); },
                            [&grdGround] {
                                // CellLeft and CellTop are relative to the grid, so the grid's own
                                // Left and Top are added to give the container coordinates that
                                // CellPlace asks for.
                                return CellPlace{grdGround.Left() + grdGround.CellLeft(),
                                                 grdGround.Top() + grdGround.CellTop(), grdGround.CellWidth(),
                                                 grdGround.CellHeight()};
                            }};
    GridClipboard clipboard{[] { return plat::Clipboard().GetText(); },
                            [](const std::string& text) {
                                plat::Clipboard().Clear();
                                plat::Clipboard().SetText(text);
                            }};
    rules_ = std::make_unique<GroundProfileGrid>(grdGround, *editor_, std::move(window), std::move(clipboard),
                                                 lengthUnit);

    grdGround.KeyPress = [this](int& keyAscii) { rules_->GridKeyPress(keyAscii); };
    grdGround.KeyDown = [this](int& keyCode, int shift) { rules_->GridKeyDown(keyCode, shift); };
    grdGround.Click = [this] { rules_->GridClick(); };
    grdGround.EnterCell = [this] { rules_->GridEnterCell(); };
    txtData.KeyPress = [this](int& keyAscii) { rules_->EditorKeyPress(keyAscii); };
    txtData.KeyDown = [this](int& keyCode, int shift) { rules_->EditorKeyDown(keyCode, shift); };
    txtData.LostFocus = [this] { rules_->EditorLostFocus(); };
    // Flatten has just saved heights, so Restore now has something to write back; InitGroundGrid
    // turns the button off again because a new profile drops them.
    cmdFlat.Click = [this] {
        rules_->FlattenTerrain();
        cmdRestoreGnd_.SetEnabled(true);
    };
    cmdRestoreGnd.Click = [this] { rules_->RestoreTerrain(); };
}

GroundGridPanel::~GroundGridPanel() = default;

void GroundGridPanel::InitGroundGrid(int n) {
    rules_->InitGroundGrid(n);
    cmdRestoreGnd_.SetEnabled(false);
}

bool GroundGridPanel::CanRestore() const {
    return rules_->CanRestore();
}

void GroundGridPanel::CommitOpenEdit() {
    rules_->CommitOpenEdit();
}
