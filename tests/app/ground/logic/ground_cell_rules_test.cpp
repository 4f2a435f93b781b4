// The ground editor's floating cell box and clipboard keys over the grid model.

#include "../../editors/ground/FakeCellEditor.h"
#include "ground/logic/GroundCellRules.h"
#include "ground/logic/GroundGrid.h"

#include <gtest/gtest.h>

using namespace ground;

namespace {

// Each test builds a fresh fixture: a ground grid from SetupGroundGrid(grid, 2, 2), a fake cell
// box, a string clipboard and a change counter, all wired into one GroundCellRules.
struct Fixture {
    Fixture() { SetupGroundGrid(grid, 2, 2); }
    // Keys typed in the grid, or in the box once it is open; '\r' is Enter.
    void Type(const std::string& keys) {
        for (const char ch : keys) {
            // Enter is sent as key code 13; other characters go through unsigned char so that
            // bytes above 127 stay non-negative.
            int k = ch == '\r' ? 13 : static_cast<unsigned char>(ch);
            // While the box is shown, only Enter and Escape (27) reach EditorKeyPress; any other
            // character is appended to the box's text as if typed into it.
            if (editor.visible)
                k == 13 || k == 27 ? rules.EditorKeyPress(k) : void(editor.text += ch);
            else
                rules.GridKeyPress(k);
        }
    }

    plat::GridModel grid;
    FakeEditor editor;
    std::string clipboard;
    int changes = 0;
    std::uint8_t unit = 0;
    // The arguments are the grid, the box, a placement pair whose second part gives the cell's
    // rectangle, clipboard read and write over `clipboard`, the unit byte and the change callback.
    GroundCellRules rules{grid,
                          editor,
                          {{},
                           [] {
                               // The box is sized from this rectangle: the test below expects a
                               // width of 992 + 15 and a height of 240 - 100.
                               return editors::CellPlace{100, 200, 992, 240};
                           }},
                          {[this] { return clipboard; }, [this](const std::string& t) { clipboard = t; }},
                          unit,
                          [this] { ++changes; }};
};

} // namespace

TEST(GroundCellEnter, StoresTwoDecimalsAndMovesOn) {
    struct Case {
        int row, col;
        const char* typed;
        const char* stored;
        int toRow, toCol;
    };
    // "2u" in Z moves to the next row's X at (2, 1); at the last row, Enter on Z goes back to its
    // Y; "1m" is stored in feet as 3.28.
    const Case cases[] = {
        {1, 1, "12.5\r", "12.50", 1, 2}, {1, 2, "abc\r", "0.00", 1, 3},
        {1, 3, "2u\r", "90.90", 2, 1}, // Z: next row's X (here the header of cut 2)
        {5, 3, "-3\r", "-3.00", 5, 2}, // the last row: its Y
        {4, 1, "1m\r", "3.28", 4, 2},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.grid.Select(c.row, c.col);
        f.Type(c.typed);
        EXPECT_EQ(f.grid.TextMatrix(c.row, c.col), c.stored) << c.typed;
        EXPECT_EQ(f.grid.Row(), c.toRow) << c.typed;
        EXPECT_EQ(f.grid.Col(), c.toCol) << c.typed;
        EXPECT_FALSE(f.editor.visible);
        EXPECT_GT(f.changes, 0);
    }
}

TEST(GroundCellEnter, BoxOpensOverTheCellOnlyOutsideHeaders) {
    Fixture f;
    f.grid.Select(3, 2);
    // Row 3 is a heading row, so "7" opens no box and leaves " Y", yet the change counter still
    // rises.
    f.Type("7");
    EXPECT_FALSE(f.editor.visible);
    EXPECT_EQ(f.changes, 1); // still counts as a change
    EXPECT_EQ(f.grid.TextMatrix(3, 2), " Y");
    f.grid.Select(4, 2);
    int enter = 13;
    f.rules.GridKeyPress(enter);
    EXPECT_TRUE(f.editor.visible);
    EXPECT_EQ(f.editor.text, "0.000");
    EXPECT_EQ(f.editor.place.width, 992 + 15);
    EXPECT_EQ(f.editor.place.height, 240 - 100);
    f.Type("\x1b");
    EXPECT_FALSE(f.editor.visible);
    EXPECT_EQ(f.grid.TextMatrix(4, 2), "0.000");
}

