/*
 * Binds the ground editor's node grid to the shared cell-editing code. NodeCellEditRules supplies
 * the text rules for Enter, for the arrows and for Enter on the grid. GroundCellRules forwards
 * grid and box events to its editors::CellEditing member and handles Ctrl+C and Ctrl+V itself.
 * Every write by these rules, and every key typed on the grid, runs the dataChanged callback,
 * which the window uses to track whether its data is saved.
 */
#include "ground/logic/GroundCellRules.h"

#include "common/modFunctions.h"
#include "ground/logic/GroundGrid.h"
#include "ground/logic/GroundOperations.h"
#include "platform/text/KeyCodes.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

namespace ground {

namespace {

// kCellFormat is what cells finally hold; kCheckFormat, one digit wider, is used only to compare
// the box text with its parsed number.
constexpr char kCellFormat[] = "####0.00";
constexpr char kCheckFormat[] = "#####0.00";
constexpr double kUnitsPerU = 45.45;

// The leading number of a text, or nothing when it is beyond any range.
std::optional<double> Leading(const std::string& text) {
    try {
        return plat::Val(text);
    } catch (const plat::OverflowError&) {
        return std::nullopt;
    }
}

// The box's text when Enter reaches the grid: kept with two decimals only when it is a plain number.
std::string PlainNumberText(const std::string& boxText) {
    const std::string trimmed = plat::Trim(boxText);
    const std::optional<double> v = Leading(trimmed);
    // The text is kept only when the trimmed text is exactly the general text of its number:
    // "3abc" reads as 3, but "3" differs from "3abc", so it becomes "0.00".
    const bool plain = v && trimmed == plat::GeneralText(*v);
    return plain ? plat::Format(*v, kCellFormat) : "0.00";
}

} // namespace

std::string CommittedCellText(const std::string& boxText, std::uint8_t lengthUnit, bool unitSuffix) {
    std::string text = common::ConvertedBoxText(boxText, lengthUnit);
    // With unitSuffix, "2U" drops its suffix, 2 × 45.45 gives 90.9, and the check below formats it
    // as "90.90"; when the rest reads as no number, the text is kept as it is and goes to the
    // check.
    if (unitSuffix && !text.empty() && (text.back() == 'U' || text.back() == 'u')) {
        text.pop_back();
        const std::optional<double> v = Leading(text);
        text = v ? plat::GeneralText(*v * kUnitsPerU) : text;
    }
    const std::optional<double> v = Leading(text);
    // The text is accepted only when formatting its parsed number and formatting the text itself
    // give the same result; otherwise the cell gets "0.00".
    if (!v || plat::Format(*v, kCheckFormat) != plat::FormatText(text, kCheckFormat))
        return "0.00";
    return plat::Format(*v, kCellFormat);
}

// The arrows use the same conversion as Enter but ignore a U suffix; Enter on the grid itself
// keeps only a text that is already a plain number.
editors::CellEditRules NodeCellEditRules(std::function<void()> dataChanged) {
    return editors::CellEditRules{
        .firstCol = kColX,
        .lastCol = kColZ,
        .boxTop = 0,
        .trimOnOpen = false,
        .commitTo = editors::CommitCell::Edit,
        .leftAndRight = true,
        .selectsCell = true,
        .enterText = [](const std::string& box,
                        std::uint8_t unit) { return CommittedCellText(box, unit, true); },
        .arrowText = [](const std::string& box,
                        std::uint8_t unit) { return CommittedCellText(box, unit, false); },
        // A text that is not already a plain number is no value to keep.
        .gridEnterText = [](const std::string& box, std::uint8_t) { return PlainNumberText(box); },
        .rowLeft = {},
        .dataChanged = std::move(dataChanged),
    };
}

GroundCellRules::GroundCellRules(plat::GridModel& grid, editors::GroundCellEditor& editor,
                                 editors::GroundGridWindow window, editors::GridClipboard clipboard,
                                 const std::uint8_t& lengthUnit, std::function<void()> dataChanged)
    : grid_(grid), clipboard_(std::move(clipboard)), dataChanged_(std::move(dataChanged)),
      editing_(grid, editor, std::move(window), lengthUnit, NodeCellEditRules([this] { Changed(); })) {}

void GroundCellRules::Changed() {
    if (dataChanged_)
        dataChanged_();
}

void GroundCellRules::GridKeyPress(int& keyAscii) {
    // The edit cell is taken from the grid before anything else, so a paste lands on it and the
    // header test below checks it; Changed runs for every key, including keys that are then
    // refused.
    editing_.TakeEditCell();
    Changed();
    if (keyAscii == plat::ascii::CtrlV) {
        PasteCells(editing_.EditRow(), editing_.EditCol());
        // Zeroing the key stops the grid from also handling Ctrl+V as typed text.
        keyAscii = 0;
        return;
    }
    if (keyAscii == plat::ascii::CtrlC) {
        CopyCells();
        keyAscii = 0;
        return;
    }
    // A row counts as a header by its back colour alone.
    if (grid_.CellBackColor(editing_.EditRow(), editing_.EditCol()) == kHeaderColour)
        return;
    editing_.TypeOnGrid(keyAscii);
}

void GroundCellRules::GridClick() {
    editing_.ClickOnGrid();
}

void GroundCellRules::CloseEditor() {
    editing_.CloseEditor();
}

void GroundCellRules::CommitOpenEdit() {
    editing_.CommitOpenEdit();
}

void GroundCellRules::EditorKeyPress(int& keyAscii) {
    editing_.EditorKeyPress(keyAscii);
}

void GroundCellRules::EditorKeyDown(int& keyCode, int /*shift*/) {
    editing_.EditorKeyDown(keyCode);
}

void GroundCellRules::EditorLostFocus() {
    editing_.EditorLostFocus();
}

void GroundCellRules::CopyCells() {
    if (clipboard_.setText)
        clipboard_.setText(ground::CopyCells(grid_));
}

void GroundCellRules::PasteCells(int row, int col) {
    // With no clipboard reader an empty text is pasted; the grid is refreshed only after the
    // change has been reported.
    ground::PasteCells(grid_, row, col, clipboard_.getText ? clipboard_.getText() : std::string());
    Changed();
    grid_.Refresh();
}

} // namespace ground
