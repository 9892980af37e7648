// mdx as a user runs it: a process, the finder next to it, the database of the build.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/message_lines.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace mdx_test {
namespace {
using Lines = std::vector<std::string>;

// Runs mdx with the key words. MDX_DATABASE is emptied (an empty value counts as unset)
// unless a test names a database.
Outcome Mdx(const Lines& keywords, const std::string& database = "",
            const std::string& program = MDX_BINARY, const std::string& cwd = "") {
  Launch launch{.argv = {program}, .working_directory = cwd, .env = {"MDX_DATABASE=" + database}};
  launch.argv.insert(launch.argv.end(), keywords.begin(), keywords.end());
  return RunProgram(launch);
}

struct Output {
  Lines headers;  // the finder's "SEARCHING FOR: " and "+- Searching> " lines
  Lines records;  // everything else
  bool crlf = true;
};

Output Parse(const std::string& out) {
  Output parsed;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(start, end - start);
    if (line.empty() || line.back() != '\r') {
      parsed.crlf = false;
    } else {
      line.pop_back();
    }
    bool header = line.rfind("SEARCHING FOR: ", 0) == 0 || line.rfind("+- Searching> ", 0) == 0;
    (header ? parsed.headers : parsed.records).push_back(line);
    start = end + 1;
  }
  return parsed;
}

class MdxOnTheDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string(MEDALDEX_DATABASE_PATH).empty()) GTEST_SKIP() << "built without a database";
  }
};

