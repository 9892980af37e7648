#include "navigation.h"

#include "info_screens.h"
#include "keyword_screens.h"
#include "menu_screens.h"

namespace mdx {
namespace {

using S = ScreenId;
using namespace key;

constexpr Transition kMenu1Keys[] = {
    {kF1, S::kMenScr1}, {kF2, S::kMenScr2}, {kF3, S::kMenC1}, {kF4, S::kSummer1},
    {kF5, S::kWinter1}, {kF10, S::kExit},   {kEsc, S::kExit},
};
constexpr Transition kSummer1Keys[] = {
    {kF1, S::kMenS1},   {kF2, S::kMenS1},  {kF3, S::kMenS2},  {kF4, S::kMenS2},
    {kF5, S::kMenS3},   {kF6, S::kMenS3},  {kF7, S::kMenS4},  {kF8, S::kMenS4},
    {kF9, S::kSummer2}, {kF10, S::kMenu1}, {kEsc, S::kMenu1},
};
constexpr Transition kSummer2Keys[] = {
    {kF1, S::kMenS5},   {kF2, S::kMenS5},  {kF3, S::kMenS6},  {kF4, S::kMenS7},
    {kF5, S::kMenS7},   {kF6, S::kMenS8},  {kF7, S::kMenS8},  {kF8, S::kMenS9},
    {kF9, S::kSummer1}, {kF10, S::kMenu1}, {kEsc, S::kMenu1},
};
constexpr Transition kWinter1Keys[] = {
    {kF1, S::kMenW2}, {kF2, S::kMenW2},  {kF3, S::kMenW1},  {kF4, S::kMenW1},
    {kF5, S::kMenW2}, {kF10, S::kMenu1}, {kEsc, S::kMenu1},
};
constexpr Transition kMenScr1Keys[] = {{kEsc, S::kMenu1}};
constexpr Transition kMenScr2Keys[] = {{kEsc, S::kMenu1}};
constexpr Transition kMenC1Keys[] = {{kPgDn, S::kMenC2}, {kEsc, S::kMenu1}};
constexpr Transition kMenC2Keys[] = {{kPgUp, S::kMenC1}, {kEsc, S::kMenu1}};
constexpr Transition kMenS1Keys[] = {{kPgDn, S::kMenS2}, {kEsc, S::kSummer1}};
constexpr Transition kMenS2Keys[] = {{kPgUp, S::kMenS1}, {kPgDn, S::kMenS3}, {kEsc, S::kSummer1}};
constexpr Transition kMenS3Keys[] = {{kPgUp, S::kMenS2}, {kPgDn, S::kMenS4}, {kEsc, S::kSummer1}};
constexpr Transition kMenS4Keys[] = {{kPgUp, S::kMenS3}, {kPgDn, S::kMenS5}, {kEsc, S::kSummer1}};
constexpr Transition kMenS5Keys[] = {{kPgUp, S::kMenS4}, {kPgDn, S::kMenS6}, {kEsc, S::kSummer2}};
constexpr Transition kMenS6Keys[] = {{kPgUp, S::kMenS5}, {kPgDn, S::kMenS7}, {kEsc, S::kSummer2}};
constexpr Transition kMenS7Keys[] = {{kPgUp, S::kMenS6}, {kPgDn, S::kMenS8}, {kEsc, S::kSummer2}};
constexpr Transition kMenS8Keys[] = {{kPgUp, S::kMenS7}, {kPgDn, S::kMenS9}, {kEsc, S::kSummer2}};
constexpr Transition kMenS9Keys[] = {{kPgUp, S::kMenS8}, {kEsc, S::kSummer2}};
constexpr Transition kMenW1Keys[] = {{kPgDn, S::kMenW2}, {kEsc, S::kWinter1}};
constexpr Transition kMenW2Keys[] = {{kPgUp, S::kMenW1}, {kEsc, S::kWinter1}};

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
    {S::kMenu1, "MENU_1     ", Menu, 0, kMenu1Keys},
    {S::kSummer1, "SUMMER1   ", Menu, 1, kSummer1Keys},
    {S::kSummer2, "SUMMER2   ", Menu, 2, kSummer2Keys},
    {S::kWinter1, "WINTER1   ", Menu, 3, kWinter1Keys},
    {S::kMenScr1, "MEN_SCR1   ", Syntax, 0, kMenScr1Keys},
    {S::kMenScr2, "MEN_SCR2   ", Primary, 0, kMenScr2Keys},
    {S::kMenC1, "MEN_C1    ", DrawCountryPage, 0, kMenC1Keys},
    {S::kMenC2, "MEN_C2   ", DrawCountryPage, 1, kMenC2Keys},
    {S::kMenS1, "MEN_S1     ", DrawEventPage, 0, kMenS1Keys},
    {S::kMenS2, "MEN_S2    ", DrawEventPage, 1, kMenS2Keys},
    {S::kMenS3, "MEN_S3    ", DrawEventPage, 2, kMenS3Keys},
    {S::kMenS4, "MEN_S4    ", DrawEventPage, 3, kMenS4Keys},
    {S::kMenS5, "MEN_S5    ", DrawEventPage, 4, kMenS5Keys},
    {S::kMenS6, "MEN_S6     ", DrawEventPage, 5, kMenS6Keys},
    {S::kMenS7, "MEN_S7    ", DrawEventPage, 6, kMenS7Keys},
    {S::kMenS8, "MEN_S8    ", DrawEventPage, 7, kMenS8Keys},
    {S::kMenS9, "MEN_S9    ", DrawEventPage, 8, kMenS9Keys},
    {S::kMenW1, " MEN_W1     ", DrawEventPage, 9, kMenW1Keys},
    {S::kMenW2, "MEN_W2    ", DrawEventPage, 10, kMenW2Keys},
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
