// Signals sent to the programs while they hold the terminal: sft waiting at "-- More --" and
// mdxhelp on several of its screens. Whatever the signal, the terminal's modes must be exactly
// those the program found, no terminal mode may be left switched on, and the program must end
// the way its kind of signal asks: sft with status 1 after SIGINT (a user's break), and by the
// signal itself after any other signal that ends a process, so that its parent sees why it
// stopped; mdxhelp with "^C", the screen kept, and status 255 after the signals that stand
// for its keyboard break (SIGINT, SIGTERM, SIGHUP, SIGQUIT), by the signal itself after any
// other. A signal ignored when either program starts stays ignored.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "finder/base/bounds.h"
#include "tests/signals/terminal_modes.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/temp_dir.h"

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
      // Signals the program does not use end it all the same, by the signal, terminal restored.
      {"SIGUSR1", SIGUSR1, false, 0},
      {"SIGALRM", SIGALRM, false, 0},
      {"SIGXCPU", SIGXCPU, false, 0},
      {"SIGVTALRM", SIGVTALRM, false, 0},
      {"SIGRTMIN", SIGRTMIN, false, 0},
      {"SIGRTMAX", SIGRTMAX, false, 0},
      {"SIGSEGV sent by another process", SIGSEGV, false, 0},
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

// A file large enough to be copied from its map, at the pause: the map is made by then (the
// finds begin past the first read). Cut short there, far past the pause, the search ends where
// the file now ends once a key is typed, none of the finds past the cut shown; a bus error sent
// by another process ends sft by the signal. Either way the terminal is left as it was.
TEST(SftSignals, LargeMappedFileCutShortOrABusErrorAtThePause) {
  NoCoreFiles();
  std::string text(64 * 1024, 'q');
  for (std::size_t at = 63; at < text.size(); at += 64) text[at] = '\n';
  text += Hits(30);
  // Within the first step of copies from the map, which no count of faults has ended yet.
  const std::size_t cut = sft::kMapCopiedFrom + 1024 * 1024;
  text.resize(cut, 'q');
  text += "\nhit past the cut\n";
  text.resize(34 * 1024 * 1024, 'q');
  text += "\nhit at the end\n";
  for (const bool cut_short : {true, false}) {
    SCOPED_TRACE(cut_short ? "cut short" : "SIGBUS");
    TempDir dir;
    const std::string path = dir.Write("data.txt", text);
    PseudoTerminal sft({.argv = {SFT_BINARY, "hit", "data.txt"}, .working_directory = dir.path()});
    ASSERT_TRUE(sft.ReadUntil("-- More --", 10s)) << sft.output();
    if (cut_short) {
      ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(cut)), 0);
      sft.Type(" ");
    } else {
      sft.Signal(SIGBUS);
    }
    const Ending ending = sft.Wait(30s);
    ASSERT_FALSE(ending.timed_out);
    if (cut_short) {
      EXPECT_TRUE(ending.exited);
      EXPECT_EQ(ending.status, 0);
      EXPECT_NE(sft.output().find("hit 30"), std::string::npos) << sft.output();
      EXPECT_EQ(sft.output().find("past the cut"), std::string::npos) << sft.output();
      EXPECT_EQ(sft.output().find("at the end"), std::string::npos) << sft.output();
    } else {
      EXPECT_FALSE(ending.exited) << "exit status " << ending.status;
      EXPECT_EQ(ending.signal, SIGBUS);
    }
    EXPECT_EQ(sft.Modes(), sft.modes_before());
  }
}

// The command line of a shell that ignores the signals, as nohup and a script's background
// job do, and then becomes the program.
std::vector<std::string> IgnoringHupIntQuit(const std::vector<std::string>& argv) {
  std::string command = "trap '' HUP INT QUIT; exec";
  for (const std::string& word : argv) command += " '" + word + "'";
  return {"/bin/sh", "-c", command};
}

