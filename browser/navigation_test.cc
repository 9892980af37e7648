#include "browser/navigation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <string>

#include "browser/screen_fixture.h"

namespace mdx {
namespace {

using S = ScreenId;
using namespace key;

constexpr uint8_t kNamedKeys[] = {kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kPgUp, kPgDn};

// A few moves as the menus and prompts promise them.
TEST(TransitionTableTest, SpotChecks) {
  struct Move {
    ScreenId from;
    uint8_t key;
    ScreenId to;
  };
  const Move kMoves[] = {
      {S::kMainMenu, kF2, S::kPrimaryKeyWords},
      {S::kMainMenu, kF4, S::kSummerMenu1},
      {S::kMainMenu, kF10, S::kExit},
      {S::kMainMenu, kEsc, S::kExit},
      {S::kSummerMenu1, kF2, S::kBicyclingBoxing},
      {S::kSummerMenu2, kF3, S::kTrackAndField},
      {S::kSummerMenu2, kF9, S::kSummerMenu1},
      {S::kWinterMenu, kF1, S::kAlpineBiathlonSledding},
      {S::kJudoRowing, kPgDn, S::kShootingSwimming},
      {S::kJudoRowing, kEsc, S::kSummerMenu1},
      {S::kShootingSwimming, kEsc, S::kSummerMenu2},
      {S::kCountries1, kPgDn, S::kCountries2},
  };
  for (const Move& move : kMoves) {
    EXPECT_EQ(NextScreen(move.from, move.key), move.to)
        << ScreenLabel(move.from) << " key " << int{move.key};
  }
}

// The fewest keys from the main menu to each screen.
std::map<ScreenId, int> DistanceFromTheMainMenu() {
  std::map<ScreenId, int> distance = {{S::kMainMenu, 0}};
  std::deque<ScreenId> queue = {S::kMainMenu};
  while (!queue.empty()) {
    const ScreenId screen = queue.front();
    queue.pop_front();
    for (const Transition& move : Transitions(screen)) {
      if (move.target == S::kExit || distance.count(move.target)) continue;
      distance[move.target] = distance[screen] + 1;
      queue.push_back(move.target);
    }
  }
  return distance;
}

TEST(TransitionTableTest, EveryScreenIsReachedFromTheMainMenu) {
  const std::map<ScreenId, int> distance = DistanceFromTheMainMenu();
  for (ScreenId screen : kAllScreens) EXPECT_TRUE(distance.count(screen)) << ScreenLabel(screen);
}

TEST(TransitionTableTest, EveryPgDnHasItsPgUpBack) {
  for (ScreenId screen : kAllScreens) {
    const ScreenId next = NextScreen(screen, kPgDn);
    if (next != screen) {
      EXPECT_EQ(NextScreen(next, kPgUp), screen) << ScreenLabel(screen);
    }
    const ScreenId previous = NextScreen(screen, kPgUp);
    if (previous != screen) {
      EXPECT_EQ(NextScreen(previous, kPgDn), screen) << ScreenLabel(screen);
    }
  }
}

// Esc moves every screen nearer to the main menu, and on the main menu ends the program.
TEST(TransitionTableTest, EscAlwaysLeadsTowardsTheMainMenu) {
  const std::map<ScreenId, int> distance = DistanceFromTheMainMenu();
  for (ScreenId screen : kAllScreens) {
    const ScreenId back = NextScreen(screen, kEsc);
    if (screen == S::kMainMenu) {
      EXPECT_EQ(back, S::kExit);
      continue;
    }
    ASSERT_TRUE(distance.count(back)) << ScreenLabel(screen);
    EXPECT_LT(distance.at(back), distance.at(screen)) << ScreenLabel(screen);
  }
}

// Whether the drawn screen offers the key: a function key by an entry beside its box, PgUp,
// PgDn and Esc by their prompts.
bool Offers(const FramedScreen& f, uint8_t key) {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) text += f.Text(row) + "\n";
  if (key == kPgUp) return text.find("Press <PgUp>") != std::string::npos;
  if (key == kPgDn) return text.find("Press <PgDn>") != std::string::npos;
  if (key == kEsc) return text.find("Press <Esc>") != std::string::npos;
  const int number = key - kF1 + 1;
  const std::string face = number == 10 ? "║F10 ║" : "║ F" + std::to_string(number) + " ║";
  const size_t at = text.find(face);
  if (at == std::string::npos) return false;
  const size_t entry = at + face.size();
  return entry < text.size() && text.compare(entry, 2, " \n") != 0 &&
         text.compare(entry, 2, "  ") != 0;
}

// A key a screen offers moves somewhere; a function key, PgUp or PgDn it does not offer, and
// any other key, leave the screen as it is.
TEST(TransitionTableTest, EveryOfferedKeyMovesAndNoHiddenOneDoes) {
  for (ScreenId screen : kAllScreens) {
    FramedScreen f;
    f.Show(screen);
    for (uint8_t key : kNamedKeys) {
      EXPECT_EQ(NextScreen(screen, key) != screen, Offers(f, key))
          << ScreenLabel(screen) << " key " << int{key};
    }
    if (Offers(f, kEsc)) {
      EXPECT_NE(NextScreen(screen, kEsc), screen) << ScreenLabel(screen);
    }
    for (int key = 0; key < 256; ++key) {
      if (key == kEsc ||
          std::find(std::begin(kNamedKeys), std::end(kNamedKeys), key) != std::end(kNamedKeys)) {
        continue;
      }
      EXPECT_EQ(NextScreen(screen, static_cast<uint8_t>(key)), screen)
          << ScreenLabel(screen) << " key " << key;
    }
  }
}

// A sport on a menu opens the page that lists it: the page's headings name the sport (by its
// first four letters, as the menus abbreviate and misspell some).
TEST(TransitionTableTest, MenuEntriesOpenTheirSportsPage) {
  for (ScreenId menu : {S::kSummerMenu1, S::kSummerMenu2, S::kWinterMenu}) {
    for (uint8_t key : kNamedKeys) {
      const ScreenId page = NextScreen(menu, key);
      const std::string label = ScreenLabel(page);
      if (label.find("MEN_") == std::string::npos) continue;  // a menu, not a page
      FramedScreen on_menu;
      on_menu.Show(menu);
      std::string entry;
      for (int row = 5; row <= 19 && entry.empty(); ++row) {
        const std::string text = on_menu.Text(row);
        const int number = key - kF1 + 1;
        const std::string face = number == 10 ? "║F10 ║" : "║ F" + std::to_string(number) + " ║";
        const size_t at = text.find(face);
        if (at != std::string::npos) entry = text.substr(at + face.size() + 1, 4);
      }
      FramedScreen on_page;
      on_page.Show(page);
      std::string headings;
      for (int row = 4; row <= 19; ++row) headings += on_page.Text(row);
      EXPECT_NE(headings.find("Games - " + entry), std::string::npos)
          << ScreenLabel(menu) << " key " << int{key} << " (" << entry << ") opens "
          << ScreenLabel(page);
    }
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

// A database with later Games: 40 later Summer key words (two pages), one later Winter one
// and no earlier ones beyond the pages.
DatabaseHoldings LaterHoldings() {
  std::string database;
  for (int n = 0; n < 40; ++n) {
    database += "2000 (S) -M- NEW-EVENT-" + std::to_string(10 + n) + "   GOLD   USA DOE, JANE\n";
  }
  database += "2002 (W) -W- SKI-CROSS      GOLD   USA DOE, JANE\n";
  return ReadHoldings(database);
}

TEST(HeldPlacesTest, MainMenuKeysOpenTheGroupsThatHavePages) {
  const DatabaseHoldings holdings = LaterHoldings();
  const Place menu = {.screen = S::kMainMenu};
  const Place summer1 = {.held = true, .group = HeldGroup::kLaterSummer, .page = 0};
  const Place summer2 = {.held = true, .group = HeldGroup::kLaterSummer, .page = 1};
  const Place winter = {.held = true, .group = HeldGroup::kLaterWinter, .page = 0};
  struct Move {
    Place from;
    uint8_t key;
    Place to;
  };
  const Move kMoves[] = {
      {menu, kF6, summer1},
      {menu, kF7, winter},
      {menu, kF8, menu},
      {menu, kF9, menu},
      {menu, kF2, {.screen = S::kPrimaryKeyWords}},
      {summer1, kPgDn, summer2},
      {summer2, kPgDn, summer2},
      {summer2, kPgUp, summer1},
      {summer1, kPgUp, summer1},
      {summer2, kEsc, menu},
      {summer1, kF6, summer1},
      {summer1, kF10, summer1},
      {winter, kPgDn, winter},
      {winter, kEsc, menu},
      {menu, kF10, {.screen = S::kExit}},
  };
  for (const Move& move : kMoves) {
    EXPECT_EQ(NextPlace(holdings, move.from, move.key), move.to)
        << ScreenLabel(move.from.screen) << " " << move.from.held << " key " << int{move.key};
  }
}

// Over a database that holds nothing beyond the pages, every key moves as on the screens.
TEST(HeldPlacesTest, WithoutHoldingsAsTheScreens) {
  for (ScreenId screen : kAllScreens) {
    for (int key = 0; key < 256; ++key) {
      const Place next = NextPlace(NoHoldings(), {.screen = screen}, static_cast<uint8_t>(key));
      EXPECT_FALSE(next.held);
      EXPECT_EQ(next.screen, NextScreen(screen, static_cast<uint8_t>(key)));
    }
  }
}

TEST_F(BrowserRun, WalkToAPageOfTheLaterGamesAndBack) {
  const DatabaseHoldings holdings = LaterHoldings();
  Press({' ', ' ', kF6, kPgDn});
  try {
    RunBrowser(screen, holdings);
  } catch (const KeysExhausted&) {
  }
  EXPECT_EQ(screen.Text(1, 1, 11), "MEN_LS2    ");
  EXPECT_EQ(screen.Text(6, 7, 30), "  -M-   NEW-EVENT-46    ");
  MemoryScreen replay;
  for (unsigned char key : std::initializer_list<unsigned char>{' ', ' ', kF6, kPgDn, kEsc, kF10}) {
    replay.PressKeyCode(key);
  }
  try {
    RunBrowser(replay, holdings);
    FAIL();
  } catch (const ScreenHalt& halt) {
    EXPECT_EQ(halt.exit_code, 0);
  }
}

}  // namespace
}  // namespace mdx
