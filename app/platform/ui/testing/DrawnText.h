#ifndef PLATFORM_UI_TESTING_DRAWNTEXT_H
#define PLATFORM_UI_TESTING_DRAWNTEXT_H

// What a user sees of a grid cell's text, read from the pixels the grid draws (header only; include
// it from test code): the picture of the cell's text room, where the ink of its text lies, and
// whether the text shown starts with a minus sign.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QAbstractScrollArea>
#include <QImage>

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

namespace plat::testing {

// The ink of text drawn in one colour on a plain background: the pixels whose grey differs from the
// background's (the picture's top-left pixel) by more than a third of the full range.
class TextInk {
public:
    explicit TextInk(const QImage& picture) : picture_(picture) {
        for (int y = 0; y < picture_.height(); ++y)
            for (int x = 0; x < picture_.width(); ++x)
                if (Ink(x, y)) {
                    left_ = left_ < 0 ? x : std::min(left_, x);
                    right_ = std::max(right_, x);
                    top_ = top_ < 0 ? y : top_;
                    bottom_ = y;
                }
    }

    bool Any() const { return right_ >= 0; }
    // The first and last columns and rows holding ink (-1 when there is none).
    int Left() const { return left_; }
    int Right() const { return right_; }
    int Top() const { return top_; }
    int Bottom() const { return bottom_; }

    // The text starts with a minus sign: its first ink is a bar at least two pixels wide and at most
    // two high, within the height of the text's other ink and touching neither its top nor its foot
    // (a digit's stroke reaches one of them, a point sits on the foot, and the sliver a cut leaves
    // of a glyph is narrower).
    bool StartsWithMinus() const {
        if (!Any())
            return false;
        int barTop = -1, barBottom = -1, width = 0;
        for (int x = left_; x <= right_; ++x) {
            const auto [inkTop, inkBottom] = InkRows(x);
            const int joinedTop = barTop < 0 ? inkTop : std::min(barTop, inkTop);
            const int joinedBottom = std::max(barBottom, inkBottom);
            if (inkTop < 0 || joinedBottom - joinedTop > 1)
                break;
            barTop = joinedTop;
            barBottom = joinedBottom;
            ++width;
        }
        return width >= 2 && barTop > top_ && barBottom < bottom_;
    }

private:
    bool Ink(int x, int y) const {
        return std::abs(qGray(picture_.pixel(x, y)) - qGray(picture_.pixel(0, 0))) > 85;
    }
    // The first and last rows holding ink in column x ({-1, -1} when it holds none).
    std::pair<int, int> InkRows(int x) const {
        std::pair<int, int> rows{-1, -1};
        for (int y = 0; y < picture_.height(); ++y)
            if (Ink(x, y)) {
                rows.first = rows.first < 0 ? y : rows.first;
                rows.second = y;
            }
        return rows;
    }

    QImage picture_;
    int left_ = -1, right_ = -1, top_ = -1, bottom_ = -1;
};

// The picture of the room a grid cell gives its text, as the grid draws it now: the cell less two
// pixels all round, where its lines and the focus rectangle's lie. The cell is made current to find
// its place, then the current cell and the selection are put back (EnterCell fires for both moves).
inline QImage CellTextPicture(FlexGrid& grid, int row, int col) {
    const int keepRow = grid.Row(), keepCol = grid.Col(), keepRowSel = grid.RowSel(),
              keepColSel = grid.ColSel();
    grid.Select(row, col);
    QWidget* viewport = static_cast<QAbstractScrollArea*>(grid.Widget())->viewport();
    const QRect cell(QPoint(TwipsToPixels(grid.CellLeft()), TwipsToPixels(grid.CellTop())) - viewport->pos(),
                     QSize(TwipsToPixels(grid.CellWidth()), TwipsToPixels(grid.CellHeight())));
    grid.Select(keepRow, keepCol, keepRowSel, keepColSel);
    return viewport->grab(cell.adjusted(2, 2, -2, -2)).toImage();
}

} // namespace plat::testing

#endif
