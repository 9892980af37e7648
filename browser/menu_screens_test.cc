/*
 * Checks the menus as shown, first against two literal rows and then by finding each key's box in
 * the whole screen text and comparing what follows it with MenuEntry.
 */
#include "browser/menu_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "browser/screen_fixture.h"

namespace mdx {
namespace {

// In the order of the Menu enum, because the loop below uses one index for both.
constexpr ScreenId kMenus[] = {ScreenId::kMainMenu, ScreenId::kSummerMenu1, ScreenId::kSummerMenu2,
                               ScreenId::kWinterMenu};

TEST(MenuScreensTest, RowsFromTheExamples) {
  FramedScreen f;
  f.Show(ScreenId::kMainMenu);
  // "Syntax Help" ends at column 27, so 15 blanks fill columns 28 to 42 before the right-hand box.
  EXPECT_EQ(f.Text(6, 10, 66),
            "║ F1 ║ Syntax Help" + std::string(42 - 28 + 1, ' ') + "║ F2 ║ Primary Key Words");
  f.Show(ScreenId::kSummerMenu2);
  EXPECT_EQ(f.Text(18, 10, 68), "║ F9 ║ Return to 1st Summer Menu ║F10 ║ Return to Main Menu");
}

// Each entry stands whole beside its key's box: no box or other entry is drawn over it.
TEST(MenuScreensTest, EveryEntryStandsBesideItsKey) {
  for (int m = 0; m < 4; ++m) {
    FramedScreen f;
    f.Show(kMenus[m]);
    std::string text;
    // The line breaks keep a match from running on from one row into the next.
    for (int row = 1; row <= kScreenRows; ++row) text += f.Text(row) + "\n";
    for (int key = 1; key <= 10; ++key) {
      // The F10 face has no blank before the F, so it cannot be built like the others.
      const std::string face = key == 10 ? "║F10 ║" : "║ F" + std::to_string(key) + " ║";
      const size_t at = text.find(face);
      ASSERT_NE(at, std::string::npos) << m << " F" << key;
      const std::string entry = MenuEntry(static_cast<Menu>(m), key);
      // A key without an entry only needs its box, which has been found by now.
      if (entry.empty()) continue;
      const std::string shown = text.substr(at + face.size(), entry.size() + 2);
      EXPECT_TRUE(shown == " " + entry + " " || shown == " " + entry + "\n" ||
                  shown == " " + entry + "│")
          << m << " F" << key << ": '" << shown << "'";
    }
  }
}

}  // namespace
}  // namespace mdx