// A signal ignored when sft starts stays ignored: at the pause it waits on for its key, and the
// run goes on to its end.
TEST(SftSignals, IgnoredAtStartStayIgnoredAtThePause) {
  TempDir dir;
  dir.Write("data.txt", Hits(30));
  PseudoTerminal sft({.argv = IgnoringHupIntQuit({SFT_BINARY, "hit", "data.txt"}),
                      .working_directory = dir.path()});
  ASSERT_TRUE(sft.ReadUntil("-- More --", 10s)) << sft.output();
  for (const int signal_number : {SIGHUP, SIGINT, SIGQUIT}) sft.Signal(signal_number);
  sft.Type("\x03");  // Ctrl-C from the terminal is the same SIGINT
  sft.ReadFor(300ms);
  EXPECT_EQ(sft.output().find("hit 24"), std::string::npos) << "still at the pause";
  sft.Type(" ");
  const Ending ending = sft.Wait();
  ASSERT_FALSE(ending.timed_out) << sft.output();
  EXPECT_TRUE(ending.exited) << "killed by signal " << ending.signal;
  EXPECT_EQ(ending.status, 0);
  EXPECT_NE(sft.output().find("hit 30"), std::string::npos) << sft.output();
  EXPECT_EQ(sft.Modes(), sft.modes_before());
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

// A FIFO for a job's standard output that the test reads only when it chooses: with room for
// one page, it holds the writer at its next write.
class HeldOutput {
 public:
  explicit HeldOutput(const std::string& path) : path_(path) {
    if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    fcntl(fd_, F_SETPIPE_SZ, 4096);
  }
  ~HeldOutput() { close(fd_); }
  const std::string& path() const { return path_; }

  // True once the pipe is full, so that the writer waits. What the writer shows on the
  // terminal meanwhile is read, so that it is held here only.
  bool Full(PseudoTerminal& terminal, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const int capacity = fcntl(fd_, F_GETPIPE_SZ);
    int pending = 0;
    while (ioctl(fd_, FIONREAD, &pending) == 0 && pending < capacity) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      terminal.ReadFor(10ms);
    }
    return true;
  }

  // Everything written, once the writer has closed its end (or the time has run out).
  std::string ReadToEnd(PseudoTerminal& terminal, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      char buffer[65536];
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n > 0) {
        text_.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      if (n == 0 || std::chrono::steady_clock::now() > deadline) return text_;
      terminal.ReadFor(10ms);  // keeps the terminal from filling up meanwhile
    }
  }

 private:
  std::string path_;
  int fd_ = -1;
  std::string text_;
};

// Waits until the terminal's modes are (or are not) those it had before the program started.
bool ModesBecome(const PseudoTerminal& terminal, bool as_before) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while ((terminal.Modes() == terminal.modes_before()) != as_before) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// sft as a job of a job-control shell, its output held in a FIFO so that it is surely still
// running when it is stopped with Ctrl-Z, or interrupted with Ctrl-C. A job in the background
// never changes the terminal's modes: continued there, it runs on to its end without being
// stopped again. Continued in the foreground, it takes the modes back if a pause can come.
TEST(SftSignals, StoppedAndContinuedAsAJob) {
  enum class Then { kBackground, kForeground, kInterrupt };
  // Five files whose per-file headers are longer than the held pipe, in ten rows: a screen copy
  // without a pause, written out at the end, where the run waits at the held pipe.
  std::string long_prefix;
  for (int i = 0; i < 1000; ++i) long_prefix += "./";
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    Then then;
    bool pause_can_come;  // the terminal is taken: its modes change while sft runs in front
    std::string output_ends;
  };
  const Case cases[] = {
      {"output to a file, continued in the background",
       {"hit", "data.txt"},
       Then::kBackground,
       false,
       "hit 100000\r\n"},
      {"output to a file, continued in the foreground",
       {"hit", "data.txt"},
       Then::kForeground,
       false,
       "hit 100000\r\n"},
      {"option t, continued in the background",
       {"-t", "zzz", long_prefix + "d?.txt"},
       Then::kBackground,
       true,
       "d5.txt\r\n"},
      {"option t, continued in the foreground",
       {"-t", "zzz", long_prefix + "d?.txt"},
       Then::kForeground,
       true,
       "d5.txt\r\n"},
      {"Ctrl-C during a search to a file", {"hit", "data.txt"}, Then::kInterrupt, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("data.txt", Hits(100000));
    for (const char* name : {"d1.txt", "d2.txt", "d3.txt", "d4.txt", "d5.txt"}) {
      dir.Write(name, "nothing\n");
    }
    HeldOutput held(dir.path() + "/out.fifo");
    std::vector<std::string> argv = {SFT_BINARY};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    PseudoTerminal sft({.argv = argv, .working_directory = dir.path()},
                       AsJob{.stdout_path = held.path()});
    ASSERT_TRUE(held.Full(sft, 10s)) << sft.output();
    EXPECT_EQ(sft.Modes() != sft.modes_before(), c.pause_can_come)
        << "the terminal is taken only when a pause can come";

    if (c.then == Then::kInterrupt) {
      sft.Type("\x03");
      const Ending ending = sft.Wait();
      ASSERT_FALSE(ending.timed_out) << "still running 10 s after Ctrl-C";
      EXPECT_EQ(ending.status, 1) << "Ctrl-C ends the run with status 1";
      EXPECT_EQ(sft.output().find("sft:"), std::string::npos) << "and no message";
      EXPECT_EQ(sft.output().find("[stopped]"), std::string::npos);
      continue;
    }
    sft.Type("\x1a");
    ASSERT_TRUE(sft.ReadUntil("[stopped]", 10s)) << sft.output();
    EXPECT_EQ(sft.Modes(), sft.modes_before()) << "given back while stopped";
    const std::size_t continued_at = sft.output().size();
    sft.Continue(c.then == Then::kForeground);
    ASSERT_TRUE(sft.ReadUntil("]", 10s, continued_at));
    if (c.then == Then::kForeground && c.pause_can_come) {
      EXPECT_TRUE(ModesBecome(sft, false)) << "taken back in the foreground";
    } else {
      sft.ReadFor(200ms);
      EXPECT_EQ(sft.Modes(), sft.modes_before());
    }
    const std::string written = held.ReadToEnd(sft, 20s);
    const Ending ending = sft.Wait();
    ASSERT_FALSE(ending.timed_out) << sft.output();
    EXPECT_EQ(ending.status, 0);
    EXPECT_EQ(sft.output().find("[stopped]", continued_at), std::string::npos)
        << "stopped again: " << sft.output().substr(continued_at);
    EXPECT_TRUE(written.ends_with(c.output_ends)) << written.size() << " bytes written";
    EXPECT_EQ(sft.Modes(), sft.modes_before());
  }
}

