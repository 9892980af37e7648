/*
 * Runs the browser as a table-driven state machine. Each screen has a row with its label, draw
 * function, argument and key transitions; the loop draws the current place, reads a key and looks
 * up the next place. Pages of a database's additional key words are not rows of that table: the
 * main menu opens them, and they are turned by page number within the group's page count. The
 * start sequence must run before the loop, since it draws the title frame that the later screens
 * do not draw themselves.
 */
#include "browser/navigation.h"

#include <array>
#include <string>

#include "browser/info_screens.h"
#include "browser/keyword_screens.h"
#include "browser/menu_screens.h"

namespace mdx {
namespace {

using S = ScreenId;
using namespace key;

// F6 to F9 are absent because NextPlace handles them through kHeldKeys. kExit has no row in
// kScreens, so it can be a target but cannot be drawn.
constexpr Transition kMainMenuKeys[] = {
    {kF1, S::kSyntaxHelp},  {kF2, S::kPrimaryKeyWords}, {kF3, S::kCountries1},
    {kF4, S::kSummerMenu1}, {kF5, S::kWinterMenu},      {kF10, S::kExit},
    {kEsc, S::kExit},
};
constexpr Transition kSummerMenu1Keys[] = {
    {kF1, S::kBicyclingBoxing},    {kF2, S::kBicyclingBoxing},   {kF3, S::kCanoeingEquestrian},
    {kF4, S::kCanoeingEquestrian}, {kF5, S::kFencingGymnastics}, {kF6, S::kFencingGymnastics},
    {kF7, S::kJudoRowing},         {kF8, S::kJudoRowing},        {kF9, S::kSummerMenu2},
    {kF10, S::kMainMenu},          {kEsc, S::kMainMenu},
};
constexpr Transition kSummerMenu2Keys[] = {
    {kF1, S::kShootingSwimming},
    {kF2, S::kShootingSwimming},
    {kF3, S::kTrackAndField},
    {kF4, S::kWeightLiftingFreestyle},
    {kF5, S::kWeightLiftingFreestyle},
    {kF6, S::kGrecoRomanYachting},
    {kF7, S::kGrecoRomanYachting},
    {kF8, S::kOtherSummerEvents},
    {kF9, S::kSummerMenu1},
    {kF10, S::kMainMenu},
    {kEsc, S::kMainMenu},
};
// The pages do not follow the menu's order: F1, F2 and F5 open the second winter page, F3 and F4
// the first.
constexpr Transition kWinterMenuKeys[] = {
    {kF1, S::kAlpineBiathlonSledding},
    {kF2, S::kAlpineBiathlonSledding},
    {kF3, S::kSkatingNordicSkiing},
    {kF4, S::kSkatingNordicSkiing},
    {kF5, S::kAlpineBiathlonSledding},
    {kF10, S::kMainMenu},
    {kEsc, S::kMainMenu},
};
constexpr Transition kSyntaxHelpKeys[] = {{kEsc, S::kMainMenu}};
constexpr Transition kPrimaryKeyWordsKeys[] = {{kEsc, S::kMainMenu}};
constexpr Transition kCountries1Keys[] = {{kPgDn, S::kCountries2}, {kEsc, S::kMainMenu}};
constexpr Transition kCountries2Keys[] = {{kPgUp, S::kCountries1}, {kEsc, S::kMainMenu}};
constexpr Transition kBicyclingBoxingKeys[] = {{kPgDn, S::kCanoeingEquestrian},
                                               {kEsc, S::kSummerMenu1}};
constexpr Transition kCanoeingEquestrianKeys[] = {
    {kPgUp, S::kBicyclingBoxing}, {kPgDn, S::kFencingGymnastics}, {kEsc, S::kSummerMenu1}};
constexpr Transition kFencingGymnasticsKeys[] = {
    {kPgUp, S::kCanoeingEquestrian}, {kPgDn, S::kJudoRowing}, {kEsc, S::kSummerMenu1}};
// The summer pages form one PgUp/PgDn chain across both summer menus. Esc depends on the page, not
// on the menu the user came from: after PgDn from here, it leads to the second summer menu.
constexpr Transition kJudoRowingKeys[] = {
    {kPgUp, S::kFencingGymnastics}, {kPgDn, S::kShootingSwimming}, {kEsc, S::kSummerMenu1}};
constexpr Transition kShootingSwimmingKeys[] = {
    {kPgUp, S::kJudoRowing}, {kPgDn, S::kTrackAndField}, {kEsc, S::kSummerMenu2}};
constexpr Transition kTrackAndFieldKeys[] = {
    {kPgUp, S::kShootingSwimming}, {kPgDn, S::kWeightLiftingFreestyle}, {kEsc, S::kSummerMenu2}};
constexpr Transition kWeightLiftingFreestyleKeys[] = {
    {kPgUp, S::kTrackAndField}, {kPgDn, S::kGrecoRomanYachting}, {kEsc, S::kSummerMenu2}};
constexpr Transition kGrecoRomanYachtingKeys[] = {
    {kPgUp, S::kWeightLiftingFreestyle}, {kPgDn, S::kOtherSummerEvents}, {kEsc, S::kSummerMenu2}};
constexpr Transition kOtherSummerEventsKeys[] = {{kPgUp, S::kGrecoRomanYachting},
                                                 {kEsc, S::kSummerMenu2}};
constexpr Transition kSkatingNordicSkiingKeys[] = {{kPgDn, S::kAlpineBiathlonSledding},
                                                   {kEsc, S::kWinterMenu}};
constexpr Transition kAlpineBiathlonSleddingKeys[] = {{kPgUp, S::kSkatingNordicSkiing},
                                                      {kEsc, S::kWinterMenu}};

// The main menu's keys without an entry of their own, and the group of key words on no other
// page that each opens when the database holds some.
struct HeldKey {
  uint8_t key;
  HeldGroup group;
};
// Each key must also be blank in the main menu's layout. Otherwise the menu would show its own
// entry while NextPlace, which tries these keys first, opened the group. The assertion below
// checks the number of rows, not that each group appears once.
constexpr HeldKey kHeldKeys[] = {
    {kF6, HeldGroup::kLaterSummer},
    {kF7, HeldGroup::kLaterWinter},
    {kF8, HeldGroup::kOtherSummer},
    {kF9, HeldGroup::kOtherWinter},
};
static_assert(std::size(kHeldKeys) == kHeldGroups);

// The keys of a page of such a group: PgUp and PgDn turn, Esc leads back.
struct PageTurn {
  uint8_t key;
  int step;
};
constexpr PageTurn kHeldPageTurns[] = {{kPgUp, -1}, {kPgDn, +1}};
constexpr Transition kHeldPageBack = {kEsc, S::kMainMenu};

// How each screen draws what follows its label.
using DrawBody = void (*)(ScreenKit&, int, const DatabaseHoldings&);

// This function hides the enum of the same name, hence the casts to "enum Menu". Extras are passed
// for the main menu only: the winter menu also has F6 to F9 blank, and entries shown there would
// open nothing.
void Menu(ScreenKit& kit, int menu, const DatabaseHoldings& holdings) {
  // Owns the texts that extra merely views, so it must live until DrawMenu returns.
  std::array<std::string, std::size(kHeldKeys)> held;
  ExtraEntries extra{};
  if (static_cast<enum Menu>(menu) == Menu::kMain) {
    for (size_t i = 0; i < held.size(); ++i) {
      held[i] = HeldMenuEntry(holdings, kHeldKeys[i].group);
      // The key's distance from F1 is the entry's index, so F6 fills index 5. A group without
      // pages yields "", which leaves its box without text.
      extra[kHeldKeys[i].key - kF1] = held[i];
    }
  }
  DrawMenu(kit, static_cast<enum Menu>(menu), extra);
}
void Syntax(ScreenKit& kit, int, const DatabaseHoldings&) {
  DrawSyntaxScreen(kit);
}
void Primary(ScreenKit& kit, int, const DatabaseHoldings& holdings) {
  DrawPrimaryKeyWords(kit, holdings.later_years);
}
void Countries(ScreenKit& kit, int page, const DatabaseHoldings&) {
  DrawCountryPage(kit, page);
}
void Events(ScreenKit& kit, int page, const DatabaseHoldings&) {
  DrawEventPage(kit, page);
}

// For the menus, page is the Menu value; Syntax and Primary ignore it.
struct ScreenEntry {
  ScreenId id;
  const char* label;
  DrawBody draw;
  int page;  // the menu or page the draw function shows
  std::span<const Transition> keys;
};

// One row per navigable screen, in ScreenId order.
constexpr ScreenEntry kScreens[] = {
    {S::kMainMenu, "MENU_1     ", Menu, 0, kMainMenuKeys},
    {S::kSummerMenu1, "SUMMER1   ", Menu, 1, kSummerMenu1Keys},
    {S::kSummerMenu2, "SUMMER2   ", Menu, 2, kSummerMenu2Keys},
    {S::kWinterMenu, "WINTER1   ", Menu, 3, kWinterMenuKeys},
    {S::kSyntaxHelp, "MEN_SCR1   ", Syntax, 0, kSyntaxHelpKeys},
    {S::kPrimaryKeyWords, "MEN_SCR2   ", Primary, 0, kPrimaryKeyWordsKeys},
    {S::kCountries1, "MEN_C1    ", Countries, 0, kCountries1Keys},
    {S::kCountries2, "MEN_C2   ", Countries, 1, kCountries2Keys},
    {S::kBicyclingBoxing, "MEN_S1     ", Events, 0, kBicyclingBoxingKeys},
    {S::kCanoeingEquestrian, "MEN_S2    ", Events, 1, kCanoeingEquestrianKeys},
    {S::kFencingGymnastics, "MEN_S3    ", Events, 2, kFencingGymnasticsKeys},
    {S::kJudoRowing, "MEN_S4    ", Events, 3, kJudoRowingKeys},
    {S::kShootingSwimming, "MEN_S5    ", Events, 4, kShootingSwimmingKeys},
    {S::kTrackAndField, "MEN_S6     ", Events, 5, kTrackAndFieldKeys},
    {S::kWeightLiftingFreestyle, "MEN_S7    ", Events, 6, kWeightLiftingFreestyleKeys},
    {S::kGrecoRomanYachting, "MEN_S8    ", Events, 7, kGrecoRomanYachtingKeys},
    {S::kOtherSummerEvents, "MEN_S9    ", Events, 8, kOtherSummerEventsKeys},
    {S::kSkatingNordicSkiing, " MEN_W1     ", Events, 9, kSkatingNordicSkiingKeys},
    {S::kAlpineBiathlonSledding, "MEN_W2    ", Events, 10, kAlpineBiathlonSleddingKeys},
};
static_assert(std::size(kScreens) == kNavigableScreens);

// Entry indexes kScreens directly by ScreenId, so a misplaced row would show the wrong screen with
// the wrong keys. Checking at compile time turns that into a build error.
constexpr bool InScreenIdOrder() {
  for (int i = 0; i < kNavigableScreens; ++i) {
    if (kScreens[i].id != static_cast<ScreenId>(i)) return false;
  }
  return true;
}
static_assert(InScreenIdOrder());

// The screen must be a navigable one: kExit would index outside the table.
const ScreenEntry& Entry(ScreenId screen) {
  return kScreens[static_cast<int>(screen)];
}

}  // namespace

std::span<const Transition> Transitions(ScreenId screen) {
  return Entry(screen).keys;
}

// A key the screen does not list returns the same screen, so PgUp on the first country page simply
// stays there.
ScreenId NextScreen(ScreenId screen, uint8_t key) {
  for (const Transition& transition : Transitions(screen)) {
    if (transition.key == key) return transition.target;
  }
  return screen;
}

const char* ScreenLabel(ScreenId screen) {
  return Entry(screen).label;
}

const DatabaseHoldings& NoHoldings() {
  static const DatabaseHoldings none;
  return none;
}

// The regions are cleared and the label written before the body, because the menu and key-word
// draw functions write only their own text and would leave remains of the previous screen around
// it.
void ShowScreen(ScreenKit& kit, ScreenId screen, const DatabaseHoldings& holdings) {
  const ScreenEntry& entry = Entry(screen);
  kit.ClearRegions();
  kit.WriteAt(1, 1, entry.label);
  entry.draw(kit, entry.page, holdings);
}

// On the main menu the held groups are tried first. If the group has no pages, its key falls
// through to NextScreen, which does not list it either, and the main menu stays.
Place NextPlace(const DatabaseHoldings& holdings, Place place, uint8_t key) {
  if (!place.held) {
    if (place.screen == S::kMainMenu) {
      for (const HeldKey& held : kHeldKeys) {
        if (held.key == key && HeldPageCount(holdings, held.group) > 0) {
          return {.held = true, .group = held.group};
        }
      }
    }
    return {.screen = NextScreen(place.screen, key)};
  }
  if (key == kHeldPageBack.key) return {.screen = kHeldPageBack.target};
  // A turn beyond either end is ignored: with three pages, PgDn on page 2 gives 3, which is not
  // below 3, so the place is unchanged. This keeps the page within the range DrawHeldPage asserts.
  // The two turns have different keys, so at most one applies to a key press.
  for (const PageTurn& turn : kHeldPageTurns) {
    const int page = place.page + turn.step;
    if (turn.key == key && page >= 0 && page < HeldPageCount(holdings, place.group)) {
      place.page = page;
    }
  }
  return place;
}

// For a held page, place.screen is not used; group and page alone select what is drawn, in the
// same order of steps as ShowScreen.
void ShowPlace(ScreenKit& kit, const DatabaseHoldings& holdings, Place place) {
  if (!place.held) {
    ShowScreen(kit, place.screen, holdings);
    return;
  }
  kit.ClearRegions();
  kit.WriteAt(1, 1, HeldPageLabel(place.group, place.page));
  DrawHeldPage(kit, holdings, place.group, place.page);
}

// Both key reads only wait: which key was pressed has no effect. The frame is drawn after the
// first one, since the introduction expects it in place.
void RunStartSequence(ScreenKit& kit) {
  kit.ClearRect(1, 1, kScreenColumns, kScreenRows);
  DrawWelcomeBanner(kit);
  kit.ReadKeyCode();
  kit.DrawTitleFrame();
  DrawIntroduction(kit);
  kit.ReadKeyCode();
}

// The start screen must be navigable, because it is drawn before the first test for kExit.
void RunNavigation(ScreenKit& kit, ScreenId start, const DatabaseHoldings& holdings) {
  Place current = {.screen = start};
  for (;;) {
    ShowPlace(kit, holdings, current);
    kit.ReadKeyCode();
    current = NextPlace(holdings, current, kit.current_key());
    // Leaving must happen here, before the loop comes round: ShowPlace would look up a row that
    // kExit does not have. The loop has no other exit of its own.
    if (!current.held && current.screen == ScreenId::kExit) kit.ClearAndExit();
  }
}

// The kit works on the caller's screen, which must therefore outlive this call.
void RunBrowser(TextScreen& screen, const DatabaseHoldings& holdings) {
  ScreenKit kit(screen);
  RunStartSequence(kit);
  RunNavigation(kit, ScreenId::kMainMenu, holdings);
}

}  // namespace mdx
