/*
 * Draws on a TextScreen and reads its keys. UTF-8 text is converted to code page 437, and all
 * character output ends in WriteCp437, which moves the cursor, writes and halts on an error.
 * Clearing works by narrowing the active window to a rectangle and then widening it to the whole
 * screen again.
 */
#include "browser/screen_kit.h"

#include <array>
#include <cstdlib>

#include "browser/cp437.h"

namespace mdx {

void ScreenKit::ReadKeyCode() {
  current_key_ = screen_.ReadKeyChar();
  // A zero announces an extended key whose scan code follows: 0, 59 becomes 59 + 128 = 187, which
  // is F1. A zero with nothing waiting stays 0, so the call does not block for a second character.
  if (current_key_ != 0 || !screen_.HasKeyWaiting()) return;
  current_key_ = static_cast<uint8_t>(screen_.ReadKeyChar() + 128);
}

void ScreenKit::DrawTitleFrame() {
  ClearRect(1, 1, kScreenColumns, kScreenRows);
  SetFrame(SingleLineFrame);
  DrawBox(2, 5, 20, 76);
  SetFrame(DoubleLineFrame);
  DrawBox(1, 20, 3, 61);
  // The tees replace cells of the title box's sides where the outer frame's top line meets them,
  // so they must follow both boxes.
  PutChar(20, 2, 182);  // ╢
  PutChar(61, 2, 199);  // ╟
  // The outer frame's top line also ran through the title box on row 2; this wipes columns 21 to
  // 60.
  ClearRect(geometry::kTitleColumn, geometry::kTitleRow,
            geometry::kTitleColumn + geometry::kTitleWidth - 1, geometry::kTitleRow);
}

void ScreenKit::ClearRegions() {
  screen_.SetActiveWindow(geometry::kBodyLeft, geometry::kBodyTop, geometry::kBodyRight,
                          geometry::kBodyBottom);
  // The narrowed window is not restored here; the ClearRect below does that.
  screen_.ClearActiveWindow();
  ClearRect(1, geometry::kPromptTop, kScreenColumns, geometry::kPromptBottom);
}

void ScreenKit::ClearAndExit() {
  ClearRect(1, 1, kScreenColumns, kScreenRows);
  screen_.EndProgram(0, "");
  std::abort();  // EndProgram does not return
}

void ScreenKit::ClearRect(int left, int top, int right, int bottom) {
  screen_.SetActiveWindow(left, top, right, bottom);
  screen_.ClearActiveWindow();
  screen_.SetActiveWindow(1, 1, kScreenColumns, kScreenRows);
}

void ScreenKit::WriteAt(int column, int row, std::string_view utf8) {
  std::array<char, kScreenColumns> cp437;
  WriteCp437(column, row, std::string_view(cp437.data(), Utf8ToCp437(utf8, cp437)));
}

void ScreenKit::WriteTitle(int column, std::string_view utf8) {
  std::array<char, geometry::kTitleWidth> line;
  line.fill(' ');
  // Column 30 gives offset 9, leaving 31 cells for text. A column left of the title starts at its
  // first cell; one past column 60 writes only blanks.
  const size_t offset = column > geometry::kTitleColumn ? column - geometry::kTitleColumn : 0;
  if (offset < line.size()) Utf8ToCp437(utf8, std::span(line).subspan(offset));
  WriteCp437(geometry::kTitleColumn, geometry::kTitleRow,
             std::string_view(line.data(), line.size()));
}

void ScreenKit::PutChar(int column, int row, unsigned char ch) {
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
  const char cell = static_cast<char>(ch);
  WriteCp437(column, row, std::string_view(&cell, 1));
}

// A failed write stops the program at once with the run-time error report.
void ScreenKit::WriteCp437(int column, int row, std::string_view cp437) {
  screen_.MoveCursor(column, row);
  const int error = screen_.Write(cp437);
  if (error != 0)
    screen_.EndProgram(RuntimeErrorNumber(error), RuntimeErrorReport(error, column, row));
}

}  // namespace mdx
