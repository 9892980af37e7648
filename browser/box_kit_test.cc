/*
 * Boxes are drawn through a ScreenKit into a MemoryScreen, and the resulting cells are compared
 * with expected text. The first test runs a table of box shapes with a frame of eight distinct
 * letters, so overlapping writes reveal their order. The others check the two predefined frame
 * sets and boxes whose cells lie partly or wholly off the screen.
 */
#include "browser/box_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/memory_screen.h"
#include "browser/screen_kit.h"

namespace mdx {
namespace {

// Eight distinct characters, so that every cell shows which of the eight wrote it last.
constexpr FrameSet kMarked = {'t', 'l', 'b', 'r', '1', '2', '3', '4'};

struct BoxCase {
  const char* name;
  int16_t top, left, bottom, right;
  std::vector<std::string> rows;  // rows 1 to 5, columns 1 to 8; '.' is an untouched cell
};

// Returns the top-left 8 by 5 cells, one line per row, in the form that the rows of a BoxCase are
// joined into.
std::string Region(const MemoryScreen& screen) {
  std::string out;
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 8; ++column) {
      const unsigned char ch = screen.At(column, row);
      out += ch == ' ' ? '.' : static_cast<char>(ch);
    }
    out += '\n';
  }
  return out;
}

TEST(DrawBoxTest, EdgeCases) {
  const BoxCase cases[] = {
      {"ordinary", 2, 2, 4, 6, {"........", ".1ttt2..", ".l...r..", ".3bbb4..", "........"}},
      {"left equals right",
       1,
       3,
       4,
       3,
       {"..2.....", "..r.....", "..r.....", "..4.....", "........"}},
      {"right is left plus one",
       1,
       2,
       4,
       3,
       {".12.....", ".lr.....", ".lr.....", ".34.....", "........"}},
      {"top equals bottom",
       3,
       1,
       3,
       5,
       {"........", "........", "3bbb4...", "........", "........"}},
      {"bottom is top plus one",
       2,
       1,
       3,
       5,
       {"........", "1ttt2...", "3bbb4...", "........", "........"}},
      {"one cell", 2, 2, 2, 2, {"........", ".4......", "........", "........", "........"}},
      {"left greater than right",
       1,
       6,
       4,
       2,
       {".2...1..", ".r...l..", ".r...l..", ".4...3..", "........"}},
      {"top greater than bottom",
       4,
       1,
       1,
       5,
       {"3bbb4...", "........", "........", "1ttt2...", "........"}},
      {"both reversed", 4, 5, 1, 1, {"4...3...", "........", "........", "2...1...", "........"}},
  };
  // Each case gets a fresh screen, so characters from the previous box cannot leak into the
  // comparison. In the case at 2,2,2,2 all four corners land on one cell, and '4' remains because
  // the bottom-right corner is written last.
  for (const BoxCase& c : cases) {
    MemoryScreen screen;
    ScreenKit kit(screen);
    kit.SetFrame(kMarked);
    kit.DrawBox(c.top, c.left, c.bottom, c.right);
    std::string expected;
    for (const std::string& row : c.rows) expected += row + "\n";
    EXPECT_EQ(Region(screen), expected) << c.name;
  }
}

TEST(DrawBoxTest, StartsWithSingleLineFrameAndDrawsBothFrameSets) {
  MemoryScreen screen;
  ScreenKit kit(screen);
  kit.DrawBox(1, 1, 3, 4);
  kit.SetFrame(DoubleLineFrame);
  kit.DrawBox(1, 6, 3, 9);
  EXPECT_EQ(screen.Text(1, 1, 9), "┌──┐ ╔══╗");
  EXPECT_EQ(screen.Text(2, 1, 9), "│  │ ║  ║");
  EXPECT_EQ(screen.Text(3, 1, 9), "└──┘ ╚══╝");
}

TEST(DrawBoxTest, CellsOffTheScreenAreSkipped) {
  MemoryScreen screen;
  ScreenKit kit(screen);
  kit.SetFrame(kMarked);
  // At the 16-bit limits the frame is far outside the screen; the loops still have to run to their
  // end.
  kit.DrawBox(-32768, -32768, 32767, 32767);
  // This frame surrounds the 80 by 25 screen one cell outside it, so a clipping bound that is off
  // by one would show.
  kit.DrawBox(0, 0, 26, 81);
  EXPECT_EQ(screen.Dump(), MemoryScreen().Dump());
  kit.DrawBox(24, 78, 26, 81);  // only the top-left corner and the top edge are on the screen
  EXPECT_EQ(screen.Text(24, 77, 80), " 1tt");
  // Row 25 lies between top 24 and bottom 26, so it shows the left side at column 78.
  EXPECT_EQ(screen.Text(25, 77, 80), " l  ");
}

}  // namespace
}  // namespace mdx
