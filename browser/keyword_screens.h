// The key-word list pages: the two country-code pages MEN_C1 and MEN_C2, and the eleven
// event pages MEN_S1 to MEN_S9, MEN_W1 and MEN_W2, drawn from the vocabulary tables; and the
// pages of a database's key words that none of those lists (database_holdings.h), in the same
// style: MEN_LS1... and MEN_LW1... for the later Games, MEN_OS1... and MEN_OW1... for the
// earlier ones.
#pragma once

#include <string>

#include "browser/database_holdings.h"
#include "browser/screen_kit.h"

namespace mdx {

// After the regions are cleared and the label written: title, sections, note and prompts.
// page counts from 0 in the order of CountryPages() and EventPages().
void DrawCountryPage(ScreenKit& kit, int page);
void DrawEventPage(ScreenKit& kit, int page);

// How many pages the group's cells fill (0 for none, at most kMaxHeldPages).
int HeldPageCount(const DatabaseHoldings& holdings, HeldGroup group);
// The group's entry on the main menu, "Summer Games 1988-2014"; "" when it has no page.
std::string HeldMenuEntry(const DatabaseHoldings& holdings, HeldGroup group);
// The label of the group's page (from 0), padded to 11 columns: "MEN_LS1    ".
std::string HeldPageLabel(HeldGroup group, int page);
// After the regions are cleared and the label written: title, heading, the page's cells,
// note and prompts; page counts from 0 and is below HeldPageCount.
void DrawHeldPage(ScreenKit& kit, const DatabaseHoldings& holdings, HeldGroup group, int page);

}  // namespace mdx
