/*
 * Text is stored at an absolute cursor that is confined to the active window, wrapping at its
 * right edge and scrolling it at the bottom. Changed rows are marked in a bit mask, which
 * TakeDirtyRows hands over and clears.
 */
#include "browser/cell_grid.h"

namespace mdx {

CellGrid::CellGrid() {
  for (auto& row : cells_) row.fill(' ');
  MarkAllDirty();
}

// Takes window-relative coordinates: with left_ at 5, column 3 becomes absolute column 7. A target
// outside the window leaves the cursor where it was.
void CellGrid::MoveCursor(int column, int row) {
  const int abs_column = left_ + column - 1;
  const int abs_row = top_ + row - 1;
  if (column < 1 || row < 1 || abs_column > right_ || abs_row > bottom_) return;
  cursor_column_ = abs_column;
  cursor_row_ = abs_row;
}

// Filling the window's bottom-right cell scrolls at once, because the wrap follows the character
// immediately.
void CellGrid::Write(std::string_view cp437) {
  for (char ch : cp437) {
    cells_[cursor_row_ - 1][cursor_column_ - 1] = static_cast<unsigned char>(ch);
    dirty_rows_ |= 1u << (cursor_row_ - 1);
    // Past the window's right edge the cursor wraps to the next row, as on the PC screen.
    if (++cursor_column_ > right_) LineBreak();
  }
}

void CellGrid::SetActiveWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
      top > bottom) {
    return;
  }
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  cursor_column_ = left;
  cursor_row_ = top;
}

void CellGrid::ClearActiveWindow() {
  for (int row = top_; row <= bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) cells_[row - 1][column - 1] = ' ';
    dirty_rows_ |= 1u << (row - 1);
  }
  cursor_column_ = left_;
  cursor_row_ = top_;
}

void CellGrid::LineBreak() {
  cursor_column_ = left_;
  if (cursor_row_ < bottom_) {
    ++cursor_row_;
  } else {
    Scroll();
  }
}

void CellGrid::Scroll() {
  for (int row = top_; row <= bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) {
      // Going from top to bottom reads the row below before it is overwritten.
      cells_[row - 1][column - 1] = row < bottom_ ? cells_[row][column - 1] : ' ';
    }
    dirty_rows_ |= 1u << (row - 1);
  }
}

unsigned CellGrid::TakeDirtyRows() {
  const unsigned dirty = dirty_rows_;
  dirty_rows_ = 0;
  return dirty;
}

}  // namespace mdx
