#include "info_screens.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "screen_fixture.h"
#include "vocabulary_tables.h"

namespace mdx {
namespace {

constexpr unsigned char kFull = 219, kShadow = 177, kDark = 178;

TEST(WelcomeBannerTest, LayoutAndBorder) {
  MemoryScreen screen;
  ScreenKit kit(screen);
  DrawWelcomeBanner(kit);
  EXPECT_EQ(screen.Text(4, 31, 49), "W E L C O M E   T O");
  EXPECT_EQ(screen.Text(20, 14, 66), "T H E   O L Y M P I C S   G A M E S   D A T A B A S E");
  EXPECT_EQ(screen.Text(24, 1, 29), "Press any key to continue... ");
  EXPECT_EQ(screen.grid().CursorColumn(), 29);
  EXPECT_EQ(screen.grid().CursorRow(), 24);
  for (int row : {1, 2, 3, 5, 19, 21, 22, 23, 25}) {
    EXPECT_EQ(screen.Text(row), std::string(80, ' ')) << row;
  }
  for (int row = 4; row <= 20; ++row) {
    EXPECT_EQ(screen.At(1, row), ' ') << row;
    EXPECT_EQ(screen.At(80, row), ' ') << row;
  }
  for (int row : {6, 7, 17, 18}) {
    for (int column = 2; column <= 79; ++column) EXPECT_EQ(screen.At(column, row), kDark);
  }
  for (int row = 8; row <= 16; ++row) {
    EXPECT_EQ(screen.At(2, row), kDark);
    EXPECT_EQ(screen.At(79, row), kDark);
    for (int column = 3; column <= 78; ++column) {
      EXPECT_NE(screen.At(column, row), kDark);
      if (row == 8 || row == 16 || column <= 4 || column >= 77) {
        EXPECT_EQ(screen.At(column, row), ' ') << column << "," << row;
      }
    }
  }
}

TEST(WelcomeBannerTest, BlockLettersFollowTheRules) {
  MemoryScreen screen;
  ScreenKit kit(screen);
  DrawWelcomeBanner(kit);
  EXPECT_EQ(screen.Text(10), screen.Text(11));
  EXPECT_EQ(screen.Text(13), screen.Text(14));
  for (int row = 9; row <= 15; ++row) {
    for (int column = 5; column <= 76; ++column) {
      const unsigned char ch = screen.At(column, row);
      const unsigned char before = screen.At(column - 1, row);
      const unsigned char after = screen.At(column + 1, row);
      ASSERT_TRUE(ch == ' ' || ch == kFull || ch == kShadow) << column << "," << row;
      // Every run of full blocks ends in exactly one shadow, and shadows stand nowhere else.
      if (ch == kFull) {
        EXPECT_TRUE(after == kFull || after == kShadow) << column << "," << row;
      }
      if (ch == kShadow) {
        EXPECT_EQ(before, kFull) << column << "," << row;
      }
      if (ch == kShadow) {
        EXPECT_NE(after, kShadow) << column << "," << row;
      }
    }
    // Upper and lower rows: single strokes only; bars up to seven blocks elsewhere.
    int run = 0;
    for (int column = 5; column <= 77; ++column) {
      if (screen.At(column, row) == kFull) {
        ++run;
        continue;
      }
      if (row == 10 || row == 11 || row == 13 || row == 14) {
        EXPECT_LE(run, 1) << row;
      }
      EXPECT_LE(run, 7) << row;
      run = 0;
    }
  }
  // Eight letters, two blank columns apart.
  int letters = 0, gap = 0;
  bool in_letter = false;
  for (int column = 5; column <= 76; ++column) {
    bool inked = false;
    for (int row = 9; row <= 15; ++row) inked = inked || screen.At(column, row) != ' ';
    if (inked && !in_letter) {
      if (letters > 0) {
        EXPECT_EQ(gap, 2) << "before letter " << letters + 1;
      }
      ++letters;
    }
    gap = inked ? 0 : gap + 1;
    in_letter = inked;
  }
  EXPECT_EQ(letters, 8);
}

TEST(IntroductionTest, DrawnOnTheFreshFrame) {
  MemoryScreen screen;
  ScreenKit kit(screen);
  DrawWelcomeBanner(kit);
  kit.DrawTitleFrame();
  DrawIntroduction(kit);
  EXPECT_EQ(screen.Text(1, 1, 19), "intro_scrn         ");
  EXPECT_EQ(screen.Text(2, 21, 60),
            std::string(12, ' ') + "M E D A L D E X" + std::string(13, ' '));
  EXPECT_EQ(screen.Text(5, 7, 72),
            "Hi there, sports fans!  Welcome to the wide and wonderful world of");
  EXPECT_EQ(screen.Text(8, 7, 71),
            "Each month, starting Octoer 1988, a new database will be offered.");
  EXPECT_EQ(screen.Text(15, 7, 50), "update disk with the 1988 information added.");
  EXPECT_EQ(screen.Text(24, 1, 33), "    Press any key to continue... ");
  EXPECT_EQ(screen.grid().CursorColumn(), 33);
  EXPECT_EQ(screen.grid().CursorRow(), 24);
  const std::string row6 = screen.Text(6, 7, 74);
  EXPECT_NE(row6.find(".  You are now in possession of MEDALDEX, the"), std::string::npos);
  for (int row = 4; row <= 19; ++row) {
    EXPECT_EQ(screen.Text(row, 6, 6), " ") << row;    // text starts in column 7
    EXPECT_EQ(screen.Text(row, 75, 75), " ") << row;  // and ends by column 74
  }
  for (int row : {11, 16}) EXPECT_EQ(screen.Text(row, 6, 75), std::string(70, ' '));
  EXPECT_EQ(screen.Text(17, 7, 38).back(), ' ');  // the payee block's right column is 39
  EXPECT_NE(screen.Text(17, 39, 39), " ");
  EXPECT_NE(screen.Text(18, 39, 39), " ");
  EXPECT_NE(screen.Text(19, 39, 39), " ");
  EXPECT_EQ(screen.Text(18, 7, 38), std::string(32, ' '));
  // No trace of the banner.
  for (int row = 21; row <= 25; ++row) {
    if (row != 24) {
      EXPECT_EQ(screen.Text(row), std::string(80, ' ')) << row;
    }
  }
}

TEST(SyntaxScreenTest, TextsAndAuthorsBox) {
  FramedScreen f;
  f.Show(ScreenId::kSyntaxHelp);
  EXPECT_EQ(f.Text(1, 1, 19), "MEN_SCR1           ");
  EXPECT_EQ(f.Text(2, 21, 60),
            std::string(6, ' ') + "M E D A L D E X   MDX Syntax" + std::string(6, ' '));
  EXPECT_EQ(f.Text(5, 7, 71), "At the DOS prompt, syntax is : MDX keyword [keyword] [keyword]...");
  EXPECT_EQ(f.Text(7, 7, 56), "Entering MDX without a key word will display help.");
  const std::string credit = f.Text(12, 7, 74);
  EXPECT_EQ(credit.rfind("This program uses ", 0), 0u);
  EXPECT_NE(credit.find(" SIFTAR program to find records in"), std::string::npos);
  EXPECT_EQ(f.Text(13, 7, 71), "the MEDALDEX data file containing the key words that you specify.");
  EXPECT_EQ(f.Text(15, 9, 40), "You may enter up to 5 key words.");
  EXPECT_EQ(f.Text(18, 9, 37), "Embedded words will be found.");
  EXPECT_EQ(f.Text(15, 51, 74), "┌──────────────────────┐");
  for (int row = 16; row <= 18; ++row) {
    EXPECT_EQ(f.Text(row, 51, 51), "│");
    EXPECT_EQ(f.Text(row, 74, 74), "│");
    EXPECT_EQ(f.Text(row, 52, 52), " ");
  }
  EXPECT_EQ(f.Text(19, 51, 74), "└──────────────────────┘");
  EXPECT_EQ(f.Text(16, 52, 73), "     The Authors      ");
  const std::regex contact("[A-Z][a-z]+ - 555-01[0-9][0-9] *");
  EXPECT_TRUE(std::regex_match(f.Text(17, 53, 73), contact)) << f.Text(17, 53, 73);
  EXPECT_TRUE(std::regex_match(f.Text(18, 53, 73), contact)) << f.Text(18, 53, 73);
  EXPECT_EQ(f.Text(23, 1, 40), "    Press <Esc> to return to Main Menu  ");
  EXPECT_EQ(f.CursorColumn(), 39);
  EXPECT_EQ(f.CursorRow(), 23);
  for (int row : {21, 22, 24, 25}) EXPECT_TRUE(f.Blank(row, 1, 80)) << row;
}

TEST(PrimaryKeyWordsTest, TextsAsListed) {
  FramedScreen f;
  f.Show(ScreenId::kPrimaryKeyWords);
  EXPECT_EQ(f.Text(1, 1, 19), "MEN_SCR2           ");
  EXPECT_EQ(f.Text(2, 21, 60),
            std::string(7, ' ') + "K E Y   W O R D   L I S T" + std::string(8, ' '));
  EXPECT_EQ(f.Text(4, 31, 49), " Primary Key Words ");
  EXPECT_EQ(f.Text(5, 31, 49), " ----------------- ");
  EXPECT_EQ(f.Text(6, 6, 25), " The Olympic years: ");
  EXPECT_EQ(f.Text(7, 7, 70), "1896, 1900, 1904, 1906, 1908, 1912, 1920, 1924, 1928, 1932, 1936");
  EXPECT_EQ(f.Text(8, 7, 64), "1948, 1952, 1956, 1960, 1964, 1968, 1972, 1976, 1980, 1984");
  EXPECT_TRUE(f.Blank(7, 71, 75));
  EXPECT_TRUE(f.Blank(8, 65, 75));
  EXPECT_EQ(f.Text(10, 7, 43), "Gold Medalist's first and last name: ");
  EXPECT_EQ(f.Text(13, 7, 47), "Summer, Winter, Men, Women, Pairs, Both: ");
  EXPECT_EQ(f.Text(11, 7, 74),
            "Example: Al Oerter or Oerter Al or Oerter, Al are equivalent." + std::string(7, ' '));
  EXPECT_EQ(f.Text(14, 7, 74),
            "Summer....(S)     Winter....(W)       Men.......-M-     Women....-W-");
  EXPECT_EQ(f.Text(15, 7, 74),
            "Pairs (Woman/Man Team)...-P-      Both (Men and Women compete)...-B-");
  for (int row : {9, 12, 16}) EXPECT_EQ(f.Text(row, 6, 75), " " + std::string(68, '-') + " ");
  for (int row = 17; row <= 19; ++row) EXPECT_TRUE(f.Blank(row, 6, 75)) << row;
  EXPECT_EQ(f.Text(23, 5, 38), "Press <Esc> to return to Main Menu");
  EXPECT_EQ(f.CursorColumn(), 39);
  EXPECT_EQ(f.CursorRow(), 23);
  for (int row : {21, 22, 24, 25}) EXPECT_TRUE(f.Blank(row, 1, 80)) << row;
}

TEST(PrimaryKeyWordsTest, ExampleFollowsTheSharedMedalist) {
  const MedalistExample medalist = PrimaryExampleMedalist();
  const std::string first = medalist.first_name, last = medalist.surname;
  FramedScreen f;
  f.Show(ScreenId::kPrimaryKeyWords);
  EXPECT_EQ(f.Text(11, 7, 6 + 61), "Example: " + first + " " + last + " or " + last + " " + first +
                                       " or " + last + ", " + first + " are equivalent.");
}

}  // namespace
}  // namespace mdx