// Under nohup, or as a script's background job, the signals the parent ignored do not end a
// run whose output goes to a reader that is slow to take it: every line arrives.
TEST(SftSignals, IgnoredAtStartStayIgnoredWhileWritingToAPipe) {
  TempDir dir;
  dir.Write("data.txt", Hits(100000));
  HeldOutput held(dir.path() + "/out.fifo");
  PseudoTerminal sft({.argv = IgnoringHupIntQuit({SFT_BINARY, "hit", "data.txt"}),
                      .working_directory = dir.path()},
                     AsJob{.stdout_path = held.path()});
  ASSERT_TRUE(held.Full(sft, 10s)) << sft.output();
  for (const int signal_number : {SIGHUP, SIGINT, SIGQUIT}) sft.Signal(signal_number);
  const std::string written = held.ReadToEnd(sft, 20s);
  const Ending ending = sft.Wait();
  ASSERT_FALSE(ending.timed_out) << sft.output();
  EXPECT_EQ(ending.status, 0) << "the stand-in shell reports a signal as 128 + its number";
  EXPECT_TRUE(written.ends_with("hit 100000\r\n")) << written.size() << " bytes written";
}

// Ctrl-Z while sft searches a long file with its output on the terminal, between two pauses:
// the job stops with the terminal given back; in the foreground again it takes the terminal
// back, ends the search and pages on as a run that was never stopped, on one thread or many.
TEST(SftSignals, StoppedDuringASearchToTheTerminalAndContinued) {
  TempDir dir;
  dir.Write("a.txt", Hits(20));
  // Half a gigabyte of zeros that costs no disk: every byte is looked at, so the scan takes a
  // while, and the rows before it leave room on the screen for c.txt's header.
  const std::string zeros = dir.Write("b-zeros.txt", "");
  ASSERT_EQ(truncate(zeros.c_str(), 512LL << 20), 0);
  dir.Write("c.txt", Hits(10));  // one pause in all, in c.txt
  const auto run = [&](const char* threads, bool stop) {
    PseudoTerminal sft({.argv = {SFT_BINARY, "-b", "hit", "*.txt"},
                        .working_directory = dir.path(),
                        .env = {std::string("SFT_THREADS=") + threads}},
                       AsJob{});
    EXPECT_TRUE(sft.ReadUntil("b-zeros.txt", 10s)) << sft.output();
    if (stop) {
      sft.Type("\x1a");
      EXPECT_TRUE(sft.ReadUntil("[stopped]", 10s)) << sft.output();
      EXPECT_EQ(sft.output().find("-- More --"), std::string::npos) << "stopped at the pause";
      EXPECT_EQ(sft.Modes(), sft.modes_before()) << "given back while stopped";
      const std::size_t continued_at = sft.output().size();
      sft.Continue(true);
      EXPECT_TRUE(sft.ReadUntil("[foreground]", 10s, continued_at));
    }
    EXPECT_TRUE(sft.ReadUntil("-- More --", 60s)) << sft.output();
    EXPECT_TRUE(ModesBecome(sft, false)) << "the terminal is taken for the pause";
    sft.Type(" ");
    const Ending ending = sft.Wait(60s);
    EXPECT_TRUE(ending.exited && ending.status == 0) << Describe(ending);
    EXPECT_EQ(sft.Modes(), sft.modes_before());
    std::string shown = sft.output();
    for (const char* said : {"[stopped]", "[foreground]"}) {
      const std::size_t at = shown.find(said);
      if (at != std::string::npos) shown.erase(at, shown.find('\n', at) + 1 - at);
    }
    return shown;
  };
  for (const char* threads : {"1", "7"}) {
    SCOPED_TRACE(std::string(threads) + " threads");
    const std::string never_stopped = run(threads, false);
    EXPECT_NE(never_stopped.find("hit 10\r\r\n"), std::string::npos) << never_stopped;
    EXPECT_EQ(run(threads, true), never_stopped);
  }
}

