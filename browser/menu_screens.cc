/*
 * Draws any of the four menus from one table: a title, ten boxed function keys in two columns and
 * the entry beside each key. The Menu value is the index into that table, so its rows must stay in
 * the enum's order; nothing checks this. The caller's extra entries only fill keys the table
 * leaves blank, and MenuEntry does not see them.
 */
#include "browser/menu_screens.h"

namespace mdx {
namespace {

struct MenuLayout {
  const char* title;        // written across the title line from column 21
  const char* entries[10];  // F1 to F10; "" for a key without an entry
};

constexpr MenuLayout kMenus[] = {
    {"       M E D A L D E X   H E L P       ",
     {"Syntax Help", "Primary Key Words", "Country Code Key Words", "Summer Games key words",
      "Winter Games Key Words", "", "", "", "", "Exit to DOS"}},
    {"        S U M M E R   G A M E S         ",
     {"Bicycling", "Boxing", "Canoing", "Equestrian Events", "Fencing", "Gymnastics", "Judo",
      "Rowing", "More Summer Games", "Return to Main Menu"}},
    {"        S U M M E R   G A M E S         ",
     {"Shooting", "Swimming and Diving", "Track and Field", "Weight Lifting",
      "Wrestling, Freestyle", "Wrestling, Greco-Roman", "Yachting", "Other Events",
      "Return to 1st Summer Menu", "Return to Main Menu"}},
    {"        W I N T E R   G A M E S         ",
     {"Alpine Skiing", "Biathlon", "Nordic Skiing", "Skating", "Sledding", "", "", "", "",
      "Return to Main Menu"}},
};

// Odd keys stand in the left column, even keys in the right; each pair takes three rows
// from row 5.
constexpr int kBoxColumn[2] = {10, 43};
// A box is six columns wide (10 to 15, 43 to 48), so one blank column separates it from its entry.
constexpr int kEntryColumn[2] = {17, 50};
constexpr int kFirstBoxRow = 5;

constexpr const char* kKeyFaces[10] = {"║ F1 ║", "║ F2 ║", "║ F3 ║", "║ F4 ║", "║ F5 ║",
                                       "║ F6 ║", "║ F7 ║", "║ F8 ║", "║ F9 ║", "║F10 ║"};

}  // namespace

const char* MenuEntry(Menu menu, int function_key) {
  return kMenus[static_cast<int>(menu)].entries[function_key - 1];
}

void DrawMenu(ScreenKit& kit, Menu menu, const ExtraEntries& extra) {
  const MenuLayout& layout = kMenus[static_cast<int>(menu)];
  kit.WriteAt(geometry::kTitleColumn, geometry::kTitleRow, layout.title);
  for (int index = 0; index < 10; ++index) {
    const int side = index % 2;
    // F7 has index 6: left side, top row 5 + 3 * 3 = 14, with its entry on the box's middle row,
    // 15.
    const int top = kFirstBoxRow + 3 * (index / 2);
    kit.WriteAt(kBoxColumn[side], top, "╔════╗");
    kit.WriteAt(kBoxColumn[side], top + 1, kKeyFaces[index]);
    kit.WriteAt(kBoxColumn[side], top + 2, "╚════╝");
    // The table's entry wins over an extra one. Blanks in the table must be "", not null, because
    // the first character is read here.
    const std::string_view entry =
        *layout.entries[index] != '\0' ? layout.entries[index] : extra[index];
    if (!entry.empty()) kit.WriteAt(kEntryColumn[side], top + 1, entry);
  }
  kit.WriteAt(5, 22, "Press Function Key for selection...");
}

}  // namespace mdx
