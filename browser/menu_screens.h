// The four menus: MENU_1, SUMMER1, SUMMER2 and WINTER1.
#pragma once

#include <array>
#include <string_view>

#include "browser/screen_kit.h"

namespace mdx {

enum class Menu { kMain, kSummer1, kSummer2, kWinter };

// Entries for keys that the menu itself leaves without one, F1 to F10 ("" for none): the main
// menu's pages of what a database holds beyond the other pages.
using ExtraEntries = std::array<std::string_view, 10>;

// The menu's title line, ten function-key boxes with their entries, and the prompt. The
// caller has cleared the regions and written the label.
void DrawMenu(ScreenKit& kit, Menu menu, const ExtraEntries& extra = {});

// The entry text beside a function key (1 to 10); empty for a key without an entry.
const char* MenuEntry(Menu menu, int function_key);

}  // namespace mdx
