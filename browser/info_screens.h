// The screens that are not key-word lists: the welcome banner, the introduction, the
// command syntax screen MEN_SCR1 and the primary key-word screen MEN_SCR2.
#pragma once

#include <span>

#include "browser/screen_kit.h"

namespace mdx {

// On a cleared screen; ends with the cursor at (29,24).
void DrawWelcomeBanner(ScreenKit& kit);
// On the fresh title frame, label included; ends with the cursor at (33,24).
void DrawIntroduction(ScreenKit& kit);
// After the regions are cleared and the label written; each ends at (39,23).
void DrawSyntaxScreen(ScreenKit& kit);
// The years of the pages, then `later_years` (the Games after them that a database holds):
// each further row of years moves the rest of the screen one row down.
void DrawPrimaryKeyWords(ScreenKit& kit, std::span<const int> later_years = {});

}  // namespace mdx
