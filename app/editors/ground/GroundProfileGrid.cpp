/*
 * Editing rules for the ground profile grid, whose rows hold a hidden X, a Y, a Z and a mark
 * column. Keys, clicks and cell changes from the grid and the floating box arrive here. Typing,
 * Enter and the arrows go on to a CellEditing built with the profile rules, whose rowLeft callback
 * sets the mark of each row the current cell leaves. Grid keys also clear, delete, paste and copy
 * rows. Flatten saves every height into savedHeights_ before zeroing the selection; Restore reads
 * those heights back until InitGroundGrid drops them.
 */
#include "editors/ground/GroundProfileGrid.h"

#include "common/modFunctions.h"
#include "platform/text/KeyCodes.h"
#include "platform/text/Numbers.h"
#include "platform/text/Strings.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

using namespace common;

namespace editors {

namespace {

constexpr char kCellFormat[] = "####0.000";
constexpr char kMovedFormat[] = "#####0.000";

bool Filled(const plat::GridModel& g, int row, int col) {
    return !plat::Trim(g.TextMatrix(row, col)).empty();
}

// Marks are written as " X " or " X", and both trim to X; a mark cleared to " " does not.
bool Marked(const plat::GridModel& g, int row) {
    return plat::Trim(g.TextMatrix(row, editors::kColMark)) == "X";
}

bool HoldsNumber(const plat::GridModel& g, int row, int col) {
    const std::string t = plat::Trim(g.TextMatrix(row, col));
    return !t.empty() && plat::IsNumeric(t);
}

// The editor's text as Enter and the arrows write it: empty becomes 0, numbers get three decimals.
std::string CellText(const std::string& guarded) {
    if (plat::Trim(guarded).empty())
        return "0.000";
    return plat::FormatText(guarded, kCellFormat);
}

// A height as Flatten saves it. Pasted text is not checked: a number that a single cannot hold is
// saved as no height, so that Restore stops there rather than write a wrong value.
float SavedHeight(const std::string& z) {
    try {
        const double v = plat::Val(z);
        // The range check keeps the narrowing cast defined: "1e39" is finite but above the float
        // maximum of about 3.4e38, so it is saved as kNoHeight, as is an infinite or NaN value.
        if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max())
            return static_cast<float>(v);
    } catch (const plat::OverflowError&) {
    }
    return editors::kNoHeight;
}

} // namespace

CellEditRules ProfileCellEditRules(std::function<void(int row)> rowLeft) {
    return CellEditRules{
        .firstCol = kColX,
        .lastCol = kColZ,
        .boxTop = -15,
        .trimOnOpen = true,
        .commitTo = CommitCell::Current,
        .leftAndRight = false,
        .selectsCell = false,
        .enterText =
            [](const std::string& box, std::uint8_t unit) {
                // Enter converts a typed unit suffix into the display unit first, then passes the
                // result through GuardedNumericText, then writes empty text as 0.000 and anything
                // else with three decimals.
                return CellText(GuardedNumericText(ConvertedBoxText(box, unit)));
            },
        // The arrows check the number but convert no unit suffix.
        .arrowText = [](const std::string& box, std::uint8_t) { return CellText(GuardedNumericText(box)); },
        .gridEnterText = [](const std::string& box,
                            std::uint8_t) { return plat::FormatText(box, kCellFormat); },
        .rowLeft = std::move(rowLeft),
        .dataChanged = {},
    };
}

GroundProfileGrid::GroundProfileGrid(plat::GridModel& grid, GroundCellEditor& editor, GroundGridWindow window,
                                     GridClipboard clipboard, const std::uint8_t& lengthUnit)
    : grid_(grid), clipboard_(std::move(clipboard)),
      editing_(grid, editor, std::move(window), lengthUnit,
               ProfileCellEditRules([this](int row) { MarkRowLeft(row); })) {}