// Ctrl-Z at a pause, again and again: each stop gives the terminal back, each continue in the
// foreground takes it again for the pause, and the pause then goes on as if never stopped.
TEST(SftSignals, StoppedAtThePauseMoreThanOnce) {
  TempDir dir;
  dir.Write("data.txt", Hits(30));
  PseudoTerminal sft({.argv = {SFT_BINARY, "hit", "data.txt"}, .working_directory = dir.path()},
                     AsJob{});
  ASSERT_TRUE(sft.ReadUntil("-- More --", 10s)) << sft.output();
  for (int stop = 1; stop <= 3; ++stop) {
    SCOPED_TRACE("stop " + std::to_string(stop));
    ASSERT_TRUE(ModesBecome(sft, false)) << "the terminal is taken for the pause";
    const std::size_t stopped_at = sft.output().size();
    sft.Type("\x1a");
    ASSERT_TRUE(sft.ReadUntil("[stopped]", 10s, stopped_at)) << sft.output();
    EXPECT_EQ(sft.Modes(), sft.modes_before()) << "given back while stopped";
    const std::size_t continued_at = sft.output().size();
    sft.Continue(true);
    ASSERT_TRUE(sft.ReadUntil("[foreground]", 10s, continued_at));
  }
  ASSERT_TRUE(ModesBecome(sft, false));
  sft.Type(" ");
  const Ending ending = sft.Wait();
  EXPECT_TRUE(ending.exited && ending.status == 0) << Describe(ending);
  EXPECT_NE(sft.output().find("hit 30"), std::string::npos) << sft.output();
  EXPECT_EQ(sft.Modes(), sft.modes_before());
}

