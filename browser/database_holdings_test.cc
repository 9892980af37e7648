#include "browser/database_holdings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "browser/bounds.h"
#include "vocabulary/vocabulary_tables.h"

namespace mdx {
namespace {

// One record line in the builder's columns.
std::string Record(int year, char season, const char* designator, const std::string& keyword) {
  char line[128];
  std::snprintf(line, sizeof line, "%d (%c) %s %-14s GOLD   USA DOE, JANE\r\n", year, season,
                designator, keyword.c_str());
  return line;
}

// A group's cells as "designator keyword" texts.
std::vector<std::string> Shown(const DatabaseHoldings& holdings, HeldGroup group) {
  std::vector<std::string> shown;
  for (const HeldCell& cell : holdings.cells(group)) {
    shown.push_back(std::string(cell.designator) + " " + cell.keyword);
  }
  return shown;
}

TEST(DatabaseHoldingsTest, GroupsTheKeyWordsOnNoPageBySeasonAndGames) {
  const std::string database =
      "not a record\n" + Record(1908, 'S', "-M-", "TUG-OF-WAR") +
      Record(1972, 'S', "-M-", "MARATHON") + Record(1924, 'W', "-M-", "MIL-PATROL") +
      Record(1996, 'S', "-W-", "BEACH-VOLLEY") + Record(1996, 'S', "-M-", "BEACH-VOLLEY") +
      Record(1900, 'S', "-M-", "WATER-POLO") + Record(2000, 'S', "-W-", "WATER-POLO") +
      Record(2008, 'S', "-M-", "MARATHON") + Record(1994, 'W', "-B-", "FIG-SK-TEAM") +
      Record(1994, 'W', "-M-", "FIG-SK-TEAM") + Record(1994, 'W', "-W-", "FIG-SK-TEAM") +
      Record(1998, 'W', "-P-", "FIG-SK-TEAM") + Record(2002, 'W', "-M-", "SLALOM");
  const DatabaseHoldings holdings = ReadHoldings(database);
  EXPECT_EQ(holdings.later_years, (std::vector<int>{1994, 1996, 1998, 2000, 2002, 2008}));
  EXPECT_EQ(holdings.later_spans[0].first, 1996);
  EXPECT_EQ(holdings.later_spans[0].last, 2008);
  EXPECT_EQ(holdings.later_spans[1].first, 1994);
  EXPECT_EQ(holdings.later_spans[1].last, 2002);
  // A key word held before and after the pages' years is a later one, with every designator;
  // the pages' key words (MARATHON, SLALOM) are on none of these.
  EXPECT_EQ(Shown(holdings, HeldGroup::kLaterSummer),
            (std::vector<std::string>{"-M-/-W- BEACH-VOLLEY", "-M-/-W- WATER-POLO"}));
  // Four designators take two cells, two to a cell, in the order the pages give them.
  EXPECT_EQ(Shown(holdings, HeldGroup::kLaterWinter),
            (std::vector<std::string>{"-M-/-W- FIG-SK-TEAM", "-P-/-B- FIG-SK-TEAM"}));
  EXPECT_EQ(Shown(holdings, HeldGroup::kOtherSummer), (std::vector<std::string>{"-M- TUG-OF-WAR"}));
  EXPECT_EQ(Shown(holdings, HeldGroup::kOtherWinter), (std::vector<std::string>{"-M- MIL-PATROL"}));
}

// Without Games after the pages' years the database holds nothing the pages do not show,
// whatever key words it has: the screens stay as they are.
TEST(DatabaseHoldingsTest, NothingWithoutLaterGames) {
  for (const std::string& database :
       {std::string(), std::string("1984\r\n"),
        Record(1908, 'S', "-M-", "TUG-OF-WAR") + Record(1984, 'W', "-M-", "MIL-PATROL")}) {
    const DatabaseHoldings holdings = ReadHoldings(database);
    EXPECT_TRUE(holdings.later_years.empty());
    for (const auto& cells : holdings.groups) EXPECT_TRUE(cells.empty());
  }
}

// Records that the builder cannot have written are skipped whole; lines of any length and any
// bytes are read without harm.
TEST(DatabaseHoldingsTest, SkipsWhatIsNoRecord) {
  const std::string long_name(100000, 'X');
  const std::string database =
      Record(1988, 'S', "-X-", "BAD-DESIGNATOR") +
      Record(1992, 'S', "-M-",
             "ODD\x01"
             "BYTE") +
      Record(1996, 'S', "-M-", "LATIN-\xe9") + "2000 (S) -M- SHORT\r\n" +
      "20X4 (S) -M- BAD-YEAR       GOLD\r\n" + std::string("\0\0\0\0\0\r\n", 7) +
      Record(2004, 'S', "-M-", "LONG-LINE").substr(0, 30) + long_name + "\n" +
      std::string(300000, '\xff') + "\n" + Record(1988, 'W', "-W-", "LF-ONLY").substr(0, 44) + "\n";
  const DatabaseHoldings holdings = ReadHoldings(database);
  EXPECT_EQ(holdings.later_years, (std::vector<int>{1988, 2004}));
  EXPECT_EQ(Shown(holdings, HeldGroup::kLaterSummer), (std::vector<std::string>{"-M- LONG-LINE"}));
  EXPECT_EQ(Shown(holdings, HeldGroup::kLaterWinter), (std::vector<std::string>{"-W- LF-ONLY"}));
}

// However many years and key words a file holds, the browser keeps what its pages show: the
// earliest later years the years page has room for, and a bounded number of pages of key
// words, the first in byte order.
TEST(DatabaseHoldingsTest, KeepsWhatThePagesHaveRoomFor) {
  std::string database;
  for (int year = 2999; year > 1984; --year) database += Record(year, 'S', "-M-", "EVERY-YEAR");
  for (int n = 0; n < 5000; ++n) database += Record(2000, 'W', "-M-", "KW-" + std::to_string(n));
  const DatabaseHoldings holdings = ReadHoldings(database);
  const size_t room = kMaxYearRows * kYearsPerRow - OlympicYears().size();
  ASSERT_EQ(holdings.later_years.size(), room);
  EXPECT_EQ(holdings.later_years.front(), 1985);
  EXPECT_EQ(holdings.later_years.back(), 1985 + static_cast<int>(room) - 1);
  const std::vector<HeldCell>& winter = holdings.cells(HeldGroup::kLaterWinter);
  EXPECT_EQ(winter.size(), kMaxHeldCells);
  EXPECT_STREQ(winter.front().keyword, "KW-0");
  EXPECT_STREQ(winter[1].keyword, "KW-1");
  EXPECT_STREQ(winter[2].keyword, "KW-10");
}

}  // namespace
}  // namespace mdx
