// The screen kit: key reading, positioned writes, the title frame and the clear operations
// that every browser screen is drawn through.
#pragma once

#include <cstdint>
#include <string_view>

#include "browser/box_kit.h"
#include "browser/text_screen.h"

namespace mdx {

// KeyCode values the browser tests: the character code, or the scan code plus 128.
namespace key {
inline constexpr uint8_t kEsc = 27;
inline constexpr uint8_t kF1 = 187;
inline constexpr uint8_t kF2 = 188;
inline constexpr uint8_t kF3 = 189;
inline constexpr uint8_t kF4 = 190;
inline constexpr uint8_t kF5 = 191;
inline constexpr uint8_t kF6 = 192;
inline constexpr uint8_t kF7 = 193;
inline constexpr uint8_t kF8 = 194;
inline constexpr uint8_t kF9 = 195;
inline constexpr uint8_t kF10 = 196;
inline constexpr uint8_t kPgUp = 201;
inline constexpr uint8_t kPgDn = 209;
}  // namespace key

// Fixed geometry of the framed help screen, (column, row) from 1.
namespace geometry {
inline constexpr int kTitleColumn = 21;
inline constexpr int kTitleRow = 2;
inline constexpr int kTitleWidth = 40;  // columns 21 to 60
inline constexpr int kBodyLeft = 6, kBodyTop = 4, kBodyRight = 74, kBodyBottom = 19;
inline constexpr int kPromptTop = 21, kPromptBottom = 25;
}  // namespace geometry

class ScreenKit : private CellWriter {
 public:
  // Start-up of the kit: the box kit begins with SingleLineFrame.
  explicit ScreenKit(TextScreen& screen) : screen_(screen), box_(*this) {}

  // Waits for one key press and stores its KeyCode as the current key.
  void ReadKeyCode();
  uint8_t current_key() const { return current_key_; }

  void SetFrame(const FrameSet& frame) { box_.frame = frame; }
  const FrameSet& frame() const { return box_.frame; }
  void DrawBox(int16_t top, int16_t left, int16_t bottom, int16_t right) {
    box_.DrawBox(top, left, bottom, right);
  }

  // Clears the whole screen and draws the outer frame and the title box with its tees.
  void DrawTitleFrame();
  // Clears the body and prompt regions; the cursor ends at (1,1).
  void ClearRegions();
  // Clears the whole screen, cursor at (1,1), and ends the program with exit code 0.
  [[noreturn]] void ClearAndExit();

  // Clears a rectangle, then makes the whole screen the active window again (cursor (1,1)).
  void ClearRect(int left, int top, int right, int bottom);
  // Writes text (UTF-8, shown in code page 437) starting at (column, row).
  void WriteAt(int column, int row, std::string_view utf8);
  // Writes text padded with blanks to the whole title line, the text starting at column.
  void WriteTitle(int column, std::string_view utf8);
  // Writes code page 437 bytes starting at (column, row).
  void WriteCp437(int column, int row, std::string_view cp437);
  // Writes one code page 437 character; cells off the screen are skipped.
  void PutChar(int column, int row, unsigned char ch) override;

 private:
  TextScreen& screen_;
  BoxKit box_;
  uint8_t current_key_ = 0;
};

}  // namespace mdx
