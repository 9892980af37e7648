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
      {S::kMainMenu, kF1, S::kSyntaxHelp},
      {S::kMainMenu, kF2, S::kPrimaryKeyWords},
      {S::kMainMenu, kF3, S::kCountries1},
      {S::kMainMenu, kF4, S::kSummerMenu1},
      {S::kMainMenu, kF5, S::kWinterMenu},
      {S::kMainMenu, kF10, S::kExit},
      {S::kMainMenu, kEsc, S::kExit},
      {S::kMainMenu, kF6, S::kMainMenu},
      {S::kMainMenu, kF9, S::kMainMenu},
      {S::kMainMenu, 13, S::kMainMenu},
      {S::kMainMenu, 'q', S::kMainMenu},
      {S::kMainMenu, kPgUp, S::kMainMenu},
      {S::kMainMenu, kPgDn, S::kMainMenu},
      {S::kMainMenu, 3, S::kMainMenu},
      {S::kSummerMenu1, kF1, S::kBicyclingBoxing},
      {S::kSummerMenu1, kF2, S::kBicyclingBoxing},
      {S::kSummerMenu1, kF3, S::kCanoeingEquestrian},
      {S::kSummerMenu1, kF4, S::kCanoeingEquestrian},
      {S::kSummerMenu1, kF5, S::kFencingGymnastics},
      {S::kSummerMenu1, kF6, S::kFencingGymnastics},
      {S::kSummerMenu1, kF7, S::kJudoRowing},
      {S::kSummerMenu1, kF8, S::kJudoRowing},
      {S::kSummerMenu1, kF9, S::kSummerMenu2},
      {S::kSummerMenu1, kF10, S::kMainMenu},
      {S::kSummerMenu1, kEsc, S::kMainMenu},
      {S::kSummerMenu2, kF1, S::kShootingSwimming},
      {S::kSummerMenu2, kF2, S::kShootingSwimming},
      {S::kSummerMenu2, kF3, S::kTrackAndField},
      {S::kSummerMenu2, kF4, S::kWeightLiftingFreestyle},
      {S::kSummerMenu2, kF5, S::kWeightLiftingFreestyle},
      {S::kSummerMenu2, kF6, S::kGrecoRomanYachting},
      {S::kSummerMenu2, kF7, S::kGrecoRomanYachting},
      {S::kSummerMenu2, kF8, S::kOtherSummerEvents},
      {S::kSummerMenu2, kF9, S::kSummerMenu1},
      {S::kSummerMenu2, kF10, S::kMainMenu},
      {S::kSummerMenu2, kEsc, S::kMainMenu},
      {S::kWinterMenu, kF1, S::kAlpineBiathlonSledding},
      {S::kWinterMenu, kF2, S::kAlpineBiathlonSledding},
      {S::kWinterMenu, kF3, S::kSkatingNordicSkiing},
      {S::kWinterMenu, kF4, S::kSkatingNordicSkiing},
      {S::kWinterMenu, kF5, S::kAlpineBiathlonSledding},
      {S::kWinterMenu, kF6, S::kWinterMenu},
      {S::kWinterMenu, kF10, S::kMainMenu},
      {S::kWinterMenu, kEsc, S::kMainMenu},
      {S::kJudoRowing, kPgDn, S::kShootingSwimming},
      {S::kShootingSwimming, kEsc, S::kSummerMenu2},
      {S::kJudoRowing, kEsc, S::kSummerMenu1},
      {S::kBicyclingBoxing, kPgUp, S::kBicyclingBoxing},
      {S::kOtherSummerEvents, kPgDn, S::kOtherSummerEvents},
      {S::kCountries1, kPgUp, S::kCountries1},
      {S::kCountries2, kPgDn, S::kCountries2},
      {S::kSkatingNordicSkiing, kPgUp, S::kSkatingNordicSkiing},
      {S::kAlpineBiathlonSledding, kPgDn, S::kAlpineBiathlonSledding},
      {S::kTrackAndField, kF10, S::kTrackAndField},
      {S::kSyntaxHelp, kF10, S::kSyntaxHelp},
      {S::kPrimaryKeyWords, kPgDn, S::kPrimaryKeyWords},
      {S::kSyntaxHelp, kEsc, S::kMainMenu},
      {S::kCountries2, kEsc, S::kMainMenu},
      {S::kAlpineBiathlonSledding, kEsc, S::kWinterMenu},
      {S::kSkatingNordicSkiing, kPgDn, S::kAlpineBiathlonSledding},
  };
  for (const Move& move : kMoves) {
    EXPECT_EQ(NextScreen(move.from, move.key), move.to)
        << ScreenLabel(move.from) << " key " << int{move.key};
  }
}

TEST(TransitionTableTest, SummerPagesFormOneChain) {
  const ScreenId chain[] = {S::kBicyclingBoxing,        S::kCanoeingEquestrian,
                            S::kFencingGymnastics,      S::kJudoRowing,
                            S::kShootingSwimming,       S::kTrackAndField,
                            S::kWeightLiftingFreestyle, S::kGrecoRomanYachting,
                            S::kOtherSummerEvents};
  for (size_t i = 0; i + 1 < std::size(chain); ++i) {
    EXPECT_EQ(NextScreen(chain[i], kPgDn), chain[i + 1]);
    EXPECT_EQ(NextScreen(chain[i + 1], kPgUp), chain[i]);
  }
  for (size_t i = 0; i < std::size(chain); ++i) {
    EXPECT_EQ(NextScreen(chain[i], kEsc), i < 4 ? S::kSummerMenu1 : S::kSummerMenu2);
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
  ScreenId current = S::kMainMenu;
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
  ScreenId current = S::kMainMenu;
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
