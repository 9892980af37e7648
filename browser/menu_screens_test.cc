#include "menu_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "screen_fixture.h"

namespace mdx {
namespace {

constexpr ScreenId kMenus[] = {ScreenId::kMainMenu, ScreenId::kSummerMenu1, ScreenId::kSummerMenu2,
                               ScreenId::kWinterMenu};

TEST(MenuScreensTest, RowsFromTheExamples) {
  FramedScreen f;
  f.Show(ScreenId::kMainMenu);
  EXPECT_EQ(f.Text(6, 10, 66),
            "║ F1 ║ Syntax Help" + std::string(42 - 28 + 1, ' ') + "║ F2 ║ Primary Key Words");
  f.Show(ScreenId::kSummerMenu2);
  EXPECT_EQ(f.Text(18, 10, 68), "║ F9 ║ Return to 1st Summer Menu ║F10 ║ Return to Main Menu");
}

TEST(MenuScreensTest, EveryMenuDrawsTenBoxesAndItsPrompt) {
  const char* kTitles[] = {
      "       M E D A L D E X   H E L P        ", "        S U M M E R   G A M E S         ",
      "        S U M M E R   G A M E S         ", "        W I N T E R   G A M E S         "};
  const char* kFaces[] = {" F1 ", " F2 ", " F3 ", " F4 ", " F5 ",
                          " F6 ", " F7 ", " F8 ", " F9 ", "F10 "};
  for (int m = 0; m < 4; ++m) {
    FramedScreen f;
    f.Show(kMenus[m]);
    EXPECT_EQ(f.Text(2, 21, 60), kTitles[m]);
    for (int index = 0; index < 10; ++index) {
      const int column = index % 2 == 0 ? 10 : 43;
      const int row = 5 + 3 * (index / 2);
      EXPECT_EQ(f.Text(row, column, column + 5), "╔════╗") << m << " F" << index + 1;
      EXPECT_EQ(f.Text(row + 1, column, column + 5), std::string("║") + kFaces[index] + "║");
      EXPECT_EQ(f.Text(row + 2, column, column + 5), "╚════╝");
      const std::string entry = MenuEntry(static_cast<Menu>(m), index + 1);
      EXPECT_EQ(f.Text(row + 1, column + 6, column + 7 + entry.size()), " " + entry + " ");
      // Entries of the left column end before the right column's boxes.
      EXPECT_LT(column + 7 + static_cast<int>(entry.size()), index % 2 == 0 ? 43 : 75);
    }
    EXPECT_EQ(f.Text(22, 1, 45), "    Press Function Key for selection...      ");
    EXPECT_EQ(f.CursorColumn(), 40);
    EXPECT_EQ(f.CursorRow(), 22);
    for (int row : {21, 23, 24, 25}) EXPECT_TRUE(f.Blank(row, 1, 80)) << row;
    EXPECT_TRUE(f.Blank(4, 6, 75));
  }
}

}  // namespace
}  // namespace mdx