TEST(SftSignals, ClosedTerminalAtThePauseEndsTheRun) {
  TempDir dir;
  dir.Write("data.txt", Hits(100));
  PseudoTerminal sft({.argv = {SFT_BINARY, "hit", "data.txt"}, .working_directory = dir.path()});
  ASSERT_TRUE(sft.ReadUntil("-- More --", 10s)) << sft.output();
  sft.HangUp();
  const Ending ending = sft.Wait();
  ASSERT_FALSE(ending.timed_out) << "still running 10 s after its terminal was closed";
  // The hangup comes as SIGHUP to the program that owns the terminal, and the pause's read of
  // the closed terminal fails at the same moment: whichever the program meets first ends the
  // run, by the signal or with status 1 (a run whose handlers are deferred, as under a thread
  // checker, meets the failed read first). Never a normal end.
  if (ending.exited) {
    EXPECT_EQ(ending.status, 1);
  } else {
    EXPECT_EQ(ending.signal, SIGHUP);
  }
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

const std::string kF10 = "\x1b[21~";

// Starts the browser and waits for the main menu.
void ToTheMainMenu(PseudoTerminal& browser) {
  ASSERT_TRUE(browser.ReadUntil("Press any key to continue...", 10s)) << browser.output();
  browser.Type("x");
  ASSERT_TRUE(browser.ReadUntil("intro_scrn", 10s));
  const std::size_t from = browser.output().size();
  browser.Type("x");
  ASSERT_TRUE(browser.ReadUntil("MENU_1", 10s, from));
  browser.ReadFor(100ms);
}

TEST(BrowserSignals, SignalsItHasNoUseForEndItByTheSignal) {
  NoCoreFiles();
  for (const int signal_number : {SIGUSR1, SIGALRM, SIGXCPU, SIGVTALRM, SIGRTMIN, SIGRTMAX}) {
    SCOPED_TRACE(signal_number);
    PseudoTerminal browser({.argv = {MDXHELP_BINARY}, .env = kBrowserEnvironment});
    ToTheMainMenu(browser);
    browser.Signal(signal_number);
    const Ending ending = browser.Wait();
    ASSERT_FALSE(ending.timed_out);
    EXPECT_FALSE(ending.exited) << "exit status " << ending.status;
    EXPECT_EQ(ending.signal, signal_number);
    EXPECT_EQ(browser.Modes(), browser.modes_before());
    EXPECT_EQ(ModesLeftOn(browser.output()), "");
  }
}

TEST(BrowserSignals, IgnoredAtStartStayIgnored) {
  PseudoTerminal browser(
      {.argv = IgnoringHupIntQuit({MDXHELP_BINARY}), .env = kBrowserEnvironment});
  ToTheMainMenu(browser);
  const std::size_t at_signals = browser.output().size();
  for (const int signal_number : {SIGHUP, SIGINT, SIGQUIT}) browser.Signal(signal_number);
  browser.ReadFor(300ms);
  EXPECT_EQ(browser.output().find("^C", at_signals), std::string::npos) << "no break";
  browser.Type(kF10);
  const Ending ending = browser.Wait();
  ASSERT_FALSE(ending.timed_out);
  EXPECT_TRUE(ending.exited) << "killed by signal " << ending.signal;
  EXPECT_EQ(ending.status, 0) << "ended from the main menu";
  EXPECT_EQ(browser.Modes(), browser.modes_before());
}

// Stopped from outside (SIGSTOP, which no program can catch), the browser cannot give the
// terminal back, so the shell puts its own modes back. Continued in the background, the browser
// leaves them alone; brought to the foreground, it takes its own back and draws the screen
// again, and its keys work at once.
TEST(BrowserSignals, ContinuedAfterAStopFromOutside) {
  PseudoTerminal browser({.argv = {MDXHELP_BINARY}, .env = kBrowserEnvironment}, AsJob{});
  ToTheMainMenu(browser);
  const std::string browsing = browser.Modes();
  ASSERT_NE(browsing, browser.modes_before());
  for (const bool foreground : {false, true}) {
    SCOPED_TRACE(foreground ? "fg" : "bg");
    browser.Signal(SIGSTOP);
    ASSERT_TRUE(browser.ReadUntil("[stopped]", 10s, browser.output().size()));
    browser.PutModesBack();
    const std::size_t continued_at = browser.output().size();
    browser.Continue(foreground);
    ASSERT_TRUE(browser.ReadUntil("]", 10s, continued_at));
    if (!foreground) {
      browser.ReadFor(300ms);
      EXPECT_EQ(browser.Modes(), browser.modes_before()) << "the background leaves them alone";
      continue;
    }
    ASSERT_TRUE(ModesBecome(browser, false));
    EXPECT_EQ(browser.Modes(), browsing);
    ASSERT_TRUE(browser.ReadUntil("Press Function Key for selection", 5s, continued_at))
        << "the screen is drawn again";
    EXPECT_NE(browser.output().find("MENU_1", continued_at), std::string::npos);
  }
  browser.Type(kF10);
  const Ending ending = browser.Wait();
  ASSERT_FALSE(ending.timed_out) << browser.output();
  EXPECT_EQ(ending.status, 0) << "F10 read as F10, not as the bytes of its sequence";
  EXPECT_EQ(browser.Modes(), browser.modes_before());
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
