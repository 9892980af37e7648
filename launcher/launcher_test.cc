#include "launcher/launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/message_lines.h"

namespace mdx {
namespace {

using Words = std::vector<std::string>;

class LauncherTest : public ::testing::Test {
 protected:
  LaunchPlan Plan(const Words& keywords) {
    LaunchContext context;
    context.program_folder = "/opt/mdx/bin";
    context.version = "4.0";
    context.database_variable = variable_;
    context.database_locations =
        DefaultDatabaseLocations("/opt/mdx/bin", "/usr/share/medaldex/MEDALDEX.TXT");
    context.is_file = [this](const std::string& path) { return files_.count(path) > 0; };
    return PlanLaunch(keywords, context);
  }

  LaunchPlan PlanOn(const std::string& text, const Words& keywords) {
    LaunchContext context;
    context.program_folder = "/opt/mdx/bin";
    context.database_locations = {"/db"};
    context.is_file = [](const std::string&) { return true; };
    context.read_database = [text](const std::string&) { return std::optional<std::string>(text); };
    return PlanLaunch(keywords, context);
  }

  std::set<std::string> files_ = {"/opt/mdx/share/medaldex/MEDALDEX.TXT"};
  const char* variable_ = nullptr;
};

TEST_F(LauncherTest, RunsTheFinderWithEveryKeyWordAndTheDatabase) {
  struct Case {
    Words keywords;
    Words argv;
  };
  const std::string db = "/opt/mdx/share/medaldex/MEDALDEX.TXT";
  const Case cases[] = {
      {{"MARATHON"}, {"sft", "-a", "MARATHON", db}},
      {{"MARATHON", "1972"}, {"sft", "-a", "MARATHON", "1972", db}},
      {{"a", "b", "c", "d", "e"}, {"sft", "-a", "a", "b", "c", "d", "e", db}},
      // a designator first yields its place to the first key word without a leading "-";
      // when every key word has one, the first gets the quote that makes it a key word
      {{"-W-", "MARATHON", "1984"}, {"sft", "-a", "MARATHON", "-W-", "1984", db}},
      {{"-M- HEAVYWGT", "1964"}, {"sft", "-a", "1964", "-M- HEAVYWGT", db}},
      {{"-W-", "-B-", "X", "Y"}, {"sft", "-a", "X", "-W-", "-B-", "Y", db}},
      {{"1984", "-W-"}, {"sft", "-a", "1984", "-W-", db}},
      {{"-W-", "-B-"}, {"sft", "-a", "\"-W-", "-B-", db}},
      {{"-M- HEAVYWGT"}, {"sft", "-a", "\"-M- HEAVYWGT", db}},
      // a single "-" is a key word wherever it stands
      {{"1984", "-h"}, {"sft", "-a", "1984", "-h", db}},
      // accented letters are searched in the database's ASCII capitals, both forms of a
      // letter written two ways
      {{"Zátopek", "Ø"}, {"sft", "-a", "ZATOPEK", "O/OE", db}},
      {{"Bjørndalen", "2002"}, {"sft", "-a", "BJORNDALEN/BJOERNDALEN", "2002", db}},
      // not UTF-8, or without an ASCII form: as typed
      {{"Z\xE1topek", "Иван"}, {"sft", "-a", "Z\xE1topek", "Иван", db}},
      // the finder's limits, just kept: 31 characters, 16 patterns in all
      {{std::string(31, 'X')}, {"sft", "-a", std::string(31, 'X'), db}},
      {{"A/B/C/D/E/F/G/H", "I/J/K/L/M/N/O/P"},
       {"sft", "-a", "A/B/C/D/E/F/G/H", "I/J/K/L/M/N/O/P", db}},
      // passed exactly as given: blanks, shell characters
      {{"L- HEAVYWGT", "$(touch x)", ";", "*"},
       {"sft", "-a", "L- HEAVYWGT", "$(touch x)", ";", "*", db}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keywords.empty() ? "" : c.keywords[0]);
    LaunchPlan plan = Plan(c.keywords);
    ASSERT_TRUE(plan.run) << plan.message;
    EXPECT_EQ(plan.program, "/opt/mdx/bin/sft");
    EXPECT_EQ(plan.argv, c.argv);
  }
}

TEST_F(LauncherTest, NoKeyWordOpensTheHelpBrowser) {
  files_.clear();  // the help browser needs no database
  LaunchPlan plan = Plan({});
  ASSERT_TRUE(plan.run);
  EXPECT_EQ(plan.program, "/opt/mdx/bin/mdxhelp");
  EXPECT_EQ(plan.argv, Words{"mdxhelp"});
}

// The browser is given the database that a search would read, so that its pages show what the
// database holds; a database named but missing leaves it its own pages.
TEST_F(LauncherTest, TheHelpBrowserIsGivenTheDatabase) {
  LaunchPlan plan = Plan({});
  ASSERT_TRUE(plan.run);
  EXPECT_EQ(plan.argv, (Words{"mdxhelp", "/opt/mdx/share/medaldex/MEDALDEX.TXT"}));
  files_.insert("/data/-odd name");
  variable_ = "/data/-odd name";
  EXPECT_EQ(Plan({}).argv, (Words{"mdxhelp", "/data/-odd name"}));
  variable_ = "/data/missing";
  plan = Plan({});
  ASSERT_TRUE(plan.run);
  EXPECT_EQ(plan.argv, Words{"mdxhelp"});
  EXPECT_EQ(plan.message, "");
}

TEST_F(LauncherTest, RefusesWhatTheFinderWouldRefuseInShortLines) {
  struct Case {
    const char* what;
    Words keywords;
    std::string message_holds;
  };
  const Case cases[] = {
      {"six key words", {"a", "b", "c", "d", "e", "f"}, "at most 5 key words, 6 given"},
      {"32 characters", {"MARATHON", std::string(32, 'X')}, "is too long: at most 31"},
      {"an alternative of 32 characters", {"A/" + std::string(32, 'X')}, "is too long"},
      {"a phrase of 32 characters given the quote", {"-" + std::string(31, 'X')}, "too long"},
      {"100,000 characters", {std::string(100000, 'X')}, "is too long"},
      {"17 alternatives", {"A/B/C/D/E/F/G/H/I", "J/K/L/M/N/O/P/Q"}, "at most 16 in all"},
      {"an unknown option", {"--keyword"}, "unknown option --keyword"},
      {"an unknown option later", {"MARATHON", "--1984"}, "unknown option --1984"},
      {"an option after a key word", {"1984", "--help"}, "--help takes no key word"},
      {"an option before one", {"--keywords", "MARATHON"}, "--keywords takes no key word"},
      {"an empty key word", {"", "1972"}, "empty key word"},
      {"a key word of blanks", {"1972", "  "}, "empty key word"},
      {"an empty key word given the quote", {"\""}, "empty key word"},
      {"a long unknown option", {"--" + std::string(60, 'X')}, "--" + std::string(38, 'X') + "..."},
      {"a thousand key words", Words(1000, "X"), "at most 5 key words, 1000 given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LaunchPlan plan = Plan(c.keywords);
    EXPECT_FALSE(plan.run);
    EXPECT_EQ(plan.status, 1);
    EXPECT_EQ(plan.output, "");
    EXPECT_NE(mdx_test::Unwrapped(plan.message).find(c.message_holds), std::string::npos)
        << plan.message;
    EXPECT_EQ(plan.message.rfind("mdx: ", 0), 0u);
    EXPECT_EQ(mdx_test::LinesOverWidth(plan.message), Words{});
    EXPECT_LE(std::count(plan.message.begin(), plan.message.end(), '\n'), 2) << plan.message;
  }
}

TEST_F(LauncherTest, ReservedFirstArgumentsAreNeverSearched) {
  for (const char* help : {"--help", "-h"}) {
    LaunchPlan plan = Plan({help});
    EXPECT_FALSE(plan.run);
    EXPECT_EQ(plan.status, 0);
    EXPECT_EQ(plan.output, UsageText());
    EXPECT_EQ(plan.message, "");
  }
  EXPECT_EQ(Plan({"--version"}).output,
            "mdx (MEDALDEX) 4.0\ndatabase: /opt/mdx/share/medaldex/MEDALDEX.TXT\n");
  LaunchPlan list = Plan({"--keywords"});
  EXPECT_TRUE(list.list_keywords);
  EXPECT_FALSE(list.run);
  EXPECT_EQ(list.database, "/opt/mdx/share/medaldex/MEDALDEX.TXT");
  files_.clear();
  EXPECT_EQ(Plan({"--keywords"}).status, 1);  // no database to list
  LaunchPlan version = Plan({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output,
            "mdx (MEDALDEX) 4.0\ndatabase: none found (mdx MARATHON tells where it looked)\n");
  LaunchPlan extra = Plan({"--help", "MARATHON"});
  EXPECT_FALSE(extra.run);
  EXPECT_EQ(extra.status, 1);
  EXPECT_NE(extra.message.find("--help takes no key word"), std::string::npos);
}

TEST_F(LauncherTest, FindsTheDatabaseInOrder) {
  // MDX_DATABASE first, then beside the program, then the installed one.
  files_.insert("/usr/share/medaldex/MEDALDEX.TXT");
  files_.insert("/home/u/my.txt");
  variable_ = "/home/u/my.txt";
  EXPECT_EQ(Plan({"x"}).argv.back(), "/home/u/my.txt");
  variable_ = "";  // set but empty counts as not set
  EXPECT_EQ(Plan({"x"}).argv.back(), "/opt/mdx/share/medaldex/MEDALDEX.TXT");
  files_.erase("/opt/mdx/share/medaldex/MEDALDEX.TXT");
  EXPECT_EQ(Plan({"x"}).argv.back(), "/usr/share/medaldex/MEDALDEX.TXT");
}

TEST_F(LauncherTest, AMissingDatabaseSaysHowToBuildIt) {
  files_.clear();
  LaunchPlan plan = Plan({"MARATHON"});
  EXPECT_FALSE(plan.run);
  EXPECT_EQ(plan.status, 1);
  EXPECT_NE(plan.message.find("/opt/mdx/share/medaldex/MEDALDEX.TXT"), std::string::npos);
  EXPECT_NE(plan.message.find("cmake --build"), std::string::npos);
  EXPECT_NE(plan.message.find("MDX_DATABASE"), std::string::npos);
  EXPECT_EQ(mdx_test::LinesOverWidth(plan.message), Words{});

  // Installed with the prefix /usr, the place beside the program is the installed place: it is
  // looked for, and named, once.
  LaunchContext installed;
  installed.program_folder = "/usr/bin";
  installed.database_locations =
      DefaultDatabaseLocations("/usr/bin", "/usr/share/medaldex/MEDALDEX.TXT");
  installed.is_file = [](const std::string&) { return false; };
  plan = PlanLaunch(Words{"MARATHON"}, installed);
  EXPECT_EQ(plan.status, 1);
  const std::string path = "/usr/share/medaldex/MEDALDEX.TXT";
  const size_t first = plan.message.find(path);
  ASSERT_NE(first, std::string::npos) << plan.message;
  EXPECT_EQ(plan.message.find(path, first + 1), std::string::npos) << plan.message;

  // A database named by MDX_DATABASE that is not there is not replaced by another one.
  files_ = {"/opt/mdx/share/medaldex/MEDALDEX.TXT"};
  variable_ = "/nowhere/MEDALDEX.TXT";
  plan = Plan({"MARATHON"});
  EXPECT_FALSE(plan.run);
  EXPECT_EQ(plan.status, 1);
  EXPECT_NE(plan.message.find("/nowhere/MEDALDEX.TXT"), std::string::npos);
  // A path longer than a line stands on a line of its own.
  const std::string deep = "/data/" + std::string(100, 'd') + "/MEDALDEX.TXT";
  variable_ = deep.c_str();
  EXPECT_EQ(Plan({"MARATHON"}).message,
            "mdx: no MEDALDEX database at\n  " + deep + "\n  (named by MDX_DATABASE)\n");
}

// With the database's text, a phrase that names an event gets the blank that ends its key
// word, and a key word that no record holds gets a line naming the nearest event key words.
TEST_F(LauncherTest, TheDatabaseShowsExactEventsAndKeyWordsOfNoRecord) {
  const std::string text =
      "1964 (S) -M- 400-M*FRSTYL   GOLD   USA SCHOLLANDER, DONALD ARTHUR\r\n"
      "1964 (S) -M- 400-M*FRSTYL-R GOLD   USA CLARK, STEPHEN EDWARD\r\n"
      "1964 (S) -M- HEAVYWGT       GOLD   USA FRAZIER, JOSEPH\r\n"
      "1964 (S) -M- LT-HEAVYWGT    GOLD   ITA PINTO, COSIMO\r\n"
      "1948 (S) -M- 10K-M*RUN      GOLD   CZE ZATOPEK, EMIL\r\n"
      "1964 (S) -M- 100-M*DASH     SILVER TRI TRIBUTE, GOLDA\r\n"
      "1948 (S) -M- 100-M*DASH     GOLD   HOL TRIANA, PERCY\r\n"
      "1964 (S) -M- POLE-VAULT     GOLD   USA HANSEN, FRED\r\n"
      "1964 (S) -W- SIDEHORS-VLT   GOLD   CZE CASLAVSKA, VERA\r\n";
  struct Case {
    Words keywords;
    Words searched;  // between "-a" and the database
    std::string notes;
  };
  const Case cases[] = {
      {{"-M- 400-M*FRSTYL", "1964"}, {"1964", "-M- 400-M*FRSTYL "}, ""},
      {{"-m- heavywgt"}, {"\"-m- heavywgt "}, ""},
      // not an event of the database, or not a designator: as typed
      {{"-M- 400-M"}, {"\"-M- 400-M"}, ""},
      {{"(S) -M- 400-M*FRSTYL"}, {"(S) -M- 400-M*FRSTYL"}, ""},
      {{"-W- 400-M*FRSTYL"},
       {"\"-W- 400-M*FRSTYL"},
       "mdx: no record holds \"-W- 400-M*FRSTYL\"; nearest event key words: 400-M*FRSTYL,\n"
       "  400-M*FRSTYL-R\n"},
      {{"Zátopek"}, {"ZATOPEK"}, ""},
      {{"heavyweight", "1964"},
       {"heavyweight", "1964"},
       "mdx: no record holds \"heavyweight\"; nearest event key words: HEAVYWGT,\n"
       "  LT-HEAVYWGT\n"},
      {{"Zatopkova", "MARATHN", "1964/1948"},
       {"Zatopkova", "MARATHN", "1964/1948"},
       "mdx: no record holds \"Zatopkova\"\n"
       "mdx: no record holds \"MARATHN\"\n"},
      // a whole field value that the database holds elsewhere too is searched in its field
      // alone, in capitals whatever the case typed: a key word that begins a longer one, a
      // country code or medal inside a name
      {{"HEAVYWGT"}, {"\"-M- HEAVYWGT "}, ""},
      {{"heavywgt"}, {"\"-M- HEAVYWGT "}, ""},
      {{"400-M*FRSTYL", "1964"}, {"1964", "-M- 400-M*FRSTYL "}, ""},
      {{"400-m*Frstyl", "1964"}, {"1964", "-M- 400-M*FRSTYL "}, ""},
      {{"TRI", "1964"}, {"GOLD   TRI /SILVER TRI /BRONZE TRI ", "1964"}, ""},
      {{"tri", "1964"}, {"GOLD   TRI /SILVER TRI /BRONZE TRI ", "1964"}, ""},
      {{"GOLD", "1964"}, {" GOLD ", "1964"}, ""},
      {{"Gold", "1964"}, {" GOLD ", "1964"}, ""},
      // held nowhere else, or a part of a field value: as typed
      {{"10K-M*RUN"}, {"10K-M*RUN"}, ""},
      {{"10k-m*run"}, {"10k-m*run"}, ""},
      {{"tr", "gol", "heavyw"}, {"tr", "gol", "heavyw"}, ""},
      {{"SILVER"}, {"SILVER"}, ""},
      // a modern code of a country the database writes otherwise, in any case
      {{"NED", "1948"},
       {"GOLD   HOL /SILVER HOL /BRONZE HOL ", "1948"},
       "mdx: the database writes NED (Netherlands) as HOL; searching HOL\n"},
      {{"ned", "1948"},
       {"GOLD   HOL /SILVER HOL /BRONZE HOL ", "1948"},
       "mdx: the database writes NED (Netherlands) as HOL; searching HOL\n"},
      // a field that no record holds with the other key words, where a name does: as typed
      {{"TRI", "PERCY"},
       {"TRI", "PERCY"},
       "mdx: no record holds the field TRI and the other key words; searching longer\n"
       "  words and names too\n"},
      {{"tri", "percy"},
       {"tri", "percy"},
       "mdx: no record holds the field tri and the other key words; searching longer\n"
       "  words and names too\n"},
      // a key word that is also a longer one's start, not held with the others: the longer
      {{"heavywgt", "ita"},
       {"heavywgt", "ita"},
       "mdx: no record holds the field heavywgt and the other key words; searching\n"
       "  longer words and names too\n"},
      // a word that the source names other events by searches their key words too; an
      // event key word itself, or a part of one, does not
      {{"vault", "1964"},
       {"vault/SIDEHORS-VLT", "1964"},
       "mdx: searching also the events the source names \"vault\": SIDEHORS-VLT\n"},
      {{"POLE-VAULT"}, {"POLE-VAULT"}, ""},
      {{"vaul"}, {"vaul"}, ""},
      // fields that would take more of the finder's 16 patterns than it has: as typed
      {{"TRI", "TRI", "TRI", "TRI", "A/B/C/D/E"}, {"TRI", "TRI", "TRI", "TRI", "A/B/C/D/E"}, ""},
      // a long key word repeated in the note, which still fits the terminal
      {{std::string(31, 'Q')},
       {std::string(31, 'Q')},
       "mdx: no record holds \"" + std::string(31, 'Q') + "\"\n"},
      {{"-W- 400-M*FRSTYL-R-400-M*FRSTYL"},
       {"\"-W- 400-M*FRSTYL-R-400-M*FRSTYL"},
       "mdx: no record holds \"-W- 400-M*FRSTYL-R-400-M*FRSTYL\"; nearest event key\n"
       "  words: 400-M*FRSTYL-R, 400-M*FRSTYL\n"},
      {{"boxing"},
       {"boxing"},
       "mdx: no record holds \"boxing\"; the event key words of boxing: LT-HEAVYWGT,\n"
       "  HEAVYWGT\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keywords[0]);
    LaunchPlan plan = PlanOn(text, c.keywords);
    ASSERT_TRUE(plan.run) << plan.message;
    Words searched(plan.argv.begin() + 2, plan.argv.end() - 1);
    EXPECT_EQ(searched, c.searched);
    EXPECT_EQ(plan.notes, c.notes);
  }
  // --version says which Games the database holds.
  EXPECT_EQ(PlanOn(text, {"--version"}).output,
            "mdx (MEDALDEX) \ndatabase: /db, the Games 1948-1964\n");
  // A file without records is not looked at: the finder says what it found.
  for (const std::string& other : {std::string(), std::string("no records here\r\n")}) {
    LaunchPlan plan = PlanOn(other, {"-M- HEAVYWGT", "heavyweight"});
    EXPECT_EQ(plan.notes, "");
    EXPECT_EQ(plan.argv[2], "heavyweight");
    EXPECT_EQ(plan.argv[3], "-M- HEAVYWGT");
  }
}

}  // namespace
}  // namespace mdx
