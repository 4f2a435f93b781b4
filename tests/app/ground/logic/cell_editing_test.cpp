// The floating cell editing both ground grids share, run with each grid's rules where they part:
// the profile grid's (three decimals, Up and Down only, writes the current cell, marks the row it
// leaves) and the node grid's (two decimals, the "U" suffix, four arrows selecting their cell,
// writes the cell the box was opened on, counts its changes).

#include "../../editors/ground/FakeCellEditor.h"
#include "editors/ground/CellEditing.h"
#include "editors/ground/GroundProfileGrid.h"
#include "ground/logic/GroundCellRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kEnter = 13;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kDown = 40;

enum class Rules { Profile, Nodes };

// Five data rows of X, Y and Z under one heading row, edited by one grid's rules.
struct Fixture {
    explicit Fixture(Rules which)
        : editing(grid, editor,
                  {[] {},
                   [] {
                       return editors::CellPlace{100, 200, 892, 240};
                   }},
                  unit,
                  which == Rules::Profile
                      ? editors::ProfileCellEditRules([this](int row) { left.push_back(row); })
                      : ground::NodeCellEditRules([this] { ++changes; })) {
        grid.SetRows(6);
        grid.SetCols(4);
    }
    // Opens the box on (row, col) by typing text's first character, then types the rest into it.
    void Type(int row, int col, int rowSel, int colSel, const std::string& text) {
        grid.Select(row, col, rowSel, colSel);
        editing.TakeEditCell();
        editing.TypeOnGrid(static_cast<unsigned char>(text[0]));
        editor.text += text.substr(1);
    }

    plat::GridModel grid;
    FakeEditor editor;
    std::uint8_t unit = 0;
    std::vector<int> left;
    int changes = 0;
    editors::CellEditing editing;
};

TEST(CellEditingText, EnterAndTheArrowsWriteByTheGridsRules) {
    const struct {
        Rules rules;
        bool arrow; // Down instead of Enter
        const char* typed;
        const char* stored;
    } cases[] = {
        {Rules::Profile, false, "1.5", "1.500"},    {Rules::Nodes, false, "1.5", "1.50"},
        {Rules::Profile, false, "2u", "0.000"},     {Rules::Nodes, false, "2u", "90.90"},
        {Rules::Profile, false, "100m", "328.080"}, {Rules::Nodes, false, "100m", "328.08"},
        {Rules::Profile, true, "100m", "0.000"},    {Rules::Nodes, true, "100m", "328.08"},
        {Rules::Profile, true, "2u", "0.000"},      {Rules::Nodes, true, "2u", "0.00"},
    };
    for (const auto& c : cases) {
        Fixture f(c.rules);
        f.Type(2, 2, 2, 2, c.typed);
        int key = c.arrow ? kDown : kEnter;
        c.arrow ? f.editing.EditorKeyDown(key) : f.editing.EditorKeyPress(key);
        EXPECT_EQ(f.grid.TextMatrix(2, 2), c.stored) << c.typed << (c.arrow ? " down" : " enter");
        EXPECT_FALSE(f.editor.visible);
    }
}

enum class Close { Enter, MovedEnter, Up, Down, Left, Click };

struct Spot {
    int row = -1, col = -1, rowSel = -1;
};

// "5" typed into the box on `from` (the selection reaching down to its rowSel) and the box closed.
struct MoveCase {
    const char* name;
    Rules rules;
    Spot from;
    Close close;
    Spot written; // where the text lands; none: the box stays open
    Spot to;      // the current cell and the selection's row after
    int keyAfter; // an arrow's key code as the box's event leaves it; 0 when taken
    std::vector<int> rowsLeft;
};

class CellEditingMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CellEditingMoves, WriteAndMoveByTheGridsRules) {
    const MoveCase& c = GetParam();
    Fixture f(c.rules);
    f.Type(c.from.row, c.from.col, c.from.rowSel, c.from.col, "5");
    int key = 0;
    switch (c.close) {
    case Close::MovedEnter:
        f.grid.Select(4, 2);
        [[fallthrough]];
    case Close::Enter:
        key = kEnter;
        f.editing.EditorKeyPress(key);
        break;
    case Close::Up:
    case Close::Down:
    case Close::Left:
        key = c.close == Close::Up ? kUp : c.close == Close::Down ? kDown : kLeft;
        f.editing.EditorKeyDown(key);
        break;
    case Close::Click:
        f.grid.Select(4, 3, 5, 3);
        f.editing.ClickOnGrid();
        break;
    }
    const bool written = c.written.row >= 0;
    const bool profile = c.rules == Rules::Profile;
    if (written)
        EXPECT_EQ(f.grid.TextMatrix(c.written.row, c.written.col), c.close == Close::Click ? "5"
                                                                   : profile               ? "5.000"
                                                                                           : "5.00");
    else
        EXPECT_EQ(f.grid.TextMatrix(c.from.row, c.from.col), "");
    EXPECT_EQ(f.editor.visible, !written);
    EXPECT_EQ(f.grid.Row(), c.to.row);
    EXPECT_EQ(f.grid.Col(), c.to.col);
    EXPECT_EQ(f.grid.RowSel(), c.to.rowSel);
    const bool arrow = c.close == Close::Up || c.close == Close::Down || c.close == Close::Left;
    EXPECT_EQ(arrow ? key : 0, c.keyAfter);
    EXPECT_EQ(f.left, c.rowsLeft);
    EXPECT_EQ(f.changes, !profile && written ? 1 : 0);
}

