// Checks the built MEDALDEX database as a whole against its source tables and the vocabulary:
// nothing dropped, every line a well-formed record, the order, and the vocabulary.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/csv_reader.h"
#include "database/database_builder.h"
#include "database/record.h"
#include "database/vocabulary.h"
#include "vocabulary/source_countries.h"
#include "vocabulary/vocabulary_tables.h"

namespace mdx {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One record split at its fixed columns.
struct Fields {
  std::string year, season, designator, keyword, medal, country, athlete;
};

Fields Split(const std::string& line) {
  auto trimmed = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  return {line.substr(0, 4),
          line.substr(5, 3),
          line.substr(9, 3),
          trimmed(line.substr(13, 14)),
          trimmed(line.substr(28, 6)),
          line.substr(35, 3),
          line.size() > 39 ? line.substr(39) : ""};
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// What the finder's line AND search finds: lines holding every key word, case folded.
std::vector<std::string> LinesWithAll(const std::vector<std::string>& lines,
                                      const std::vector<std::string>& keywords) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    std::string folded = Lower(line);
    bool all = std::all_of(keywords.begin(), keywords.end(), [&](const std::string& k) {
      return folded.find(Lower(k)) != std::string::npos;
    });
    if (all) found.push_back(line);
  }
  return found;
}

class DatabaseInvariantsTest : public ::testing::Test {
 protected:
  static bool Built() { return std::string(MEDALDEX_DATABASE_PATH) != ""; }
  static void SetUpTestSuite() {
    if (!Built()) return;
    text_ = new std::string(ReadFile(MEDALDEX_DATABASE_PATH));
    lines_ = new std::vector<std::string>();
    size_t start = 0;
    while (start < text_->size()) {
      size_t end = text_->find("\r\n", start);
      if (end == std::string::npos) end = text_->size();
      lines_->push_back(text_->substr(start, end - start));
      start = end + 2;
    }
    for (const char* name : {"summer.csv", "winter.csv"}) {
      std::string source = ReadFile(std::string(MEDALDEX_SOURCE_PATH) + "/" + name);
      sources_.push_back({name, name[0] == 's' ? 'S' : 'W', source});
    }
  }
  void SetUp() override {
    if (!Built()) GTEST_SKIP() << "built without the source tables, so without a database";
    if (MEDALDEX_LAST_GAMES != kDefaultLastGames) {
      GTEST_SKIP() << "built through " << MEDALDEX_LAST_GAMES
                   << ": these checks are of the default database";
    }
  }
  static void TearDownTestSuite() {
    delete text_;
    delete lines_;
  }

  static inline std::string* text_ = nullptr;
  static inline std::vector<std::string>* lines_ = nullptr;
  static inline std::vector<SourceFile> sources_;
  Vocabulary vocabulary_ = Vocabulary::FromPages(EventPages(), CountryCells());
};

TEST_F(DatabaseInvariantsTest, OneRecordPerSourceRowOfTheGamesTo1984) {
  size_t rows = 0;
  for (const SourceFile& source : sources_) {
    CsvResult csv = ParseCsv(source.text);
    ASSERT_TRUE(csv.ok);
    for (size_t i = 1; i < csv.rows.size(); ++i) {
      if (std::stoi(csv.rows[i].fields[0]) <= kDefaultLastGames) ++rows;
    }
  }
  EXPECT_EQ(rows, 20289u);
  EXPECT_EQ(lines_->size(), rows);
}

TEST_F(DatabaseInvariantsTest, IsExactlyWhatTheBuilderMakesOfTheSource) {
  BuildResult rebuilt = BuildDatabase(sources_, vocabulary_);
  ASSERT_TRUE(rebuilt.ok) << rebuilt.error;
  EXPECT_TRUE(rebuilt.database == *text_) << "the database is out of date or not reproducible";
}

