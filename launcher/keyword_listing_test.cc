/*
 * Compares the whole text that ListKeywords returns with an expected string, so column widths, row
 * order and the wording of the header all count. One small database covers runs of years, both
 * seasons, two designators of one key word and a line that is no record.
 */
#include "launcher/keyword_listing.h"

#include <gtest/gtest.h>

#include <string>

namespace mdx {
namespace {

// TUG-OF-WAR is left off the page on purpose, so that one listed row has neither the star nor a
// page label.
constexpr KeywordCell kCells[] = {{"-M-/-W-", "MARATHON"}, {"-M-", "STAR-CLASS"}};
constexpr KeywordSection kSections[] = {{"Summer Games - Test", kCells}};
constexpr KeywordPage kPages[] = {{"MEN_S6", 'S', kSections}};

TEST(KeywordListingTest, EachKeyWordAndDesignatorWithItsRecordsYearsAndPage) {
  // Runs are judged against the summer Games present here, 1904, 1908, 1912, 1920 and 1984: the
  // men's marathon has no 1920 record, so its run ends at 1912 and 1984 stands alone.
  const std::string database =
      "1904 (S) -M- MARATHON       GOLD   USA HICKS, THOMAS\r\n"
      "1908 (S) -M- MARATHON       GOLD   USA HAYES, JOHN\r\n"
      "1908 (S) -M- TUG-OF-WAR     GOLD   GBR A\r\n"
      "1908 (S) -M- TUG-OF-WAR     GOLD   GBR B\r\n"
      "1912 (S) -M- MARATHON       GOLD   RSA MCARTHUR, KENNETH\r\n"
      "1912 (S) -M- STAR-CLASS     GOLD   USA X\r\n"
      "1920 (S) -M- TUG-OF-WAR     GOLD   GBR C\r\n"
      "1924 (W) -M- TUG-OF-WAR     GOLD   GBR D\r\n"  // not a real one: two seasons
      "1984 (S) -W- MARATHON       GOLD   USA BENOIT, JOAN\r\n"
      "1984 (S) -M- MARATHON       GOLD   POR LOPES, CARLOS\r\n"
      "not a record\r\n";
  EXPECT_EQ(ListKeywords(database, kPages),
            "Games 1904-1984: 3 event key words in 10 records; the 2 marked * are on\n"
            "the pages of mdxhelp, the others are found all the same; one line each:\n"
            "  KEY WORD       DES RECORDS  PAGE    YEARS\n"
            "* MARATHON       -M-      4  MEN_S6  (S) 1904-1912, 1984\n"
            "* MARATHON       -W-      1  MEN_S6  (S) 1984\n"
            "* STAR-CLASS     -M-      1  MEN_S6  (S) 1912\n"
            "  TUG-OF-WAR     -M-      4          (S) 1908, 1920; (W) 1924\n");
}

// A file without records (a database variable naming some other file) lists no Games, only
// that it holds nothing.
TEST(KeywordListingTest, AFileWithoutRecordsSaysSo) {
  for (const std::string database : {"", "not a record\r\nnor this\r\n"}) {
    EXPECT_EQ(ListKeywords(database, kPages),
              "The database holds no records: it has no event key words.\n");
  }
}

}  // namespace
}  // namespace mdx
