// The browser driven by arbitrary key presses on the in-memory screen.
//
// Input: one byte of settings, one byte of a break point, then the characters the keyboard
// delivers (a zero followed by a scan code is an extended key). The browser runs twice on
// the same keys: once as the program runs (start sequence and navigation loop), and once
// step by step here, checking after every move that the screen is one of the 19, that row 1
// shows its label and nothing else, and that the keys lead where the pages say they lead.
// Both runs must end alike: with the same screen when the keys run out, with a cleared
// screen and exit code 0 after F10 or Esc on the main menu, or with the same screen and exit
// code 255 after a keyboard break.
#include <cstddef>
#include <cstdint>
#include <string>

#include "browser/memory_screen.h"
#include "browser/navigation.h"
#include "browser/screen_kit.h"
#include "fuzz/fuzz_check.h"

namespace {

using mdx::ScreenId;

// Row 1, columns 1 to 19, of each navigable screen, in ScreenId order.
constexpr const char* kLabels[] = {
    "MENU_1", "SUMMER1", "SUMMER2", "WINTER1", "MEN_SCR1", "MEN_SCR2", "MEN_C1",
    "MEN_C2", "MEN_S1",  "MEN_S2",  "MEN_S3",  "MEN_S4",   "MEN_S5",   "MEN_S6",
    "MEN_S7", "MEN_S8",  "MEN_S9",  " MEN_W1", "MEN_W2",
};
static_assert(sizeof kLabels / sizeof kLabels[0] == mdx::kNavigableScreens);

std::string Row1(const mdx::MemoryScreen& screen) {
  return screen.Text(1, 1, 19);
}

std::string Padded(std::string label) {
  label.resize(19, ' ');
  return label;
}

bool IsMenu(ScreenId screen) {
  return screen <= ScreenId::kWinterMenu;
}

bool IsFunctionKey(std::uint8_t key) {
  return key >= mdx::key::kF1 && key <= mdx::key::kF10;
}

// Where Esc leads from each page: the menu that lists it.
ScreenId MenuOf(ScreenId page) {
  if (page >= ScreenId::kBicyclingBoxing && page <= ScreenId::kJudoRowing)
    return ScreenId::kSummerMenu1;
  if (page >= ScreenId::kShootingSwimming && page <= ScreenId::kOtherSummerEvents)
    return ScreenId::kSummerMenu2;
  if (page == ScreenId::kSkatingNordicSkiing || page == ScreenId::kAlpineBiathlonSledding)
    return ScreenId::kWinterMenu;
  return ScreenId::kMainMenu;
}

void CheckMove(ScreenId from, std::uint8_t key, ScreenId to) {
  const bool listed_somewhere = IsFunctionKey(key) || key == mdx::key::kEsc ||
                                key == mdx::key::kPgUp || key == mdx::key::kPgDn;
  if (!listed_somewhere) FUZZ_CHECK(to == from);
  if (to == ScreenId::kExit) {
    FUZZ_CHECK(from == ScreenId::kMainMenu && (key == mdx::key::kF10 || key == mdx::key::kEsc));
    return;
  }
  FUZZ_CHECK(static_cast<int>(to) < mdx::kNavigableScreens);
  if (IsMenu(from)) {
    if (key == mdx::key::kPgUp || key == mdx::key::kPgDn) FUZZ_CHECK(to == from);
    if (key == mdx::key::kEsc) FUZZ_CHECK(to == ScreenId::kMainMenu);
  } else {
    if (IsFunctionKey(key)) FUZZ_CHECK(to == from);
    if (key == mdx::key::kEsc) FUZZ_CHECK(to == MenuOf(from));
    if (key == mdx::key::kPgUp || key == mdx::key::kPgDn) FUZZ_CHECK(!IsMenu(to));
  }
}

enum class End { kKeysRunOut, kExit, kBreak };

struct Result {
  End end = End::kKeysRunOut;
  std::string screen;
};

void Prepare(mdx::MemoryScreen& screen, const std::uint8_t* keys, std::size_t count, bool brk,
             std::size_t break_after) {
  for (std::size_t i = 0; i < count; ++i) screen.TypeChar(keys[i]);
  if (brk) screen.RequestBreakAfterKeys(break_after);
}

End EndOf(const mdx::ScreenHalt& halt) {
  FUZZ_CHECK(halt.exit_code == 0 || halt.exit_code == 255);
  return halt.exit_code == 0 ? End::kExit : End::kBreak;
}

Result RunAsProgram(mdx::MemoryScreen& screen) {
  Result result;
  try {
    mdx::RunBrowser(screen);
  } catch (const mdx::KeysExhausted&) {
    result.end = End::kKeysRunOut;
  } catch (const mdx::ScreenHalt& halt) {
    result.end = EndOf(halt);
  }
  result.screen = screen.Dump();
  return result;
}

Result RunStepByStep(mdx::MemoryScreen& screen) {
  Result result;
  mdx::ScreenKit kit(screen);
  try {
    mdx::RunStartSequence(kit);
    FUZZ_CHECK(Row1(screen) == Padded("intro_scrn"));
    ScreenId current = ScreenId::kMainMenu;
    for (;;) {
      mdx::ShowScreen(kit, current);
      FUZZ_CHECK(Row1(screen) == Padded(kLabels[static_cast<int>(current)]));
      kit.ReadKeyCode();
      const ScreenId next = mdx::NextScreen(current, kit.current_key());
      CheckMove(current, kit.current_key(), next);
      if (next == ScreenId::kExit) kit.ClearAndExit();
      current = next;
    }
  } catch (const mdx::KeysExhausted&) {
    result.end = End::kKeysRunOut;
  } catch (const mdx::ScreenHalt& halt) {
    result.end = EndOf(halt);
  }
  result.screen = screen.Dump();
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool brk = (data[0] & 1) != 0;
  const std::size_t break_after = data[1];
  // The MemoryScreen takes scan codes one by one; long runs only repeat moves.
  const std::size_t count = size - 2 < 4096 ? size - 2 : 4096;
  mdx::MemoryScreen program, steps;
  Prepare(program, data + 2, count, brk, break_after);
  Prepare(steps, data + 2, count, brk, break_after);

  const Result a = RunAsProgram(program);
  const Result b = RunStepByStep(steps);
  FUZZ_CHECK(a.end == b.end);
  FUZZ_CHECK(a.screen == b.screen);
  if (a.end == End::kExit) {
    // ClearAndExit leaves nothing on the screen.
    for (int row = 1; row <= mdx::kScreenRows; ++row) {
      FUZZ_CHECK(program.Text(row) == std::string(mdx::kScreenColumns, ' '));
    }
  }
  if (a.end == End::kBreak) FUZZ_CHECK(a.screen.find("^C") != std::string::npos);
  return 0;
}