TEST_F(DatabaseInvariantsTest, EveryLineIsAPrintableFixedColumnRecord) {
  ASSERT_FALSE(text_->empty());
  EXPECT_EQ(text_->substr(text_->size() - 2), "\r\n");
  const std::set<std::string> years = {"1896", "1900", "1904", "1906", "1908", "1912", "1920",
                                       "1924", "1928", "1932", "1936", "1948", "1952", "1956",
                                       "1960", "1964", "1968", "1972", "1976", "1980", "1984"};
  for (const std::string& line : *lines_) {
    SCOPED_TRACE(line);
    ASSERT_GE(line.size(), kNameColumn);
    ASSERT_LE(line.size(), kMaxRecordLength);
    for (char c : line) ASSERT_TRUE(c >= ' ' && c <= '~') << "byte " << int(c);
    EXPECT_NE(line.back(), ' ');
    Fields f = Split(line);
    EXPECT_TRUE(years.count(f.year));
    EXPECT_TRUE(f.season == "(S)" || f.season == "(W)");
    EXPECT_TRUE(f.designator == "-M-" || f.designator == "-W-" || f.designator == "-P-" ||
                f.designator == "-B-");
    EXPECT_TRUE(f.medal == "GOLD" || f.medal == "SILVER" || f.medal == "BRONZE");
    EXPECT_EQ(line[4], ' ');
    EXPECT_EQ(line[8], ' ');
    EXPECT_EQ(line[12], ' ');
    EXPECT_EQ(line[27], ' ');
    EXPECT_EQ(line[34], ' ');
    EXPECT_EQ(line[38], ' ');
    EXPECT_FALSE(f.athlete.empty());
    for (char c : f.athlete) EXPECT_FALSE(c >= 'a' && c <= 'z');
    // Designators and seasons stand in their columns only, so searching them finds nothing else.
    for (const char* mark : {"-M-", "-W-", "-P-", "-B-"}) {
      EXPECT_EQ(line.find(mark, 13), std::string::npos) << mark;
    }
    EXPECT_EQ(line.find("(S)", 9), std::string::npos);
    EXPECT_EQ(line.find("(W)", 9), std::string::npos);
  }
}

TEST_F(DatabaseInvariantsTest, RecordsAreOrderedByYearSeasonEventAndMedal) {
  const std::map<std::string, int> medal_rank = {{"GOLD", 0}, {"SILVER", 1}, {"BRONZE", 2}};
  std::set<std::string> events_seen;  // year, season, designator, key word
  std::string previous_event;
  std::string previous_games;
  int previous_medal = 0;
  for (const std::string& line : *lines_) {
    SCOPED_TRACE(line);
    Fields f = Split(line);
    std::string games = f.year + f.season;
    EXPECT_LE(previous_games, games);  // "(S)" sorts before "(W)"
    std::string event = games + f.designator + f.keyword;
    int medal = medal_rank.at(f.medal);
    if (event != previous_event) {
      EXPECT_TRUE(events_seen.insert(event).second) << "event records not together";
    } else {
      EXPECT_LE(previous_medal, medal);
    }
    previous_games = games;
    previous_event = event;
    previous_medal = medal;
  }
}

TEST_F(DatabaseInvariantsTest, KeyWordsAreListedOrNewWithoutAListedOneInside) {
  BuildResult rebuilt = BuildDatabase(sources_, vocabulary_);
  ASSERT_TRUE(rebuilt.ok) << rebuilt.error;
  std::set<std::string> keywords_in_database;
  for (const std::string& line : *lines_) {
    Fields f = Split(line);
    keywords_in_database.insert(f.keyword);
    if (vocabulary_.Find(f.keyword) == nullptr) {
      EXPECT_EQ(NewKeywordFault(f.keyword, vocabulary_), "") << f.keyword;
    }
  }
  // Every listed key word finds records unless the report says why not.
  std::set<std::string> explained;
  for (const UnusedListing& u : rebuilt.report.unused_keywords) {
    EXPECT_FALSE(u.reason.empty());
    explained.insert(u.keyword);
  }
  for (const ListedKeyword& listed : vocabulary_.keywords()) {
    EXPECT_TRUE(keywords_in_database.count(listed.keyword) || explained.count(listed.keyword))
        << listed.keyword;
  }
  EXPECT_EQ(keywords_in_database.count("EPEE-I"), 1u);
}

