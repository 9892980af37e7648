#include "navigation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "screen_fixture.h"

namespace mdx {
namespace {

using S = ScreenId;
using namespace key;

// Moves from the menus' and the pages' tables, and the edge cases around them.
TEST(TransitionTableTest, Moves) {
  struct Move {
    ScreenId from;
    uint8_t key;
    ScreenId to;
  };
  const Move kMoves[] = {
      {S::kMenu1, kF1, S::kMenScr1},    {S::kMenu1, kF2, S::kMenScr2},
      {S::kMenu1, kF3, S::kMenC1},      {S::kMenu1, kF4, S::kSummer1},
      {S::kMenu1, kF5, S::kWinter1},    {S::kMenu1, kF10, S::kExit},
      {S::kMenu1, kEsc, S::kExit},      {S::kMenu1, kF6, S::kMenu1},
      {S::kMenu1, kF9, S::kMenu1},      {S::kMenu1, 13, S::kMenu1},
      {S::kMenu1, 'q', S::kMenu1},      {S::kMenu1, kPgUp, S::kMenu1},
      {S::kMenu1, kPgDn, S::kMenu1},    {S::kMenu1, 3, S::kMenu1},
      {S::kSummer1, kF1, S::kMenS1},    {S::kSummer1, kF2, S::kMenS1},
      {S::kSummer1, kF3, S::kMenS2},    {S::kSummer1, kF4, S::kMenS2},
      {S::kSummer1, kF5, S::kMenS3},    {S::kSummer1, kF6, S::kMenS3},
      {S::kSummer1, kF7, S::kMenS4},    {S::kSummer1, kF8, S::kMenS4},
      {S::kSummer1, kF9, S::kSummer2},  {S::kSummer1, kF10, S::kMenu1},
      {S::kSummer1, kEsc, S::kMenu1},   {S::kSummer2, kF1, S::kMenS5},
      {S::kSummer2, kF2, S::kMenS5},    {S::kSummer2, kF3, S::kMenS6},
      {S::kSummer2, kF4, S::kMenS7},    {S::kSummer2, kF5, S::kMenS7},
      {S::kSummer2, kF6, S::kMenS8},    {S::kSummer2, kF7, S::kMenS8},
      {S::kSummer2, kF8, S::kMenS9},    {S::kSummer2, kF9, S::kSummer1},
      {S::kSummer2, kF10, S::kMenu1},   {S::kSummer2, kEsc, S::kMenu1},
      {S::kWinter1, kF1, S::kMenW2},    {S::kWinter1, kF2, S::kMenW2},
      {S::kWinter1, kF3, S::kMenW1},    {S::kWinter1, kF4, S::kMenW1},
      {S::kWinter1, kF5, S::kMenW2},    {S::kWinter1, kF6, S::kWinter1},
      {S::kWinter1, kF10, S::kMenu1},   {S::kWinter1, kEsc, S::kMenu1},
      {S::kMenS4, kPgDn, S::kMenS5},    {S::kMenS5, kEsc, S::kSummer2},
      {S::kMenS4, kEsc, S::kSummer1},   {S::kMenS1, kPgUp, S::kMenS1},
      {S::kMenS9, kPgDn, S::kMenS9},    {S::kMenC1, kPgUp, S::kMenC1},
      {S::kMenC2, kPgDn, S::kMenC2},    {S::kMenW1, kPgUp, S::kMenW1},
      {S::kMenW2, kPgDn, S::kMenW2},    {S::kMenS6, kF10, S::kMenS6},
      {S::kMenScr1, kF10, S::kMenScr1}, {S::kMenScr2, kPgDn, S::kMenScr2},
      {S::kMenScr1, kEsc, S::kMenu1},   {S::kMenC2, kEsc, S::kMenu1},
      {S::kMenW2, kEsc, S::kWinter1},   {S::kMenW1, kPgDn, S::kMenW2},
  };
  for (const Move& move : kMoves) {
    EXPECT_EQ(NextScreen(move.from, move.key), move.to)
        << ScreenLabel(move.from) << " key " << int{move.key};
  }
}

TEST(TransitionTableTest, SummerPagesFormOneChain) {
  const ScreenId chain[] = {S::kMenS1, S::kMenS2, S::kMenS3, S::kMenS4, S::kMenS5,
                            S::kMenS6, S::kMenS7, S::kMenS8, S::kMenS9};
  for (size_t i = 0; i + 1 < std::size(chain); ++i) {
    EXPECT_EQ(NextScreen(chain[i], kPgDn), chain[i + 1]);
    EXPECT_EQ(NextScreen(chain[i + 1], kPgUp), chain[i]);
  }
  for (size_t i = 0; i < std::size(chain); ++i) {
    EXPECT_EQ(NextScreen(chain[i], kEsc), i < 4 ? S::kSummer1 : S::kSummer2);
  }
}

// Row 1 is never cleared; after any move it must show the new label and nothing of the old.
TEST(NavigationTest, NoStaleLabelAfterAnyMove) {
  auto expect_label = [](const FramedScreen& f, ScreenId screen, const std::string& context) {
    std::string label = ScreenLabel(screen);
    label.resize(19, ' ');
    EXPECT_EQ(f.Text(1, 1, 19), label) << context;
  };
  for (ScreenId from : kAllScreens) {
    for (const Transition& transition : Transitions(from)) {
      if (transition.target == S::kExit) continue;
      FramedScreen f;
      f.kit.WriteAt(1, 1, "intro_scrn");
      f.Show(from);
      f.Show(transition.target);
      expect_label(f, transition.target, std::string(ScreenLabel(from)) + "->");
    }
  }
  // A long walk along random moves.
  FramedScreen f;
  f.kit.WriteAt(1, 1, "intro_scrn");
  std::mt19937 random(4);
  ScreenId current = S::kMenu1;
  f.Show(current);
  for (int step = 0; step < 5000; ++step) {
    const auto moves = Transitions(current);
    const Transition& move = moves[random() % moves.size()];
    if (move.target == S::kExit) continue;
    current = move.target;
    f.Show(current);
    expect_label(f, current, "step " + std::to_string(step));
  }
}

class BrowserRun : public ::testing::Test {
 protected:
  // Runs the whole browser over the scripted keys; returns the exit code, or -1 when the
  // keys ran out first.
  int Run() {
    try {
      RunBrowser(screen);
    } catch (const ScreenHalt& halt) {
      return halt.exit_code;
    } catch (const KeysExhausted&) {
      return -1;
    }
  }
  void Press(std::initializer_list<unsigned char> codes) {
    for (unsigned char code : codes) screen.PressKeyCode(code);
  }

