/*
 * Runs a floating edit box over a grid cell, with a CellEditRules value choosing how Enter and the
 * arrow keys commit and move, and how the text is reformatted. The caller must record the cell
 * with TakeEditCell before TypeOnGrid opens the box, because OpenEditor reads that cell. Enter,
 * the arrow keys, a grid click or CommitOpenEdit write the box back to the grid. Write then closes
 * the box and reports the change through dataChanged.
 */
#include "editors/ground/CellEditing.h"

#include "common/modFunctions.h"
#include "platform/text/KeyCodes.h"
#include "platform/text/Strings.h"

namespace editors {

namespace {

// The first row below the grid's headings.
constexpr int kFirstRow = 1;

} // namespace

CellEditing::CellEditing(plat::GridModel& grid, GroundCellEditor& editor, GroundGridWindow window,
                         const std::uint8_t& lengthUnit, CellEditRules rules)
    : grid_(grid), editor_(editor), window_(std::move(window)), lengthUnit_(lengthUnit),
      rules_(std::move(rules)) {}

void CellEditing::FocusGrid() {
    if (window_.focusGrid)
        window_.focusGrid();
}

void CellEditing::TakeEditCell() {
    editRow_ = grid_.Row();
    editCol_ = grid_.Col();
}

// With the box closed, Enter or a printable key opens it. Once it is open, keys typed on the grid
// edit its text directly, and Enter reformats the text through gridEnterText.
void CellEditing::TypeOnGrid(int keyAscii) {
    if (!editor_.Visible()) {
        if (keyAscii == plat::ascii::Enter || plat::PrintableAscii(keyAscii))
            OpenEditor(keyAscii);
        return;
    }
    const std::string text = editor_.Text();
    if (keyAscii == plat::ascii::Enter)
        editor_.SetText(rules_.gridEnterText(text, lengthUnit_));
    else if (keyAscii == plat::ascii::Backspace && !text.empty())
        editor_.SetText(text.substr(0, text.size() - 1));
    else if (plat::PrintableAscii(keyAscii))
        editor_.SetText(text + static_cast<char>(keyAscii));
}

void CellEditing::OpenEditor(int keyAscii) {
    const CellPlace p = window_.currentCellPlace ? window_.currentCellPlace() : CellPlace{};
    editor_.SetVisible(true);
    // The box takes the cell's place, shifted down by rules_.boxTop, made 15 wider and 100
    // shorter.
    editor_.Move(p.left, p.top + rules_.boxTop, p.width + 15, p.height - 100);
    editor_.SetFocus();
    if (keyAscii == plat::ascii::Enter) {
        const std::string cell = grid_.TextMatrix(editRow_, editCol_);
        editor_.SetText(rules_.trimOnOpen ? plat::Trim(cell) : cell);
        // The whole text is selected, so the first key typed replaces it.
        editor_.SelectAll();
    } else {
        editor_.SetText(std::string(1, static_cast<char>(keyAscii)));
        editor_.CaretToEnd();
    }
}

void CellEditing::ClickOnGrid() {
    if (!editor_.Visible())
        return;
    // The clicked cell is read first, and the text goes to the recorded edit cell. With
    // selectsCell, the clicked cell is then selected again.
    const int row = grid_.Row();
    const int col = grid_.Col();
    grid_.SetTextMatrix(editRow_, editCol_, editor_.Text());
    CloseEditor();
    if (rules_.dataChanged)
        rules_.dataChanged();
    if (rules_.selectsCell)
        grid_.Select(row, col);
    grid_.Refresh();
}

void CellEditing::CloseEditor() {
    editor_.SetVisible(false);
    editor_.SetText("");
}

void CellEditing::Write(int row, int col, const CellTextRule& text) {
    // A cell out of range is not written, but the box still closes and dataChanged still fires.
    if (row < grid_.Rows() && col < grid_.Cols())
        grid_.SetTextMatrix(row, col, text(editor_.Text(), lengthUnit_));
    CloseEditor();
    if (rules_.dataChanged)
        rules_.dataChanged();
}

void CellEditing::MoveTo(int fromRow, int fromCol, int row, int col) {
    // rowLeft is told which row is being left before the move happens.
    if (row != fromRow && rules_.rowLeft)
        rules_.rowLeft(fromRow);
    if (rules_.selectsCell) {
        grid_.Select(row, col);
        return;
    }
    if (row != fromRow)
        grid_.SetRow(row);
    if (col != fromCol)
        grid_.SetCol(col);
}

void CellEditing::EditorKeyPress(int& keyAscii) {
    if (keyAscii == plat::ascii::Escape) {
        CloseEditor();
        // Typing goes on in the grid, as after Enter.
        FocusGrid();
        keyAscii = 0;
        return;
    }
    if (keyAscii != plat::ascii::Enter)
        return;
    keyAscii = 0;
    // With CommitCell::Current the text goes to wherever the grid now stands; otherwise it goes to
    // the cell recorded by TakeEditCell.
    const bool current = rules_.commitTo == CommitCell::Current;
    const int row = current ? grid_.Row() : editRow_;
    const int col = current ? grid_.Col() : editCol_;
    Write(row, col, rules_.enterText);
    // Along the row's values, then to the next row's first; the last row's last value goes back one.
    if (col >= rules_.firstCol && col < rules_.lastCol)
        MoveTo(row, col, row, col + 1);
    else if (col == rules_.lastCol && row < grid_.Rows() - 1)
        MoveTo(row, col, row + 1, rules_.firstCol);
    else if (col == rules_.lastCol)
        MoveTo(row, col, row, col - 1);
    FocusGrid();
}

void CellEditing::EditorKeyDown(int& keyCode) {
    const bool vertical = keyCode == plat::key::Up || keyCode == plat::key::Down;
    const bool along = keyCode == plat::key::Left || keyCode == plat::key::Right;
    // Up and Down always commit, while Left and Right commit only when rules_.leftAndRight allows
    // it.
    if (!vertical && !(along && rules_.leftAndRight))
        return;
    const bool current = rules_.commitTo == CommitCell::Current;
    const int row = current ? grid_.Row() : editRow_;
    const int col = current ? grid_.Col() : editCol_;
    Write(row, col, rules_.arrowText);
    const int last = grid_.Rows() - 1;
    int toRow = row;
    int toCol = col;
    switch (keyCode) {
    case plat::key::Up:
        // Up stops at kFirstRow, so the heading row is never entered. Left and Right wrap between
        // a row's lastCol and the next row's firstCol, and stop at the grid's corners.
        toRow = row > kFirstRow ? row - 1 : row;
        break;
    case plat::key::Down:
        toRow = row < last ? row + 1 : row;
        break;
    case plat::key::Left:
        if (col > rules_.firstCol) {
            --toCol;
        } else if (row > kFirstRow) {
            --toRow;
            toCol = rules_.lastCol;
        }
        break;
    default: // Right
        if (col < rules_.lastCol) {
            ++toCol;
        } else if (row < last) {
            ++toRow;
            toCol = rules_.firstCol;
        }
        break;
    }
    // With selectsCell the move runs even when the cell is unchanged, so the selection is set
    // again, and the key is then consumed.
    if (rules_.selectsCell || toRow != row || toCol != col)
        MoveTo(row, col, toRow, toCol);
    if (rules_.selectsCell)
        keyCode = 0;
    FocusGrid();
}

void CellEditing::EditorLostFocus() {
    // On leaving the box, any unit suffix is converted and the result is guarded, so the box holds
    // numeric text in lengthUnit_.
    if (editor_.Visible())
        editor_.SetText(common::GuardedNumericText(common::ConvertedBoxText(editor_.Text(), lengthUnit_)));
}

// Writes an open edit to the recorded cell using the Enter text rule.
void CellEditing::CommitOpenEdit() {
    if (editor_.Visible())
        Write(editRow_, editCol_, rules_.enterText);
}

} // namespace editors