void GroundProfileGrid::InitGroundGrid(int n) {
    // An edit left open belongs to the profile being replaced.
    if (editing_.Open())
        editing_.CloseEditor();
    // So do the heights a flatten saved: restoring them would write another profile's rows.
    savedHeights_.fill(0.0f);
    heightsSaved_ = false;
    grid_.Clear();
    grid_.SetRedraw(false);
    grid_.SetRows(n + 1);
    grid_.SetCols(5);
    // Column 0 numbers the rows; the X column gets width 0, which hides it.
    const int widths[] = {265, 0, 892, 892, 270};
    const char* headers[] = {"", "       X", "       Y", "       Z", " "};
    for (int c = 0; c < 5; ++c) {
        grid_.SetColWidth(c, widths[c]);
        grid_.SetTextMatrix(0, c, headers[c]);
    }
    for (int r = 1; r <= n; ++r)
        grid_.SetTextMatrix(r, 0, std::to_string(r));
    const char* defaults[2][4] = {{"0.00", "-1000.00", "0.00", " X"}, {"0.00", "20000.00", "0.00", " X"}};
    for (int r = 1; r <= 2 && r <= n; ++r)
        for (int c = 1; c <= 4; ++c)
            grid_.SetTextMatrix(r, c, defaults[r - 1][c - 1]);
    // Typing must not land in the hidden X column, where a new grid's current cell starts.
    if (grid_.Col() <= editors::kColX)
        grid_.SetCol(editors::kColY);
    grid_.SetRedraw(true);
}

// The edit cell is taken from the current cell first, so every branch below works on the cell the
// key was pressed in.
void GroundProfileGrid::GridKeyPress(int& keyAscii) {
    editing_.TakeEditCell();
    const int row = editing_.EditRow();
    const int col = editing_.EditCol();
    if (col == editors::kColMark) {
        // Any key in the mark column only toggles that row's mark; the box is neither opened nor
        // typed into.
        grid_.SetTextMatrix(row, col, Marked(grid_, row) ? "" : " X ");
        return;
    }
    if (!editing_.Open()) {
        switch (keyAscii) {
        // With the box closed, Backspace clears the row's X, Y and Z but keeps its mark, and
        // compaction then moves complete rows up into the cleared row.
        case plat::ascii::Backspace:
            for (int c = editors::kColX; c <= editors::kColZ; ++c)
                grid_.SetTextMatrix(row, c, "");
            CompactGroundGrid();
            return;
        case plat::ascii::CtrlV:
            PasteIntoGroundGrid(row, col);
            keyAscii = 0;
            return;
        case plat::ascii::CtrlC:
            CopyGroundGridSelection();
            keyAscii = 0;
            return;
        default:
            break;
        }
    }
    editing_.TypeOnGrid(keyAscii);
}

void GroundProfileGrid::GridKeyDown(int& keyCode, int /*shift*/) {
    // Delete in any column but the mark column removes the current row; shift is not looked at.
    if (keyCode == plat::key::Delete && grid_.Col() != editors::kColMark)
        DeleteRow(grid_.Row());
}

void GroundProfileGrid::DeleteRow(int row) {
    const int last = grid_.Rows() - 1;
    for (int c = editors::kColX; c <= editors::kColMark; ++c)
        grid_.SetTextMatrix(row, c, "");
    // Rows below move up one while their Y is filled, so the shift stops at the first empty Y.
    // With rows 3 to 5 filled and row 6 empty, deleting row 3 copies 4 to 3 and 5 to 4, then
    // clears row 5.
    int r = row + 1;
    for (; r <= last && Filled(grid_, r, editors::kColY); ++r)
        for (int c = editors::kColX; c <= editors::kColMark; ++c)
            grid_.SetTextMatrix(r - 1, c, grid_.TextMatrix(r, c));
    if (r > row + 1)
        for (int c = editors::kColX; c <= editors::kColMark; ++c)
            grid_.SetTextMatrix(r - 1, c, "");
    grid_.Refresh();
}

void GroundProfileGrid::GridClick() {
    editing_.ClickOnGrid();
    const int r = grid_.Row();
    if (grid_.Col() != editors::kColMark || !Filled(grid_, r, editors::kColZ) || r < 2)
        return;
    // Only a click on the mark of row 2 or below whose Z holds text gets here. Clicking row 5
    // marks rows 1 to 5, then clears the marks from row 6 down to the first empty Z; clicking row
    // 2 only clears.
    if (r > 2)
        for (int k = 1; k <= r; ++k)
            grid_.SetTextMatrix(k, editors::kColMark, " X");
    for (int k = r + 1; k < grid_.Rows() && Filled(grid_, k, editors::kColZ); ++k)
        grid_.SetTextMatrix(k, editors::kColMark, " ");
}

