// The screens that are not key-word lists: the welcome banner, the introduction, the
// command syntax screen MEN_SCR1 and the primary key-word screen MEN_SCR2.
#pragma once

#include "browser/screen_kit.h"

namespace mdx {

// On a cleared screen; ends with the cursor at (29,24).
void DrawWelcomeBanner(ScreenKit& kit);
// On the fresh title frame, label included; ends with the cursor at (33,24).
void DrawIntroduction(ScreenKit& kit);
// After the regions are cleared and the label written; each ends at (39,23).
void DrawSyntaxScreen(ScreenKit& kit);
void DrawPrimaryKeyWords(ScreenKit& kit);

}  // namespace mdx