TEST_F(DatabaseInvariantsTest, CountriesCarryThePagesCodes) {
  std::set<std::string> codes;
  for (const std::string& line : *lines_) codes.insert(Split(line).country);
  // Source codes that the pages spell differently are gone, and the pages' codes are there.
  const char* renamed[] = {"NED", "ESP", "RSA", "TCH", "ROU", "MAR", "IRI", "EUA"};
  for (const char* source : renamed) {
    const char* name = PageCountryName(source);
    ASSERT_NE(name, nullptr) << source;
    const char* code = vocabulary_.CountryCode(name);
    ASSERT_NE(code, nullptr) << name;
    EXPECT_TRUE(codes.count(code)) << code;
    EXPECT_FALSE(codes.count(source)) << source;
  }
  // Records of the source, each with the code a user reads on the country pages. A code
  // changed on a page changes the database with it, so these are written out.
  const char* records[] = {
      "1984 (S) -M- 400-M*DASH     SILVER CIV TIACOH, GABRIEL",
      "1964 (S) -M- J-OPEN         GOLD   HOL GEESINK, ANTONIUS JOHANNES",
      "1984 (S) -M- 470CM-CLASS    GOLD   SPN DORESTE, LUIS",
      "1924 (S) -M- L-LIGHTWGT     BRONZE CZE DURDYS, BOHUMIL",
      "1956 (S) -M- DISCUS-THROW   GOLD   USA OERTER, ALFRED",
  };
  for (const char* record : records) {
    EXPECT_NE(std::find(lines_->begin(), lines_->end(), record), lines_->end()) << record;
  }
}

TEST_F(DatabaseInvariantsTest, NamesAreFoundInEveryOrder) {
  MedalistExample example = PrimaryExampleMedalist();
  std::string first = example.first_name, last = example.surname;
  const std::vector<std::vector<std::string>> forms = {
      {first, last}, {last, first}, {last + ",", first}};
  std::vector<std::string> expected = LinesWithAll(*lines_, forms[0]);
  EXPECT_GE(expected.size(), 4u);
  for (const std::string& line : expected)
    EXPECT_NE(line.find("OERTER, ALFRED"), std::string::npos);
  for (const auto& form : forms) EXPECT_EQ(LinesWithAll(*lines_, form), expected);

  std::vector<std::string> shorter = LinesWithAll(*lines_, {"Frank", "Shorter"});
  EXPECT_EQ(shorter.size(), 2u);
  EXPECT_EQ(LinesWithAll(*lines_, {"Shorter,", "Frank"}), shorter);
}

// A podium split across designators shows as an event of one Games whose men's or women's
// records are not a whole podium of their own: no gold, or a gold and nothing after it.
// `no_gold` names the events of the source without a gold ("1912 (S) G-LT-HEAVYWGT").
void ExpectNoPodiumSplit(const std::vector<std::string>& lines,
                         const std::set<std::string>& no_gold) {
  struct Medals {
    int gold = 0, silver = 0, bronze = 0;
  };
  // (year, season, key word) -> designator -> medals
  std::map<std::string, std::map<std::string, Medals>> games_events;
  for (const std::string& line : lines) {
    Fields f = Split(line);
    Medals& m = games_events[f.year + " " + f.season + " " + f.keyword][f.designator];
    (f.medal == "GOLD" ? m.gold : f.medal == "SILVER" ? m.silver : m.bronze)++;
  }
  for (const auto& [event, by_designator] : games_events) {
    for (const auto& [designator, m] : by_designator) {
      SCOPED_TRACE(event + " " + designator);
      if (!no_gold.count(event)) {
        EXPECT_GT(m.gold, 0);
      }
      if (by_designator.size() > 1 && !no_gold.count(event)) {
        EXPECT_TRUE(m.silver > 0 || m.gold > 1);
      }
    }
  }
}

