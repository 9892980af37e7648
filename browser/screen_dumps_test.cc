// Every screen of the browser against its dump in tests/browser/screens/, one file a screen:
// the 25 rows as UTF-8 without their trailing blanks, then the cursor. With
// MEDALDEX_WRITE_SCREENS=1 in the environment the dumps are written anew instead, for a
// change of a screen that is meant; the difference then shows in the dump files. The screens
// over a database with later Games are those of the hand-made tests/browser/later_games.txt,
// in tests/browser/screens/later_games/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "browser/database_holdings.h"
#include "browser/info_screens.h"
#include "browser/keyword_screens.h"
#include "browser/screen_fixture.h"

namespace mdx {
namespace {

std::string DumpOf(const MemoryScreen& screen) {
  std::string dump;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string text = screen.Text(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    dump += text + "\n";
  }
  return dump + "cursor " + std::to_string(screen.grid().CursorColumn()) + "," +
         std::to_string(screen.grid().CursorRow()) + "\n";
}

// The screen's label without its padding: "MEN_W1".
std::string FileName(ScreenId screen) {
  std::string label = ScreenLabel(screen);
  while (!label.empty() && label.back() == ' ') label.pop_back();
  while (!label.empty() && label.front() == ' ') label.erase(0, 1);
  return label;
}

// Compares the dump with its file, or writes the file when asked to.
void ExpectDump(const std::string& name, const std::string& dump) {
  const std::string path = std::string(SCREEN_DUMPS_DIR) + "/" + name + ".txt";
  const char* write = std::getenv("MEDALDEX_WRITE_SCREENS");
  if (write != nullptr && std::string(write) == "1") {
    std::ofstream(path, std::ios::binary) << dump;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no screen dump " << path;
  std::ostringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(dump, expected.str()) << "screen " << name << " differs from " << path;
}

TEST(ScreenDumpsTest, WelcomeBannerAndIntroduction) {
  MemoryScreen screen;
  ScreenKit kit(screen);
  DrawWelcomeBanner(kit);
  ExpectDump("banner", DumpOf(screen));
  kit.DrawTitleFrame();
  DrawIntroduction(kit);
  ExpectDump("intro_scrn", DumpOf(screen));
}

TEST(ScreenDumpsTest, EveryScreenOnTheFreshFrame) {
  for (ScreenId screen : kAllScreens) {
    FramedScreen f;
    f.Show(screen);
    ExpectDump(FileName(screen), DumpOf(f.screen));
  }
}

// Nothing of the screen before is left: whatever was shown, a screen looks like its dump.
TEST(ScreenDumpsTest, EveryScreenDrawnOverEveryOther) {
  std::string fresh[kNavigableScreens];
  for (ScreenId screen : kAllScreens) {
    FramedScreen f;
    f.Show(screen);
    fresh[static_cast<int>(screen)] = DumpOf(f.screen);
  }
  for (ScreenId before : kAllScreens) {
    for (ScreenId screen : kAllScreens) {
      FramedScreen f;
      f.Show(before);
      f.Show(screen);
      EXPECT_EQ(DumpOf(f.screen), fresh[static_cast<int>(screen)])
          << FileName(screen) << " over " << FileName(before);
    }
  }
}

DatabaseHoldings LaterGames() {
  std::ifstream in(LATER_GAMES_FIXTURE, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return ReadHoldings(text.str());
}

// The places that show what the database holds beyond the pages: the main menu, the years
// page and every page of every group.
std::vector<Place> HeldPlaces(const DatabaseHoldings& holdings) {
  std::vector<Place> places = {{.screen = ScreenId::kMainMenu},
                               {.screen = ScreenId::kPrimaryKeyWords}};
  for (int group = 0; group < kHeldGroups; ++group) {
    const HeldGroup held = static_cast<HeldGroup>(group);
    for (int page = 0; page < HeldPageCount(holdings, held); ++page) {
      places.push_back({.held = true, .group = held, .page = page});
    }
  }
  return places;
}

std::string FileName(Place place) {
  if (!place.held) return FileName(place.screen);
  std::string label = HeldPageLabel(place.group, place.page);
  return label.substr(0, label.find(' '));
}

TEST(ScreenDumpsTest, LaterGames) {
  const DatabaseHoldings holdings = LaterGames();
  const std::vector<Place> places = HeldPlaces(holdings);
  ASSERT_EQ(places.size(), 2u + 2 + 1 + 1 + 1) << "the fixture fills two later Summer pages";
  for (const Place& place : places) {
    FramedScreen f;
    f.Show(holdings, place);
    ExpectDump("later_games/" + FileName(place), DumpOf(f.screen));
  }
  // The other screens are as on any database.
  for (ScreenId screen : kAllScreens) {
    if (screen == ScreenId::kMainMenu || screen == ScreenId::kPrimaryKeyWords) continue;
    FramedScreen plain, later;
    plain.Show(screen);
    later.Show(holdings, {.screen = screen});
    EXPECT_EQ(DumpOf(later.screen), DumpOf(plain.screen)) << FileName(screen);
  }
}

TEST(ScreenDumpsTest, LaterGamesScreensDrawnOverEachOther) {
  const DatabaseHoldings holdings = LaterGames();
  const std::vector<Place> places = HeldPlaces(holdings);
  for (const Place& before : places) {
    for (const Place& place : places) {
      FramedScreen fresh, f;
      fresh.Show(holdings, place);
      f.Show(holdings, before);
      f.Show(holdings, place);
      EXPECT_EQ(DumpOf(f.screen), DumpOf(fresh.screen))
          << FileName(place) << " over " << FileName(before);
    }
  }
}

}  // namespace
}  // namespace mdx
