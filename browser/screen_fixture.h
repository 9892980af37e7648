// Test support: an in-memory screen with the title frame drawn, on which screens are shown.
#pragma once

#include <string>

#include "browser/memory_screen.h"
#include "browser/navigation.h"
#include "browser/screen_kit.h"

namespace mdx {

// Draws the title frame once on an in-memory screen, then shows screens or places over it;
// successive calls share the same cells, so tests can catch remains of the screen before.
struct FramedScreen {
  MemoryScreen screen;
  // Keeps a reference to `screen`, which must therefore stay declared first.
  ScreenKit kit{screen};

  FramedScreen() { kit.DrawTitleFrame(); }
  void Show(ScreenId id) { ShowScreen(kit, id); }
  void Show(const DatabaseHoldings& holdings, Place place) { ShowPlace(kit, holdings, place); }

  std::string Text(int row, int first = 1, int last = kScreenColumns) const {
    return screen.Text(row, first, last);
  }
  // Both ends count: columns 2 to 4 are three cells. With first above last nothing is checked and
  // the result is true.
  bool Blank(int row, int first, int last) const {
    for (int column = first; column <= last; ++column) {
      if (screen.At(column, row) != ' ') return false;
    }
    return true;
  }
  int CursorColumn() const { return screen.grid().CursorColumn(); }
  int CursorRow() const { return screen.grid().CursorRow(); }
};

// In enum order, without kExit, which cannot be drawn. Tests loop over this list, so a new screen
// must be added here to be covered.
inline constexpr ScreenId kAllScreens[] = {
    ScreenId::kMainMenu,
    ScreenId::kSummerMenu1,
    ScreenId::kSummerMenu2,
    ScreenId::kWinterMenu,
    ScreenId::kSyntaxHelp,
    ScreenId::kPrimaryKeyWords,
    ScreenId::kCountries1,
    ScreenId::kCountries2,
    ScreenId::kBicyclingBoxing,
    ScreenId::kCanoeingEquestrian,
    ScreenId::kFencingGymnastics,
    ScreenId::kJudoRowing,
    ScreenId::kShootingSwimming,
    ScreenId::kTrackAndField,
    ScreenId::kWeightLiftingFreestyle,
    ScreenId::kGrecoRomanYachting,
    ScreenId::kOtherSummerEvents,
    ScreenId::kSkatingNordicSkiing,
    ScreenId::kAlpineBiathlonSledding,
};

}  // namespace mdx
