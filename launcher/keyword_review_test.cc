#include "launcher/keyword_review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mdx {
namespace {

using Words = std::vector<std::string>;

std::string Record(const std::string& designator, const std::string& keyword) {
  std::string field = keyword + std::string(14 - keyword.size(), ' ');
  return "1984 (S) " + designator + " " + field + " GOLD   USA DOE, JOHN\r\n";
}

TEST(KeywordReview, SomeLineHoldsAsTheFinderFinds) {
  const std::string text =
      "1984 (S) -M- MARATHON       GOLD   POR LOPES, CARLOS\r\n"
      "1984 (S) -W- MARATHON       GOLD   USA BENOIT, JOAN\n";
  struct Case {
    const char* keyword;
    bool held;
  };
  const Case cases[] = {
      {"marathon", true},   {"Lopes, Carlos", true},   {"L.PES", true},
      {"XYZ/benoit", true}, {"\"-w- mara", true},      {"a//b", false},
      {"JOAN1984", false},  {"CARLOS.", false},  // "." is no line end
      {"MARATHONS", false}, {"BENOIT, JOANNA", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SomeLineHolds(text, c.keyword), c.held) << c.keyword;
}

TEST(KeywordReview, ADesignatorAndAnEventOfTheDatabaseEndWithTheColumnsBlank) {
  const std::string text =
      Record("-W-", "500-M*KYK") + Record("-W-", "500-M*KYK(2)") + Record("-M-", "L- HEAVYWGT");
  EXPECT_EQ(AsExactEvent("-W- 500-M*KYK", text), "-W- 500-M*KYK ");
  EXPECT_EQ(AsExactEvent("-w- 500-m*kyk(2)", text), "-w- 500-m*kyk(2) ");
  EXPECT_EQ(AsExactEvent("-M- L- HEAVYWGT", text), "-M- L- HEAVYWGT ");
  for (const char* same : {"-M- 500-M*KYK", "-W- 500-M*KY", "-W- 500-M*KYK ", "-W-  500-M*KYK",
                           "500-M*KYK", "-X- 500-M*KYK", "-W-"}) {
    EXPECT_EQ(AsExactEvent(same, text), same);
  }
}

TEST(KeywordReview, NearestEventKeywordsInPageOrderForTies) {
  const std::string text = Record("-M-", "WATER-POLO") + Record("-M-", "J-HEAVYWGT") +
                           Record("-M-", "HEAVYWGT") + Record("-M-", "LT-HEAVYWGT") +
                           Record("-M-", "F-HEAVYWGT") + Record("-M-", "MARATHON");
  // The pages list LT-HEAVYWGT, HEAVYWGT (boxing) before J-HEAVYWGT (judo), F-HEAVYWGT.
  EXPECT_EQ(NearestEventKeywords("heavyweight", text, EventPages(), 5),
            (Words{"HEAVYWGT", "J-HEAVYWGT", "F-HEAVYWGT", "LT-HEAVYWGT"}));
  EXPECT_EQ(NearestEventKeywords("heavyweight", text, EventPages(), 2),
            (Words{"HEAVYWGT", "J-HEAVYWGT"}));
  EXPECT_EQ(NearestEventKeywords("waterpolo", text, EventPages(), 5), Words{"WATER-POLO"});
  // Near is fewer edits than three fifths of the longer word: five of ten letters, not six.
  EXPECT_EQ(NearestEventKeywords("waterxxxxx", text, EventPages(), 5), Words{"WATER-POLO"});
  EXPECT_EQ(NearestEventKeywords("watexxxxxx", text, EventPages(), 5), Words{});
  EXPECT_EQ(NearestEventKeywords("ZATOPEK", text, EventPages(), 5), Words{});
  EXPECT_EQ(NearestEventKeywords("-m- heavyweight", text, EventPages(), 1), Words{"HEAVYWGT"});
}

TEST(KeywordReview, AccentedLettersInTheDatabasesAscii) {
  EXPECT_EQ(InDatabaseLetters("Zátopek"), "ZAtopek");
  EXPECT_EQ(InDatabaseLetters("WEINGÄRTNER"), "WEINGARTNER");
  EXPECT_EQ(InDatabaseLetters("Lebrère  x"), "LebrEre  x");  // blanks kept
  EXPECT_EQ(InDatabaseLetters("plain"), "plain");
  EXPECT_EQ(InDatabaseLetters("Z\xE1topek"), "Z\xE1topek");
}

}  // namespace
}  // namespace mdx