void GroundProfileGrid::GridEnterCell() {
    // The current cell never rests in the hidden X column: entering it sets X to 0.000 and moves
    // on to Y.
    if (grid_.Col() != editors::kColX)
        return;
    grid_.SetTextMatrix(grid_.Row(), editors::kColX, "0.000");
    grid_.SetCol(editors::kColY);
}

void GroundProfileGrid::MarkRowLeft(int row) {
    // Here the cells only need to hold text, not numbers, and a row left incomplete loses any mark
    // it had.
    const bool complete = Filled(grid_, row, editors::kColY) && Filled(grid_, row, editors::kColZ);
    grid_.SetTextMatrix(row, editors::kColMark, complete ? " X " : "");
}

void GroundProfileGrid::EditorKeyPress(int& keyAscii) {
    editing_.EditorKeyPress(keyAscii);
}

void GroundProfileGrid::EditorKeyDown(int& keyCode, int /*shift*/) {
    editing_.EditorKeyDown(keyCode);
}

void GroundProfileGrid::EditorLostFocus() {
    editing_.EditorLostFocus();
}

void GroundProfileGrid::CommitOpenEdit() {
    editing_.CommitOpenEdit();
}

bool GroundProfileGrid::RowComplete(int row) const {
    return HoldsNumber(grid_, row, editors::kColY) && HoldsNumber(grid_, row, editors::kColZ);
}

void GroundProfileGrid::CompactGroundGrid() {
    grid_.SetRedraw(false);
    const int row = grid_.Row();
    const int col = grid_.Col();
    // free holds the incomplete rows seen so far, in ascending order. Each complete row goes to
    // the earliest of them, and its own row joins the end, which keeps the complete rows in order.
    // With rows 1, 3 and 4 complete and row 2 empty, row 3 goes to row 2, then row 4 to row 3.
    std::deque<int> free;
    for (int r = 1; r < grid_.Rows(); ++r) {
        if (!RowComplete(r)) {
            free.push_back(r);
            continue;
        }
        // The hidden X of a profile point is always 0; pasted and digitised rows leave it empty.
        if (!Filled(grid_, r, editors::kColX))
            grid_.SetTextMatrix(r, editors::kColX, "0.000");
        if (free.empty())
            continue;
        const int to = free.front();
        free.pop_front();
        // Only X to Z move, so a mark stays at its old row, and any partial text in the target row
        // is overwritten.
        for (int c = editors::kColX; c <= editors::kColZ; ++c) {
            grid_.SetTextMatrix(to, c, plat::FormatText(plat::Trim(grid_.TextMatrix(r, c)), kMovedFormat));
            grid_.SetTextMatrix(r, c, "");
        }
        free.push_back(r);
    }
    grid_.SetRow(row);
    grid_.SetCol(col);
    grid_.SetRedraw(true);
}

void GroundProfileGrid::PasteIntoGroundGrid(int row, int col) {
    grid_.SetRedraw(false);
    const std::string text = clipboard_.getText ? clipboard_.getText() : std::string();
    const PasteRules rules{
        [](int r) { return r; },
        [this](int r, int c) { return r >= 0 && r < grid_.Rows() && c >= 0 && c < grid_.Cols(); }};
    const std::vector<int> rows = PasteText(grid_, row, col, text, rules);
    // Pasted rows join the profile as typed ones do once their Y and Z are numbers.
    for (const int pasted : rows)
        if (pasted >= 1 && RowComplete(pasted) && !Marked(grid_, pasted))
            grid_.SetTextMatrix(pasted, editors::kColMark, " X ");
    grid_.SetRow(row);
    grid_.SetCol(col);
    grid_.SetRedraw(true);
}

void GroundProfileGrid::CopyGroundGridSelection() {
    // The selection may have been drawn upwards or to the left of the current cell.
    const int r1 = std::min(grid_.Row(), grid_.RowSel());
    const int r2 = std::max(grid_.Row(), grid_.RowSel());
    const int c1 = std::min(grid_.Col(), grid_.ColSel());
    const int c2 = std::max(grid_.Col(), grid_.ColSel());
    std::string text;
    // Cells are trimmed, and every row ends with CR LF, the last row included: a two-by-two
    // selection of a, b, c, d gives a TAB b CR LF c TAB d CR LF.
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            text += plat::Trim(grid_.TextMatrix(r, c)) + (c < c2 ? "\t" : "\r\n");
    if (clipboard_.setText)
        clipboard_.setText(text);
}

