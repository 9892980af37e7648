// The four menus: MENU_1, SUMMER1, SUMMER2 and WINTER1.
#pragma once

#include "browser/screen_kit.h"

namespace mdx {

enum class Menu { kMain, kSummer1, kSummer2, kWinter };

// The menu's title line, ten function-key boxes with their entries, and the prompt. The
// caller has cleared the regions and written the label.
void DrawMenu(ScreenKit& kit, Menu menu);

// The entry text beside a function key (1 to 10); empty for a key without an entry.
const char* MenuEntry(Menu menu, int function_key);

}  // namespace mdx
