/*
 * Feeds small hand-written medal tables through the database builder and checks the exact text,
 * error or report that comes back. Each build test passes CSV rows to the fixture, which adds the
 * header, pairs the summer and winter texts with their season letters and builds against the
 * vocabulary taken from the page tables. A successful result carries the database text and a
 * report; a failed one is checked through its error message. The last test skips the build and
 * puts candidate key words straight to the rule check. Because the vocabulary is the real one, an
 * edit to the page tables can change the codes, key words and order expected here.
 */
#include "database/database_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vocabulary/vocabulary_tables.h"

namespace mdx {
namespace {

const char kHeader[] = "Year,City,Sport,Discipline,Athlete,Country,Gender,Event,Medal\n";

// GoogleTest constructs a new fixture for each test, so no state passes from one build to another.
class DatabaseBuilderTest : public ::testing::Test {
 protected:
  // Both files are passed even when a test has no winter rows; the winter text is then the header
  // alone, which must count as a valid, empty table. Leaving out last_games gives the default
  // limit, under which rows of 1984 are kept and later ones are only counted.
  BuildResult Build(const std::string& summer, const std::string& winter = "",
                    int last_games = kDefaultLastGames) {
    // The letter beside each file name supplies the season, since the rows have no column for it.
    // It comes out as the (S) or (W) mark of the record.
    std::vector<SourceFile> sources = {{"summer.csv", 'S', kHeader + summer},
                                       {"winter.csv", 'W', kHeader + winter}};
    return BuildDatabase(sources, vocabulary_, last_games);
  }

