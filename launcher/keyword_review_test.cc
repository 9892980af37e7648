#include "launcher/keyword_review.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mdx {
namespace {

using Words = std::vector<std::string>;

std::string Record(const std::string& designator, const std::string& keyword) {
  // The key word may have at most 14 characters, since the unsigned subtraction would wrap;
  // "500-M*KYK" (9) gets 5 blanks.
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
  // "a//b" is not held although MARATHON contains an "a": an empty alternative spoils the whole
  // key word.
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
  // This key word holds a blank itself, so only the blank after the designator separates the two.
  EXPECT_EQ(AsExactEvent("-M- L- HEAVYWGT", text), "-M- L- HEAVYWGT ");
  for (const char* same : {"-M- 500-M*KYK", "-W- 500-M*KY", "-W- 500-M*KYK ", "-W-  500-M*KYK",
                           "500-M*KYK", "-X- 500-M*KYK", "-W-"}) {
    EXPECT_EQ(AsExactEvent(same, text), same);
  }
}

// A sport's name, or an event's as the source names it, lists its event key words of the
// database; other words get the nearest (never CURLING for boxing, nor L-100KG for 100m).
TEST(KeywordReview, NoRecordNotesBySportEventOrNearness) {
  const std::string text = Record("-M-", "HEAVYWGT") + Record("-M-", "FLYWGT") +
                           Record("-M-", "CURLING") + Record("-M-", "L-100KG") +
                           Record("-W-", "100-M*DASH") + Record("-M-", "100-M*FRSTYL");
  struct Case {
    const char* typed;
    const char* note;
  };
  const Case cases[] = {
      {"boxing",
       "mdx: no record holds \"boxing\"; the event key words of boxing: FLYWGT, HEAVYWGT\n"},
      {"100m",
       "mdx: no record holds \"100m\"; the event key words of 100m: 100-M*FRSTYL,\n"
       "  100-M*DASH\n"},
      {"taekwondo", "mdx: no record holds \"taekwondo\"; the Games 1984 have no taekwondo\n"},
      {"curlng", "mdx: no record holds \"curlng\"; nearest event key words: CURLING\n"},
      // notes that repeat a long word typed go on in lines of at most 79 columns
      {"100M Running Deer, Double Shots",
       "mdx: no record holds \"100M Running Deer, Double Shots\"; the Games 1984 have no\n"
       "  100M Running Deer, Double Shots\n"},
      {"-M- 100-M*FRSTYL-R-100-M*FRSTYL",
       "mdx: no record holds \"-M- 100-M*FRSTYL-R-100-M*FRSTYL\"; nearest event key\n"
       "  words: 100-M*FRSTYL\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NoRecordNote(c.typed, c.typed, text, EventPages()), c.note) << c.typed;
  }
  // a long list goes on in lines of at most 79 columns
  std::string many;
  for (const char* keyword : {"100-M*FRSTYL", "200-M*FRSTYL", "400-M*FRSTYL", "800-M*FRSTYL",
                              "1500-M*FRSTYL", "100-M*BKSTRK", "200-M*BKSTRK", "100-M*BRSTRK"}) {
    many += Record("-M-", keyword);
  }
  const std::string note = NoRecordNote("swimming", "swimming", many, EventPages());
  EXPECT_GT(std::count(note.begin(), note.end(), '\n'), 1) << note;
  for (size_t start = 0, end; (end = note.find('\n', start)) != std::string::npos;
       start = end + 1) {
    EXPECT_LE(end - start, 79u) << note;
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
  // in capitals, as the finder's header shows them and the database writes them
  EXPECT_EQ(InDatabaseLetters("Zátopek"), "ZATOPEK");
  EXPECT_EQ(InDatabaseLetters("Čáslavská"), "CASLAVSKA");
  EXPECT_EQ(InDatabaseLetters("Lebrère  x"), "LEBRERE  X");  // blanks kept
  // a letter with two usual ASCII forms is searched in both
  EXPECT_EQ(InDatabaseLetters("WEINGÄRTNER"), "WEINGARTNER/WEINGAERTNER");
  EXPECT_EQ(InDatabaseLetters("Bjørndalen"), "BJORNDALEN/BJOERNDALEN");
  // but not where that form would be longer than the finder takes
  EXPECT_EQ(InDatabaseLetters(std::string(30, 'X') + "ø"), std::string(30, 'X') + "O");
  // a key word with alternatives or a quote of its own keeps its syntax
  EXPECT_EQ(InDatabaseLetters("Bjørn/Dæhlie"), "BJORN/DAEHLIE");
  EXPECT_EQ(InDatabaseLetters("plain"), "plain");
  EXPECT_EQ(InDatabaseLetters("Z\xE1topek"), "Z\xE1topek");
}

}  // namespace
}  // namespace mdx
