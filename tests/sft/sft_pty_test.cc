// The finder on a terminal: paging at "-- More --", keys and Ctrl-C, and the terminal left as
// it was found.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/support/pseudo_terminal.h"
#include "tests/support/temp_dir.h"

namespace mdx_test {
namespace {

using namespace std::chrono_literals;

std::string HitLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "hit " + std::to_string(i) + "\n";
  return text;
}

// The terminal turns each line feed into CR LF on its way out, so CR LF arrives as CR CR LF.
std::string Shown(const std::string& screen) {
  std::string text;
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (screen.compare(i, 3, "\r\r\n") == 0) continue;
    text += screen[i];
  }
  return text;
}

int CountLineEnds(const std::string& text) {
  int count = 0;
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++count;
  return count;
}

TEST(SftPty, PausesEvery24RowsAndContinuesOnAKey) {
  TempDir dir;
  dir.Write("data.txt", HitLines(30));
  PseudoTerminal sft({.argv = {SFT_BINARY, "hit", "data.txt"}, .working_directory = dir.path()});
  const std::string modes_before = sft.modes_before();
  ASSERT_TRUE(sft.ReadUntil("-- More --", 5s)) << sft.output();
  const std::string shown = Shown(sft.output());
  const std::string first_page = shown.substr(0, shown.find("-- More --"));
  // The per-file header and 23 hits, then the pause before the 25th row.
  EXPECT_EQ(CountLineEnds(first_page), 24);
  EXPECT_NE(first_page.find("hit 23\r\n"), std::string::npos);
  EXPECT_EQ(first_page.find("hit 24"), std::string::npos);
  sft.ReadFor(200ms);
  EXPECT_EQ(sft.output().find("hit 24"), std::string::npos) << "it waits for a key";
  EXPECT_NE(sft.Modes(), modes_before) << "keys are read without echo or line editing";

  sft.Type("x");
  EXPECT_EQ(sft.Wait().status, 0);
  const std::string all = Shown(sft.output());
  EXPECT_NE(all.find("-- More --\r\nhit 24\r\n"), std::string::npos) << "the key is not echoed";
  EXPECT_NE(all.find("hit 30\r\n"), std::string::npos);
  EXPECT_EQ(sft.Modes(), modes_before);
}

TEST(SftPty, CtrlCAtThePauseEndsWithStatus1) {
  TempDir dir;
  dir.Write("data.txt", HitLines(100));
  PseudoTerminal sft({.argv = {SFT_BINARY, "hit", "data.txt"}, .working_directory = dir.path()});
  const std::string modes_before = sft.modes_before();
  ASSERT_TRUE(sft.ReadUntil("-- More --", 5s));
  sft.Type("\x03");
  EXPECT_EQ(sft.Wait().status, 1);
  EXPECT_EQ(sft.output().find("hit 24"), std::string::npos);
  const std::string shown = Shown(sft.output());
  EXPECT_EQ(shown.substr(shown.rfind("-- More --")), "-- More --\r\n")
      << "the shell's prompt starts on a fresh line";
  EXPECT_EQ(sft.Modes(), modes_before);
}