  Vocabulary vocabulary_ = Vocabulary::FromPages(EventPages(), CountryCells());
};

// Covers sorting and rewriting together. In 1928 the summer record precedes the winter one, and in
// the 1984 marathon -M- precedes -W-. Names are upper-cased and reduced to ASCII (Ä becomes A),
// and the source's NED becomes the pages' HOL.
TEST_F(DatabaseBuilderTest, WritesOrderedFixedColumnRecords) {
  // Out of order on purpose: later year first, bronze before gold, women before men.
  BuildResult result = Build(
      "1984,Los Angeles,Athletics,Athletics,\"BENOIT, Joan\",USA,Women,Marathon,Gold\n"
      "1972,Munich,Athletics,Athletics,\"WOLDE, Mamo\",ETH,Men,Marathon,Bronze\n"
      "1972,Munich,Athletics,Athletics,\"LISMONT, Karel\",BEL,Men,Marathon,Silver\n"
      "1972,Munich,Athletics,Athletics,\"SHORTER, Frank Charles\",USA,Men,Marathon,Gold\n"
      "1984,Los Angeles,Athletics,Athletics,\"LOPES, Carlos\",POR,Men,Marathon,Gold\n"
      "1928,Amsterdam,Athletics,Athletics,\"WEINGÄRTNER, Hermann\",NED,Men,100M,Gold\n"
      "2012,London,Athletics,Athletics,\"KIPROTICH, Stephen\",UGA,Men,Marathon,Gold\n",
      "1928,St.Moritz,Skating,Speed skating,\"THUNBERG, Clas\",FIN,Men,500M,Gold\n");
  // Stops the test on a failed build and prints the builder's own message, which says more than a
  // mismatch against an empty database would.
  ASSERT_TRUE(result.ok) << result.error;
  // The whole text is compared, so padding and the CRLF after each record count too. The key word
  // fills 14 columns and the medal 6, each followed by a blank: MARATHON has 8 letters, hence 6
  // blanks of padding and 1 separator before GOLD. Counting from 0, the medal starts at column 28,
  // the country at 35 and the name at 39.
  EXPECT_EQ(result.database,
            "1928 (S) -M- 100-M*DASH     GOLD   HOL WEINGARTNER, HERMANN\r\n"
            "1928 (W) -M- 500-M*SP-SK    GOLD   FIN THUNBERG, CLAS\r\n"
            "1972 (S) -M- MARATHON       GOLD   USA SHORTER, FRANK CHARLES\r\n"
            "1972 (S) -M- MARATHON       SILVER BEL LISMONT, KAREL\r\n"
            "1972 (S) -M- MARATHON       BRONZE ETH WOLDE, MAMO\r\n"
            "1984 (S) -M- MARATHON       GOLD   POR LOPES, CARLOS\r\n"
            "1984 (S) -W- MARATHON       GOLD   USA BENOIT, JOAN\r\n");
  // Eight rows went in, seven summer and one winter. The 2012 row is left out of the database but
  // still counted as a later row, so the two figures add up to the input.
  EXPECT_EQ(result.report.records, 7);
  EXPECT_EQ(result.report.later_rows, 1);
}

// The later Games are a choice of the build: up to the source's last, under the same rules (a
// name that meant another event before 1984 is filed anew, a medal the source gives without a
// country keeps blanks in its column).
TEST_F(DatabaseBuilderTest, TheLaterGamesUpToTheSourcesLast) {
  // The same source text can lead to different key words by year. "Individual Time Trial" gives
  // I-RDRCE in 1932 but ROAD-TIME-TR in 2008, and the 56 kg bantamweight text gives L-BANTAMWGT in
  // 1984 but L-56KG in 2004.
  const std::string summer =
      "1932,Los Angeles,Cycling,Cycling Road,\"PAVESI, Attilio\",ITA,Men,Individual Time "
      "Trial,Gold\n"
      "2008,Beijing,Cycling,Cycling Road,\"CANCELLARA, Fabian\",SUI,Men,Individual Time "
      "Trial,Gold\n"
      "2008,Beijing,Athletics,Athletics,\"WANSIRU, Samuel Kamau\",KEN,Men,Marathon,Gold\n"
      "2012,London,Athletics,Athletics,Pending,,Women,1500M,Gold\n"
      // One code per country: TTO and SGP are the source's codes of 2012 for TRI and SIN.
      "2012,London,Athletics,Athletics,\"WALCOTT, Keshorn\",TTO,Men,Javelin Throw,Gold\n"
      "2012,London,Table Tennis,Table Tennis,\"FENG, Tian Wei\",SGP,Women,Singles,Bronze\n"
      // One key word per class: the 56 kg class of 2000-2012 whatever the source calls it.
      "1984,Los Angeles,Weightlifting,Weightlifting,\"WU, Shude\",CHN,Men,\"- 56KG, Total "
      "(Bantamweight)\",Gold\n"
      "2004,Athens,Weightlifting,Weightlifting,\"MUTLU, Halil\",TUR,Men,\"- 56KG, Total "
      "(Bantamweight)\",Gold\n"
      "2012,London,Weightlifting,Weightlifting,\"OM, Yun Chol\",PRK,Men,-56KG,Gold\n";
  // The source files the relay athlete under Women, yet the record must carry -B-, because the
  // event decides the designator here and not the athlete's gender.
  const std::string winter =
      "2014,Sochi,Luge,Luge,\"GEISENBERGER, Natalie\",GER,Women,Mixed "
      "Relay,Gold\n"
      // A name that holds a Games mark would be found by a search for the mark.
      "1998,Nagano,Skating,Short Track Speed Skating,\"YANG (S), Yang\",CHN,Women,500M,"
      "Silver\n";
  BuildResult by_default = Build(summer, winter);
  ASSERT_TRUE(by_default.ok) << by_default.error;
  EXPECT_EQ(by_default.database,
            "1932 (S) -M- I-RDRCE        GOLD   ITA PAVESI, ATTILIO\r\n"
            "1984 (S) -M- L-BANTAMWGT    GOLD   CHN WU, SHUDE\r\n");
  // Of the eleven rows, nine summer and two winter, just those of 1932 and 1984 fall within the
  // default limit.
  EXPECT_EQ(by_default.report.later_rows, 9);

  BuildResult to_2014 = Build(summer, winter, 2014);
  ASSERT_TRUE(to_2014.ok) << to_2014.error;
  // The designator does not sort a whole year: in 2012 the women's 1500 metres stands before the
  // men's javelin, so the event's place comes first. The pending medal keeps three blanks where
  // the country would be, so its name still starts at column 39.
  EXPECT_EQ(to_2014.database,
            "1932 (S) -M- I-RDRCE        GOLD   ITA PAVESI, ATTILIO\r\n"
            "1984 (S) -M- L-BANTAMWGT    GOLD   CHN WU, SHUDE\r\n"
            "1998 (W) -W- 500-M*SH-TRK   SILVER CHN YANG (S.), YANG\r\n"
            "2004 (S) -M- L-56KG         GOLD   TUR MUTLU, HALIL\r\n"
            "2008 (S) -M- ROAD-TIME-TR   GOLD   SUI CANCELLARA, FABIAN\r\n"
            "2008 (S) -M- MARATHON       GOLD   KEN WANSIRU, SAMUEL KAMAU\r\n"
            "2012 (S) -W- 1500-M*RUN     GOLD       PENDING\r\n"
            "2012 (S) -M- JAVELIN-THROW  GOLD   TRI WALCOTT, KESHORN\r\n"
            "2012 (S) -M- L-56KG         GOLD   PRK OM, YUN CHOL\r\n"
            "2012 (S) -W- TABLE-TENN-SGL BRONZE SIN FENG, TIAN WEI\r\n"
            "2014 (W) -B- LUGE-RELAY     GOLD   GER GEISENBERGER, NATALIE\r\n");
  EXPECT_EQ(to_2014.report.later_rows, 0);
  // The row without a country is written to the database and also listed here, in a short form
  // that leaves out season and designator.
  EXPECT_EQ(to_2014.report.without_country,
            std::vector<std::string>{"2012 1500-M*RUN GOLD PENDING"});
  // The added dot turns "(S)" into "(S.)", which a search for the season mark no longer matches.
  // The report keeps both spellings, the first already in upper case.
  EXPECT_EQ(to_2014.report.rewritten_names,
            std::vector<std::string>{"YANG (S), YANG -> YANG (S.), YANG"});
  std::string report = FormatReport(to_2014.report);
  // The earliest row in this input is of 1932, yet the range starts at 1896, so the first year
  // printed does not come from the rows.
  EXPECT_NE(report.find("Records written: 11 (Games 1896-2014; 0 rows of later Games"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("\n  YANG (S), YANG -> YANG (S.), YANG\n"), std::string::npos) << report;

  // The Games named are those held up to the year asked for.
  BuildResult to_2008 = Build(summer, winter, 2008);
  ASSERT_TRUE(to_2008.ok) << to_2008.error;
  // The six are the rows of 1932, 1984, 1998, 2004 and the two of 2008. The four rows of 2012 and
  // the one of 2014 make up the five later ones.
  EXPECT_EQ(to_2008.report.records, 6);
  EXPECT_EQ(to_2008.report.later_rows, 5);
  BuildResult to_2010 = Build(summer, winter, 2010);
  ASSERT_TRUE(to_2010.ok) << to_2010.error;
  EXPECT_EQ(to_2010.report.records, 6);
  // The input has no Games of 2010, so the same six records result and the report names 2008, the
  // last year with rows, rather than the limit passed in.
  EXPECT_EQ(to_2010.report.last_games, 2008);

  // A limit beyond the newest row, here 2014, must fail the build instead of quietly giving a
  // shorter database. The default limit is not refused in this way: the next test expects success
  // from a table that ends in 1912.
  BuildResult too_late = Build(summer, winter, 2016);
  EXPECT_FALSE(too_late.ok);
  EXPECT_EQ(too_late.error, "the source's last Games are of 2014: it has no Games up to 2016");
}

// Within a year and a page's section, the listed key words come first in page order, then the
// new ones by name; a sport without a section comes after all sections.
TEST_F(DatabaseBuilderTest, NewKeyWordsFollowTheListedOnes) {
  // The rows arrive with the event that belongs last at the top, so input order cannot produce the
  // expected result.
  BuildResult result = Build(
      "1912,Stockholm,Tug of War,Tug of War,\"A, B\",SWE,Men,Tug Of War,Gold\n"
      "1912,Stockholm,Athletics,Athletics,\"GOULDING, George\",CAN,Men,10000M Walk,Gold\n"
      "1912,Stockholm,Athletics,Athletics,\"MCARTHUR, Kennedy\",RSA,Men,Marathon,Gold\n"
      "1912,Stockholm,Athletics,Athletics,\"KOLEHMAINEN, Hannes\",FIN,Men,10000M,Gold\n");
  ASSERT_TRUE(result.ok) << result.error;
  // Plain sorting by name would put 10K-M*WALK before MARATHON; it comes after because it is a new
  // key word and MARATHON a listed one. TUG-OF-WAR, whose sport has no section, closes the year.
  // RSA is also rewritten to the pages' SAF.
  EXPECT_EQ(result.database,
            "1912 (S) -M- 10K-M*RUN      GOLD   FIN KOLEHMAINEN, HANNES\r\n"
            "1912 (S) -M- MARATHON       GOLD   SAF MCARTHUR, KENNEDY\r\n"
            "1912 (S) -M- 10K-M*WALK     GOLD   CAN GOULDING, GEORGE\r\n"
            "1912 (S) -M- TUG-OF-WAR     GOLD   SWE A, B\r\n");
}

TEST_F(DatabaseBuilderTest, ReportsMalformedRowsWithFileAndLine) {
  struct Case {
    const char* name;
    std::string summer;
    const char* where;
  };
  const Case cases[] = {
      {"missing field", "1972,Munich,Athletics,Athletics,\"WOLDE, Mamo\",ETH,Men,Marathon\n",
       "summer.csv:2:"},
      {"stray quote",
       "1972,Munich,Athletics,Athletics,\"WOLDE, Mamo\",ETH,Men,Marathon,Gold\n"
       "1972,Munich,Athletics,Athletics,LIS\"MONT,BEL,Men,Marathon,Silver\n",
       "summer.csv:3:"},
      {"bad medal", "1972,Munich,Athletics,Athletics,X,ETH,Men,Marathon,Golden\n", "summer.csv:2:"},
      {"bad year", "19x2,Munich,Athletics,Athletics,X,ETH,Men,Marathon,Gold\n", "summer.csv:2:"},
      {"bad gender", "1972,Munich,Athletics,Athletics,X,ETH,Mixed,Marathon,Gold\n",
       "summer.csv:2:"},
      {"bad country", "1972,Munich,Athletics,Athletics,X,Ethiopia,Men,Marathon,Gold\n",
       "summer.csv:2:"},
      {"no ASCII form", "1972,Munich,Athletics,Athletics,\"ВОЛДЕ, Мамо\",ETH,Men,Marathon,Gold\n",
       "summer.csv:2:"},
      {"two events under one key word",
       "1972,Munich,Weightlifting,Weightlifting,A,URS,Men,\"91 - 110KG, Total "
       "(Heavyweight)\",Gold\n"
       "1972,Munich,Weightlifting,Weightlifting,B,URS,Men,\"+ 90KG, Total (Heavyweight)\",Gold\n",
       "summer.csv:3:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildResult result = Build(c.summer);
    EXPECT_FALSE(result.ok);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a test for a prefix.
    EXPECT_EQ(result.error.rfind(c.where, 0), 0u) << result.error;
    // A failed build hands back no partial text, even when valid rows came before the bad one, as
    // in the stray quote case.
    EXPECT_TRUE(result.database.empty());
  }
}

TEST_F(DatabaseBuilderTest, ListsEveryEventTheMapDoesNotKnow) {
  BuildResult result = Build(
      "1900,Paris,Athletics,Athletics,A,FRA,Men,Sack Race,Gold\n"
      "1900,Paris,Athletics,Athletics,B,FRA,Men,Sack Race,Silver\n"
      "1900,Paris,Athletics,Athletics,C,FRA,Men,Egg And Spoon,Gold\n");
  ASSERT_FALSE(result.ok);
  EXPECT_NE(result.error.find("2 source events"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("summer.csv:2: (S) Athletics / Men / Sack Race"), std::string::npos);
  EXPECT_NE(result.error.find("summer.csv:4: (S) Athletics / Men / Egg And Spoon"),
            std::string::npos);
}

// Two rows fall within the default limit and two are of 1988. The later rows must add nothing to
// the new or listed events, but they still help to explain why a listing has no records.
TEST_F(DatabaseBuilderTest, ReportsNewKeyWordsAndListedOnesWithoutRecords) {
  BuildResult result = Build(
      "1900,Paris,Tug of War,Tug of War,A,SWE,Men,Tug Of War,Gold\n"
      "1972,Munich,Athletics,Athletics,\"SHORTER, Frank\",USA,Men,Marathon,Gold\n"
      "1988,Seoul,Athletics,Athletics,\"MOTA, Rosa\",POR,Women,Marathon,Gold\n"
      "1988,Seoul,Athletics,Athletics,X,URS,Women,Heptathlon,Gold\n");
  ASSERT_TRUE(result.ok) << result.error;
  const BuildReport& report = result.report;
  ASSERT_EQ(report.new_events.size(), 1u);
  EXPECT_EQ(report.new_events[0].keyword, "TUG-OF-WAR");
  ASSERT_EQ(report.listed_events.size(), 1u);
  EXPECT_EQ(report.listed_events[0].keyword, "MARATHON");

  // Returns the reason of the first entry that matches both fields. The fallback text lets a test
  // state that a listing is absent from the report.
  auto reason_for = [](const std::vector<UnusedListing>& list, const std::string& designator,
                       const std::string& keyword) {
    for (const UnusedListing& u : list) {
      if (u.designator == designator && u.keyword == keyword) return u.reason;
    }
    return std::string("(not reported)");
  };
  // The women's marathon has its only row in 1988, so the builder can tell an event that comes too
  // late from one the source lacks altogether, such as SLALOM in this input.
  EXPECT_EQ(reason_for(report.unused_categories, "-W-", "MARATHON"),
            "the source holds this event only after 1984");
  EXPECT_EQ(reason_for(report.unused_keywords, "", "SLALOM"), "the source holds no such event");
  // The men's record of 1972 is enough for the key word as a whole to count as used, although its
  // -W- category is reported as unused. Entries for whole key words have an empty designator.
  EXPECT_EQ(reason_for(report.unused_keywords, "", "MARATHON"), "(not reported)");
  std::string text = FormatReport(report);
  EXPECT_NE(text.find("Records written: 2"), std::string::npos) << text;
  EXPECT_NE(text.find("TUG-OF-WAR"), std::string::npos);
}

TEST_F(DatabaseBuilderTest, AnOpenEventOrAMixedCrewIsOnePodiumUnderOneDesignator) {
  // The source gives each athlete's own gender: a woman in an open class or an open shooting
  // event, and the woman of a mixed pair, carry their event's designator all the same.
  BuildResult result = Build(
      "1928,Amsterdam,Sailing,Sailing,\"HERIOT, Virginie\",FRA,Women,8M,Gold\n"
      "1928,Amsterdam,Sailing,Sailing,\"DE WIT, M.\",NED,Men,8M,Silver\n"
      "1928,Amsterdam,Sailing,Sailing,\"LANDQVIST, Carl\",SWE,Men,8M,Bronze\n"
      "1976,Montreal,Shooting,Shooting,\"BASSHAM, Lance Robert\",USA,Men,"
      "50M Rifle 3 Positions (3X40 Shots),Gold\n"
      "1976,Montreal,Shooting,Shooting,\"THOMPSON-MURDOCK, Margaret\",USA,Women,"
      "50M Rifle 3 Positions (3X40 Shots),Silver\n"
      "1976,Montreal,Shooting,Shooting,\"SEIBOLD, Werner\",FRG,Men,"
      "50M Rifle 3 Positions (3X40 Shots),Bronze\n"
      "1984,Los Angeles,Shooting,Shooting,\"WU, Xiao-Xuan\",CHN,Women,"
      "50M Rifle 3 Positions (3X20 Shots),Gold\n"
      "1912,Stockholm,Tennis,Tennis,\"KÖRING, Dora\",GER,Women,Mixed Doubles,Gold\n"
      "1912,Stockholm,Tennis,Tennis,\"SCHOMBURGK, Heinrich\",GER,Men,Mixed Doubles,Gold\n");
  ASSERT_TRUE(result.ok) << result.error;
  // If the athlete's gender decided, the 1928 gold would stand under -W- and its silver and bronze
  // under -M-, so a search with either designator would show a broken podium. The rifle event of
  // 1984 with 3X20 shots is a women's event of its own and keeps -W-.
  EXPECT_EQ(result.database,
            "1912 (S) -P- TENNIS-MIXED   GOLD   GER KORING, DORA\r\n"
            "1912 (S) -P- TENNIS-MIXED   GOLD   GER SCHOMBURGK, HEINRICH\r\n"
            "1928 (S) -M- 8-M*CLASS      GOLD   FRA HERIOT, VIRGINIE\r\n"
            "1928 (S) -M- 8-M*CLASS      SILVER HOL DE WIT, M.\r\n"
            "1928 (S) -M- 8-M*CLASS      BRONZE SWE LANDQVIST, CARL\r\n"
            "1976 (S) -M- SB-RIFLE-3POS  GOLD   USA BASSHAM, LANCE ROBERT\r\n"
            "1976 (S) -M- SB-RIFLE-3POS  SILVER USA THOMPSON-MURDOCK, MARGARET\r\n"
            "1976 (S) -M- SB-RIFLE-3POS  BRONZE FRG SEIBOLD, WERNER\r\n"
            "1984 (S) -W- STD-RIFLE      GOLD   CHN WU, XIAO-XUAN\r\n");

  // Every decision that is not the athletes' gender is in the report, with the women of the
  // open events by name; the women's own event of 1984 is not a decision.
  const std::vector<DesignatorDecision>& decisions = result.report.designator_decisions;
  // The size is asserted first because the checks below index into the list. The entries do not
  // follow the years: the tennis event of 1912 comes last.
  ASSERT_EQ(decisions.size(), 3u);
  EXPECT_EQ(decisions[0].keyword, "8-M*CLASS");
  EXPECT_EQ(decisions[0].designator, Designator::kMen);
  // For an open event filed under -M-, this names the women among its medallists, with year, medal
  // and country.
  EXPECT_EQ(decisions[0].other_gender,
            (std::vector<std::string>{"1928 GOLD FRA HERIOT, VIRGINIE"}));
  EXPECT_EQ(decisions[1].keyword, "SB-RIFLE-3POS");
  EXPECT_EQ(decisions[1].other_gender,
            (std::vector<std::string>{"1976 SILVER USA THOMPSON-MURDOCK, MARGARET"}));
  EXPECT_EQ(decisions[2].keyword, "TENNIS-MIXED");
  EXPECT_EQ(decisions[2].designator, Designator::kPairs);
  EXPECT_EQ(decisions[2].men_records, 1);
  EXPECT_EQ(decisions[2].women_records, 1);
  std::string text = FormatReport(result.report);
  // The four records are one woman in the sailing class, one in the rifle event and both partners
  // of the tennis pair. Men in the open events are not counted, since -M- agrees with their
  // gender.
  EXPECT_NE(text.find("Designators that are not the athletes' gender: 3 events, 4 records"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("    1928 GOLD FRA HERIOT, VIRGINIE\n"), std::string::npos) << text;
  // Passing false as the second argument leaves the athletes' names out of the report text.
  EXPECT_EQ(FormatReport(result.report, false).find("HERIOT"), std::string::npos);
}

// The key word column sets the length limit: 14 letters pass and 15 fail. Other refusals protect
// searching, which matches text anywhere in a line: X-M-Y would turn up under the designator -M-,
// A(S)B under the season mark, and GIANT-SLALOM-X under the listed SLALOM.
TEST_F(DatabaseBuilderTest, NewKeyWordsKeepThePagesRules) {
  struct Case {
    const char* keyword;
    bool allowed;
  };
  const Case cases[] = {
      {"TUG-OF-WAR", true},
      {"10K-M*KYK(2)", true},
      {"ABCDEFGHIJKLMN", true},
      {"ABCDEFGHIJKLMNO", false},
      {"", false},
      {"EQ-HIGH-JUMP", false},
      {"T-HORIZ-BAR", false},
      {"GIANT-SLALOM-X", false},
      {"1/4-MI*RACE", false},
      {"T-PURS-1908", false},
      {"TWO WORDS", false},
      {"-LEADING", false},
      {"X-M-Y", false},
      {"A(S)B", false},
      {"NAMELESS\x80", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    // An empty string means that no fault was found. Just acceptance or refusal is compared, so a
    // refused word may break more than one rule.
    EXPECT_EQ(NewKeywordFault(c.keyword, vocabulary_).empty(), c.allowed);
  }
}

}  // namespace
}  // namespace mdx
