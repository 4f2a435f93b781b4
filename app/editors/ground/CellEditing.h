#pragma once

// A floating text box over a grid of value columns: opening it on a key, typing into it, writing it
// back on Enter, an arrow, a click or a commit, and where the current cell goes next. The grids
// using it differ only in the rules they give it (CellEditRules).

#include "platform/grid/GridModel.h"

#include <cstdint>
#include <functional>
#include <string>

namespace editors {

// A cell's place in twips, in the coordinates of the grid's container.
struct CellPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// What the rules need of the window showing the grid: giving the grid the focus and the current
// cell's place as it is shown now.
struct GroundGridWindow {
    std::function<void()> focusGrid;
    std::function<CellPlace()> currentCellPlace;
};

// The floating text box that edits one cell.
class GroundCellEditor {
public:
    virtual ~GroundCellEditor() = default;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SelectAll() = 0;
    virtual void CaretToEnd() = 0;
    virtual void Move(int left, int top, int width, int height) = 0;
    virtual void SetFocus() = 0;
};

// Where Enter and the arrows write the box and move on from.
enum class CommitCell {
    Current, // the grid's current cell
    Edit,    // the cell of the grid's last key
};

// The box's text as a cell's text, in the display unit given.
using CellTextRule = std::function<std::string(const std::string& boxText, std::uint8_t lengthUnit)>;

// What sets one grid's editing apart from another's.
struct CellEditRules {
    int firstCol = 1; // the value columns, left to right; Enter and the arrows stay within them
    int lastCol = 1;
    int boxTop = 0;          // twips from the cell's top to the box's
    bool trimOnOpen = false; // Enter opens the box on the cell's text trimmed
    CommitCell commitTo = CommitCell::Edit;
    bool leftAndRight = false; // Left and Right move along the row (over its ends) besides Up and Down
    // A move selects its cell alone (a click that closes the box and an arrow at the grid's edge too)
    // and takes the arrow key; otherwise the current row and column are set where they change.
    bool selectsCell = false;
    CellTextRule enterText;               // what Enter and a commit of an open edit write
    CellTextRule arrowText;               // what an arrow writes
    CellTextRule gridEnterText;           // what Enter reaching the grid with the box open leaves in the box
    std::function<void(int row)> rowLeft; // after a write, when the current cell leaves its row
    std::function<void()> dataChanged;    // after every write into the grid
};

class CellEditing {
public:
    // lengthUnit is the display unit that typed unit suffixes convert into.
    CellEditing(plat::GridModel& grid, GroundCellEditor& editor, GroundGridWindow window,
                const std::uint8_t& lengthUnit, CellEditRules rules);

    bool Open() const { return editor_.Visible(); }
    // The grid's current cell becomes the cell the next key in the grid is for.
    void TakeEditCell();
    // A key in the grid: typed into the open box (Enter by gridEnterText, Backspace, printable
    // characters), or Enter or a printable character opening the box on the edit cell.
    void TypeOnGrid(int keyAscii);
    // A click on the grid writes the open box's text as it stands into the edit cell and closes it.
    void ClickOnGrid();

    // Events of the box.
    void EditorKeyPress(int& keyAscii);
    void EditorKeyDown(int& keyCode);
    void EditorLostFocus();

    // Writes an open edit into the edit cell as Enter does and closes the box; nothing when closed.
    void CommitOpenEdit();
    // Hides and empties the box, keeping its cell as it is.
    void CloseEditor();

    int EditRow() const { return editRow_; }
    int EditCol() const { return editCol_; }

private:
    void OpenEditor(int keyAscii);
    void Write(int row, int col, const CellTextRule& text);
    void MoveTo(int fromRow, int fromCol, int row, int col);
    void FocusGrid();

    plat::GridModel& grid_;
    GroundCellEditor& editor_;
    GroundGridWindow window_;
    const std::uint8_t& lengthUnit_;
    CellEditRules rules_;
    int editRow_ = 0;
    int editCol_ = 0;
};

} // namespace editors
