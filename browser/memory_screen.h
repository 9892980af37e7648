// An in-memory text screen: the cell grid, a scripted keyboard and exits that throw, so
// that tests can drive the browser and read back every cell.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "browser/cell_grid.h"
#include "browser/text_screen.h"

namespace mdx {

// Thrown where the program would end.
struct ScreenHalt {
  int exit_code;
  std::string report;
};

// Thrown when a read finds the scripted keyboard empty.
struct KeysExhausted {};

class MemoryScreen : public TextScreen {
 public:
  void MoveCursor(int column, int row) override;
  int Write(std::string_view cp437) override;
  void SetActiveWindow(int left, int top, int right, int bottom) override;
  void ClearActiveWindow() override;
  unsigned char ReadKeyChar() override;
  bool HasKeyWaiting() override;
  [[noreturn]] void EndProgram(int exit_code, std::string_view report) override;

  // Keyboard script: a typed character, or an extended key (a zero, then its scan code).
  void TypeChar(unsigned char ch) { keys_.push_back(ch); }
  void PressExtended(unsigned char scan_code);
  // Presses the key that yields this KeyCode: 128 and above as an extended key.
  void PressKeyCode(unsigned char key_code);
  size_t KeysLeft() const { return keys_.size() - next_key_; }

  // The keyboard break: noted now, acted on at the next key read or screen write.
  void RequestBreak() { break_requested_ = true; }
  // The break, noted once this many keyboard characters have been read.
  void RequestBreakAfterKeys(size_t characters) { break_after_ = characters; }

  // From the given write on (counted from 1), every write fails with the error number.
  void FailWritesFrom(long write_number, int error_number);

  const CellGrid& grid() const { return grid_; }
  unsigned char At(int column, int row) const { return grid_.At(column, row); }
  // Row text from column first to column last, as UTF-8 look-alikes.
  std::string Text(int row, int first = 1, int last = kScreenColumns) const;
  // The whole screen, 25 lines of UTF-8.
  std::string Dump() const;

 private:
  void CheckBreak();

  CellGrid grid_;
  std::vector<unsigned char> keys_;
  size_t next_key_ = 0;
  bool break_requested_ = false;
  size_t break_after_ = static_cast<size_t>(-1);
  long writes_ = 0;
  long fail_from_ = 0;
  int fail_error_ = 0;
};

// A UTF-8 rendering of code page 437 bytes.
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace mdx
