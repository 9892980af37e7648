/*
 * Tests the screen kit against an in-memory screen: the drawn frame cell by cell, what the clear
 * operations wipe and keep, the decoding of keys, and the ways a program ends. Ending the program
 * shows up here as a thrown ScreenHalt, so a test can catch it and then inspect the exit code, the
 * report and the screen left behind.
 */
#include "browser/screen_kit.h"

#include <gtest/gtest.h>

#include <string>

#include "browser/memory_screen.h"

namespace mdx {
namespace {

// Takes a string because the box glyphs are several bytes long in UTF-8, which a repeated char
// could not hold.
std::string Repeat(const char* glyph, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += glyph;
  return out;
}

TEST(TitleFrameTest, RowsAsDrawn) {
  MemoryScreen screen;
  ScreenKit kit(screen);
  // Text left inside the frame area shows that drawing the frame clears the screen first.
  kit.WriteAt(30, 10, "left over");
  kit.DrawTitleFrame();
  const std::string blank19(19, ' '), blank14(14, ' '), blank4(4, ' ');
  EXPECT_EQ(screen.Text(1), blank19 + "╔" + Repeat("═", 40) + "╗" + blank19);
  // The row adds up to 80 cells: 4 + 1 + 14 + 1 + 40 + 1 + 14 + 1 + 4, with the tees at columns 20
  // and 61.
  EXPECT_EQ(screen.Text(2), blank4 + "┌" + Repeat("─", 14) + "╢" + std::string(40, ' ') + "╟" +
                                Repeat("─", 14) + "┐" + blank4);
  EXPECT_EQ(screen.Text(3),
            blank4 + "│" + blank14 + "╚" + Repeat("═", 40) + "╝" + blank14 + "│" + blank4);
  for (int row = 4; row <= 19; ++row) {
    EXPECT_EQ(screen.Text(row), blank4 + "│" + std::string(70, ' ') + "│" + blank4) << row;
  }
  EXPECT_EQ(screen.Text(20), blank4 + "└" + Repeat("─", 70) + "┘" + blank4);
  for (int row = 21; row <= 25; ++row) EXPECT_EQ(screen.Text(row), std::string(80, ' '));
  EXPECT_EQ(screen.grid().CursorColumn(), 1);
  EXPECT_EQ(screen.grid().CursorRow(), 1);
  // The title box is drawn last, so its double line stays the current frame set.
  EXPECT_EQ(kit.frame().top_left, DoubleLineFrame.top_left);
}

TEST(ClearRegionsTest, ClearsBodyAndPromptOnly) {
  MemoryScreen screen;
  ScreenKit kit(screen);
  kit.DrawTitleFrame();
  kit.WriteAt(1, 1, "LABEL");
  kit.WriteTitle(30, "TITLE");
  // Taken after the label and title are written, so the later comparison fails if clearing touches
  // either of them or the frame.
  const std::string framed = screen.Dump();
  // 69 characters from column 6 end at column 74, filling the body without touching the frame.
  for (int row = 4; row <= 19; ++row) kit.WriteAt(6, row, std::string(69, 'x'));
  for (int row = 21; row <= 25; ++row) kit.WriteAt(1, row, std::string(79, 'y'));
  kit.ClearRegions();
  EXPECT_EQ(screen.Dump(), framed);
  EXPECT_EQ(screen.Text(1, 1, 5), "LABEL");
  EXPECT_EQ(screen.Text(2, 30, 34), "TITLE");
  EXPECT_EQ(screen.grid().CursorColumn(), 1);
  EXPECT_EQ(screen.grid().CursorRow(), 1);
}

TEST(ClearAndExitTest, ClearsAndEndsWithZero) {
  MemoryScreen screen;
  ScreenKit kit(screen);
  kit.DrawTitleFrame();
  kit.WriteAt(5, 22, "prompt");
  try {
    kit.ClearAndExit();
  } catch (const ScreenHalt& halt) {
    EXPECT_EQ(halt.exit_code, 0);
    EXPECT_EQ(halt.report, "");
  }
  // A screen nobody has drawn on serves as the picture of a fully cleared one.
  EXPECT_EQ(screen.Dump(), MemoryScreen().Dump());
  EXPECT_EQ(screen.grid().CursorColumn(), 1);
  EXPECT_EQ(screen.grid().CursorRow(), 1);
}

// One row of the key table. An extended key takes two input characters but gives one code, so the
// two lists may differ in length.
struct KeyCase {
  const char* name;
  std::vector<unsigned char> input;  // raw keyboard characters
  std::vector<int> key_codes;        // what successive ReadKeyCode calls give
};

TEST(ReadKeyCodeTest, KeyCodes) {
  const KeyCase cases[] = {
      {"F1", {0, 59}, {187}},
      {"F10", {0, 68}, {196}},
      {"PgUp", {0, 73}, {201}},
      {"PgDn", {0, 81}, {209}},
      {"Esc", {27}, {27}},
      {"Enter", {13}, {13}},
      {"Ctrl-C is an ordinary key", {3}, {3}},
      {"Shift+F1", {0, 84}, {212}},
      {"character 187 acts as F1", {187}, {187}},
      {"scan code plus 128 kept to 8 bits", {0, 133}, {5}},
      {"an extended key is one key press", {0, 59, 'a', 0, 81}, {187, 'a', 209}},
      {"a zero with nothing after it", {0}, {0}},
  };
  for (const KeyCase& c : cases) {
    MemoryScreen screen;
    for (unsigned char ch : c.input) screen.TypeChar(ch);
    ScreenKit kit(screen);
    std::vector<int> got;
    // Reading until the input is used up also checks how many characters each call takes: 0, 59,
    // 'a', 0, 81 must give three codes, not five.
    while (screen.KeysLeft() > 0) {
      kit.ReadKeyCode();
      got.push_back(kit.current_key());
    }
    EXPECT_EQ(got, c.key_codes) << c.name;
  }
}

TEST(RuntimeErrorTest, FailedWriteStopsWithReport) {
  MemoryScreen screen;
  ScreenKit kit(screen);
  kit.WriteAt(1, 1, "fine");
  screen.FailWritesFrom(1, 5);
  try {
    kit.WriteAt(7, 5, "this write fails");
    FAIL() << "the program went on after a failed write";
  } catch (const ScreenHalt& halt) {
    EXPECT_EQ(halt.exit_code, 5);
    EXPECT_EQ(halt.report, "Runtime error 005 at column 7, row 5.\n");
  }
  // Columns 7 to 10 would hold "this" had any of the failed text reached the screen.
  EXPECT_EQ(screen.Text(5, 7, 10), "    ");
}

TEST(BreakTest, EchoesAtCursorAndEndsWith255) {
  MemoryScreen screen;
  ScreenKit kit(screen);
  kit.DrawTitleFrame();
  kit.WriteAt(5, 23, "Press <Esc> to return to Main Menu");
  // A key is already waiting, yet the break wins over it, and the key is gone afterwards.
  screen.TypeChar('x');
  screen.RequestBreak();
  try {
    kit.ReadKeyCode();
    FAIL() << "the break did not end the program";
  } catch (const ScreenHalt& halt) {
    EXPECT_EQ(halt.exit_code, 255);
  }
  // The prompt's 34 characters fill columns 5 to 38, so the echoed ^C lands in columns 39 and 40,
  // and the cursor then moves to the start of the next row.
  EXPECT_EQ(screen.Text(23, 5, 40), "Press <Esc> to return to Main Menu^C");
  EXPECT_EQ(screen.grid().CursorColumn(), 1);
  EXPECT_EQ(screen.grid().CursorRow(), 24);
  EXPECT_EQ(screen.KeysLeft(), 0u);
  EXPECT_EQ(screen.Text(2, 5, 5), "┌");  // the screen is not cleared
}

}  // namespace
}  // namespace mdx
