#ifndef PLATFORM_UI_TESTING_DRAWNTEXT_H
#define PLATFORM_UI_TESTING_DRAWNTEXT_H

// What a user sees of a grid cell's text, read from the pixels the grid draws (header only; include
// it from test code): the picture of the cell's text room, where the ink of its text lies, and
// whether the text shown starts with a minus sign.

#include <algorithm>
#include <cstdlib>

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

    // The text starts with a minus sign: the ink of its first two columns is a bar at most two
    // pixels high, lying within the height of the text's other ink and touching neither its top
    // nor its foot (a digit's stroke reaches one of them; a point sits on the foot).
    bool StartsWithMinus() const {
        if (!Any())
            return false;
        int barTop = -1, barBottom = -1;
        for (int x = left_; x <= std::min(left_ + 1, right_); ++x)
            for (int y = 0; y < picture_.height(); ++y)
                if (Ink(x, y)) {
                    barTop = barTop < 0 ? y : std::min(barTop, y);
                    barBottom = std::max(barBottom, y);
                }
        return barBottom - barTop <= 1 && barTop > top_ && barBottom < bottom_;
    }

private:
    bool Ink(int x, int y) const {
        return std::abs(qGray(picture_.pixel(x, y)) - qGray(picture_.pixel(0, 0))) > 85;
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
