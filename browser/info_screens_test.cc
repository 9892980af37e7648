/*
 * The information screens are drawn into memory and checked cell by cell. The banner tests look at
 * the layout first and then at properties of the lettering, such as shadows, stroke lengths and
 * gaps, instead of comparing a stored picture. The key-word screen is compared with the vocabulary
 * functions, so a change in that data is followed, within the fixed positions read here.
 */
#include "browser/info_screens.h"

#include <gtest/gtest.h>

#include <string>

#include "browser/screen_fixture.h"
#include "vocabulary/vocabulary_tables.h"

namespace mdx {
namespace {

// Repeated here because the banner's own constants are local to its source file.
constexpr unsigned char kFull = 219, kShadow = 177, kDark = 178;

TEST(WelcomeBannerTest, LayoutAndBorder) {
  MemoryScreen screen;
  ScreenKit kit(screen);
  DrawWelcomeBanner(kit);
  EXPECT_EQ(screen.Text(4, 31, 49), "W E L C O M E   T O");
  EXPECT_EQ(screen.Text(20, 14, 66), "T H E   O L Y M P I C S   G A M E S   D A T A B A S E");
  // The prompt has 28 characters; the 29th column read is the blank on which the cursor rests.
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
      // Between the dark sides, rows 8 and 16 and two columns on either side of the lettering stay
      // blank.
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
  // Rows 10 and 11 show the same font row, as do 13 and 14, so each pair must match completely.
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
    // Runs one column past the lettering, so that the blank at 77 closes a run and has it checked.
    for (int column = 5; column <= 77; ++column) {
      if (screen.At(column, row) == kFull) {
        ++run;
        continue;
      }
      if (row == 10 || row == 11 || row == 13 || row == 14) {
        EXPECT_LE(run, 1) << row;
      }
      // Seven is the top bar of the first letter, the longest run in the font.
      EXPECT_LE(run, 7) << row;
      run = 0;
    }
  }
  // Eight letters, two blank columns apart.
  int letters = 0, gap = 0;
  // A column counts as inked when at least one of the seven rows has a block or shadow there. The
  // last letter depends on its shadows for this: its strokes alone leave blank columns beside the
  // middle bar, which would be taken for a gap.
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
    // The gap is read above before it is reset here, so it still holds the blank columns that
    // preceded the new letter.
    gap = inked ? 0 : gap + 1;
    in_letter = inked;
  }
  EXPECT_EQ(letters, 8);
}

// Every year of the vocabulary, in order, on the two rows of years.
TEST(PrimaryKeyWordsTest, ListsEveryOlympicYear) {
  FramedScreen f;
  f.Show(ScreenId::kPrimaryKeyWords);
  const std::string rows = f.Text(7, 6, 75) + f.Text(8, 6, 75);
  size_t from = 0;
  for (int year : OlympicYears()) {
    // Searching from the previous match enforces the order of the years. After a miss the position
    // stays put, so the remaining years are still checked.
    const size_t at = rows.find(std::to_string(year), from);
    EXPECT_NE(at, std::string::npos) << year;
    if (at != std::string::npos) from = at;
  }
}

TEST(PrimaryKeyWordsTest, ExampleFollowsTheSharedMedalist) {
  const MedalistExample medalist = PrimaryExampleMedalist();
  const std::string first = medalist.first_name, last = medalist.surname;
  FramedScreen f;
  f.Show(ScreenId::kPrimaryKeyWords);
  // The width of 61 fits a first name of two letters and a surname of six; a medalist with other
  // lengths needs another end column.
  EXPECT_EQ(f.Text(11, 7, 6 + 61), "Example: " + first + " " + last + " or " + last + " " + first +
                                       " or " + last + ", " + first + " are equivalent.");
}

}  // namespace
}  // namespace mdx