void GroundProfileGrid::FlattenTerrain() {
    grid_.SetRedraw(false);
    // Heights are saved for rows 1 to Rows - 1, up to the 100 the array holds, so n = 30 saves
    // rows 1 to 30; each flatten overwrites the previous save.
    const int last = std::min<int>(grid_.Rows() - 1, savedHeights_.size());
    for (int r = 1; r <= last; ++r) {
        const std::string z = plat::Trim(grid_.TextMatrix(r, editors::kColZ));
        savedHeights_[r - 1] = z.empty() ? editors::kNoHeight : SavedHeight(z);
    }
    heightsSaved_ = true;
    // The selection may run either way, and the header row is left out; only Z cells holding text
    // are set to zero.
    const int r1 = std::max(1, std::min(grid_.Row(), grid_.RowSel()));
    const int r2 = std::max(grid_.Row(), grid_.RowSel());
    for (int r = r1; r <= r2 && r < grid_.Rows(); ++r)
        if (Filled(grid_, r, editors::kColZ))
            grid_.SetTextMatrix(r, editors::kColZ, "0.000");
    grid_.SetRedraw(true);
    grid_.Refresh();
}

void GroundProfileGrid::RestoreTerrain() {
    if (!heightsSaved_)
        return;
    grid_.SetRedraw(false);
    // Writing starts at row 1 and stops at the first row saved as empty, so heights below a gap
    // are not restored. Each row before the gap is rewritten, including rows edited since the
    // flatten, and the save is kept, so Restore can run again.
    for (int r = 1; r < grid_.Rows() && r <= static_cast<int>(savedHeights_.size()); ++r) {
        const float z = savedHeights_[r - 1];
        if (z == editors::kNoHeight)
            break;
        grid_.SetTextMatrix(r, editors::kColZ, plat::Format(z, kCellFormat));
    }
    grid_.SetRedraw(true);
    grid_.Refresh();
}

std::vector<int> PasteText(plat::GridModel& grid, int row, int col, std::string_view text,
                           const PasteRules& rules) {
    int r = rules.rowFrom(row);
    int c = col;
    bool newCell = true;
    std::vector<int> rows;
    for (const char ch : text) {
        if (ch == '\t') {
            ++c;
            newCell = true;
        } else if (ch == '\r') {
            // A line ends at its LF, whether or not a CR comes before it.
        } else if (ch == '\n') {
            r = rules.rowFrom(r + 1);
            c = col;
            newCell = true;
        } else {
            if (rules.takes(r, c)) {
                // newCell makes the first character replace the cell's text; a cell that no
                // character reaches, as between two TABs, keeps its old text.
                const std::string old = newCell ? std::string() : grid.TextMatrix(r, c);
                grid.SetTextMatrix(r, c, old + ch);
                // A row is listed once for each run of characters written to it. From (5, 2) with
                // identity rows, 1 TAB 2 LF 3 writes (5, 2), (5, 3) and (6, 2) and returns 5 and
                // 6.
                if (rows.empty() || rows.back() != r)
                    rows.push_back(r);
            }
            newCell = false;
        }
    }
    return rows;
}

std::string ConvertCell(const std::string& strdat) {
    if (strdat.find('\'') == std::string::npos)
        return strdat.substr(0, 10);
    std::vector<double> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t q = strdat.find('\'', start);
        pieces.push_back(
            plat::Val(strdat.substr(start, q == std::string::npos ? std::string::npos : q - start)));
        if (q == std::string::npos)
            break;
        start = q + 1;
    }
    if (pieces.size() > 3)
        return strdat;
    // 12'30'36 gives 12 + 30/60 + 36/3600 = 12.51; 12'30 gives 12.5.
    double value = pieces[0];
    if (pieces.size() > 1)
        value += pieces[1] / 60.0;
    if (pieces.size() > 2)
        value += pieces[2] / 3600.0;
    return plat::GeneralText(value).substr(0, 10);
}

int CheckRow(plat::GridModel& grid, int row) {
    grid.SetRow(row);
    for (int c = 2; c < grid.Cols(); ++c)
        if (grid.TextMatrix(row, c).empty())
            return 0;
    return 1;
}

} // namespace editors
