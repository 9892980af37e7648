// The box kit: draws a rectangular frame from the eight characters of the current FrameSet.
#pragma once

#include <cstdint>

namespace mdx {

// Eight code page 437 frame characters, in this order.
struct FrameSet {
  unsigned char top_edge, left_edge, bottom_edge, right_edge;
  unsigned char top_left, top_right, bottom_left, bottom_right;
};

inline constexpr FrameSet SingleLineFrame = {196, 179, 196, 179, 218, 191, 192, 217};
inline constexpr FrameSet DoubleLineFrame = {205, 186, 205, 186, 201, 187, 200, 188};

// Where the box kit writes: one character at an absolute (column, row).
class CellWriter {
 public:
  virtual ~CellWriter() = default;
  virtual void PutChar(int column, int row, unsigned char ch) = 0;
};

class BoxKit {
 public:
  explicit BoxKit(CellWriter& out) : out_(out) {}

  // The frame DrawBox draws with; callers assign all eight characters before drawing.
  FrameSet frame = SingleLineFrame;

  // Corners first, then the top edge, the bottom edge and the sides; a later write replaces
  // an earlier one in the same cell. The edges depend on left and right alone, the sides on
  // top and bottom alone, so a degenerate box still writes its four corners.
  void DrawBox(int16_t top, int16_t left, int16_t bottom, int16_t right);

 private:
  CellWriter& out_;
};

}  // namespace mdx
