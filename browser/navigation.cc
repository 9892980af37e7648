#include "navigation.h"

#include "info_screens.h"
#include "keyword_screens.h"
#include "menu_screens.h"

namespace mdx {
namespace {

using S = ScreenId;
using namespace key;

constexpr Transition kMenu1Keys[] = {
    {kF1, S::kSyntaxHelp},  {kF2, S::kPrimaryKeyWords}, {kF3, S::kCountries1},
    {kF4, S::kSummerMenu1}, {kF5, S::kWinterMenu},      {kF10, S::kExit},
    {kEsc, S::kExit},
};
constexpr Transition kSummer1Keys[] = {
    {kF1, S::kBicyclingBoxing},    {kF2, S::kBicyclingBoxing},   {kF3, S::kCanoeingEquestrian},
    {kF4, S::kCanoeingEquestrian}, {kF5, S::kFencingGymnastics}, {kF6, S::kFencingGymnastics},
    {kF7, S::kJudoRowing},         {kF8, S::kJudoRowing},        {kF9, S::kSummerMenu2},
    {kF10, S::kMainMenu},          {kEsc, S::kMainMenu},
};
constexpr Transition kSummer2Keys[] = {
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
constexpr Transition kWinter1Keys[] = {
    {kF1, S::kAlpineBiathlonSledding},
    {kF2, S::kAlpineBiathlonSledding},
    {kF3, S::kSkatingNordicSkiing},
    {kF4, S::kSkatingNordicSkiing},
    {kF5, S::kAlpineBiathlonSledding},
    {kF10, S::kMainMenu},
    {kEsc, S::kMainMenu},
};
constexpr Transition kMenScr1Keys[] = {{kEsc, S::kMainMenu}};
constexpr Transition kMenScr2Keys[] = {{kEsc, S::kMainMenu}};
constexpr Transition kMenC1Keys[] = {{kPgDn, S::kCountries2}, {kEsc, S::kMainMenu}};
constexpr Transition kMenC2Keys[] = {{kPgUp, S::kCountries1}, {kEsc, S::kMainMenu}};
constexpr Transition kMenS1Keys[] = {{kPgDn, S::kCanoeingEquestrian}, {kEsc, S::kSummerMenu1}};
constexpr Transition kMenS2Keys[] = {
    {kPgUp, S::kBicyclingBoxing}, {kPgDn, S::kFencingGymnastics}, {kEsc, S::kSummerMenu1}};
constexpr Transition kMenS3Keys[] = {
    {kPgUp, S::kCanoeingEquestrian}, {kPgDn, S::kJudoRowing}, {kEsc, S::kSummerMenu1}};
constexpr Transition kMenS4Keys[] = {
    {kPgUp, S::kFencingGymnastics}, {kPgDn, S::kShootingSwimming}, {kEsc, S::kSummerMenu1}};
constexpr Transition kMenS5Keys[] = {
    {kPgUp, S::kJudoRowing}, {kPgDn, S::kTrackAndField}, {kEsc, S::kSummerMenu2}};
constexpr Transition kMenS6Keys[] = {
    {kPgUp, S::kShootingSwimming}, {kPgDn, S::kWeightLiftingFreestyle}, {kEsc, S::kSummerMenu2}};
constexpr Transition kMenS7Keys[] = {
    {kPgUp, S::kTrackAndField}, {kPgDn, S::kGrecoRomanYachting}, {kEsc, S::kSummerMenu2}};
constexpr Transition kMenS8Keys[] = {
    {kPgUp, S::kWeightLiftingFreestyle}, {kPgDn, S::kOtherSummerEvents}, {kEsc, S::kSummerMenu2}};
constexpr Transition kMenS9Keys[] = {{kPgUp, S::kGrecoRomanYachting}, {kEsc, S::kSummerMenu2}};
constexpr Transition kMenW1Keys[] = {{kPgDn, S::kAlpineBiathlonSledding}, {kEsc, S::kWinterMenu}};
constexpr Transition kMenW2Keys[] = {{kPgUp, S::kSkatingNordicSkiing}, {kEsc, S::kWinterMenu}};

// How each screen draws what follows its label.
using DrawBody = void (*)(ScreenKit&, int);

void Menu(ScreenKit& kit, int menu) {
  DrawMenu(kit, static_cast<enum Menu>(menu));
}
void Syntax(ScreenKit& kit, int) {
  DrawSyntaxScreen(kit);
}
void Primary(ScreenKit& kit, int) {
  DrawPrimaryKeyWords(kit);
}

struct ScreenEntry {
  ScreenId id;
  const char* label;
  DrawBody draw;
  int page;  // the menu or page the draw function shows
  std::span<const Transition> keys;
};

// One row per navigable screen, in ScreenId order.
constexpr ScreenEntry kScreens[] = {
    {S::kMainMenu, "MENU_1     ", Menu, 0, kMenu1Keys},
    {S::kSummerMenu1, "SUMMER1   ", Menu, 1, kSummer1Keys},
    {S::kSummerMenu2, "SUMMER2   ", Menu, 2, kSummer2Keys},
    {S::kWinterMenu, "WINTER1   ", Menu, 3, kWinter1Keys},
    {S::kSyntaxHelp, "MEN_SCR1   ", Syntax, 0, kMenScr1Keys},
    {S::kPrimaryKeyWords, "MEN_SCR2   ", Primary, 0, kMenScr2Keys},
    {S::kCountries1, "MEN_C1    ", DrawCountryPage, 0, kMenC1Keys},
    {S::kCountries2, "MEN_C2   ", DrawCountryPage, 1, kMenC2Keys},
    {S::kBicyclingBoxing, "MEN_S1     ", DrawEventPage, 0, kMenS1Keys},
    {S::kCanoeingEquestrian, "MEN_S2    ", DrawEventPage, 1, kMenS2Keys},
    {S::kFencingGymnastics, "MEN_S3    ", DrawEventPage, 2, kMenS3Keys},
    {S::kJudoRowing, "MEN_S4    ", DrawEventPage, 3, kMenS4Keys},
    {S::kShootingSwimming, "MEN_S5    ", DrawEventPage, 4, kMenS5Keys},
    {S::kTrackAndField, "MEN_S6     ", DrawEventPage, 5, kMenS6Keys},
    {S::kWeightLiftingFreestyle, "MEN_S7    ", DrawEventPage, 6, kMenS7Keys},
    {S::kGrecoRomanYachting, "MEN_S8    ", DrawEventPage, 7, kMenS8Keys},
    {S::kOtherSummerEvents, "MEN_S9    ", DrawEventPage, 8, kMenS9Keys},
    {S::kSkatingNordicSkiing, " MEN_W1     ", DrawEventPage, 9, kMenW1Keys},
    {S::kAlpineBiathlonSledding, "MEN_W2    ", DrawEventPage, 10, kMenW2Keys},
};
static_assert(std::size(kScreens) == kNavigableScreens);

constexpr bool InScreenIdOrder() {
  for (int i = 0; i < kNavigableScreens; ++i) {
    if (kScreens[i].id != static_cast<ScreenId>(i)) return false;
  }
  return true;
}
static_assert(InScreenIdOrder());

const ScreenEntry& Entry(ScreenId screen) {
  return kScreens[static_cast<int>(screen)];
}

}  // namespace

std::span<const Transition> Transitions(ScreenId screen) {
  return Entry(screen).keys;
}

ScreenId NextScreen(ScreenId screen, uint8_t key) {
  for (const Transition& transition : Transitions(screen)) {
    if (transition.key == key) return transition.target;
  }
  return screen;
}

const char* ScreenLabel(ScreenId screen) {
  return Entry(screen).label;
}

void ShowScreen(ScreenKit& kit, ScreenId screen) {
  const ScreenEntry& entry = Entry(screen);
  kit.ClearRegions();
  kit.WriteAt(1, 1, entry.label);
  entry.draw(kit, entry.page);
}

void RunStartSequence(ScreenKit& kit) {
  kit.ClearRect(1, 1, kScreenColumns, kScreenRows);
  DrawWelcomeBanner(kit);
  kit.ReadKeyCode();
  kit.DrawTitleFrame();
  DrawIntroduction(kit);
  kit.ReadKeyCode();
}

void RunNavigation(ScreenKit& kit, ScreenId start) {
  ScreenId current = start;
  for (;;) {
    ShowScreen(kit, current);
    kit.ReadKeyCode();
    current = NextScreen(current, kit.current_key());
    if (current == ScreenId::kExit) kit.ClearAndExit();
  }
}

void RunBrowser(TextScreen& screen) {
  ScreenKit kit(screen);
  RunStartSequence(kit);
  RunNavigation(kit);
}

}  // namespace mdx
