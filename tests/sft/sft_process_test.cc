// The finder as a user runs it: a process on real files, its exact output bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "process.h"
#include "temp_dir.h"

namespace mdx_test {
namespace {

Outcome Sft(const TempDir& dir, const std::vector<std::string>& arguments,
            const std::string& threads = "") {
  Launch launch{.argv = {SFT_BINARY}, .working_directory = dir.path()};
  launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
  if (!threads.empty()) launch.env.push_back("SFT_THREADS=" + threads);
  return RunProgram(launch);
}

TEST(SftProcess, ExactOutputBytes) {
  TempDir dir;
  dir.Write("data.txt", "Smith, John\nJones\tMary\r\nnobody\n");
  const auto run = Sft(dir, {"-l", "smith", "jones", "data.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "SEARCHING FOR: smith, jones, \r\n"
            "+- Searching> data.txt\r\n"
            "1:Smith, John\r\n"
            "2:Jones Mary\r\n");
  EXPECT_EQ(run.err, "");
}

TEST(SftProcess, UsageScreenOnTheErrorStream) {
  TempDir dir;
  const auto run = Sft(dir, {"smith"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  ASSERT_GE(run.err.size(), 2u);
  EXPECT_EQ(run.err.substr(0, 2), "\r\n");
  EXPECT_NE(run.err.find("\r\n  Usage:  sft  [-options] string  [string].... filename \r\n"),
            std::string::npos);
  EXPECT_NE(run.err.back(), '\n') << "the last line has no line end";
  std::size_t lines = 0;
  for (std::size_t at = 0; (at = run.err.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 20u);
  EXPECT_EQ(run.err.find('\n' + std::string("\n")), std::string::npos) << "every LF after a CR";

  const auto bad = Sft(dir, {"-q", "smith", "x"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err.substr(0, 27), "Unknown option requested.\r\n");
}

TEST(SftProcess, WildcardsSearchOnlyRegularFiles) {
  TempDir dir;
  dir.Write("sub/b.txt", "hit in b\n");
  dir.Write("sub/A.TXT", "hit in A\n");
  dir.Write("sub/.hidden.txt", "hit hidden\n");
  dir.Write("sub/skip.doc", "hit doc\n");
  dir.Write("sub/dir.txt/inner", "hit inner\n");
  ASSERT_EQ(mkfifo((dir.path() + "/sub/fifo.txt").c_str(), 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", (dir.path() + "/sub/zero.txt").c_str()), 0);
  ASSERT_EQ(symlink("b.txt", (dir.path() + "/sub/link.txt").c_str()), 0);
  const auto run = Sft(dir, {"hit", "sub/*.TXT"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "+- Searching> sub/.hidden.txt\r\nhit hidden\r\n"
            "+- Searching> sub/A.TXT\r\nhit in A\r\n"
            "+- Searching> sub/b.txt\r\nhit in b\r\n"
            "+- Searching> sub/link.txt\r\nhit in b\r\n");

  const auto none = Sft(dir, {"hit", "nothing", "sub/*.none"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "SEARCHING FOR: hit, nothing, \r\nNo matching files.\r\n");
}

TEST(SftProcess, NamesWithoutWildcardsAreComparedCaseBlind) {
  TempDir dir;
  dir.Write("sub/a.txt", "hit in a\n");
  dir.Write("sub/B.TXT", "hit in B\n");
  dir.Write("sub/b.txt", "hit in b\n");
  EXPECT_EQ(Sft(dir, {"hit", "sub/A.TXT"}).out, "+- Searching> sub/a.txt\r\nhit in a\r\n");
  EXPECT_EQ(Sft(dir, {"hit", "sub/b.txt"}).out,
            "+- Searching> sub/B.TXT\r\nhit in B\r\n"
            "+- Searching> sub/b.txt\r\nhit in b\r\n");
}

TEST(SftProcess, OutputToFileWithCopyToTheScreen) {
  TempDir dir;
  dir.Write("data.txt", "one hit\ntwo\n");
  // Standard output is a pipe here, which counts as a file.
  const auto run = Sft(dir, {"-t", "hit", "data.txt"});
  EXPECT_EQ(run.out, "+- Searching> data.txt\r\none hit\r\n");
  EXPECT_EQ(run.err, run.out);
}

TEST(SftProcess, ClosedPipeIsIgnored) {
  TempDir dir;
  std::string big;
  for (int i = 0; i < 200000; ++i) big += "a hit line\n";
  dir.Write("data.txt", big);
  // head stops reading after ten bytes; the finder must still end normally.
  const auto direct =
      RunProgram({.argv = {"/bin/bash", "-c",
                           "cd '" + dir.path() +
                               "' && '" SFT_BINARY "' hit data.txt | head -c 10 >/dev/null;"
                               " echo ${PIPESTATUS[0]}"}});
  EXPECT_EQ(direct.out, "0\n");
}

TEST(SftProcess, ManyThreadsWriteWhatOneThreadWrites) {
  TempDir dir;
  dir.Write("d/a-empty.txt", "");
  dir.Write("d/b-binary.txt", std::string(30, '\x01') + "gold\n");
  std::string busy;
  std::string quiet;
  for (int i = 0; i < 20000; ++i) {
    busy += "line " + std::to_string(i) + (i % 3 ? " gold record\n" : " silver\r\n");
    quiet += "nothing to see on line " + std::to_string(i) + "\n";
  }
  dir.Write("d/c-busy.txt", busy);
  dir.Write("d/d-quiet.txt", quiet);
  dir.Write("d/e-long.txt", std::string(500, 'g') + " gold " + std::string(300, 'x') + "\n");
  for (int i = 0; i < 40; ++i) {
    dir.Write("d/f-" + std::to_string(i) + ".txt", busy.substr(0, 100 * i));
  }
  ASSERT_EQ(mkfifo((dir.path() + "/d/g-fifo.txt").c_str(), 0644), 0);
  ASSERT_EQ(mkdir((dir.path() + "/d/h-dir.txt").c_str(), 0755), 0);
  ASSERT_EQ(symlink("nowhere", (dir.path() + "/d/i-dangling.txt").c_str()), 0);
  dir.Write("d/j-last.txt", "gold at the end");
  const std::vector<std::vector<std::string>> runs = {
      {"gold", "d/*"},
      {"-l", "-u", "gold", "record", "d/*.txt"},
      {"-a", "-w", "gold", "line", "d/*"},
      {"-3", "gold", "silver", "d/*"},
      {"-d", "-f", "gold", "silver", "d/*"},
      {"-t", "-l", "gold", "d/f-*"},
  };
  for (const auto& arguments : runs) {
    const auto one = Sft(dir, arguments, "1");
    const auto many = Sft(dir, arguments, "8");
    EXPECT_EQ(one.status, 0) << arguments[0];
    EXPECT_EQ(many.status, one.status) << arguments[0];
    EXPECT_TRUE(many.out == one.out)
        << arguments[0] << ": " << many.out.size() << " bytes, not " << one.out.size();
    EXPECT_EQ(many.err, one.err) << arguments[0];
  }
}

}  // namespace
}  // namespace mdx_test
