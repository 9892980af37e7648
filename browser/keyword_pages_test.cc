/*
 * The vocabulary tables are checked for totals, paging order, text lengths and uniqueness. The
 * expected counts are written out here, so adding or removing a key word or country means changing
 * them too.
 */
#include "keyword_pages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

namespace mdx {
namespace {

TEST(KeywordPagesTest, EventCellsPerDesignator) {
  std::map<std::string, int> by_designator;
  int cells = 0;
  for (const KeywordPage& page : EventPages()) {
    for (const KeywordSection& section : page.sections) {
      for (const KeywordCell& cell : section.cells) {
        ++by_designator[cell.designator];
        ++cells;
      }
    }
  }
  // The six designator counts below add up to this total: 121 + 50 + 1 + 22 + 6 + 2 = 202.
  EXPECT_EQ(cells, 202);
  EXPECT_EQ(by_designator["-M-"], 121);
  EXPECT_EQ(by_designator["-M-/-W-"], 50);
  EXPECT_EQ(by_designator["-M-/-W"], 1);
  EXPECT_EQ(by_designator["-W-"], 22);
  EXPECT_EQ(by_designator["-B-"], 6);
  EXPECT_EQ(by_designator["-P-"], 2);
  // Reading a missing key through operator[] would insert it, but the six read above are all
  // expected, so a seventh entry means an unknown designator.
  EXPECT_EQ(by_designator.size(), 6u);
}

TEST(KeywordPagesTest, PagesInPagingOrder) {
  const char* labels[] = {"MEN_S1", "MEN_S2", "MEN_S3", "MEN_S4", "MEN_S5", "MEN_S6",
                          "MEN_S7", "MEN_S8", "MEN_S9", "MEN_W1", "MEN_W2"};
  ASSERT_EQ(EventPages().size(), std::size(labels));
  for (size_t i = 0; i < std::size(labels); ++i) {
    EXPECT_STREQ(EventPages()[i].label, labels[i]);
    // The fifth character of a label, as the 'S' in "MEN_S1", doubles as the season.
    EXPECT_EQ(EventPages()[i].season, labels[i][4]);
  }
}

TEST(KeywordPagesTest, KeywordsAreShortAndUniquePerDesignator) {
  std::set<std::pair<std::string, std::string>> seen;
  for (const KeywordPage& page : EventPages()) {
    for (const KeywordSection& section : page.sections) {
      for (const KeywordCell& cell : section.cells) {
        EXPECT_LE(std::strlen(cell.keyword), 14u) << cell.keyword;
        // insert reports false for a pair already present. The same key word may recur under a
        // different designator.
        EXPECT_TRUE(seen.insert({cell.designator, cell.keyword}).second) << cell.keyword;
      }
    }
  }
}

TEST(KeywordPagesTest, CountryCellsAndCodes) {
  ASSERT_EQ(CountryCells().size(), 59u);
  std::set<std::string> codes;
  for (const CountryCell& cell : CountryCells()) {
    EXPECT_EQ(std::strlen(cell.code), 3u) << cell.name;
    EXPECT_LE(std::strlen(cell.name), 16u) << cell.name;
    codes.insert(cell.code);
  }
  // One fewer than the cells: exactly one code is shared by two entries.
  EXPECT_EQ(codes.size(), 58u);
  ASSERT_EQ(CountryPages().size(), 2u);
  EXPECT_EQ(CountryPages()[0].cells.size() + CountryPages()[1].cells.size(), 59u);
  // Comparing addresses shows that the first page is a view of the start of the full list, not a
  // copy.
  EXPECT_EQ(CountryPages()[0].cells.data(), CountryCells().data());
  EXPECT_STREQ(CountryPages()[1].cells[0].name, "North Korea");
}

TEST(KeywordPagesTest, ExampleMedalist) {
  EXPECT_STREQ(PrimaryExampleMedalist().first_name, "Al");
  EXPECT_STREQ(PrimaryExampleMedalist().surname, "Oerter");
}

}  // namespace
}  // namespace mdx
