// Menus and navigation: the 19 navigable screens, the transition table that moves between
// them by key, the start sequence and the navigation loop.
#pragma once

#include <cstdint>
#include <span>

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

// Draws the whole screen: regions cleared, label, title, body and prompt.
void ShowScreen(ScreenKit& kit, ScreenId screen);

// Banner, any key, title frame, introduction, any key.
void RunStartSequence(ScreenKit& kit);
// Shows the current screen, reads a key and moves, until the exit from MENU_1.
[[noreturn]] void RunNavigation(ScreenKit& kit, ScreenId start = ScreenId::kMainMenu);
// The whole browser on the given screen: start sequence, then the navigation loop.
[[noreturn]] void RunBrowser(TextScreen& screen);

}  // namespace mdx