TEST_F(DatabaseInvariantsTest, NoPodiumIsSplitAcrossDesignators) {
  // The one event of the source without a gold: the light-heavyweight final of 1912 was
  // stopped after nine hours and both men were given silver.
  ExpectNoPodiumSplit(*lines_, {"1912 (S) G-LT-HEAVYWGT"});
}

TEST_F(DatabaseInvariantsTest, OpenEventsAndMixedCrewsShowOnePodium) {
  EXPECT_EQ(LinesWithAll(*lines_, {"1928", "8-M*CLASS", "-W-"}), std::vector<std::string>{});
  std::vector<std::string> eight_metre = LinesWithAll(*lines_, {"1928", "8-M*CLASS", "-M-"});
  // The source names only the owner of the French gold boat, then the Dutch and Swedish crews.
  ASSERT_EQ(eight_metre.size(), 13u);
  EXPECT_EQ(eight_metre[0], "1928 (S) -M- 8-M*CLASS      GOLD   FRA HERIOT, VIRGINIE");
  EXPECT_EQ(eight_metre[1].substr(0, 38), "1928 (S) -M- 8-M*CLASS      SILVER HOL");
  EXPECT_EQ(eight_metre[12].substr(0, 38), "1928 (S) -M- 8-M*CLASS      BRONZE SWE");
  EXPECT_EQ(LinesWithAll(*lines_, {"1976", "SB-RIFLE-3POS"}),
            (std::vector<std::string>{
                "1976 (S) -M- SB-RIFLE-3POS  GOLD   USA BASSHAM, LANCE ROBERT",
                "1976 (S) -M- SB-RIFLE-3POS  SILVER USA THOMPSON-MURDOCK, MARGARET",
                "1976 (S) -M- SB-RIFLE-3POS  BRONZE FRG SEIBOLD, WERNER",
            }));
  // Every sailing record is filed under -M-, the pages' designator of every yachting class.
  BuildResult rebuilt = BuildDatabase(sources_, vocabulary_);
  ASSERT_TRUE(rebuilt.ok) << rebuilt.error;
  std::set<std::string> open_with_women;
  for (const DesignatorDecision& d : rebuilt.report.designator_decisions) {
    if (d.designator == Designator::kMen) open_with_women.insert(d.keyword);
  }
  EXPECT_EQ(open_with_women, (std::set<std::string>{"5.5-M*CLASS", "6-M*CLASS", "7-M*CLASS",
                                                    "8-M*CLASS", "SB-RIFLE-3POS"}));
}

TEST_F(DatabaseInvariantsTest, TheMarathonOf1972HasItsThreeMedals) {
  EXPECT_EQ(LinesWithAll(*lines_, {"MARATHON", "1972"}),
            (std::vector<std::string>{
                "1972 (S) -M- MARATHON       GOLD   USA SHORTER, FRANK CHARLES",
                "1972 (S) -M- MARATHON       SILVER BEL LISMONT, KAREL",
                "1972 (S) -M- MARATHON       BRONZE ETH WOLDE, MAMO",
            }));
}

