// The finder as a user runs it: a process on real files, its exact output bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "finder/base/bounds.h"
#include "tests/support/process.h"
#include "tests/support/sanitizers.h"
#include "tests/support/temp_dir.h"

namespace mdx_test {
namespace {

// Runs the finder binary as a child process in a temporary directory and checks its exit status
// and the exact bytes on both output streams. A test writes its input files, starts the finder
// there so that relative names show up in the output as typed or found, and compares the result
// with literal text or with a second run on another thread count. Runs under resource limits go
// through a shell that sets the limit first. The interrupt tests start the child themselves, wait
// until it has opened a file, send SIGINT and only then collect the outcome.
Outcome Sft(const TempDir& dir, const std::vector<std::string>& arguments,
            const std::string& threads = "") {
  Launch launch{.argv = {SFT_BINARY}, .working_directory = dir.path()};
  launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
  if (!threads.empty()) launch.env.push_back("SFT_THREADS=" + threads);
  return RunProgram(launch);
}

TEST(SftProcess, ExactOutputBytes) {
  TempDir dir;
  // The input mixes LF and CRLF line ends and holds a tab; the expected output ends each line in
  // CRLF and shows the tab as one space. A line needs only one of the two words to be found.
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

// A file name's bytes that the terminal would take for a control code are shown as '?', in
// the per-file header and in grep-style lines alike: in an 8-bit set 0x80 to 0x9F (0x9B is
// ESC [ there), in UTF-8 the characters U+0080 to U+009F and every byte of no character.
TEST(SftProcess, NamesShowNoControlCodesOfTheLocalesCharacterSet) {
  TempDir dir;
  dir.Write(
      "a\x9b"
      "31m.txt",
      "hit\n");
  dir.Write("b\xc2\x9b.txt", "hit\n");
  dir.Write("caf\xc3\xa9\xe9.txt", "hit\n");
  struct Case {
    const char* locale;
    const char* header;
    const char* unix_lines;
  };
  const Case cases[] = {
      {"LC_ALL=en_US.ISO-8859-1",
       "+- Searching> a?31m.txt\r\nhit\r\n+- Searching> b\xc2?.txt\r\nhit\r\n"
       "+- Searching> caf\xc3\xa9\xe9.txt\r\nhit\r\n",
       "a?31m.txt:hit\r\nb\xc2?.txt:hit\r\ncaf\xc3\xa9\xe9.txt:hit\r\n"},
      {"LC_ALL=C.UTF-8",
       "+- Searching> a?31m.txt\r\nhit\r\n+- Searching> b?.txt\r\nhit\r\n"
       "+- Searching> caf\xc3\xa9?.txt\r\nhit\r\n",
       "a?31m.txt:hit\r\nb?.txt:hit\r\ncaf\xc3\xa9?.txt:hit\r\n"},
  };
  for (const Case& c : cases) {
    for (const bool unix_output : {false, true}) {
      Launch launch{.argv = {SFT_BINARY, "hit", "*.txt"},
                    .working_directory = dir.path(),
                    .env = {c.locale, "LC_CTYPE=", "LANG="}};
      if (unix_output) launch.argv.insert(launch.argv.begin() + 1, "-u");
      const auto run = RunProgram(launch);
      EXPECT_EQ(run.status, 0) << c.locale;
      EXPECT_EQ(run.out, unix_output ? c.unix_lines : c.header) << c.locale;
    }
  }
}

// The key words of the search header are searched as typed but shown as a file name is: a
// control code typed or pasted into one reaches the terminal as '?', never as a command.
TEST(SftProcess, TheHeaderShowsNoControlCodesOfTheKeyWords) {
  TempDir dir;
  dir.Write("data.txt", "x\x1b[2Jy\n");
  const std::vector<std::string> keywords = {"x\x1b[2Jy", "\x1b]0;t\x07\r",
                                             "\xc2\x9b"
                                             "1m",
                                             "\x9b"
                                             "1m\xff\n"};
  struct Case {
    const char* locale;
    const char* header;
  };
  const Case cases[] = {
      {"LC_ALL=en_US.ISO-8859-1", "SEARCHING FOR: x?[2Jy, ?]0;t??, \xc2?1m, ?1m\xff?, \r\n"},
      {"LC_ALL=C.UTF-8", "SEARCHING FOR: x?[2Jy, ?]0;t??, ?1m, ?1m??, \r\n"},
  };
  for (const Case& c : cases) {
    Launch launch{
        .argv = {SFT_BINARY}, .working_directory = dir.path(), .env = {c.locale, "LANG="}};
    launch.argv.insert(launch.argv.end(), keywords.begin(), keywords.end());
    launch.argv.push_back("data.txt");
    const auto run = RunProgram(launch);
    EXPECT_EQ(run.status, 0) << c.locale;
    // The line found is the file's, as it stands.
    EXPECT_EQ(run.out, std::string(c.header) + "+- Searching> data.txt\r\nx\x1b[2Jy\r\n")
        << c.locale;
  }
}

TEST(SftProcess, UsageScreenOnTheErrorStream) {
  TempDir dir;
  // One argument leaves a search string without a file name, which is enough to get the usage
  // screen.
  const auto run = Sft(dir, {"smith"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  ASSERT_GE(run.err.size(), 2u);
  EXPECT_EQ(run.err.substr(0, 2), "\r\n");
  EXPECT_NE(run.err.find("\r\n  Usage:  sft  [-options] string  [string].... filename \r\n"),
            std::string::npos);
  EXPECT_NE(run.err.back(), '\n') << "the last line has no line end";
  std::size_t lines = 0;
  // Steps over both bytes of each CRLF found. The unfinished last line adds nothing to the count,
  // so 20 line ends mean 21 lines, the empty first one included.
  for (std::size_t at = 0; (at = run.err.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 20u);
  EXPECT_EQ(run.err.find('\n' + std::string("\n")), std::string::npos) << "every LF after a CR";

  const auto bad = Sft(dir, {"-q", "smith", "x"});
  EXPECT_EQ(bad.status, 1);
  // The message has 25 characters and its CRLF two more, hence 27.
  EXPECT_EQ(bad.err.substr(0, 27), "Unknown option requested.\r\n");
}

TEST(SftProcess, WildcardsSearchOnlyRegularFiles) {
  TempDir dir;
  dir.Write("sub/b.txt", "hit in b\n");
  dir.Write("sub/A.TXT", "hit in A\n");
  dir.Write("sub/.hidden.txt", "hit hidden\n");
  dir.Write("sub/skip.doc", "hit doc\n");
  // Writing a file inside it makes dir.txt a directory whose name fits the pattern.
  dir.Write("sub/dir.txt/inner", "hit inner\n");
  // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends, so
  // a finder that searched either entry would hang here. The link to b.txt leads to a regular file
  // and is searched under its own name.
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

  // Two words bring the SEARCHING FOR line, which the one-word run above does not print. Finding
  // no file to search still counts as success.
  const auto none = Sft(dir, {"hit", "nothing", "sub/*.none"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "SEARCHING FOR: hit, nothing, \r\nNo matching files.\r\n");
}

TEST(SftProcess, NamesWithoutWildcardsAreComparedCaseBlind) {
  TempDir dir;
  dir.Write("sub/a.txt", "hit in a\n");
  dir.Write("sub/B.TXT", "hit in B\n");
  dir.Write("sub/b.txt", "hit in b\n");
  // The header carries the name as the directory spells it, not as it was typed. In the next run
  // an exact match exists, yet B.TXT is searched as well. Both need a file system that tells case
  // apart.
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
  // At 11 bytes a line this makes 2.2 MB, far more than a pipe holds by default, so the finder is
  // still writing when head leaves.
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

// Each run on one thread and on `threads`: status 0 and the same bytes on both streams.
void ExpectSameOnOneAndMany(const TempDir& dir, const std::vector<std::vector<std::string>>& runs,
                            const std::string& threads) {
  for (const auto& arguments : runs) {
    const auto one = Sft(dir, arguments, "1");
    const auto many = Sft(dir, arguments, threads);
    EXPECT_EQ(one.status, 0) << arguments[0];
    EXPECT_EQ(many.status, one.status) << arguments[0];
    // Compared as a bool so that a failure prints two sizes instead of both outputs in full.
    EXPECT_TRUE(many.out == one.out)
        << arguments[0] << ": " << many.out.size() << " bytes, not " << one.out.size();
    EXPECT_EQ(many.err, one.err) << arguments[0];
  }
}

// A folder whose listing takes the system many reads (thousands of long names, bytes of every
// value but '/' and NUL among them) is searched in the byte order of its names, on one thread
// and on many alike: each file holds its place in that order, which its one line shows.
TEST(SftProcess, AFolderOfManyReadsIsSearchedInTheByteOrderOfItsNames) {
  TempDir dir;
  std::vector<std::string> names;
  for (int i = 0; i < 4000; ++i) {
    std::string name = std::string(150, 'n') + std::to_string(i * 7919 % 4000);
    for (int byte = 1 + i % 254; name.size() < static_cast<std::size_t>(160 + i % 40);
         byte = byte % 255 + 1) {
      if (byte != '/') name += static_cast<char>(byte);
    }
    names.push_back(name + ".txt");
  }
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t place = 0; place < sorted.size(); ++place) {
    dir.Write("d/" + sorted[place], "hit " + std::to_string(place) + "\n");
  }
  std::string expected;
  for (std::size_t place = 0; place < sorted.size(); ++place) {
    expected += "hit " + std::to_string(place) + "\r\n";
  }
  for (const char* threads : {"1", "8"}) {
    const auto run = Sft(dir, {"-u", "hit", "d/*.TXT"}, threads);
    EXPECT_EQ(run.status, 0);
    std::string lines;
    for (std::size_t at = 0; at < run.out.size();) {
      const std::size_t end = run.out.find("\r\n", at);
      if (end == std::string::npos) break;
      const std::size_t hit = run.out.rfind(":hit ", end);
      lines += run.out.substr(hit + 1, end + 2 - (hit + 1));
      at = end + 2;
    }
    EXPECT_TRUE(lines == expected) << threads << " threads: " << lines.substr(0, 200);
  }
  ExpectSameOnOneAndMany(dir, {{"hit", "d/*"}, {"-l", "-u", "hit", "d/*.txt"}}, "8");
}

TEST(SftProcess, ManyThreadsWriteWhatOneThreadWrites) {
  TempDir dir;
  // The letters a to j at the front of the names mix empty, large, odd and unsearchable entries in
  // a known order, so results that came out in order of completion would show.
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
    // Cuts at multiples of 100 bytes, from an empty f-0 to 3900 bytes in f-39, without regard to
    // line ends, so files can stop in the middle of a line.
    dir.Write("d/f-" + std::to_string(i) + ".txt", busy.substr(0, 100 * i));
  }
  ASSERT_EQ(mkfifo((dir.path() + "/d/g-fifo.txt").c_str(), 0644), 0);
  ASSERT_EQ(mkdir((dir.path() + "/d/h-dir.txt").c_str(), 0755), 0);
  ASSERT_EQ(symlink("nowhere", (dir.path() + "/d/i-dangling.txt").c_str()), 0);
  // The last file has no line end, and it comes after the FIFO, the directory and the dangling
  // link, so the search has to get past those to find it.
  dir.Write("d/j-last.txt", "gold at the end");
  const std::vector<std::vector<std::string>> runs = {
      {"gold", "d/*"},
      {"-l", "-u", "gold", "record", "d/*.txt"},
      {"-a", "-w", "gold", "line", "d/*"},
      {"-3", "gold", "silver", "d/*"},
      {"-d", "-f", "gold", "silver", "d/*"},
      {"-t", "-l", "gold", "d/f-*"},
  };
  ExpectSameOnOneAndMany(dir, runs, "8");
}

// 200 files d/f1000.txt to d/f1199.txt of 600 lines, two in three of them finds of gold;
// returns the text of one.
std::string WriteFilesOfFinds(const TempDir& dir) {
  std::string text;
  for (int line = 0; line < 600; ++line) {
    text += "line " + std::to_string(line) + (line % 3 ? " gold and record\n" : " silver\n");
  }
  for (int i = 0; i < 200; ++i) dir.Write("d/f" + std::to_string(1000 + i) + ".txt", text);
  return text;
}

// A limit on memory or descriptors that one thread searching file after file stays within
// changes nothing on many threads: they search ahead only as far as the limit lets them. Where
// the threads cannot have tables of open files of their own (a sandbox that refuses
// unshare), they meet the limit of descriptors in the process's one table, while other
// threads hold files of a size that takes them a while.
TEST(SftProcess, LimitsOnMemoryAndDescriptorsChangeNothing) {
  if (kSanitized) GTEST_SKIP() << "limits are not met under a sanitizer";
  TempDir dir;
  const std::string text = WriteFilesOfFinds(dir);
  std::string large;
  for (int i = 0; i < 40; ++i) large += text;
  dir.Write("large.txt", large);
  for (int i = 0; i < 100; ++i) {
    dir.Write("w/f" + std::to_string(1000 + i) + ".txt", large.substr(0, 10 * text.size()));
  }
  const bool table_can_be_shared =
      RunProgram({.argv = {SHARED_DESCRIPTOR_TABLE, "/bin/true"}}).status == 0;
  struct Case {
    const char* limit;
    const char* threads;
    const char* files;
    bool shared_table = false;
  };
  const Case cases[] = {
      {"ulimit -v 15000", "2", "d/*"},      {"ulimit -v 40000", "16", "d/*"},
      {"ulimit -v 60000", "16", "d/*"},     {"ulimit -v 100000", "16", "d/*"},
      {"ulimit -v 7500", "2", "large.txt"}, {"ulimit -n 6", "16", "d/*"},
      {"ulimit -n 8", "16", "d/*"},         {"ulimit -n 7", "16", "w/*", true},
      {"ulimit -n 9", "16", "w/*", true},
  };
  for (const auto& c : cases) {
    if (c.shared_table && !table_can_be_shared) continue;
    Outcome runs[2];
    for (const char* threads : {"1", c.threads}) {
      Launch launch{.argv = {"/bin/sh", "-c", std::string(c.limit) + " && exec \"$0\" \"$@\"",
                             SFT_BINARY, "-l", "gold", c.files},
                    .working_directory = dir.path(),
                    .env = {std::string("SFT_THREADS=") + threads}};
      if (c.shared_table) launch.argv.insert(launch.argv.begin() + 3, SHARED_DESCRIPTOR_TABLE);
      runs[threads == c.threads] = RunProgram(launch);
    }
    const std::string what = std::string(c.limit) + ", " + c.threads + " threads, " + c.files +
                             (c.shared_table ? ", one table of open files" : "");
    EXPECT_EQ(runs[0].status, 0) << what << ": " << runs[0].err;
    EXPECT_EQ(runs[1].status, runs[0].status) << what << ": " << runs[1].err;
    EXPECT_EQ(runs[1].err, runs[0].err) << what;
    EXPECT_TRUE(runs[1].out == runs[0].out)
        << what << ": " << runs[1].out.size() << " bytes, not " << runs[0].out.size();
  }
  if (!table_can_be_shared) GTEST_SKIP() << "seccomp refused: one table of open files not tried";
}

// In the least memory that one thread searching file after file runs in, and a little more,
// many threads write what it writes: where they find no room, the search goes on in turn in
// what one thread needs. That least limit differs between builds and systems, so it is found
// first, to 25 KiB.
TEST(SftProcess, InTheLeastMemoryOneThreadNeedsManyThreadsRunToo) {
  if (kSanitized) GTEST_SKIP() << "limits are not met under a sanitizer";
  TempDir dir;
  WriteFilesOfFinds(dir);
  const auto run = [&](long kibibytes, const char* threads) {
    return RunProgram({.argv = {"/bin/sh", "-c",
                                "ulimit -v " + std::to_string(kibibytes) + " && exec \"$0\" \"$@\"",
                                SFT_BINARY, "-l", "gold", "d/*"},
                       .working_directory = dir.path(),
                       .env = {std::string("SFT_THREADS=") + threads}});
  };
  constexpr long kStep = 25;
  long too_little = 1000;
  long enough = 64 * 1024;
  ASSERT_EQ(run(enough, "1").status, 0) << "one thread runs in 64 MiB";
  while (enough - too_little > kStep) {
    const long middle = (too_little + enough) / 2;
    (run(middle, "1").status == 0 ? enough : too_little) = middle;
  }
  for (long limit = enough; limit <= enough + 8 * kStep; limit += kStep) {
    const Outcome one = run(limit, "1");
    if (one.status != 0) continue;
    for (const char* threads : {"3", "15"}) {
      const Outcome many = run(limit, threads);
      const std::string what = "ulimit -v " + std::to_string(limit) + ", " + threads + " threads";
      EXPECT_EQ(many.status, 0) << what << ": " << many.err;
      EXPECT_EQ(many.err, one.err) << what;
      EXPECT_TRUE(many.out == one.out)
          << what << ": " << many.out.size() << " bytes, not " << one.out.size();
    }
  }
}

// What is held of the output of the files ahead of the one being written is bounded in all,
// wherever the output goes: many files full of finds, searched on 15 threads to /dev/null, to
// a file with its copy on the error stream (option t) and to a pipe, and one file full of
// finds cut into chunks, keep to a few MiB more than one thread needs. A bound on what each
// file ahead holds, not on their sum, would let every file ahead hold all of its output.
TEST(SftProcess, OutputHeldAheadIsBoundedWhereverItGoes) {
  if (kSanitized) GTEST_SKIP() << "a sanitizer's own memory is far past the bound";
  TempDir dir;
  static const char* const kWords[] = {"gold",   "silver", "bronze", "the",
                                       "record", "line",   "of",     "and"};
  std::string text;
  unsigned seed = 1896;
  while (text.size() < 400 * 1024) {
    for (int word = 0; word < 9; ++word) {
      seed = seed * 1103515245 + 12345;
      text += kWords[(seed >> 16) % 8];
      text += word < 8 ? ' ' : '\n';
    }
  }
  for (int i = 0; i < 150; ++i) dir.Write("d/f" + std::to_string(100 + i) + ".txt", text);
  std::string large;
  while (large.size() < static_cast<std::size_t>(sft::kLeastChunkedBytes)) large += text;
  dir.Write("large.txt", large);
  const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const int file_fd =
      open((dir.path() + "/out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(null_fd, 0);
  ASSERT_GE(file_fd, 0);
  constexpr long kMostResidentKib = 16 * 1024;
  struct Case {
    const char* what;
    int stdout_fd;
    std::vector<std::string> options;
    const char* files = "d/*";
  };
  const Case cases[] = {
      {"to /dev/null", null_fd, {}},
      {"to /dev/null, numbered, grep-style", null_fd, {"-l", "-u"}},
      {"to a file, copied to the error stream", file_fd, {"-t"}},
      {"to a pipe, in windows", -1, {"-3"}},
      {"one large file to /dev/null, numbered", null_fd, {"-l"}, "large.txt"},
  };
  for (const Case& c : cases) {
    Launch launch{.argv = {PEAK_RESIDENT, SFT_BINARY},
                  .working_directory = dir.path(),
                  .env = {"SFT_THREADS=15"},
                  .stdout_fd = c.stdout_fd};
    launch.argv.insert(launch.argv.end(), c.options.begin(), c.options.end());
    launch.argv.insert(launch.argv.end(), {"gold", c.files});
    const Outcome run = RunProgram(launch, std::chrono::seconds(60));
    EXPECT_EQ(run.status, 0) << c.what << ": " << Describe(run);
    const std::size_t at = run.err.rfind("peak resident KiB: ");
    ASSERT_NE(at, std::string::npos) << c.what << ": " << Describe(run);
    EXPECT_LE(std::stol(run.err.substr(at + 19)), kMostResidentKib) << c.what;
  }
  close(null_fd);
  close(file_fd);
}

// One file large enough to be cut into chunks searched at once: the same bytes as on one
// thread in every kind of search, and with descriptors for few of the threads.
TEST(SftProcess, OneLargeFileOnManyThreadsAsOnOne) {
  TempDir dir;
  std::string text;
  unsigned seed = 1972;
  while (text.size() < static_cast<std::size_t>(sft::kLeastChunkedBytes) + 4 * 1024 * 1024) {
    seed = seed * 1103515245 + 12345;
    const unsigned r = (seed >> 16) % 100;
    text.append("line ").append(std::to_string(text.size()));
    if (r < 3) text.append(" gold");
    if (r == 3 || r == 4) text.append(" record gold");
    if (r == 7) text.append(" ").append(300, 'x').append(" gold ").append(200, 'y');
    text.append(r % 4 == 0 ? "\r\n" : r == 9 ? "\r" : "\n");
  }
  // A word of the last line only: a document span for it and gold goes over every chunk.
  text.append("the last line, omega\n");
  dir.Write("large.txt", text);
  const std::vector<std::vector<std::string>> runs = {
      {"-l", "gold", "large.txt"},
      {"-a", "-l", "-u", "gold", "record", "large.txt"},
      {"-3", "-l", "record", "line", "large.txt"},
      {"-f", "record", "large.txt"},
      {"-d", "-l", "gold", "record", "large.txt"},
      {"-d", "-l", "-u", "omega", "gold", "large.txt"},
  };
  ExpectSameOnOneAndMany(dir, runs, "6");
  // The file was cut into chunks: each chunk but the first reads the pass before it again as
  // its lead-in, so the run reads more than the file, as the kernel counts its reads. The chunks
  // are read, never mapped; one thread copies a file this large from its map where the system
  // maps it, which the kernel does not count as read, once it is past its first megabytes.
  const auto bytes_read = [&](const char* threads) {
    const Outcome run = RunProgram({.argv = {BYTES_READ, SFT_BINARY, "-l", "gold", "large.txt"},
                                    .working_directory = dir.path(),
                                    .env = {std::string("SFT_THREADS=") + threads}});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::size_t at = run.err.rfind("bytes read: ");
    return at == std::string::npos ? 0 : std::stoull(run.err.substr(at + 12));
  };
  const unsigned long long chunks = text.size() / (sft::kChunkPasses * sft::kRefillBytes);
  const unsigned long long on_one = bytes_read("1");
  EXPECT_GE(on_one, sft::kMapCopiedFrom);
  EXPECT_GE(bytes_read("6"), text.size() + (chunks - 1) * sft::kCarriedBytes)
      << chunks << " chunks";
  if (kSanitized) return;
  const auto one = Sft(dir, {"-l", "gold", "large.txt"}, "1");
  const auto few = RunProgram({.argv = {"/bin/sh", "-c", "ulimit -n 6 && exec \"$0\" \"$@\"",
                                        SFT_BINARY, "-l", "gold", "large.txt"},
                               .working_directory = dir.path(),
                               .env = {"SFT_THREADS=8"}});
  EXPECT_EQ(few.status, 0) << few.err;
  EXPECT_TRUE(few.out == one.out) << few.out.size() << " bytes, not " << one.out.size();
}

// Reads in binary so that the CRs stay as written. A file that cannot be opened gives an empty
// string, which then fails the comparison.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Ctrl-C in the middle of a long search writes all that was found before it, on one thread
// and on many, to a file and to a pipe, and ends the run with status 1 and no message. The
// second file's finds are its first lines; a hole of 64 GiB follows them, whose NULs take
// seconds to read and hold nothing.
TEST(SftProcess, CtrlCDuringASearchKeepsWhatWasFound) {
  TempDir dir;
  dir.Write("d/a.txt", "gold in a\n");
  std::string finds;
  for (int i = 0; i < 10000; ++i) finds += "gold " + std::to_string(i) + "\n";
  const std::string hole = dir.Write("d/b.bin", finds);
  // Truncating to a greater length extends the file without writing the data. The LL matters: 64
  // << 30 does not fit in a 32-bit int.
  ASSERT_EQ(truncate(hole.c_str(), 64LL << 30), 0);
  std::string expected = "+- Searching> d/a.txt\r\ngold in a\r\n+- Searching> d/b.bin\r\n";
  for (int i = 0; i < 10000; ++i) expected += "gold " + std::to_string(i) + "\r\n";
  for (const bool to_file : {true, false}) {
    for (const char* threads : {"1", "8"}) {
      const std::string out_path = dir.path() + "/out.txt";
      const int out_fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      ASSERT_GE(out_fd, 0);
      Launch launch{.argv = {SFT_BINARY, "-b", "gold", "d/*"},
                    .working_directory = dir.path(),
                    .env = {std::string("SFT_THREADS=") + threads}};
      if (to_file) launch.stdout_fd = out_fd;
      Child child(launch);
      // The child has its own copy by now, so the test gives up its descriptor in both modes, also
      // when the output goes to a pipe.
      close(out_fd);
      ASSERT_TRUE(AwaitOpen(child, hole)) << "the scan never began";
      // An open file does not mean its first lines have been read. The pause leaves time for the
      // 10,000 finds, all of which are expected, while the hole keeps the search busy well past
      // it.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      child.Signal(SIGINT);
      Outcome outcome = child.Finish(std::chrono::seconds(20));
      // Puts the file's bytes where a pipe's would be, so the checks below serve both modes. It
      // has to follow Finish, when the finder has written its last.
      if (to_file) outcome.out = Contents(out_path);
      const std::string what = std::string(to_file ? "to a file" : "to a pipe") + ", " + threads;
      EXPECT_TRUE(outcome.exited) << what << ": " << Describe(outcome);
      EXPECT_EQ(outcome.status, 1) << what;
      EXPECT_EQ(outcome.err, "") << what;
      EXPECT_TRUE(outcome.out == expected)
          << what << ": " << outcome.out.size() << " bytes, not " << expected.size();
    }
  }
}

// After Ctrl-C the output found is still offered to a pipe, but a reader that takes nothing
// does not keep the run waiting: one Ctrl-C ends it.
TEST(SftProcess, CtrlCEndsTheRunWhenNobodyReadsThePipe) {
  TempDir dir;
  std::string finds;
  // Each file comes to about 3.9 MB of finds, far beyond a pipe's default capacity, so the
  // finder's output is stuck by the time the signal comes.
  for (int i = 0; i < 200000; ++i) finds += "gold on line " + std::to_string(i) + "\n";
  const std::string first = dir.Write("d/a.txt", finds);
  dir.Write("d/b.txt", finds);
  for (const char* threads : {"1", "8"}) {
    int unread[2];
    ASSERT_EQ(pipe2(unread, O_CLOEXEC), 0);
    Launch launch{.argv = {SFT_BINARY, "gold", "d/*"},
                  .working_directory = dir.path(),
                  .env = {std::string("SFT_THREADS=") + threads},
                  .stdout_fd = unread[1]};
    Child child(launch);
    close(unread[1]);
    ASSERT_TRUE(AwaitOpen(child, first)) << "the scan never began";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    child.Signal(SIGINT);
    const Outcome outcome = child.Finish(std::chrono::seconds(10));
    // The read end stays open until the run is over. Closed earlier, it would turn the full pipe
    // into a broken one, which is a different case. What was written is not checked, as nobody
    // reads it.
    close(unread[0]);
    EXPECT_TRUE(outcome.exited) << threads << " threads: " << Describe(outcome);
    EXPECT_EQ(outcome.status, 1) << threads << " threads";
  }
}

}  // namespace
}  // namespace mdx_test
