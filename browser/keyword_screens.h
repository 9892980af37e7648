// The key-word list pages: the two country-code pages MEN_C1 and MEN_C2, and the eleven
// event pages MEN_S1 to MEN_S9, MEN_W1 and MEN_W2, drawn from the vocabulary tables.
#pragma once

#include "browser/screen_kit.h"

namespace mdx {

// After the regions are cleared and the label written: title, sections, note and prompts.
// page counts from 0 in the order of CountryPages() and EventPages().
void DrawCountryPage(ScreenKit& kit, int page);
void DrawEventPage(ScreenKit& kit, int page);

}  // namespace mdx
