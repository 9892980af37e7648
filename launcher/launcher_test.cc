#include "launcher.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace mdx {
namespace {

using Words = std::vector<std::string>;

class LauncherTest : public ::testing::Test {
 protected:
  LaunchPlan Plan(const Words& keywords) {
    LaunchContext context;
    context.program_folder = "/opt/mdx/bin";
    context.database_variable = variable_;
    context.database_locations =
        DefaultDatabaseLocations("/opt/mdx/bin", "/usr/share/medaldex/MEDALDEX.TXT");
    context.is_file = [this](const std::string& path) { return files_.count(path) > 0; };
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
      // a designator first gets the quote that makes it a key word; later ones need none
      {{"-W-", "MARATHON", "1984"}, {"sft", "-a", "\"-W-", "MARATHON", "1984", db}},
      {{"1984", "-W-"}, {"sft", "-a", "1984", "-W-", db}},
      // passed exactly as given: blanks, shell characters, an empty word
      {{"L- HEAVYWGT", "$(touch x)", ";", "*"},
       {"sft", "-a", "L- HEAVYWGT", "$(touch x)", ";", "*", db}},
      {{""}, {"sft", "-a", "", db}},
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

TEST_F(LauncherTest, RefusesMoreThanFiveKeyWords) {
  LaunchPlan plan = Plan({"a", "b", "c", "d", "e", "f"});
  EXPECT_FALSE(plan.run);
  EXPECT_EQ(plan.status, 1);
  EXPECT_NE(plan.message.find("at most 5 key words, 6 given"), std::string::npos);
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
}

}  // namespace
}  // namespace mdx
