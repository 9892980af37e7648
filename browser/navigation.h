// Menus and navigation: the 19 navigable screens, the transition table that moves between
// them by key, the start sequence and the navigation loop; and over a database that holds more
// than those screens show (database_holdings.h), the years page and the main menu showing it
// and the main menu's keys without an entry of their own opening its pages.
#pragma once

#include <cstdint>
#include <span>

#include "browser/database_holdings.h"
#include "browser/screen_kit.h"
#include "browser/text_screen.h"

namespace mdx {

enum class ScreenId : uint8_t {
  kMainMenu,
  kSummerMenu1,
  kSummerMenu2,
  kWinterMenu,
  kSyntaxHelp,
  kPrimaryKeyWords,
  kCountries1,
  kCountries2,
  kBicyclingBoxing,
  kCanoeingEquestrian,
  kFencingGymnastics,
  kJudoRowing,
  kShootingSwimming,
  kTrackAndField,
  kWeightLiftingFreestyle,
  kGrecoRomanYachting,
  kOtherSummerEvents,
  kSkatingNordicSkiing,
  kAlpineBiathlonSledding,
  kExit,  // not a screen: the end of the program
};
inline constexpr int kNavigableScreens = static_cast<int>(ScreenId::kExit);

struct Transition {
  uint8_t key;
  ScreenId target;
};

// The screen's row of the transition table.
std::span<const Transition> Transitions(ScreenId screen);
// The screen a key leads to: its target in the row, else the same screen.
ScreenId NextScreen(ScreenId screen, uint8_t key);

// The label as written at (1,1), trailing blanks included.
const char* ScreenLabel(ScreenId screen);

// A database that holds nothing beyond the screens: they show the pages' vocabulary alone.
const DatabaseHoldings& NoHoldings();

// Draws the whole screen: regions cleared, label, title, body and prompt.
void ShowScreen(ScreenKit& kit, ScreenId screen, const DatabaseHoldings& holdings = NoHoldings());

// Where the browser stands: one of the navigable screens, or a page of a group of key words
// on no other page.
struct Place {
  ScreenId screen = ScreenId::kMainMenu;  // when not `held`
  bool held = false;
  HeldGroup group = HeldGroup::kLaterSummer;  // when `held`
  int page = 0;                               // when `held`: from 0, below HeldPageCount
  bool operator==(const Place&) const = default;
};

// The place a key leads to: as NextScreen on the navigable screens; on the main menu the keys
// of the groups that have pages (F6 to F9) open their first page; on such a page PgUp and PgDn
// turn within the group, Esc returns to the main menu, and every other key stays.
Place NextPlace(const DatabaseHoldings& holdings, Place place, uint8_t key);
// Draws the place as ShowScreen draws a screen.
void ShowPlace(ScreenKit& kit, const DatabaseHoldings& holdings, Place place);

// Banner, any key, title frame, introduction, any key.
void RunStartSequence(ScreenKit& kit);
// Shows the current screen, reads a key and moves, until the exit from MENU_1.
[[noreturn]] void RunNavigation(ScreenKit& kit, ScreenId start = ScreenId::kMainMenu,
                                const DatabaseHoldings& holdings = NoHoldings());
// The whole browser on the given screen: start sequence, then the navigation loop.
[[noreturn]] void RunBrowser(TextScreen& screen, const DatabaseHoldings& holdings = NoHoldings());

}  // namespace mdx
