// Test support: an in-memory screen with the title frame drawn, on which screens are shown.
#pragma once

#include <string>

#include "memory_screen.h"
#include "navigation.h"
#include "screen_kit.h"

namespace mdx {

struct FramedScreen {
  MemoryScreen screen;
  ScreenKit kit{screen};

  FramedScreen() { kit.DrawTitleFrame(); }
  void Show(ScreenId id) { ShowScreen(kit, id); }

  std::string Text(int row, int first = 1, int last = kScreenColumns) const {
    return screen.Text(row, first, last);
  }
  bool Blank(int row, int first, int last) const {
    for (int column = first; column <= last; ++column) {
      if (screen.At(column, row) != ' ') return false;
    }
    return true;
  }
  int CursorColumn() const { return screen.grid().CursorColumn(); }
  int CursorRow() const { return screen.grid().CursorRow(); }
};

inline constexpr ScreenId kAllScreens[] = {
    ScreenId::kMenu1,   ScreenId::kSummer1, ScreenId::kSummer2, ScreenId::kWinter1,
    ScreenId::kMenScr1, ScreenId::kMenScr2, ScreenId::kMenC1,   ScreenId::kMenC2,
    ScreenId::kMenS1,   ScreenId::kMenS2,   ScreenId::kMenS3,   ScreenId::kMenS4,
    ScreenId::kMenS5,   ScreenId::kMenS6,   ScreenId::kMenS7,   ScreenId::kMenS8,
    ScreenId::kMenS9,   ScreenId::kMenW1,   ScreenId::kMenW2,
};

}  // namespace mdx