  MemoryScreen screen;
};

TEST_F(BrowserRun, StartSequenceThenExitFromMainMenu) {
  Press({kEsc, kF10});  // neither ends the program on the banner or the introduction
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(screen.Text(1, 1, 11), "MENU_1     ");
  EXPECT_EQ(screen.Text(22, 5, 39), "Press Function Key for selection...");
  for (uint8_t exit_key : {kEsc, kF10}) {
    MemoryScreen again;
    again.PressKeyCode('a');
    again.PressKeyCode('b');
    again.PressKeyCode(exit_key);
    try {
      RunBrowser(again);
      FAIL();
    } catch (const ScreenHalt& halt) {
      EXPECT_EQ(halt.exit_code, 0);
    }
    EXPECT_EQ(again.Dump(), MemoryScreen().Dump());
    EXPECT_EQ(again.grid().CursorColumn(), 1);
    EXPECT_EQ(again.grid().CursorRow(), 1);
  }
}

TEST_F(BrowserRun, WaitsOnTheBannerThenTheIntroduction) {
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(screen.Text(4, 31, 49), "W E L C O M E   T O");
  screen.PressKeyCode(kF1);
  MemoryScreen second;
  second.PressKeyCode(kF1);
  try {
    RunBrowser(second);
  } catch (const KeysExhausted&) {
  }
  EXPECT_EQ(second.Text(1, 1, 10), "intro_scrn");
  EXPECT_EQ(second.Text(2, 5, 5), "┌");
  for (int row = 6; row <= 18; ++row) EXPECT_EQ(second.Text(row, 2, 2), " ");  // banner gone
}

TEST_F(BrowserRun, UnlistedKeysShowTheSameScreen) {
  Press({' ', ' '});
  EXPECT_EQ(Run(), -1);
  const std::string menu = screen.Dump();
  MemoryScreen replay;
  for (unsigned char key : std::initializer_list<unsigned char>{' ', ' ', kF6, kF7, kF8, kF9, 13,
                                                                'x', kPgUp, kPgDn, 3}) {
    replay.PressKeyCode(key);
  }
  try {
    RunBrowser(replay);
  } catch (const KeysExhausted&) {
  }
  EXPECT_EQ(replay.Dump(), menu);
}

TEST_F(BrowserRun, WalkToAPageAndBack) {
  Press({' ', ' ', kF4, kF7, kPgDn});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(screen.Text(1, 1, 11), "MEN_S5     ");
  EXPECT_EQ(screen.Text(4, 29, 51), "Summer Games - Shooting");
  MemoryScreen back;
  for (unsigned char key :
       std::initializer_list<unsigned char>{' ', ' ', kF4, kF7, kPgDn, kF10, kEsc}) {
    back.PressKeyCode(key);
  }
  try {
    RunBrowser(back);
  } catch (const KeysExhausted&) {
  }
  EXPECT_EQ(back.Text(1, 1, 11), "SUMMER2    ");
  EXPECT_EQ(back.Text(6, 17, 24), "Shooting");
}

TEST_F(BrowserRun, ManyKeysKeepWorking) {
  // Random keys, half of them keys that some screen lists; a key that would end the program
  // on MENU_1 is replaced, so the run ends only by the Esc presses at the end.
  const uint8_t kListed[] = {kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kEsc, kPgUp, kPgDn};
  Press({' ', ' '});
  std::mt19937 random(7);
  ScreenId current = S::kMenu1;
  for (int i = 0; i < 100000; ++i) {
    uint8_t key = random() % 2 ? kListed[random() % std::size(kListed)] : random() % 256;
    if (key == 0 || NextScreen(current, key) == S::kExit) key = 'z';  // a lone zero is no key
    current = NextScreen(current, key);
    screen.PressKeyCode(key);
  }
  while (current != S::kExit) {
    current = NextScreen(current, kEsc);
    screen.PressKeyCode(kEsc);
  }
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(screen.KeysLeft(), 0u);
}

TEST_F(BrowserRun, BreakLeavesTheScreenAsItIs) {
  Press({' ', ' ', kF2, 'x'});
  screen.RequestBreakAfterKeys(4);  // banner, introduction, F2 (two characters)
  EXPECT_EQ(Run(), 255);
  EXPECT_EQ(screen.Text(1, 1, 11), "MEN_SCR2   ");
  EXPECT_EQ(screen.Text(23, 5, 40), "Press <Esc> to return to Main Menu^C");
  EXPECT_EQ(screen.grid().CursorColumn(), 1);
  EXPECT_EQ(screen.grid().CursorRow(), 24);
  EXPECT_EQ(screen.KeysLeft(), 0u);  // the typed-ahead key is dropped
}

}  // namespace
}  // namespace mdx
