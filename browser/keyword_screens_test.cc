/*
 * Shows the country and event list pages on a FramedScreen and reads the cells back as text to
 * check placement and wording. Expected values come from two sources: the vocabulary tables, which
 * the drawing code reads too, and literal rows that pin exact columns. Table indexes are turned
 * into screens through the two arrays below, so many loops walk a page table and an array side by
 * side. Rows and columns count from 1, and the page body is read as columns 6 to 74.
 */
#include "browser/keyword_screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "browser/screen_fixture.h"
#include "vocabulary/vocabulary_tables.h"

namespace mdx {
namespace {

// Must keep the order of CountryPages(): the label test pairs the two by index.
constexpr ScreenId kCountryScreens[] = {ScreenId::kCountries1, ScreenId::kCountries2};
// Must keep the order of EventPages() and hold an entry for each of its pages, because the tests
// use a page's table index directly as an index here.
constexpr ScreenId kEventScreens[] = {
    ScreenId::kBicyclingBoxing,        ScreenId::kCanoeingEquestrian,
    ScreenId::kFencingGymnastics,      ScreenId::kJudoRowing,
    ScreenId::kShootingSwimming,       ScreenId::kTrackAndField,
    ScreenId::kWeightLiftingFreestyle, ScreenId::kGrecoRomanYachting,
    ScreenId::kOtherSummerEvents,      ScreenId::kSkatingNordicSkiing,
    ScreenId::kAlpineBiathlonSledding};

// The thirteen list pages: the country pages, then the event pages.
std::vector<ScreenId> ListPages() {
  std::vector<ScreenId> pages;
  for (ScreenId page : kCountryScreens) pages.push_back(page);
  for (ScreenId page : kEventScreens) pages.push_back(page);
  return pages;
}

// Strips blanks from both ends only, so inner ones survive, as in "L- HEAVYWGT". Text that is all
// blanks becomes empty.
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// Where the page's body shows a heading: its column and row, or {0, 0}.
std::pair<int, int> FindHeading(const FramedScreen& f, const std::string& heading) {
  // Goes from the top down, so the first row containing the text wins.
  for (int row = 4; row <= 19; ++row) {
    const std::string text = f.Text(row, 6, 74);
    const size_t at = text.find(heading);
    // The text read starts at column 6, so offset 0 is column 6. A heading at column 30 is found
    // at offset 24, and 24 + 6 gives 30 again.
    if (at != std::string::npos) return {static_cast<int>(at) + 6, row};
  }
  // No screen row is numbered 0, so callers can test the row alone to see that the search failed.
  return {0, 0};
}

// Everything a page may show must stay in its regions: body text within column 74, prompts
// within column 41, nothing on rows 24 and 25.
TEST(KeywordScreensTest, TextStaysInItsRegions) {
  for (ScreenId page : ListPages()) {
    // A fresh screen for each page keeps one page's text from hiding or causing a failure on the
    // next.
    FramedScreen f;
    f.Show(page);
    // A full key-word row is 68 columns wide from column 7 and so ends at 74; column 75 is the
    // first one that an overlong row would reach.
    for (int row = 3; row <= 19; ++row) EXPECT_TRUE(f.Blank(row, 75, 75)) << ScreenLabel(page);
    for (int row = 4; row <= 19; ++row) EXPECT_TRUE(f.Blank(row, 6, 6)) << ScreenLabel(page);
    // Prompts start at column 5. The longest, the one naming SUMMER GAMES, has 37 characters and
    // ends at column 41.
    for (int row = 21; row <= 23; ++row) {
      EXPECT_TRUE(f.Blank(row, 1, 4)) << ScreenLabel(page);
      EXPECT_TRUE(f.Blank(row, 42, 80)) << ScreenLabel(page);
    }
    EXPECT_TRUE(f.Blank(24, 1, 80));
    EXPECT_TRUE(f.Blank(25, 1, 80));
    // The 40 columns read are 7 blanks, the 25 characters of the title and 8 blanks, which puts
    // the title's first letter at column 28.
    EXPECT_EQ(f.Text(2, 21, 60),
              std::string(7, ' ') + "K E Y   W O R D   L I S T" + std::string(8, ' '));
  }
}

TEST(KeywordScreensTest, HeadingsAreUnderlinedExactly) {
  for (size_t p = 0; p < EventPages().size(); ++p) {
    FramedScreen f;
    f.Show(kEventScreens[p]);
    for (const KeywordSection& section : EventPages()[p].sections) {
      const int length = static_cast<int>(std::strlen(section.heading));
      const auto [first, row] = FindHeading(f, section.heading);
      // Stops the test here, since the checks below would otherwise read around row 0.
      ASSERT_NE(row, 0) << section.heading;
      const int last = first + length - 1;
      EXPECT_EQ(f.Text(row + 1, first, last), std::string(length, '-'));
      // Comparing the whole trimmed row, not just the heading's columns, proves that nothing else
      // shares the row; the next check does the same for the underline.
      EXPECT_EQ(Trimmed(f.Text(row, 6, 74)), section.heading);
      EXPECT_EQ(Trimmed(f.Text(row + 1, 6, 74)), std::string(length, '-'));
    }
  }
  for (ScreenId page : kCountryScreens) {
    FramedScreen f;
    f.Show(page);
    // 23 blanks from column 6 put the heading at column 29; with its 22 characters and 24 more
    // blanks the text fills all 69 columns.
    EXPECT_EQ(f.Text(4, 6, 74),
              std::string(23, ' ') + "Country Code Key Words" + std::string(24, ' '));
    EXPECT_EQ(f.Text(5, 6, 74), std::string(23, ' ') + std::string(22, '-') + std::string(24, ' '));
  }
}

// Reads the cells back from the screen: each list row holds up to three cells at columns 7,
// 30 and 53, a designator field of seven columns, a blank and a key word of up to 14.
TEST(KeywordScreensTest, CellsAsReadFromTheScreen) {
  // Maps the field as shown to the designator in the table. Three characters are centred with two
  // blanks on each side; six characters start at the field's first column and leave one blank at
  // the right.
  const std::map<std::string, std::string> kFields = {
      {"  -M-  ", "-M-"}, {"  -W-  ", "-W-"},     {"  -B-  ", "-B-"},
      {"  -P-  ", "-P-"}, {"-M-/-W-", "-M-/-W-"}, {"-M-/-W ", "-M-/-W"}};
  for (size_t p = 0; p < EventPages().size(); ++p) {
    FramedScreen f;
    f.Show(kEventScreens[p]);
    for (const KeywordSection& section : EventPages()[p].sections) {
      // Rounds up to whole rows of three: 7 cells give (7 + 2) / 3 = 3 rows.
      const int rows = static_cast<int>((section.cells.size() + 2) / 3);
      const int heading_row = FindHeading(f, section.heading).second;
      ASSERT_NE(heading_row, 0) << section.heading;
      for (int r = 0; r < rows; ++r) {
        const int row = heading_row + 2 + r;
        for (int c = 0; c < 3; ++c) {
          const int column = 7 + 23 * c;
          const std::string field = f.Text(row, column, column + 6);
          const std::string word = Trimmed(f.Text(row, column + 8, column + 21));
          // A short last row leaves its unused cells blank, and then the key-word columns must be
          // blank as well. Leaving here also keeps the table lookup below from running past the
          // end of the list.
          if (field == std::string(7, ' ')) {
            EXPECT_EQ(word, "") << ScreenLabel(kEventScreens[p]) << " row " << row;
            continue;
          }
          // Must come before kFields.at(), which throws on a field that is not in the map.
          ASSERT_TRUE(kFields.count(field)) << "'" << field << "' row " << row;
          EXPECT_EQ(f.Text(row, column + 7, column + 7), " ");
          // The key word has to begin right after the separating blank; trimming alone would hide
          // a word shifted to the right.
          EXPECT_NE(f.Text(row, column + 8, column + 8), " ");
          // For the third cell, column + 22 would be 75, outside the body, so only the first two
          // cells have a gap to check.
          if (c < 2) {
            EXPECT_EQ(f.Text(row, column + 22, column + 22), " ") << word;
          }
          // Cells fill the grid row by row: r = 2 and c = 1 is cell 7.
          const KeywordCell& cell = section.cells[3 * r + c];
          EXPECT_EQ(word, cell.keyword);
          EXPECT_EQ(kFields.at(field), cell.designator);
        }
      }
    }
  }
}

TEST(KeywordScreensTest, RowsFromTheExamples) {
  struct Row {
    ScreenId page;
    int row, first, last;
    const char* text;
  };
  // Literal rows, independent of the vocabulary tables, so a wrong table entry shows up here even
  // though the cell test would agree with it.
  const Row kRows[] = {
      {ScreenId::kCountries1, 6, 7, 73,
       " Argentina........ARG   Australia........AUS   Austria..........AUT"},
      {ScreenId::kCountries1, 13, 8, 27, "Holland..........HOL"},
      {ScreenId::kCountries1, 17, 54, 73, "Netherlands......HOL"},
      {ScreenId::kCountries2, 6, 7, 73,
       " North Korea......PRK   Norway...........NOR   New Zealand......NZL"},
      {ScreenId::kCountries2, 13, 7, 74, " Yugoslavia.......YUG   Zimbabwe.........ZIM"},
      {ScreenId::kBicyclingBoxing, 6, 7, 74,
       "  -M-   1000-M*SPR-SCR   -M-   1000-M*TIME-TR   -M-   1000-M*I-PURS "},
      {ScreenId::kFencingGymnastics, 6, 53, 74, "  -M-   EPEE-I        "},
      {ScreenId::kJudoRowing, 13, 7, 74,
       "  -W-   QUAD-SCULLS-WC -M-/-W- 2-OAR-SHELL-WO -M-/-W- 2-OAR-SHELL-WC"},
      {ScreenId::kTrackAndField, 14, 7, 74,
       "-M-/-W- DISCUS-THROW     -W-   SHOT-PUT         -M-   SHOT-PUT      "},
      {ScreenId::kWeightLiftingFreestyle, 8, 30, 51, "  -M-   L- HEAVYWGT   "},
      {ScreenId::kAlpineBiathlonSledding, 14, 53, 74, "-M-/-W  LUGE-SINGLES  "},
  };
  for (const Row& r : kRows) {
    FramedScreen f;
    f.Show(r.page);
    std::string expected = r.text;
    // Lets a row's text omit its trailing blanks. The Yugoslavia row has 44 characters and is
    // padded to the 68 columns from 7 to 74.
    expected.resize(r.last - r.first + 1, ' ');
    EXPECT_EQ(f.Text(r.row, r.first, r.last), expected) << ScreenLabel(r.page) << " row " << r.row;
  }
}

// The way back that a page's prompt names is the screen its Esc leads to, and the cursor
// waits after the prompt.
TEST(KeywordScreensTest, ReturnPromptNamesWhereEscLeads) {
  // Both summer menus are called SUMMER GAMES in the prompts, so this test cannot tell which of
  // the two a page returns to.
  const std::map<ScreenId, std::string> kMenuNames = {{ScreenId::kMainMenu, "Main Menu"},
                                                      {ScreenId::kSummerMenu1, "SUMMER GAMES"},
                                                      {ScreenId::kSummerMenu2, "SUMMER GAMES"},
                                                      {ScreenId::kWinterMenu, "WINTER MENU"}};
  std::vector<ScreenId> pages = ListPages();
  // The two information screens are not list pages but carry the same kind of prompt.
  pages.push_back(ScreenId::kSyntaxHelp);
  pages.push_back(ScreenId::kPrimaryKeyWords);
  for (ScreenId page : pages) {
    FramedScreen f;
    f.Show(page);
    // Takes the target from the navigation table, so prompt and key table cannot drift apart. at()
    // throws if Esc leads to a screen without a name above.
    const std::string back =
        "Press <Esc> to return to " + kMenuNames.at(NextScreen(page, key::kEsc));
    EXPECT_EQ(f.Text(23, 1, 4 + back.size()), "    " + back) << ScreenLabel(page);
    EXPECT_EQ(f.CursorRow(), 23);
    // The prompt starts at column 5, so the cursor rests just past its end: 34 characters for Main
    // Menu leave it at column 39. This holds only while the return prompt is the last thing
    // written.
    EXPECT_EQ(f.CursorColumn(), 5 + static_cast<int>(back.size()));
  }
}

// The second showing goes over the first, so leftovers or text that depends on the earlier
// contents would change the dump.
TEST(KeywordScreensTest, DrawingTwiceGivesTheSameScreen) {
  for (ScreenId page : ListPages()) {
    FramedScreen f;
    f.Show(page);
    const std::string once = f.screen.Dump();
    f.Show(page);
    EXPECT_EQ(f.screen.Dump(), once) << ScreenLabel(page);
  }
}

TEST(KeywordScreensTest, LabelsMatchThePageTables) {
  for (size_t p = 0; p < EventPages().size(); ++p) {
    // Screen labels carry padding blanks that the table labels lack, hence the trimming.
    EXPECT_EQ(Trimmed(ScreenLabel(kEventScreens[p])), EventPages()[p].label);
  }
  for (size_t p = 0; p < CountryPages().size(); ++p) {
    EXPECT_EQ(Trimmed(ScreenLabel(kCountryScreens[p])), CountryPages()[p].label);
  }
  // This label is the one with a leading blank, which trimming hides, so its exact cells are
  // checked here.
  FramedScreen f;
  f.Show(ScreenId::kSkatingNordicSkiing);
  EXPECT_EQ(f.Text(1, 1, 19), " MEN_W1            ");
}

}  // namespace
}  // namespace mdx
