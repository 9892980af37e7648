// The 80 x 25 cells of the text screen, with the cursor and the active window: the part of
// the text-screen service that both the terminal and the in-memory screen share.
#pragma once

#include <array>
#include <string_view>

#include "browser/text_screen.h"

namespace mdx {

class CellGrid {
 public:
  CellGrid();

  void MoveCursor(int column, int row);
  void Write(std::string_view cp437);
  void SetActiveWindow(int left, int top, int right, int bottom);
  void ClearActiveWindow();
  // A carriage return and line feed, as the keyboard break echo ends: the cursor goes to the
  // first column of the next row of the window, which scrolls up when the cursor is on its
  // last row.
  void LineBreak();

  // Absolute cell and cursor, counted from 1.
  unsigned char At(int column, int row) const { return cells_[row - 1][column - 1]; }
  int CursorColumn() const { return cursor_column_; }
  int CursorRow() const { return cursor_row_; }

  // The rows changed since the last call, one bit per row (bit 0 is row 1); then clears them.
  unsigned TakeDirtyRows();
  void MarkAllDirty() { dirty_rows_ = (1u << kScreenRows) - 1; }

 private:
  void Scroll();

  std::array<std::array<unsigned char, kScreenColumns>, kScreenRows> cells_;
  int left_ = 1, top_ = 1, right_ = kScreenColumns, bottom_ = kScreenRows;
  int cursor_column_ = 1, cursor_row_ = 1;  // absolute
  unsigned dirty_rows_ = 0;
};

}  // namespace mdx