TEST_F(MdxOnTheDatabase, TheMarathonOf1972GivesItsThreeMedalsAndTheFindersHeaders) {
  Outcome run = Mdx({"MARATHON", "1972"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  Output out = Parse(run.out);
  EXPECT_TRUE(out.crlf);
  EXPECT_EQ(out.records, (Lines{
                             "1972 (S) -M- MARATHON       GOLD   USA SHORTER, FRANK CHARLES",
                             "1972 (S) -M- MARATHON       SILVER BEL LISMONT, KAREL",
                             "1972 (S) -M- MARATHON       BRONZE ETH WOLDE, MAMO",
                         }));
  ASSERT_EQ(out.headers.size(), 2u);
  EXPECT_EQ(out.headers[0], "SEARCHING FOR: MARATHON, 1972,  - AND -");
  EXPECT_EQ(out.headers[1].rfind("+- Searching> ", 0), 0u);
  EXPECT_NE(out.headers[1].find("MEDALDEX.TXT"), std::string::npos);
}

TEST_F(MdxOnTheDatabase, ADesignatorFirstIsAKeyWordAndAPhraseWithOneNamesTheEvent) {
  struct Case {
    Lines keywords;
    std::string header;
    size_t records;
    std::string first;
  };
  const Case cases[] = {
      // the first key word without a "-" goes first; the finder's header shows the others
      {{"-W-", "MARATHON", "1984"},
       "SEARCHING FOR: MARATHON, 1984,  - AND -",
       3,
       "1984 (S) -W- MARATHON       GOLD   USA BENOIT, JOAN"},
      {{"-M- HEAVYWGT", "1964"},
       "SEARCHING FOR: 1964,  - AND -",
       4,
       "1964 (S) -M- HEAVYWGT       GOLD   USA FRAZIER, JOSEPH"},
      // HEAVYWGT, in any case, is the boxing alone; a part of it is found inside the classes
      // of other sports too
      {{"HEAVYWGT", "1964"},
       "SEARCHING FOR: 1964,  - AND -",
       4,
       "1964 (S) -M- HEAVYWGT       GOLD   USA FRAZIER, JOSEPH"},
      {{"heavywgt", "1964"},
       "SEARCHING FOR: 1964,  - AND -",
       4,
       "1964 (S) -M- HEAVYWGT       GOLD   USA FRAZIER, JOSEPH"},
      {{"heavy", "1964"}, "SEARCHING FOR: heavy, 1964,  - AND -", 33, ""},
      // every key word with a "-": the first is passed with the quote
      {{"-W-", "-P-"}, "SEARCHING FOR: \"-W-,  - AND -", 0, ""},
      // the podium of an open class and of an open shooting event under one designator
      {{"-M-", "1928", "8-M*CLASS"},
       "SEARCHING FOR: 1928, 8-M*CLASS,  - AND -",
       13,
       "1928 (S) -M- 8-M*CLASS      GOLD   FRA HERIOT, VIRGINIE"},
      {{"-W-", "1976", "SB-RIFLE-3POS"}, "SEARCHING FOR: 1976, SB-RIFLE-3POS,  - AND -", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keywords[0] + " " + c.keywords[1]);
    Outcome run = Mdx(c.keywords);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    Output out = Parse(run.out);
    ASSERT_FALSE(out.headers.empty());
    EXPECT_EQ(out.headers[0], c.header);
    EXPECT_EQ(out.records.size(), c.records);
    if (!c.first.empty() && !out.records.empty()) {
      EXPECT_EQ(out.records[0], c.first);
    }
  }
}

TEST_F(MdxOnTheDatabase, KeywordsListsEveryEventKeyWordOfTheDatabase) {
  if (MEDALDEX_LAST_GAMES != 1984) GTEST_SKIP() << "the figures are those of the default database";
  Outcome run = Mdx({"--keywords"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < run.out.size()) {
    size_t end = run.out.find('\n', start);
    lines.push_back(run.out.substr(start, end - start));
    start = end + 1;
  }
  ASSERT_GT(lines.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_LE(lines[i].size(), 80u) << lines[i];
  EXPECT_EQ(lines[0].rfind("Games 1896-1984: 413 event key words in 20289 records; the 201 "
                           "marked *",
                           0),
            0u)
      << lines[0];
  // The record counts of all the lines add up to the database's records.
  long records = 0;
  std::set<std::string> keywords;
  for (size_t i = 3; i < lines.size(); ++i) {
    keywords.insert(lines[i].substr(2, 14));
    records += std::stol(lines[i].substr(20, 7));
  }
  EXPECT_EQ(records, 20289);
  EXPECT_EQ(keywords.size(), 413u);
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("* MARATHON       -W-      3  MEN_S6  (S) 1984"));
  EXPECT_TRUE(has("  WATER-POLO     -M-    530          (S) 1900, 1908-1984")) << run.out;
  EXPECT_TRUE(has("* FIG-SK-SINGLS  -M-     48  MEN_W1  (S) 1908, 1920; (W) 1924-1984"));
  EXPECT_TRUE(has("* SB-RIFLE-3POS  -M-     27  MEN_S5  (S) 1952-1984"));
}

TEST_F(MdxOnTheDatabase, HollandIsHol) {
  for (const char* country : {"HOL", "hol"}) {
    SCOPED_TRACE(country);
    Outcome run = Mdx({country, "1928"});
    EXPECT_EQ(run.status, 0);
    Lines records = Parse(run.out).records;
    size_t dutch = std::count_if(records.begin(), records.end(), [](const std::string& r) {
      return r.substr(0, 5) == "1928 " && r.substr(34, 5) == " HOL ";
    });
    EXPECT_GE(dutch, 20u);  // the host nation's medals, football to rowing
    for (const std::string& record : records) {
      EXPECT_NE(record.find("1928"), std::string::npos) << record;
      EXPECT_NE(record.find("HOL"), std::string::npos) << record;
    }
  }
  // NED, the source's code of today, is searched as HOL in any case, and mdx says so; a
  // name's letters (KENNEDY) are found by the name.
  for (const char* code : {"NED", "ned"}) {
    SCOPED_TRACE(code);
    Outcome ned = Mdx({code, "1928"});
    EXPECT_EQ(ned.err, "mdx: the database writes NED (Netherlands) as HOL; searching HOL\n");
    Lines dutch = Parse(ned.out).records;
    EXPECT_GE(dutch.size(), 20u);
    for (const std::string& record : dutch) EXPECT_EQ(record.substr(34, 5), " HOL ") << record;
  }
  EXPECT_FALSE(Parse(Mdx({"kennedy"}).out).records.empty());
}

// Key words as a record holds them name their field alone, in any case, where the same
// letters stand in longer key words or names too; a part of one is found everywhere.
TEST_F(MdxOnTheDatabase, AWholeFieldValueNamesThatFieldAlone) {
  struct Case {
    Lines keywords;
    size_t column;  // where the field stands in a record
    std::string field;
  };
  const Case cases[] = {
      {{"-W-", "SLALOM", "1984"}, 13, "SLALOM         "},
      {{"-w-", "slalom", "1984"}, 13, "SLALOM         "},
      {{"500-M*SP-SK", "1984"}, 13, "500-M*SP-SK    "},
      {{"500-m*sp-sk", "1984"}, 13, "500-M*SP-SK    "},
      {{"SUP-HEAVYWGT"}, 13, "SUP-HEAVYWGT   "},
      {{"Sup-Heavywgt"}, 13, "SUP-HEAVYWGT   "},
      {{"TRI"}, 34, " TRI "},
      {{"tri"}, 34, " TRI "},
      {{"GOLD", "1960", "USA"}, 27, " GOLD   USA "},
      {{"usa", "gold", "1984"}, 27, " GOLD   USA "},
      {{"SILVER", "1928"}, 27, " SILVER "},
      {{"silver", "1928"}, 27, " SILVER "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keywords[0]);
    Outcome run = Mdx(c.keywords);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    Lines records = Parse(run.out).records;
    EXPECT_FALSE(records.empty());
    for (const std::string& record : records) {
      EXPECT_EQ(record.substr(c.column, c.field.size()), c.field) << record;
    }
  }
  // A code that a name holds with the other key words, and no country: the name.
  for (const Lines& drut : {Lines{"DRUT", "GUY"}, Lines{"drut", "guy"}}) {
    SCOPED_TRACE(drut[1]);
    Outcome run = Mdx(drut);
    EXPECT_EQ(Unwrapped(run.err),
              "mdx: no record holds the field " + drut[1] +
                  " and the other key words; searching longer words and names too\n");
    EXPECT_EQ(LinesOverWidth(run.err), Lines{});
    EXPECT_EQ(Parse(run.out).records.size(), 2u);
  }
  // A part of a key word finds GIANT-SLALOM and L-SUP-HEAVYWGT too.
  EXPECT_GT(Parse(Mdx({"slal", "1984"}).out).records.size(),
            Parse(Mdx({"slalom", "1984"}).out).records.size());
  EXPECT_GT(Parse(Mdx({"sup-heavy"}).out).records.size(),
            Parse(Mdx({"sup-heavywgt"}).out).records.size());
}

// A sport's or an event's name that no record holds lists its event key words; any other word
// gets the nearest ones.
TEST_F(MdxOnTheDatabase, ASportsNameListsItsEventKeyWords) {
  struct Case {
    const char* typed;
    std::string holds;
    std::string not_holds;
  };
  const Case cases[] = {
      {"boxing", "the event key words of boxing: LT-FLYWGT,", "CURLING"},
      {"swimming", "100-M*FRSTYL", "CLUB-SWINGING"},
      {"100m", "100-M*DASH", "L-100KG"},
      {"taekwondo",
       MEDALDEX_LAST_GAMES == 1984 ? "the Games 1896-1984 have no taekwondo" : "TKD-49KG",
       "CURLING"},
      {"curlng", "nearest event key words: CURLING", "of curlng"},
      {"heavyweight", "nearest event key words: HEAVYWGT, J-HEAVYWGT,", "LT-FLYWGT"},
      {"100M Running Deer, Double Shots",
       "the event key words of 100M Running Deer, Double Shots: RUN-DEER-DBL", "RUN-DEER-SGL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Outcome run = Mdx({c.typed});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err.rfind("mdx: no record holds \"" + std::string(c.typed) + "\"; ", 0), 0u)
        << run.err;
    EXPECT_NE(Unwrapped(run.err).find(c.holds), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(c.not_holds), std::string::npos) << run.err;
    EXPECT_EQ(LinesOverWidth(run.err), Lines{});
  }
}

TEST_F(MdxOnTheDatabase, AMedalistIsFoundWithTheNamesInAnyOrder) {
  const std::vector<Lines> oerter = {
      {"Al", "Oerter"}, {"Oerter", "Al"}, {"Oerter,", "Al"}, {"al", "OERTER"}};
  Lines first = Parse(Mdx(oerter[0]).out).records;
  EXPECT_EQ(first.size(), 4u);  // the discus, 1956 to 1968
  for (const std::string& record : first) {
    EXPECT_NE(record.find("DISCUS-THROW   GOLD   USA OERTER, ALFRED"), std::string::npos);
  }
  for (const Lines& form : oerter) EXPECT_EQ(Parse(Mdx(form).out).records, first);

  const std::vector<Lines> shorter = {
      {"Frank", "Shorter"}, {"Shorter", "Frank"}, {"Shorter,", "Frank"}};
  Lines marathons = Parse(Mdx(shorter[0]).out).records;
  EXPECT_EQ(marathons.size(), 2u);
  for (const Lines& form : shorter) EXPECT_EQ(Parse(Mdx(form).out).records, marathons);
}

// Names as they are spelt, with the accents the database has transliterated: one of each
// kind of accented letter the source's names carry, small and capital.
TEST_F(MdxOnTheDatabase, AccentedNamesFindTheirTransliteratedRecords) {
  const std::vector<std::pair<Lines, Lines>> cases = {
      {{"Zátopek"}, {"ZATOPEK"}},                    // acute
      {{"IVÁDY", "1928"}, {"IVADY", "1928"}},        // acute, capital
      {{"Lubin-Lebrère"}, {"LUBIN-LEBRERE"}},        // grave
      {{"Pacôme"}, {"PACOME"}},                      // circumflex
      {{"Weingärtner"}, {"WEINGARTNER"}},            // diaeresis
      {{"LEPSOË"}, {"LEPSOE"}},                      // diaeresis, capital
      {{"François", "1908"}, {"FRANCOIS", "1908"}},  // cedilla
  };
  for (const auto& [accented, ascii] : cases) {
    SCOPED_TRACE(accented[0]);
    Outcome run = Mdx(accented);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    Lines records = Parse(run.out).records;
    EXPECT_FALSE(records.empty());
    EXPECT_EQ(records, Parse(Mdx(ascii).out).records);
  }
}

// A key word that no record holds gets one note on the error stream, with the event key words
// nearest to it; the search runs all the same.
TEST_F(MdxOnTheDatabase, AKeyWordOfNoRecordGetsTheNearestEventKeyWords) {
  Outcome run = Mdx({"heavyweight", "1964"});
  EXPECT_EQ(run.status, 0);
  const std::string note = Unwrapped(run.err);
  EXPECT_EQ(note.rfind("mdx: no record holds \"heavyweight\"; nearest event key words: "
                       "HEAVYWGT, ",
                       0),
            0u)
      << run.err;
  EXPECT_NE(note.find(", LT-HEAVYWGT"), std::string::npos) << run.err;
  EXPECT_EQ(note.find('\n'), note.size() - 1) << "one note";
  Output out = Parse(run.out);
  EXPECT_EQ(out.headers[0], "SEARCHING FOR: heavyweight, 1964,  - AND -");
  EXPECT_TRUE(out.records.empty());

  EXPECT_EQ(Mdx({"marathn", "1972"})
                .err.rfind("mdx: no record holds \"marathn\"; nearest event "
                           "key words: MARATHON",
                           0),
            0u);
  // Held by records, though not together: no hint.
  EXPECT_EQ(Mdx({"MARATHON", "Zatopek", "1948"}).err, "");
}

// A designator and a key word as one phrase name that event alone, where the key word also
// begins a longer one ("-M- 400-M*FRSTYL" and not "400-M*FRSTYL-R"): every such phrase of the
// database's events, those of the pages among them, gives exactly that event's records.
TEST_F(MdxOnTheDatabase, ADesignatorAndAKeyWordThatBeginsAnotherNameOneEvent) {
  std::ifstream in(MEDALDEX_DATABASE_PATH, std::ios::binary);
  std::map<std::pair<std::string, std::string>, size_t> events;  // designator, key word
  std::set<std::string> keywords;
  for (std::string line; std::getline(in, line);) {
    std::string keyword = line.substr(13, 14);
    keyword.erase(keyword.find_last_not_of(' ') + 1);
    ++events[{line.substr(9, 3), keyword}];
    keywords.insert(keyword);
  }
  std::set<std::string> phrases;
  for (const auto& [event, count] : events) {
    const auto& [designator, keyword] = event;
    auto next = keywords.upper_bound(keyword);  // the key words it begins follow it
    if (next == keywords.end() || next->rfind(keyword, 0) != 0) continue;
    phrases.insert(designator + " " + keyword);
    SCOPED_TRACE(designator + " " + keyword);
    Outcome run = Mdx({designator + " " + keyword});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    Lines records = Parse(run.out).records;
    EXPECT_EQ(records.size(), count);
    for (const std::string& record : records) {
      EXPECT_EQ(record.substr(9, 19),
                designator + " " + keyword + std::string(15 - keyword.size(), ' '))
          << record;
    }
  }
  for (const char* phrase : {"-M- 400-M*FRSTYL", "-W- 500-M*KYK", "-M- 1000-M*KYK", "-M- SB-RIFLE",
                             "-W- PENTATHLON", "-M- QUAD-SCULLS", "-W- 20-K*X-CTRY"}) {
    EXPECT_TRUE(phrases.count(phrase)) << phrase;
  }
}

// A database of the Games up to the source's last, as mdx-build-db --last-games 2014 writes it:
// the later Games are searched like the others, and mdx says which Games it holds.
TEST(MdxOnTheLaterGames, TheMarathonOf2008AndTheGamesHeld) {
  if (std::string(MEDALDEX_SOURCE_PATH).empty()) GTEST_SKIP() << "no source tables";
  TempDir dir;
  const std::string database = dir.path() + "/MEDALDEX.TXT";
  Outcome build = RunProgram(
      {.argv = {BUILD_DB_BINARY, "--last-games", "2014", MEDALDEX_SOURCE_PATH, database}});
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_NE(build.out.find("(Games 1896-2014; 0 rows of later Games not written)"),
            std::string::npos)
      << build.out;

  Outcome run = Mdx({"MARATHON", "2008"}, database);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Parse(run.out).records,
            (Lines{
                "2008 (S) -M- MARATHON       GOLD   KEN WANSIRU, SAMUEL KAMAU",
                "2008 (S) -M- MARATHON       SILVER MOR GHARIB, JAOUAD",
                "2008 (S) -M- MARATHON       BRONZE ETH KEBEDE, TSEGAY",
                "2008 (S) -W- MARATHON       GOLD   ROM TOMESCU, CONSTANTINA",
                "2008 (S) -W- MARATHON       SILVER KEN NDEREBA, CATHERINE",
                "2008 (S) -W- MARATHON       BRONZE CHN ZHOU, CHUNXIU",
            }));
  EXPECT_EQ(Unwrapped(Mdx({"--version"}, database).out),
            "mdx (MEDALDEX) 4.0\ndatabase: " + database + ", the Games 1896-2014\n");
  EXPECT_EQ(Mdx({"--keywords"}, database).out.rfind("Games 1896-2014: ", 0), 0u);
  // New events of the later Games, found by the words a fan types.
  EXPECT_EQ(Parse(Mdx({"triathlon", "2008", "-W-"}, database).out).records.size(), 3u);
  EXPECT_EQ(Parse(Mdx({"BEACH-VOLLEY", "2012", "GOLD"}, database).out).records.size(), 4u);

  // Questions a fan asks of the later Games: the records found, and what mdx says.
  constexpr size_t kAny = SIZE_MAX;  // some records, however many
  struct Case {
    Lines keywords;
    Lines records;  // the first records found, in order
    size_t count;
    std::string err_holds;  // "" for nothing on the error stream
  };
  const Case cases[] = {
      // one code per country: Trinidad and Tobago's 2012 medals are TRI's
      {{"TRI", "JAVELIN-THROW", "2012"},
       {"2012 (S) -M- JAVELIN-THROW  GOLD   TRI WALCOTT, KESHORN"},
       1,
       ""},
      {{"tri", "javelin-throw", "2012"},
       {"2012 (S) -M- JAVELIN-THROW  GOLD   TRI WALCOTT, KESHORN"},
       1,
       ""},
      // a year names the Games, not the 2000 m tandem of 1908-1972
      {{"NED", "2000", "GOLD"},
       {"2000 (S) -W- 1000-M*I-PURS  GOLD   HOL ZIJLAARD-VAN MOORSEL, LEONTIEN"},
       27,
       "mdx: the database writes NED (Netherlands) as HOL; searching HOL\n"},
      // a part of a key word finds the longer ones: the new triathlon, not 1904's
      {{"triathlon", "2008", "-W-"},
       {"2008 (S) -W- OLY-TRIATHLON  GOLD   AUS SNOWSILL, EMMA"},
       3,
       "mdx: no record holds the field triathlon and the other key words; searching longer "
       "words and names too\n"},
      // a word that the source names an event by, though another key word holds it
      {{"halfpipe", "2010"},
       {"2010 (W) -M- SNOWBOARD-PIPE GOLD   USA WHITE, SHAUN"},
       6,
       "mdx: searching also the events the source names \"halfpipe\": SNOWBOARD-PIPE\n"},
      // a year is no name of the 1980 yards team pursuit
      {{"1980", "(W)", "USA", "GOLD"}, {}, kAny, ""},
      {{"-M-", "400-M*RELAY", "2012", "SILVER"},
       {"2012 (S) -M- 400-M*RELAY    SILVER TRI BLEDMAN, KESTON"},
       4,
       ""},
      // one key word per class: the 56 kg weight lifting of 2004 and 2008
      {{"L-56KG", "2004"}, {"2004 (S) -M- L-56KG         GOLD   TUR MUTLU, HALIL"}, 3, ""},
      {{"L-56KG", "2008"}, {"2008 (S) -M- L-56KG         GOLD   CHN LONG, QINGQUAN"}, 3, ""},
      // no name holds a Games mark
      {{"(S)", "1998"}, {}, 0, ""},
      // a letter written two ways in ASCII
      {{"Bjørndalen", "2002", "GOLD"},
       {"2002 (W) -M- 10-K*BIATHLON  GOLD   NOR BJOERNDALEN, OLE EINAR"},
       4,
       ""},
      // an event key word names one event
      {{"-W-", "500-M*SP-SK", "1988"},
       {"1988 (W) -W- 500-M*SP-SK    GOLD   USA BLAIR, BONNIE"},
       3,
       ""},
      {{"-W-", "SLALOM", "2014"},
       {"2014 (W) -W- SLALOM         GOLD   USA SHIFFRIN, MIKAELA"},
       3,
       ""},
      {{"-w-", "slalom", "2014"},
       {"2014 (W) -W- SLALOM         GOLD   USA SHIFFRIN, MIKAELA"},
       3,
       ""},
      {{"SUP-HEAVYWGT", "2008"},
       {"2008 (S) -M- SUP-HEAVYWGT   GOLD   ITA CAMMARELLE, ROBERTO"},
       4,
       ""},
      // a sport that the later Games brought, and modern codes the database writes otherwise
      {{"taekwondo"}, {}, 0, "the event key words of taekwondo: TKD-49KG,"},
      {{"IRI", "2012", "GOLD"}, {}, kAny, "writes IRI (Iran) as IRN; searching IRN\n"},
      {{"TCH", "1988", "GOLD"}, {}, kAny, "writes TCH (Czechoslovakia) as CZE"},
      {{"EUA", "1960", "GOLD"}, {}, kAny, "writes EUA (Germany) as GER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keywords[0] + " " + c.keywords[1 % c.keywords.size()]);
    Outcome run = Mdx(c.keywords, database);
    EXPECT_EQ(run.status, 0);
    if (c.err_holds.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_NE(Unwrapped(run.err).find(c.err_holds), std::string::npos) << run.err;
      EXPECT_EQ(LinesOverWidth(run.err), Lines{});
    }
    Lines records = Parse(run.out).records;
    if (c.count != kAny) {
      EXPECT_EQ(records.size(), c.count);
    } else {
      EXPECT_FALSE(records.empty());
    }
    for (size_t i = 0; i < c.records.size() && i < records.size(); ++i) {
      EXPECT_EQ(records[i], c.records[i]);
    }
  }
}

TEST(MdxOwnArguments, HelpAndVersionOnStandardOutput) {
  struct Case {
    Lines arguments;
    std::vector<std::string> out_holds;
  };
  const Case cases[] = {
      {{"--help"},
       {"usage: mdx KEYWORD...", "mdx --keywords", "mdx '-M- HEAVYWGT' 1964",
        "mdx '500-M*KYK(2)' 1984", "which has no records", "MDX_DATABASE"}},
      {{"-h"}, {"usage: mdx KEYWORD..."}},
      {{"--version"}, {"mdx (MEDALDEX) 4.0\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    // Even without a database: nothing is searched.
    Outcome run = Mdx(c.arguments, "/nonexistent/MEDALDEX.TXT");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    for (const std::string& text : c.out_holds) {
      EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
    }
    EXPECT_EQ(run.out.find("SEARCHING FOR"), std::string::npos);
    EXPECT_EQ(LinesOverWidth(run.out), Lines{});
  }
}

// Options mdx does not have and an empty key word: one line, status 1, nothing searched.
TEST(MdxRefusals, UnknownOptionsAndEmptyKeyWords) {
  const std::pair<Lines, std::string> cases[] = {
      {{"--keyword"},
       "mdx: unknown option --keyword (the options are --help, --version and "
       "--keywords)\n"},
      {{"MARATHON", "--all"},
       "mdx: unknown option --all (the options are --help, --version and "
       "--keywords)\n"},
      {{"MARATHON", "--help"}, "mdx: --help takes no key word (mdx --help tells more)\n"},
      {{"", "1972"}, "mdx: an empty key word would find every record; give a word to find\n"},
      {{"1972", " "}, "mdx: an empty key word would find every record; give a word to find\n"},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(arguments[0] + " " + (arguments.size() > 1 ? arguments[1] : ""));
    Outcome run = Mdx(arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Unwrapped(run.err), message);
    EXPECT_EQ(LinesOverWidth(run.err), Lines{});
  }
}

// mdx's own texts into outputs that cannot take them: a reader that left early got what it
// wanted, so the run succeeds and says nothing; text lost on a full disk or over a file size
// limit fails the run with one line saying so.
TEST(MdxOwnArguments, OutputThatCannotBeWrittenWhole) {
  TempDir dir;
  std::string database;
  for (int i = 0; i < 200; ++i) {
    database += "19" + std::to_string(10 + i % 70) + " (S) -M- MARATHON       GOLD   USA RUNNER, " +
                std::to_string(i) + "\r\n";
  }
  database = dir.Write("db.txt", database);
  const std::string too_large = dir.path() + "/too-large.txt";
  struct Output {
    const char* what;
    std::function<int()> open_output;
    long file_size_limit;
    int status;
    bool message;
  };
  const Output outputs[] = {
      {"a pipe whose reader has gone",
       [] {
         int fds[2];
         if (pipe2(fds, O_CLOEXEC) != 0) return -1;
         close(fds[0]);
         return fds[1];
       },
       -1, 0, false},
      {"a full disk", [] { return open("/dev/full", O_WRONLY | O_CLOEXEC); }, -1, 1, true},
      {"a file over the size limit",
       [&] { return open(too_large.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); }, 8,
       1, true},
  };
  for (const char* argument : {"--keywords", "--help", "--version"}) {
    for (const Output& output : outputs) {
      SCOPED_TRACE(std::string(argument) + " into " + output.what);
      Launch launch{.argv = {MDX_BINARY, argument}, .env = {"MDX_DATABASE=" + database}};
      launch.stdout_fd = output.open_output();
      launch.file_size_limit = output.file_size_limit;
      ASSERT_GE(launch.stdout_fd, 0);
      Child child(launch);
      close(launch.stdout_fd);
      const Outcome run = child.Finish();
      EXPECT_EQ(run.signal, 0) << Describe(run);
      EXPECT_EQ(run.status, output.status) << Describe(run);
      if (output.message) {
        EXPECT_EQ(run.err.rfind("mdx: cannot write the output: ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      } else {
        EXPECT_EQ(run.err, "");
      }
    }
  }
}

TEST(MdxRefusals, MoreThanFiveKeyWords) {
  Outcome run = Mdx({"a", "b", "c", "d", "e", "f"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("at most 5 key words, 6 given"), std::string::npos) << run.err;
}

TEST(MdxRefusals, AMissingDatabaseSaysHowToBuildIt) {
  Outcome named = Mdx({"MARATHON"}, "/nonexistent/MEDALDEX.TXT");
  EXPECT_EQ(named.status, 1);
  EXPECT_EQ(named.out, "");
  EXPECT_NE(named.err.find("/nonexistent/MEDALDEX.TXT"), std::string::npos) << named.err;

  // mdx in a folder with no database beside it.
  TempDir dir;
  std::filesystem::create_directories(dir.path() + "/bin");
  std::filesystem::copy_file(MDX_BINARY, dir.path() + "/bin/mdx");
  Outcome lost = Mdx({"MARATHON"}, "", dir.path() + "/bin/mdx");
  EXPECT_EQ(lost.status, 1);
  EXPECT_EQ(lost.out, "");
  EXPECT_NE(lost.err.find("database is missing"), std::string::npos) << lost.err;
  EXPECT_NE(lost.err.find("cmake --build"), std::string::npos);
}

TEST(MdxLiteralKeyWords, ShellCharactersAreSearchedForNotRun) {
  TempDir dir;
  std::string database = dir.Write("records.txt",
                                   "cmd $(touch x) here\r\n"
                                   "semi ; colon\r\n"
                                   "star * here\r\n"
                                   "back `touch y` tick\r\n"
                                   "plain line\r\n");
  struct Case {
    Lines keywords;
    Lines found;
  };
  const Case cases[] = {
      {{"$(touch x)"}, {"cmd $(touch x) here"}},
      {{";"}, {"semi ; colon"}},
      {{"*"}, {"star * here"}},
      {{"`touch y`"}, {"back `touch y` tick"}},
      {{"$(touch x)", ";"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keywords[0]);
    Outcome run = Mdx(c.keywords, database, MDX_BINARY, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Parse(run.out).records, c.found);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/x"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/y"));
}

// mdx beside stand-ins for the two programs, which show what they were given.
TEST(MdxLaunch, RunsTheProgramsBesideItAndPassesTheirStatus) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() + "/bin");
  std::string mdx = dir.path() + "/bin/mdx";
  std::filesystem::copy_file(MDX_BINARY, mdx);
  std::string sft = dir.Write("bin/sft", "#!/bin/sh\nprintf '[%s]\\n' \"$@\"\nexit 7\n");
  std::string help = dir.Write("bin/mdxhelp", "#!/bin/sh\necho \"help $# $*\"\nexit 3\n");
  chmod(sft.c_str(), 0755);
  chmod(help.c_str(), 0755);
  std::string database = dir.Write("db.txt", "");

  Outcome search = Mdx({"-W-", "MARATHON", "a b"}, database, mdx);
  EXPECT_EQ(search.status, 7);
  EXPECT_EQ(search.out, "[-a]\n[MARATHON]\n[-W-]\n[a b]\n[" + database + "]\n");

  // The browser is given the database a search would read; none, where it is missing.
  Outcome browse = Mdx({}, database, mdx);
  EXPECT_EQ(browse.status, 3);
  EXPECT_EQ(browse.out, "help 1 " + database + "\n");
  browse = Mdx({}, dir.path() + "/missing", mdx);
  EXPECT_EQ(browse.status, 3);
  EXPECT_EQ(browse.out, "help 0 \n");

  std::filesystem::remove(sft);
  Outcome missing = Mdx({"MARATHON"}, database, mdx);
  EXPECT_EQ(missing.status, 127);
  EXPECT_NE(missing.err.find("cannot run"), std::string::npos);
}

}  // namespace
}  // namespace mdx_test