// The database of every Games the source holds, built here as a build through 2014 makes it.
class ThroughTheLastGamesTest : public ::testing::Test {
 protected:
  static constexpr int kLastGames = 2014;
  static void SetUpTestSuite() {
    if (std::string(MEDALDEX_SOURCE_PATH).empty()) return;
    for (const char* name : {"summer.csv", "winter.csv"}) {
      std::string source = ReadFile(std::string(MEDALDEX_SOURCE_PATH) + "/" + name);
      sources_.push_back({name, name[0] == 's' ? 'S' : 'W', source});
    }
    Vocabulary vocabulary = Vocabulary::FromPages(EventPages(), CountryCells());
    result_ = new BuildResult(BuildDatabase(sources_, vocabulary, kLastGames));
    lines_ = new std::vector<std::string>();
    std::istringstream text(result_->database);
    for (std::string line; std::getline(text, line);)
      lines_->push_back(line.substr(0, line.size() - 1));
  }
  static void TearDownTestSuite() {
    delete result_;
    delete lines_;
  }
  void SetUp() override {
    if (result_ == nullptr) GTEST_SKIP() << "built without the source tables";
    ASSERT_TRUE(result_->ok) << result_->error;
  }

  static inline std::vector<SourceFile> sources_;
  static inline BuildResult* result_ = nullptr;
  static inline std::vector<std::string>* lines_ = nullptr;
};

TEST_F(ThroughTheLastGamesTest, EveryRowOfTheSourceIsARecordOfAtMost79Columns) {
  size_t rows = 0;
  std::set<std::string> source_codes;
  for (const SourceFile& source : sources_) {
    CsvResult csv = ParseCsv(source.text);
    ASSERT_TRUE(csv.ok);
    rows += csv.rows.size() - 1;
    for (size_t i = 1; i < csv.rows.size(); ++i) source_codes.insert(csv.rows[i].fields[5]);
  }
  EXPECT_EQ(lines_->size(), rows);
  EXPECT_EQ(result_->report.later_rows, 0);
  std::set<std::string> page_codes;
  for (const CountryCell& cell : CountryCells()) page_codes.insert(cell.code);
  for (const std::string& line : *lines_) {
    SCOPED_TRACE(line);
    ASSERT_GE(line.size(), kNameColumn);
    ASSERT_LE(line.size(), kMaxRecordLength);
    for (char c : line) ASSERT_TRUE(c >= ' ' && c <= '~') << "byte " << int(c);
    std::string code = Split(line).country;
    // Blanks where the source gives no country (a medal pending or taken away).
    if (code == "   ") code = "";
    EXPECT_TRUE(page_codes.count(code) || source_codes.count(code)) << code;
    // Designators and Games marks stand in their columns only, as in the default database.
    for (const char* mark : {"-M-", "-W-", "-P-", "-B-"}) {
      EXPECT_EQ(line.find(mark, 13), std::string::npos) << mark;
    }
    EXPECT_EQ(line.find("(S)", 9), std::string::npos);
    EXPECT_EQ(line.find("(W)", 9), std::string::npos);
  }
}

// One code per country and one key word per event across all Games: the source's second
// codes of 2012 are gone, and the 56 kg class of 2000-2012 is L-56KG in every year, whatever
// the source calls it.
TEST_F(ThroughTheLastGamesTest, OneCodePerCountryAndOneKeyWordPerWeightClass) {
  std::map<std::string, std::set<int>> years_of;  // key word -> years
  std::set<std::string> codes;
  for (const std::string& line : *lines_) {
    Fields f = Split(line);
    codes.insert(f.country);
    if (f.designator == "-M-") years_of[f.keyword].insert(std::stoi(f.year));
  }
  for (const char* second : {"TTO", "SGP"}) EXPECT_FALSE(codes.count(second)) << second;
  EXPECT_EQ(years_of["L-56KG"], (std::set<int>{2000, 2004, 2008, 2012}));
  EXPECT_LE(*years_of["L-BANTAMWGT"].rbegin(), 1996);
  EXPECT_NE(std::find(lines_->begin(), lines_->end(),
                      "2012 (S) -M- JAVELIN-THROW  GOLD   TRI WALCOTT, KESHORN"),
            lines_->end());
  // The weight classes named by their limit since 2000 and the named classes before them
  // never share a year.
  for (const auto& [keyword, years] : years_of) {
    if (keyword.size() < 4 || keyword.compare(keyword.size() - 2, 2, "KG") != 0) continue;
    if (keyword.rfind("L-", 0) != 0 && keyword.rfind("F-", 0) != 0 && keyword.rfind("G-", 0) != 0)
      continue;
    SCOPED_TRACE(keyword);
    if (keyword == "L-100KG") continue;  // the pages' first-heavyweight class, 1980-1996
    EXPECT_GE(*years.begin(), 2000);
  }
  EXPECT_EQ(std::count(result_->report.rewritten_names.begin(),
                       result_->report.rewritten_names.end(), "YANG (S), YANG -> YANG (S.), YANG"),
            1);
}

