// mdx-build-db as the build runs it: a process on real source folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "process.h"
#include "temp_dir.h"

namespace mdx_test {
namespace {

const char kHeader[] = "Year,City,Sport,Discipline,Athlete,Country,Gender,Event,Medal\n";

Outcome BuildDb(const std::vector<std::string>& arguments) {
  Launch launch{.argv = {BUILD_DB_BINARY}};
  launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
  return RunProgram(launch);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BuildDbProcess, WritesTheDatabaseAndReportsIt) {
  TempDir dir;
  dir.Write("src/summer.csv", std::string(kHeader) +
                                  "1972,Munich,Athletics,Athletics,\"WOLDE, Mamo\",ETH,Men,"
                                  "Marathon,Bronze\n"
                                  "1972,Munich,Athletics,Athletics,\"SHORTER, Frank Charles\",USA,"
                                  "Men,Marathon,Gold\n");
  dir.Write("src/winter.csv", kHeader);
  const std::string database = dir.path() + "/share/medaldex/MEDALDEX.TXT";
  const std::string report = dir.path() + "/report.txt";
  Outcome run = BuildDb({"--report", report, dir.path() + "/src", database});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(database),
            "1972 (S) -M- MARATHON       GOLD   USA SHORTER, FRANK CHARLES\r\n"
            "1972 (S) -M- MARATHON       BRONZE ETH WOLDE, MAMO\r\n");
  EXPECT_NE(run.out.find("Records written: 2"), std::string::npos) << run.out;
  EXPECT_NE(ReadFile(report).find("Listed key words without records:"), std::string::npos);
}

TEST(BuildDbProcess, AMalformedRowFailsTheBuildAndLeavesTheOldDatabase) {
  TempDir dir;
  dir.Write("src/summer.csv", std::string(kHeader) +
                                  "1972,Munich,Athletics,Athletics,X,ETH,Men,Marathon,Bronze\n"
                                  "1972,Munich,Athletics,Athletics,\"SHORTER, Frank\",USA,Men,"
                                  "Marathon\n");
  dir.Write("src/winter.csv", kHeader);
  const std::string database = dir.Write("MEDALDEX.TXT", "the previous database\r\n");
  Outcome run = BuildDb({dir.path() + "/src", database});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("src/summer.csv:3: 8 fields, expected 9"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(database), "the previous database\r\n");
  EXPECT_FALSE(std::filesystem::exists(database + ".tmp"));
}

TEST(BuildDbProcess, RefusesAMissingSourceAndABadCommandLine) {
  TempDir dir;
  Outcome missing = BuildDb({dir.path() + "/nowhere", dir.path() + "/MEDALDEX.TXT"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/MEDALDEX.TXT"));

  Outcome usage = BuildDb({"only-one"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("usage: mdx-build-db"), std::string::npos);
}

}  // namespace
}  // namespace mdx_test