// With output to a file or a pipe no pause can come, so sft leaves the terminal alone: what the
// user types ahead during the search stays for the shell, and a pager reading sft's output
// keeps the modes it sets and gives back the ones it found.
TEST(SftPty, TerminalLeftAloneWhenNoPauseCanCome) {
  // A stand-in pager that sets its own modes once sft is running (its first output has come)
  // and checks, once sft has ended, that they are still its own.
  const std::string pager =
      "head -c 1 >/dev/null\n"
      "found=$(stty -g </dev/tty)\n"
      "stty -echo -icanon min 1 </dev/tty\n"
      "mine=$(stty -g </dev/tty)\n"
      "cat >/dev/null\n"
      "[ \"$(stty -g </dev/tty)\" = \"$mine\" ] && echo 'pager modes kept'\n"
      "stty \"$found\" </dev/tty\n";
  struct Case {
    const char* what;
    std::string script;
    std::string typed_first;  // typed as the script starts
    std::string typed_later;  // typed once "sft ended" is shown
    std::string shown;
  };
  const Case cases[] = {
      {"keys typed ahead with output to a file",
       "read -r gate; '" SFT_BINARY "' hit data.txt > out.txt; echo \"sft ended $?\"; "
       "read -r line; echo \"got:$line\"",
       "go\ntyped ahead\n", "later\n", "got:typed ahead"},
      {"a pipeline into a pager that sets the modes itself",
       "'" SFT_BINARY "' hit data.txt | sh pager.sh; echo \"sft ended $?\"", "", "",
       "pager modes kept"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // More than a pipe and sft's buffer hold: sft is still running when the pager starts.
    dir.Write("data.txt", HitLines(100000));
    dir.Write("pager.sh", pager);
    PseudoTerminal sft({.argv = {"/bin/sh", "-c", c.script}, .working_directory = dir.path()});
    sft.Type(c.typed_first);
    ASSERT_TRUE(sft.ReadUntil("sft ended 0", 20s)) << sft.output();
    sft.Type(c.typed_later);
    EXPECT_EQ(sft.Wait().status, 0);
    EXPECT_NE(sft.output().find(c.shown), std::string::npos) << sft.output();
    EXPECT_EQ(sft.Modes(), sft.modes_before());
  }
}

TEST(SftPty, NoPauseWhenOutputGoesToAFile) {
  TempDir dir;
  dir.Write("data.txt", HitLines(100));
  PseudoTerminal sft({.argv = {"/bin/sh", "-c", "'" SFT_BINARY "' hit data.txt > out.txt"},
                      .working_directory = dir.path()});
  EXPECT_EQ(sft.Wait().status, 0);
  EXPECT_EQ(sft.output().find("More"), std::string::npos);
}

Launch WithThreads(const std::string& threads, const std::vector<std::string>& arguments,
                   const TempDir& dir) {
  Launch launch{
      .argv = {SFT_BINARY}, .working_directory = dir.path(), .env = {"SFT_THREADS=" + threads}};
  launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
  return launch;
}

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) {
    ++count;
  }
  return count;
}

// Many files on many threads: the same pages, the same pauses, Ctrl-C at the same point.
TEST(SftPty, PausesAndCtrlCAreTheSameOnManyThreads) {
  TempDir dir;
  for (int i = 0; i < 40; ++i) dir.Write("d/f" + std::to_string(10 + i) + ".txt", HitLines(i % 7));
  std::string screens[2];
  int statuses[2];
  const char* const threads[] = {"1", "8"};
  for (int run = 0; run < 2; ++run) {
    PseudoTerminal sft(WithThreads(threads[run], {"-l", "hit", "d/*"}, dir));
    const std::string modes_before = sft.modes_before();
    ASSERT_TRUE(sft.ReadUntil("-- More --", 5s)) << sft.output();
    sft.ReadFor(300ms);
    EXPECT_EQ(CountOf(sft.output(), "-- More --"), 1) << "it waits at the first pause";
    const std::size_t first_page = sft.output().size();
    sft.Type("x");
    ASSERT_TRUE(sft.ReadUntil("-- More --", 5s, first_page)) << sft.output();
    sft.ReadFor(300ms);
    sft.Type("\x03");
    const Ending ending = sft.Wait();
    statuses[run] = ending.exited ? ending.status : -1;
    screens[run] = Shown(sft.output());
    EXPECT_EQ(sft.Modes(), modes_before);
  }
  EXPECT_EQ(statuses[0], 1);
  EXPECT_EQ(statuses[1], statuses[0]);
  EXPECT_EQ(CountOf(screens[0], "-- More --"), 2);
  EXPECT_EQ(screens[1], screens[0]);
}

// Ctrl-C while a long file is searched: what came before it stays, nothing of a later file
// appears, though other threads have searched it already.
TEST(SftPty, CtrlCDuringTheSearchShowsNothingOfLaterFiles) {
  TempDir dir;
  dir.Write("a.txt", HitLines(3));
  // Gigabytes of zeros that cost no disk: every byte is looked at, so the scan takes long.
  const std::string zeros = dir.Write("b-zeros.txt", "");
  ASSERT_EQ(truncate(zeros.c_str(), 16LL << 30), 0);
  dir.Write("c.txt", HitLines(3));
  for (const char* threads : {"1", "8"}) {
    PseudoTerminal sft(WithThreads(threads, {"-b", "hit", "*.txt"}, dir));
    ASSERT_TRUE(sft.ReadUntil("b-zeros.txt", 5s)) << sft.output();
    sft.ReadFor(300ms);
    sft.Type("\x03");
    const Ending ending = sft.Wait();
    EXPECT_TRUE(ending.exited && ending.status == 1) << threads << ": " << Describe(ending);
    const std::string shown = Shown(sft.output());
    EXPECT_NE(shown.find("hit 3\r\n+- Searching> b-zeros.txt\r\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("c.txt"), std::string::npos) << threads << " threads: " << shown;
  }
}

}  // namespace
}  // namespace mdx_test