constexpr Rules P = Rules::Profile;
constexpr Rules N = Rules::Nodes;

INSTANTIATE_TEST_SUITE_P(
    Cases, CellEditingMoves,
    ::testing::Values(
        MoveCase{"ProfileEnterMovesRight", P, {2, 2, 2}, Close::Enter, {2, 2}, {2, 3, 2}, 0, {}},
        MoveCase{"NodesEnterMovesRight", N, {2, 2, 2}, Close::Enter, {2, 2}, {2, 3, 2}, 0, {}},
        MoveCase{"ProfileLastColumnMarksTheRow", P, {2, 3, 2}, Close::Enter, {2, 3}, {3, 1, 3}, 0, {2}},
        MoveCase{"NodesLastColumn", N, {2, 3, 2}, Close::Enter, {2, 3}, {3, 1, 3}, 0, {}},
        MoveCase{"ProfileLastRowBackToY", P, {5, 3, 5}, Close::Enter, {5, 3}, {5, 2, 5}, 0, {}},
        MoveCase{"NodesLastRowBackToY", N, {5, 3, 5}, Close::Enter, {5, 3}, {5, 2, 5}, 0, {}},
        // The grid's current cell moved to (4, 2) while the box stayed open.
        MoveCase{"ProfileWritesCurrentCell", P, {2, 1, 2}, Close::MovedEnter, {4, 2}, {4, 3, 4}, 0, {}},
        MoveCase{"NodesWriteTheEditCell", N, {2, 1, 2}, Close::MovedEnter, {2, 1}, {2, 2, 2}, 0, {}},
        // At the top row the profile keeps the selection and the key; the nodes select the cell.
        MoveCase{"ProfileUpAtTheTop", P, {1, 2, 2}, Close::Up, {1, 2}, {1, 2, 2}, kUp, {}},
        MoveCase{"NodesUpAtTheTop", N, {1, 2, 2}, Close::Up, {1, 2}, {1, 2, 1}, 0, {}},
        MoveCase{"ProfileDownMarksTheRow", P, {2, 2, 2}, Close::Down, {2, 2}, {3, 2, 3}, kDown, {2}},
        MoveCase{"NodesDown", N, {2, 2, 2}, Close::Down, {2, 2}, {3, 2, 3}, 0, {}},
        MoveCase{"ProfileIgnoresLeft", P, {2, 1, 2}, Close::Left, {}, {2, 1, 2}, kLeft, {}},
        MoveCase{"NodesLeftWrapsToTheRowAbove", N, {2, 1, 2}, Close::Left, {2, 1}, {1, 3, 1}, 0, {}},
        // A click keeps the text as typed; only the nodes select the clicked cell alone.
        MoveCase{"ProfileClick", P, {2, 2, 2}, Close::Click, {2, 2}, {4, 3, 5}, 0, {}},
        MoveCase{"NodesClick", N, {2, 2, 2}, Close::Click, {2, 2}, {4, 3, 4}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellEditingOpen, WhereTheBoxOpensAndWhatEnterOnTheGridLeavesInIt) {
    const struct {
        Rules rules;
        int top;
        const char* opened;     // Enter on the cell " 12.5 "
        const char* afterEnter; // Enter reaching the grid again
    } cases[] = {{Rules::Profile, 200 - 15, "12.5", "12.500"}, {Rules::Nodes, 200, " 12.5 ", "12.50"}};
    for (const auto& c : cases) {
        Fixture f(c.rules);
        f.grid.SetTextMatrix(3, 2, " 12.5 ");
        f.grid.Select(3, 2);
        f.editing.TakeEditCell();
        f.editing.TypeOnGrid(kEnter);
        EXPECT_EQ(f.editor.place.top, c.top);
        EXPECT_EQ(f.editor.text, c.opened);
        EXPECT_TRUE(f.editor.allSelected);
        f.editing.TypeOnGrid(kEnter);
        EXPECT_EQ(f.editor.text, c.afterEnter);
        EXPECT_TRUE(f.editor.visible);
        f.editor.text = "12.50";
        f.editing.TypeOnGrid(kEnter);
        // Only a plain number survives in the node grid.
        EXPECT_EQ(f.editor.text, c.rules == Rules::Profile ? "12.500" : "0.00");
    }
}

} // namespace