TEST_F(ThroughTheLastGamesTest, NoPodiumIsSplitAcrossDesignators) {
  ExpectNoPodiumSplit(*lines_,
                      {"1912 (S) G-LT-HEAVYWGT",
                       // golds taken away after the Games
                       "2000 (S) 100-M*DASH", "2000 (S) 1600-M*RELAY", "2008 (S) I-RDRCE"});
}

// Every event of the added Games has its places: a gold, then a silver unless two or more
// share the gold, then a bronze unless the places above fill three. Medallists are counted by
// country, so a tie within one team or nation shows as a missing place; those, and the medals
// taken away or filed under the other gender by the source, are named here.
TEST_F(ThroughTheLastGamesTest, TheAddedGamesGivePodiumsOrNamedTies) {
  const std::map<std::string, std::string> named = {
      {"1988 (S) -M- HORIZ-BAR", "two gymnasts of URS share the gold"},
      {"1992 (S) -M- L-LT-HEAVYWGT", "the bronze was taken away"},
      {"2000 (S) -W- 100-M*DASH", "the gold was taken away"},
      {"2000 (S) -M- 1600-M*RELAY", "the gold was taken away"},
      {"2000 (S) -M- 50-M*FRSTYL", "two swimmers of USA share the gold"},
      {"2000 (S) -W- MARATHON", "the source files the bronze medallist as a man"},
      {"2002 (W) -M- 10-K*XC-PURS", "the gold was taken away"},
      {"2004 (S) -W- TENNIS-DOUBLES", "the source files the silver medallists as men"},
      {"2008 (S) -W- 100-M*DASH", "two sprinters of JAM share the silver"},
      {"2008 (S) -M- I-RDRCE", "the silver was taken away"},
  };
  std::map<std::string, std::map<std::string, std::set<std::string>>> places;
  for (const std::string& line : *lines_) {
    Fields f = Split(line);
    if (std::stoi(f.year) <= kDefaultLastGames) continue;
    places[f.year + " " + f.season + " " + f.designator + " " + f.keyword][f.medal].insert(
        f.country);
  }
  std::set<std::string> unexplained;
  for (auto& [event, medals] : places) {
    size_t gold = medals["GOLD"].size(), silver = medals["SILVER"].size();
    size_t bronze = medals["BRONZE"].size();
    bool podium = gold >= 1 && (silver >= 1 || gold >= 2) && (bronze >= 1 || gold + silver >= 3);
    if (!podium && !named.count(event)) unexplained.insert(event);
    if (podium && named.count(event)) ADD_FAILURE() << event << " is a podium after all";
  }
  EXPECT_EQ(unexplained, std::set<std::string>{});
}

// The default database is the same whichever last Games a build could have chosen: the later
// Games only add records after it.
TEST_F(ThroughTheLastGamesTest, BeginsWithTheDefaultDatabase) {
  Vocabulary vocabulary = Vocabulary::FromPages(EventPages(), CountryCells());
  BuildResult by_default = BuildDatabase(sources_, vocabulary);
  ASSERT_TRUE(by_default.ok) << by_default.error;
  EXPECT_EQ(result_->database.substr(0, by_default.database.size()), by_default.database);
}

}  // namespace
}  // namespace mdx
