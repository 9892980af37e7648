// Signals sent to the programs while they hold the terminal: sft waiting at "-- More --" and
// mdxhelp on several of its screens. Whatever the signal, the terminal's modes must be exactly
// those the program found, no terminal mode may be left switched on, and the program must end
// the way its kind of signal asks: sft with status 1 after SIGINT (a user's break), and by the
// signal itself after SIGTERM, SIGHUP and SIGQUIT, so that its parent sees why it stopped;
// mdxhelp with "^C", the screen kept, and status 255, whatever the signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <string>
#include <vector>

#include "pseudo_terminal.h"
#include "temp_dir.h"
#include "terminal_modes.h"

namespace mdx_test {
namespace {

using namespace std::chrono_literals;

// A program dying of SIGQUIT would leave a core file behind.
void NoCoreFiles() {
  rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
}

std::string Hits(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "hit " + std::to_string(i) + "\n";
  return text;
}

struct Expected {
  const char* name;
  int signal;
  bool exits;  // true: exits with `status`; false: ends by the signal itself
  int status;
};

TEST(SftSignals, AtThePauseLeaveTheTerminalAsItWas) {
  NoCoreFiles();
  const Expected cases[] = {
      {"SIGINT", SIGINT, true, 1},
      {"SIGTERM", SIGTERM, false, 0},
      {"SIGHUP", SIGHUP, false, 0},
      {"SIGQUIT", SIGQUIT, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("data.txt", Hits(100));
    PseudoTerminal sft({.argv = {SFT_BINARY, "hit", "data.txt"}, .working_directory = dir.path()});
    ASSERT_TRUE(sft.ReadUntil("-- More --", 10s)) << sft.output();
    EXPECT_NE(sft.Modes(), sft.modes_before())
        << "while it runs, keys are read without echo or line editing";
    const std::size_t at_signal = sft.output().size();
    sft.Signal(c.signal);
    const Ending ending = sft.Wait();
    ASSERT_FALSE(ending.timed_out) << "still waiting 10 s after the signal";
    if (c.exits) {
      EXPECT_TRUE(ending.exited);
      EXPECT_EQ(ending.status, c.status);
      std::string tail = sft.output().substr(sft.output().rfind("-- More --"));
      std::erase(tail, '\r');
      EXPECT_EQ(tail, "-- More --\n") << "the shell's prompt starts on a fresh line";
    } else {
      EXPECT_FALSE(ending.exited) << "exit status " << ending.status;
      EXPECT_EQ(ending.signal, c.signal);
    }
    EXPECT_EQ(sft.Modes(), sft.modes_before());
    EXPECT_EQ(sft.output().find("hit 24", at_signal), std::string::npos) << "nothing more is shown";
  }
}

TEST(SftSignals, EveryWayOutWithoutASignalLeavesTheTerminalAsItWas) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int status;
  };
  const Case cases[] = {
      {"the usage screen", {}, 1},
      {"a refused key word", {std::string(200, 'k'), "data.txt"}, 1},
      {"an unknown option", {"-x", "hit", "data.txt"}, 1},
      {"no matching file", {"hit", "nothing*.txt"}, 0},
      {"a search to its end", {"hit 1", "data.txt"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("data.txt", Hits(20));
    std::vector<std::string> argv = {SFT_BINARY};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    PseudoTerminal sft({.argv = argv, .working_directory = dir.path()});
    const Ending ending = sft.Wait();
    ASSERT_FALSE(ending.timed_out);
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.status, c.status);
    EXPECT_EQ(sft.Modes(), sft.modes_before());
  }
}

TEST(SftSignals, ClosedTerminalAtThePauseEndsTheRun) {
  TempDir dir;
  dir.Write("data.txt", Hits(100));
  PseudoTerminal sft({.argv = {SFT_BINARY, "hit", "data.txt"}, .working_directory = dir.path()});
  ASSERT_TRUE(sft.ReadUntil("-- More --", 10s)) << sft.output();
  sft.HangUp();
  const Ending ending = sft.Wait();
  ASSERT_FALSE(ending.timed_out) << "still running 10 s after its terminal was closed";
  // The hangup comes as SIGHUP to the program that owns the terminal.
  EXPECT_FALSE(ending.exited) << "exit status " << ending.status;
  EXPECT_EQ(ending.signal, SIGHUP);
}

// mdxhelp on xterm keys: function keys as the terminal sends them.
const std::vector<std::string> kBrowserEnvironment = {"TERM=xterm-256color", "LANG=C.UTF-8",
                                                      "LC_ALL=C.UTF-8"};
const std::string kF3 = "\x1bOR", kF4 = "\x1bOS", kF5 = "\x1b[15~", kF9 = "\x1b[20~",
                  kPgDn = "\x1b[6~";

struct Screen {
  const char* name;
  // Keys after the banner, each with the text that shows its screen has been drawn. Labels
  // are matched by their first characters: the terminal is sent only the cells that change.
  std::vector<std::pair<std::string, std::string>> steps;
};

TEST(BrowserSignals, OnEveryKindOfScreenLeaveTheTerminalAsItWas) {
  NoCoreFiles();
  const Screen screens[] = {
      {"the welcome banner", {}},
      {"intro_scrn", {{"x", "intro_scrn"}}},
      {"MENU_1", {{"x", "intro_scrn"}, {"x", "MENU_1"}}},
      {"MEN_S6",
       {{"x", "intro_scrn"},
        {"x", "MENU_1"},
        {kF4, "More Summer Games"},
        {kF9, "Shooting"},
        {kF3, "MEN_S6"}}},
      {"MEN_W2",
       {{"x", "intro_scrn"},
        {"x", "MENU_1"},
        {kF5, "Alpine Skiing"},
        {kF3, "MEN_W"},
        {kPgDn, "MEN_W2"}}},
  };
  const Expected breaks[] = {
      {"SIGINT", SIGINT, true, 255},
      {"SIGTERM", SIGTERM, true, 255},
      {"SIGHUP", SIGHUP, true, 255},
      {"Ctrl-\\ typed", 0, true, 255},
  };
  for (const auto& screen : screens) {
    for (const auto& c : breaks) {
      SCOPED_TRACE(std::string(c.name) + " on " + screen.name);
      PseudoTerminal browser({.argv = {MDXHELP_BINARY}, .env = kBrowserEnvironment});
      ASSERT_TRUE(browser.ReadUntil("Press any key to continue...", 10s)) << browser.output();
      for (const auto& [keys, shown] : screen.steps) {
        const std::size_t from = browser.output().size();
        browser.Type(keys);
        ASSERT_TRUE(browser.ReadUntil(shown, 10s, from)) << "no " << shown;
      }
      // Let the screen be drawn to its end, so that the program waits for a key.
      browser.ReadFor(100ms);
      const std::size_t at_signal = browser.output().size();
      if (c.signal != 0) {
        browser.Signal(c.signal);
      } else {
        browser.Type("\x1c");
      }
      const Ending ending = browser.Wait();
      ASSERT_FALSE(ending.timed_out) << "still running 10 s after the break";
      EXPECT_TRUE(ending.exited) << "killed by signal " << ending.signal;
      EXPECT_EQ(ending.status, c.status);
      const std::string after = browser.output().substr(at_signal);
      EXPECT_NE(after.find("^C"), std::string::npos) << after;
      EXPECT_EQ(after.find("\x1b[2J"), std::string::npos) << "the screen is not cleared";
      EXPECT_EQ(browser.Modes(), browser.modes_before());
      EXPECT_EQ(ModesLeftOn(browser.output()), "");
    }
  }
}

TEST(BrowserSignals, ClosedTerminalEndsTheBrowser) {
  NoCoreFiles();
  PseudoTerminal browser({.argv = {MDXHELP_BINARY}, .env = kBrowserEnvironment});
  ASSERT_TRUE(browser.ReadUntil("Press any key to continue...", 10s)) << browser.output();
  browser.Type("x");
  ASSERT_TRUE(browser.ReadUntil("intro_scrn", 10s));
  browser.HangUp();
  const Ending ending = browser.Wait();
  ASSERT_FALSE(ending.timed_out) << "still running 10 s after its terminal was closed";
  // Two ends race here, and either is sound: the hangup's SIGHUP is a break (255), and a
  // write to the closed terminal fails, which ends the program with its run-time error report
  // and the error number as its status, EIO (5). The hangup usually wakes the program before its
  // SIGHUP arrives. Never a crash, nor a program left running.
  EXPECT_TRUE(ending.exited) << "killed by signal " << ending.signal;
  EXPECT_TRUE(ending.status == 255 || ending.status == EIO) << "exit status " << ending.status;
}

}  // namespace
}  // namespace mdx_test
