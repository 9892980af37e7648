#include "browser/box_kit.h"

namespace mdx {

void BoxKit::DrawBox(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  out_.PutChar(left, top, frame.top_left);
  out_.PutChar(right, top, frame.top_right);
  out_.PutChar(left, bottom, frame.bottom_left);
  out_.PutChar(right, bottom, frame.bottom_right);
  // Loop bounds are widened to int so that an edge at the 16-bit limits cannot overflow.
  for (int column = left + 1; column <= right - 1; ++column)
    out_.PutChar(column, top, frame.top_edge);
  for (int column = left + 1; column <= right - 1; ++column) {
    out_.PutChar(column, bottom, frame.bottom_edge);
  }
  for (int row = top + 1; row <= bottom - 1; ++row) {
    out_.PutChar(left, row, frame.left_edge);
    out_.PutChar(right, row, frame.right_edge);
  }
}

}  // namespace mdx