TEST(GroundCellEnter, EnterInTheGridWithTheBoxOpenKeepsOnlyPlainNumbers) {
    // Enter in the grid with the box open turns "12.5" into "12.50", but "12.50" and "x" become
    // "0.00"; the cell keeps "0.000".
    for (const auto& [typed, left] : {std::pair{"12.5", "12.50"}, {"12.50", "0.00"}, {"x", "0.00"}}) {
        Fixture f;
        f.grid.Select(1, 1);
        f.Type("");
        int k = 13;
        f.rules.GridKeyPress(k); // opens with the cell's text
        f.editor.text = typed;
        f.rules.GridKeyPress(k); // the grid has the focus again
        EXPECT_EQ(f.editor.text, left) << typed;
        EXPECT_EQ(f.grid.TextMatrix(1, 1), "0.000");
    }
}

TEST(GroundCellArrows, CommitWithoutTheUSuffixAndMove) {
    struct Case {
        int row, col, key;
        const char* typed;
        const char* stored;
        int toRow, toCol;
    };
    // With 37 to 40 as Left, Up, Right and Down, Left at (2, 1) wraps to (1, 3) and Right at (2,
    // 3) to (3, 1), while Up at the top and Down or Right at the last cell stay put; "2u" is
    // stored as "0.00".
    const Case cases[] = {
        {1, 1, 38, "4", "4.00", 1, 1}, {5, 3, 40, "4", "4.00", 5, 3},  {2, 1, 37, "1", "1.00", 1, 3},
        {1, 1, 37, "1", "1.00", 1, 1}, {2, 3, 39, "2u", "0.00", 3, 1}, {5, 3, 39, "5", "5.00", 5, 3},
        {2, 2, 40, "6", "6.00", 3, 2},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.grid.Select(c.row, c.col);
        f.Type(c.typed);
        int key = c.key;
        f.rules.EditorKeyDown(key, 0);
        EXPECT_EQ(f.grid.TextMatrix(c.row, c.col), c.stored) << c.key;
        EXPECT_EQ(f.grid.Row(), c.toRow) << c.row << "," << c.col << " key " << c.key;
        EXPECT_EQ(f.grid.Col(), c.toCol) << c.row << "," << c.col << " key " << c.key;
    }
}

TEST(GroundCellClick, StoresTheBoxAsItStandsAndCountsAsAChange) {
    Fixture f;
    f.grid.Select(1, 2);
    f.Type("1,5");
    f.grid.Select(5, 1);
    // The counter is reset so that the check below counts only the click.
    f.changes = 0;
    f.rules.GridClick();
    EXPECT_EQ(f.grid.TextMatrix(1, 2), "1,5");
    EXPECT_FALSE(f.editor.visible);
    EXPECT_EQ(f.grid.Row(), 5);
    EXPECT_EQ(f.changes, 1);
    f.rules.EditorLostFocus(); // a closed box stays empty
    EXPECT_EQ(f.editor.text, "");
}

TEST(GroundCellKeys, CopyAndPasteKeysThroughTheClipboard) {
    Fixture f;
    f.grid.Select(1, 1, 2, 2);
    int ctrlC = 3;
    f.rules.GridKeyPress(ctrlC);
    // GridKeyPress takes the key by reference and sets a handled Ctrl+C to zero.
    EXPECT_EQ(ctrlC, 0);
    // The copied 2 by 2 block has a tab between cells and CR LF after each row.
    EXPECT_EQ(f.clipboard, "0.000\t0.000\r\n0.000\t0.000\r\n");
    f.clipboard = "8\t9\r\n10";
    // The paste skips the heading row: "8" lands in row 4 and "10" in row 5.
    f.grid.Select(3, 1); // a header row
    int ctrlV = 22;
    f.rules.GridKeyPress(ctrlV);
    EXPECT_EQ(f.grid.TextMatrix(3, 1), " X");
    EXPECT_EQ(f.grid.TextMatrix(4, 1), "8");
    EXPECT_EQ(f.grid.TextMatrix(5, 1), "10");
    EXPECT_FALSE(f.editor.visible);
}
