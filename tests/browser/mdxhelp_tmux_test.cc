// mdxhelp in a real terminal: tmux at 80 x 25, driven by send-keys and read by capture-pane.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace mdx_test {
namespace {

using namespace std::chrono_literals;

// One tmux server of its own per test (its own socket), killed at the end. The command runs
// under a shell that records its exit status in a file and then keeps the pane open, so that
// the screen stays as the program left it.
class Tmux {
 public:
  explicit Tmux(const std::string& command, int columns = 80, int rows = 25) {
    static std::atomic<int> counter{0};
    socket_ = "mdxhelp-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    status_file_ = dir_.path() + "/status";
    const std::string wrapped = command + "; echo $? > " + status_file_ + "; exec sleep 600";
    started_ = Run({"-f",
                    "/dev/null",
                    "start-server",
                    ";",
                    "set-option",
                    "-g",
                    "default-terminal",
                    "xterm-256color",
                    ";",
                    "new-session",
                    "-d",
                    "-x",
                    std::to_string(columns),
                    "-y",
                    std::to_string(rows),
                    "-e",
                    "LANG=C.UTF-8",
                    "-e",
                    "LC_ALL=C.UTF-8",
                    "/bin/sh",
                    "-c",
                    wrapped})
                   .status == 0;
    if (started_) session_ = std::atoi(Format("#{pane_pid}").c_str());
  }
  // The server's end hangs up the pane's terminal, which must end every process on it: one
  // that stays (a program that cannot finish its exit without the terminal) fails the test
  // and is killed, rather than left spinning after the test has gone.
  ~Tmux() {
    Run({"kill-server"});
    if (session_ <= 0) return;
    std::string left;
    for (const std::string& member : AwaitSessionEnd(session_, grace_)) left += " " + member;
    if (!left.empty()) ADD_FAILURE() << "still running after its terminal was gone:" << left;
  }
  // How long the processes on the pane may take to end once the server is gone.
  void set_grace(std::chrono::milliseconds grace) { grace_ = grace; }

  bool started() const { return started_; }
  const std::string& dir() const { return dir_.path(); }

  Outcome Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {TMUX_BINARY, "-L", socket_});
    return RunProgram({.argv = arguments}, std::chrono::seconds(10));
  }

  void Keys(const std::string& key) { Run({"send-keys", "-t", "0", key}); }

  // Sends the keys in one go, so that the program finds them typed ahead.
  void KeysAtOnce(const std::vector<std::string>& keys) {
    std::vector<std::string> arguments = {"send-keys", "-t", "0"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    Run(arguments);
  }

  // Sends bytes as they stand, given in hexadecimal ("1b 4f 52"), in one write.
  void Bytes(const std::string& hex) {
    std::vector<std::string> arguments = {"send-keys", "-t", "0", "-H"};
    std::istringstream in(hex);
    for (std::string byte; in >> byte;) arguments.push_back(byte);
    Run(arguments);
  }

  std::string Screen() { return Run({"capture-pane", "-p", "-t", "0"}).out; }

  std::string Format(const std::string& format) {
    std::string out = Run({"display-message", "-p", "-t", "0", format}).out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  // Waits until the screen holds the text and has stopped changing; returns the screen.
  std::string WaitFor(const std::string& text, std::chrono::milliseconds timeout = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    std::string screen, before;
    do {
      before = screen;
      screen = Screen();
      if (screen == before && screen.find(text) != std::string::npos) return screen;
      std::this_thread::sleep_for(30ms);
    } while (std::chrono::steady_clock::now() < end);
    ADD_FAILURE() << "no \"" << text << "\" on the screen:\n" << screen;
    return screen;
  }

  // Presses a key, then waits for the screen to show `expected`.
  std::string Step(const std::string& key, const std::string& expected) {
    Keys(key);
    return WaitFor(expected);
  }

  // Waits for the program to end; its exit status, or -1.
  int ExitStatus(std::chrono::milliseconds timeout = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
      std::ifstream in(status_file_);
      int status = -1;
      if (in >> status) return status;
      std::this_thread::sleep_for(20ms);
    }
    return -1;
  }

 private:
  TempDir dir_;
  std::string socket_;
  std::string status_file_;
  bool started_ = false;
  pid_t session_ = 0;  // the pane's first process leads the session of all on it
  std::chrono::milliseconds grace_ = 10s;
};

std::vector<std::string> Lines(const std::string& screen) {
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class MdxhelpTmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string(TMUX_BINARY).empty()) GTEST_SKIP() << "tmux is not installed";
  }
};

// Reads the terminal modes that "stty -g" wrote to a file.
std::string Modes(const std::string& file) {
  std::ifstream in(file);
  std::string modes;
  in >> modes;
  return modes;
}

// The command line that runs mdxhelp between two snapshots of the terminal modes.
std::string WithModes(const std::string& program, const std::string& modes) {
  return "stty -g > " + modes + ".before; " + program + "; s=$?; stty -g > " + modes +
         ".after; (exit $s)";
}

// The guard of every test here: a process that keeps running once the terminal has gone
// fails the test that started it, and is killed.
TEST_F(MdxhelpTmuxTest, AProcessThatOutlivesItsTerminalFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        Tmux tmux("trap '' HUP; sleep 60");
        ASSERT_TRUE(tmux.started());
        tmux.set_grace(300ms);
      },
      "still running after its terminal was gone");
}

TEST_F(MdxhelpTmuxTest, BannerMenuPageBackAndExit) {
  TempDir dir;
  const std::string modes = dir.path() + "/modes";
  Tmux tmux(WithModes(MDXHELP_BINARY, modes));
  ASSERT_TRUE(tmux.started());
  std::string screen = tmux.WaitFor("Press any key to continue...");
  EXPECT_NE(screen.find("W E L C O M E   T O"), std::string::npos);
  EXPECT_NE(screen.find("██████▒"), std::string::npos);
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");

  screen = tmux.Step("Escape", "intro_scrn");  // Esc on the banner only goes on
  EXPECT_NE(screen.find("Hi there, sports fans!"), std::string::npos);
  EXPECT_EQ(Lines(screen)[23], "    Press any key to continue...");
  EXPECT_EQ(tmux.Format("#{cursor_x},#{cursor_y}"), "32,23");

  screen = tmux.Step("F10", "MENU_1");  // and F10 on the introduction
  EXPECT_EQ(Lines(screen)[5],
            "    │    ║ F1 ║ Syntax Help               ║ F2 ║ Primary Key Words         │");
  EXPECT_EQ(tmux.Format("#{cursor_x},#{cursor_y}"), "39,21");

  screen = tmux.Step("F4", "SUMMER1");
  EXPECT_NE(screen.find("║F10 ║ Return to Main Menu"), std::string::npos);
  screen = tmux.Step("F7", "MEN_S4");
  EXPECT_EQ(Lines(screen)[12],
            "    │   -W-   QUAD-SCULLS-WC -M-/-W- 2-OAR-SHELL-WO -M-/-W- 2-OAR-SHELL-WC │");
  EXPECT_EQ(Lines(screen)[22], "    Press <Esc> to return to SUMMER GAMES");
  EXPECT_EQ(tmux.Format("#{cursor_x},#{cursor_y}"), "41,22");

  screen = tmux.Step("PageDown", "MEN_S5");
  EXPECT_NE(screen.find("Summer Games - Swimming and Diving"), std::string::npos);
  screen = tmux.Step("Escape", "SUMMER2");
  EXPECT_NE(screen.find("║ F9 ║ Return to 1st Summer Menu"), std::string::npos);
  tmux.Step("Escape", "MENU_1");
  tmux.Keys("Escape");
  EXPECT_EQ(tmux.ExitStatus(), 0);
  // The screen is cleared and the cursor is home.
  for (const std::string& line : Lines(tmux.Screen())) EXPECT_EQ(line, "");
  EXPECT_EQ(tmux.Format("#{cursor_x},#{cursor_y}"), "0,0");
  EXPECT_FALSE(Modes(modes + ".before").empty());
  EXPECT_EQ(Modes(modes + ".after"), Modes(modes + ".before"));
}

// The break (a signal, or Ctrl-\) writes "^C" and a line break after the prompt, restores the
// terminal and ends with 255, leaving the screen as it was.
TEST_F(MdxhelpTmuxTest, BreakRestoresTheTerminal) {
  struct Case {
    const char* name;
    const char* signal;  // sent with kill; empty: the key Ctrl-\ is typed
  };
  for (const Case& c : {Case{"SIGTERM", "TERM"}, Case{"SIGHUP", "HUP"}, Case{"SIGINT", "INT"},
                        Case{"Ctrl-\\", ""}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string pid_file = dir.path() + "/pid", modes = dir.path() + "/modes";
    Tmux tmux(WithModes(
        std::string("sh -c 'echo $$ > ") + pid_file + "; exec " + MDXHELP_BINARY + "'", modes));
    ASSERT_TRUE(tmux.started());
    tmux.WaitFor("Press any key");
    tmux.Step("x", "intro_scrn");
    tmux.Step("x", "MENU_1");
    tmux.Step("F2", "MEN_SCR2");
    if (*c.signal != '\0') {
      std::ifstream in(pid_file);
      std::string pid;
      in >> pid;
      ASSERT_FALSE(pid.empty());
      RunProgram({.argv = {"/bin/kill", std::string("-") + c.signal, pid}});
    } else {
      tmux.Keys("C-\\");
    }
    EXPECT_EQ(tmux.ExitStatus(), 255);
    const std::vector<std::string> lines = Lines(tmux.Screen());
    ASSERT_GT(lines.size(), 22u);
    EXPECT_EQ(lines[0].substr(0, 8), "MEN_SCR2");
    EXPECT_EQ(lines[22], "    Press <Esc> to return to Main Menu^C");
    EXPECT_EQ(tmux.Format("#{cursor_x},#{cursor_y}"), "0,23");
    EXPECT_FALSE(Modes(modes + ".before").empty());
    EXPECT_EQ(Modes(modes + ".after"), Modes(modes + ".before"));
  }
}

// A crash cannot run curses' own restore; the line settings are put back all the same.
TEST_F(MdxhelpTmuxTest, FatalSignalRestoresTheModes) {
  TempDir dir;
  const std::string pid_file = dir.path() + "/pid", modes = dir.path() + "/modes";
  Tmux tmux("ulimit -c 0; " + WithModes(std::string("sh -c 'echo $$ > ") + pid_file + "; exec " +
                                            MDXHELP_BINARY + "'",
                                        modes));
  ASSERT_TRUE(tmux.started());
  tmux.WaitFor("Press any key");
  tmux.Step("x", "intro_scrn");
  std::ifstream in(pid_file);
  std::string pid;
  in >> pid;
  ASSERT_FALSE(pid.empty());
  RunProgram({.argv = {"/bin/kill", "-SEGV", pid}});
  EXPECT_EQ(tmux.ExitStatus(), 128 + 11);
  EXPECT_EQ(Modes(modes + ".after"), Modes(modes + ".before"));
}

// Made smaller than 80 x 24, the terminal shows only a note to enlarge it, and keys wait; once it
// is large enough again, the screen it was on is drawn again.
TEST_F(MdxhelpTmuxTest, ResizeDrawsTheScreenAgain) {
  Tmux tmux(MDXHELP_BINARY);
  ASSERT_TRUE(tmux.started());
  tmux.WaitFor("Press any key");
  tmux.Step("x", "intro_scrn");
  tmux.Step("x", "MENU_1");
  const std::string menu = tmux.Step("F3", "MEN_C1");
  for (const auto& [columns, rows] : {std::pair{"60", "30"}, std::pair{"100", "23"}}) {
    SCOPED_TRACE(std::string(columns) + "x" + rows);
    tmux.Run({"resize-window", "-t", "0", "-x", columns, "-y", rows});
    const std::string small = tmux.WaitFor("Enlarge the terminal to at least 80x24");
    EXPECT_EQ(Lines(small)[0], "Enlarge the terminal to at least 80x24");
    EXPECT_EQ(small.find("MEN_C1"), std::string::npos) << small;
    tmux.Keys("PageDown");  // not seen: no prompt is shown
    std::this_thread::sleep_for(200ms);
    tmux.Run({"resize-window", "-t", "0", "-x", "100", "-y", "30"});
    const std::string again = tmux.WaitFor("MEN_C1");
    EXPECT_EQ(again.find("Enlarge"), std::string::npos) << again;
    EXPECT_EQ(again.find("MEN_C2"), std::string::npos) << "the key was dropped";
  }
  // Narrower than the note, it is broken at blanks over as many rows as it needs.
  tmux.Run({"resize-window", "-t", "0", "-x", "12", "-y", "10"});
  const std::vector<std::string> narrow = Lines(tmux.WaitFor("80x24"));
  ASSERT_GE(narrow.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(narrow.begin(), narrow.begin() + 4),
            (std::vector<std::string>{"Enlarge the", "terminal to", "at least", "80x24"}));
  tmux.Run({"resize-window", "-t", "0", "-x", "80", "-y", "25"});
  const auto end = std::chrono::steady_clock::now() + 5s;
  std::string screen;
  do {
    std::this_thread::sleep_for(50ms);
    screen = tmux.Screen();
  } while (screen != menu && std::chrono::steady_clock::now() < end);
  EXPECT_EQ(screen, menu);
  tmux.Step("PageDown", "MEN_C2");  // and it still answers keys
}

// Keys typed ahead are each taken in turn; an Esc right behind an Esc is a key of its own, not
// the start of an escape sequence.
// Keys typed ahead are each taken. (An Esc typed ahead of another key cannot be told from Alt
// and that key, which terminals send the same way, so Esc comes last.)
TEST_F(MdxhelpTmuxTest, KeysTypedAheadAreEachTaken) {
  struct Case {
    std::vector<std::string> keys;
    const char* label;
  };
  const Case cases[] = {
      {{"F4", "F7", "PageDown", "Escape"}, "SUMMER2"},
      {{"F5", "F3", "PageDown", "F10", "PageUp"}, "MEN_W1"},
      {{"F3", "PageDown", "PageUp", "Escape"}, "MENU_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys[0] + " " + c.keys[1] + " " + c.keys[2]);
    Tmux tmux(MDXHELP_BINARY);
    ASSERT_TRUE(tmux.started());
    tmux.WaitFor("Press any key");
    tmux.Step("x", "intro_scrn");
    tmux.Step("x", "MENU_1");
    tmux.KeysAtOnce(c.keys);
    std::this_thread::sleep_for(300ms);
    const std::string screen = tmux.WaitFor(c.label);
    EXPECT_NE(Lines(screen)[0].find(c.label), std::string::npos) << Lines(screen)[0];
  }
}

// Esc followed 300 ms later by the rest of F3's sequence: by default that is Esc (which leaves
// the main menu, ending the browser) and then two characters; with ESCDELAY raised above the
// gap it is F3.
TEST_F(MdxhelpTmuxTest, EscDelayFromTheEnvironment) {
  struct Case {
    const char* setting;
    bool f3;
  };
  for (const Case& c : {Case{"", false}, Case{"ESCDELAY=2000 ", true}}) {
    SCOPED_TRACE(c.setting);
    Tmux tmux(std::string(c.setting) + MDXHELP_BINARY);
    ASSERT_TRUE(tmux.started());
    tmux.WaitFor("Press any key");
    tmux.Step("x", "intro_scrn");
    tmux.Step("x", "MENU_1");
    tmux.Run({"send-keys", "-t", "0", "-H", "1b"});
    std::this_thread::sleep_for(300ms);
    tmux.Run({"send-keys", "-t", "0", "-l", "OR"});
    if (c.f3) {
      tmux.WaitFor("MEN_C1");
      tmux.Step("Escape", "MENU_1");  // a lone Esc still answers
      tmux.Keys("Escape");
    }
    EXPECT_EQ(tmux.ExitStatus(), 0);
  }
}

// Starts the browser and goes on to the main menu.
void ToTheMainMenu(Tmux& tmux) {
  tmux.WaitFor("Press any key");
  tmux.Step("x", "intro_scrn");
  tmux.Step("x", "MENU_1");
}

// Alt with a function key, which many terminals send as Esc and the key's own sequence, is a key
// that no screen handles: the screen is drawn again, never left as if Esc had been pressed.
TEST_F(MdxhelpTmuxTest, AltFunctionKeysAreKeysNoScreenHandles) {
  Tmux tmux(MDXHELP_BINARY);
  ASSERT_TRUE(tmux.started());
  ToTheMainMenu(tmux);
  const std::string menu = tmux.Screen();
  const char* alt_keys[] = {"1b 1b 5b 31 37 7e", "1b 1b 4f 50", "1b 1b 5b 36 7e"};
  for (const char* keys : alt_keys) tmux.Bytes(keys);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(tmux.Screen(), menu);
  tmux.Step("F3", "MEN_C1");
  for (const char* keys : alt_keys) tmux.Bytes(keys);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Lines(tmux.Screen())[0].substr(0, 6), "MEN_C1") << "not left by Esc";
  tmux.Step("PageDown", "MEN_C2");  // nor paged by Alt+PgDn
  tmux.Step("Escape", "MENU_1");
  tmux.Keys("F10");
  EXPECT_EQ(tmux.ExitStatus(), 0);
}

// Esc and anything else in one read is a key pressed with Alt, which terminals send so: a key
// no screen handles, which draws the screen again. At the banner, where any key goes on, it is
// one key, and so is a sequence curses does not know (the Linux console's F1 is Esc [ [ A).
TEST_F(MdxhelpTmuxTest, EscAndAKeyInOneReadAreAnAltKeyNoScreenHandles) {
  const char* alt_keys[] = {"1b 78", "1b 31", "1b 0d", "1b 20", "1b 1b", "1b 5b 5b 41"};
  for (const char* keys : alt_keys) {
    SCOPED_TRACE(keys);
    Tmux tmux(MDXHELP_BINARY);
    ASSERT_TRUE(tmux.started());
    tmux.WaitFor("Press any key");
    tmux.Bytes(keys);
    tmux.WaitFor("intro_scrn");
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Lines(tmux.Screen())[0].substr(0, 10), "intro_scrn") << "taken as one key";
  }
  Tmux tmux(MDXHELP_BINARY);
  ASSERT_TRUE(tmux.started());
  ToTheMainMenu(tmux);
  const std::string menu = tmux.Screen();
  for (const char* keys : alt_keys) tmux.Bytes(keys);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(tmux.Screen(), menu) << "the main menu is not left";
  tmux.Step("F3", "MEN_C1");
  for (const char* keys : alt_keys) tmux.Bytes(keys);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(Lines(tmux.Screen())[0].substr(0, 6), "MEN_C1") << "not left by Esc";
  tmux.Step("Escape", "MENU_1");  // a lone Esc still answers
  tmux.Keys("Escape");
  EXPECT_EQ(tmux.ExitStatus(), 0);
}

// Terminal descriptions without PgUp, PgDn or some function keys (vt100, vt220): the sequences
// most terminals send for them work all the same.
TEST_F(MdxhelpTmuxTest, CommonKeySequencesWhereTheTerminalDescriptionLacksThem) {
  for (const char* term : {"vt100", "vt220"}) {
    SCOPED_TRACE(term);
    Tmux tmux(std::string("TERM=") + term + " " + MDXHELP_BINARY);
    ASSERT_TRUE(tmux.started());
    ToTheMainMenu(tmux);
    tmux.Bytes("1b 5b 31 35 7e");  // F5
    tmux.WaitFor("WINTER1");
    tmux.Bytes("1b");
    tmux.WaitFor("MENU_1");
    tmux.Bytes("1b 4f 52");  // F3
    tmux.WaitFor("MEN_C1");
    tmux.Bytes("1b 5b 36 7e");  // PgDn
    tmux.WaitFor("MEN_C2");
    tmux.Bytes("1b 5b 35 7e");  // PgUp
    tmux.WaitFor("MEN_C1");
    tmux.Bytes("1b");
    tmux.WaitFor("MENU_1");
    tmux.Bytes("1b 5b 32 31 7e");  // F10
    EXPECT_EQ(tmux.ExitStatus(), 0);
  }
}

// On a 24-row terminal the break's line end from the last row scrolls it, so that "^C" stays
// in sight above the shell's next line.
TEST_F(MdxhelpTmuxTest, BreakOnTheLastRowOf24StaysInSight) {
  struct Case {
    const char* screen;
    const char* last_line;
  };
  for (const Case& c : {Case{"the banner", "Press any key to continue...^C"},
                        Case{"intro_scrn", "    Press any key to continue...^C"}}) {
    SCOPED_TRACE(c.screen);
    Tmux tmux(MDXHELP_BINARY, 80, 24);
    ASSERT_TRUE(tmux.started());
    tmux.WaitFor("Press any key");
    if (std::string(c.screen) == "intro_scrn") tmux.Step("x", "intro_scrn");
    tmux.Keys("C-\\");
    EXPECT_EQ(tmux.ExitStatus(), 255);
    const std::vector<std::string> lines = Lines(tmux.Screen());
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[22], c.last_line);
    EXPECT_EQ(lines[23], "");
    EXPECT_EQ(tmux.Format("#{cursor_x},#{cursor_y}"), "0,23");
  }
}

// The dump of a screen (tests/browser/screens) as a terminal shows it in a locale that is not
// UTF-8: every frame and shading glyph is the alternate character set's, which tmux shows by
// its letter, and the block, which xterm's set lacks, is curses' "#".
std::string AsAlternateSet(const std::string& dump) {
  const std::pair<std::string, std::string> glyphs[] = {
      {"─", "q"}, {"═", "q"}, {"│", "x"}, {"║", "x"}, {"┌", "l"}, {"╔", "l"},
      {"┐", "k"}, {"╗", "k"}, {"└", "m"}, {"╚", "m"}, {"┘", "j"}, {"╝", "j"},
      {"╢", "u"}, {"╟", "t"}, {"▓", "a"}, {"▒", "a"}, {"█", "#"},
  };
  std::string text = dump;
  for (const auto& [glyph, shown] : glyphs) {
    for (std::size_t at = 0; (at = text.find(glyph, at)) != std::string::npos;) {
      text.replace(at, glyph.size(), shown);
      at += shown.size();
    }
  }
  return text;
}

std::string Dump(const std::string& screen) {
  std::ifstream in(std::string(SCREEN_DUMPS_DIR) + "/" + screen + ".txt");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The same screen as tmux shows it, in the dump's form: rows without their trailing blanks, then
// the cursor.
std::string DumpOfPane(Tmux& tmux) {
  std::string dump;
  for (std::string line : Lines(tmux.Screen())) dump += line + "\n";
  return dump + "cursor " + tmux.Format("#{e|+:#{cursor_x},1},#{e|+:#{cursor_y},1}") + "\n";
}

// Cell for cell what the dumps hold: in a UTF-8 locale as they stand, in any other with the
// terminal's alternate character set.
TEST_F(MdxhelpTmuxTest, ScreensAsTheDumpsInEitherLocale) {
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "LANG=C");
    Tmux tmux(std::string(utf8 ? "" : "LANG=C LC_ALL=C TERM=xterm ") + MDXHELP_BINARY);
    ASSERT_TRUE(tmux.started());
    const std::pair<const char*, const char*> steps[] = {{"", "banner"},
                                                         {"x", "intro_scrn"},
                                                         {"x", "MENU_1"},
                                                         {"F3", "MEN_C1"},
                                                         {"PageDown", "MEN_C2"}};
    for (const auto& [key, screen] : steps) {
      SCOPED_TRACE(screen);
      if (*key != '\0') tmux.Keys(key);
      tmux.WaitFor(std::string(screen) == "banner" ? "Press any key" : screen);
      EXPECT_EQ(DumpOfPane(tmux), utf8 ? Dump(screen) : AsAlternateSet(Dump(screen)));
    }
  }
}

// mdx alone over a database with later Games (the hand-made fixture): the years page and the
// main menu show them, and its F6 to F9 open the pages of the key words on no other page.
TEST_F(MdxhelpTmuxTest, MdxAloneShowsWhatALaterGamesDatabaseHolds) {
  Tmux tmux(std::string("MDX_DATABASE=") + LATER_GAMES_FIXTURE + " " + MDX_BINARY);
  ASSERT_TRUE(tmux.started());
  const std::pair<const char*, const char*> steps[] = {
      {"", "banner"},
      {"x", "intro_scrn"},
      {"x", "later_games/MENU_1"},
      {"F6", "later_games/MEN_LS1"},
      {"PageDown", "later_games/MEN_LS2"},
      {"PageDown", "later_games/MEN_LS2"},
      {"Escape", "later_games/MENU_1"},
      {"F9", "later_games/MEN_OW1"},
      {"Escape", "later_games/MENU_1"},
      {"F2", "later_games/MEN_SCR2"},
      {"Escape", "later_games/MENU_1"},
      {"F4", "SUMMER1"},
  };
  for (const auto& [key, screen] : steps) {
    SCOPED_TRACE(screen);
    if (*key != '\0') tmux.Keys(key);
    const std::string name = screen;
    const std::string label = name.substr(name.find('/') + 1);
    tmux.WaitFor(name == "banner" ? "Press any key" : label);
    EXPECT_EQ(DumpOfPane(tmux), Dump(screen));
  }
  tmux.Step("Escape", "MENU_1");
  tmux.Keys("F10");
  EXPECT_EQ(tmux.ExitStatus(), 0);
}

// mdx alone over the build's own database of the Games to 1984: mdx hands it to the browser,
// and every screen is as the dumps hold it.
TEST_F(MdxhelpTmuxTest, MdxAloneOnTheDefaultDatabaseShowsThePagesAsTheyAre) {
  if (std::string(MEDALDEX_DATABASE_PATH).empty()) GTEST_SKIP() << "built without the database";
  if (MEDALDEX_LAST_GAMES != 1984) GTEST_SKIP() << "the database holds later Games";
  Tmux tmux(std::string("MDX_DATABASE=") + MEDALDEX_DATABASE_PATH + " " + MDX_BINARY);
  ASSERT_TRUE(tmux.started());
  tmux.WaitFor("Press any key");
  tmux.Step("x", "intro_scrn");
  const std::pair<const char*, const char*> steps[] = {
      {"x", "MENU_1"},      {"F6", "MENU_1"},  {"F9", "MENU_1"}, {"F2", "MEN_SCR2"},
      {"Escape", "MENU_1"}, {"F5", "WINTER1"}, {"F1", "MEN_W2"}, {"PageUp", "MEN_W1"},
  };
  for (const auto& [key, screen] : steps) {
    SCOPED_TRACE(screen);
    tmux.Keys(key);
    tmux.WaitFor(screen);
    EXPECT_EQ(DumpOfPane(tmux), Dump(screen));
  }
}

// What is no database, or one that holds nothing beyond the pages, leaves every page as it is;
// lines of any length and any bytes do not reach the screen.
TEST_F(MdxhelpTmuxTest, WhatIsNoLaterGamesDatabaseLeavesThePages) {
  TempDir dir;
  const std::string odd = dir.Write(
      "odd", std::string(200000, 'A') + "\r\n1988 (S) -M- \x1b[2J\x07\xff\x01XY  GOLD\r\n" +
                 "1992 (X) -M- BAD-SEASON     GOLD\n" + std::string("\0\0\n", 3) +
                 "1984 (S) -M- OLD-EVENT      GOLD   USA DOE, JANE\r\n");
  ASSERT_EQ(mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
  for (const std::string& database :
       {odd, dir.path() + "/fifo", dir.path(), dir.path() + "/missing", std::string("/dev/zero")}) {
    SCOPED_TRACE(database);
    Tmux tmux(std::string(MDXHELP_BINARY) + " '" + database + "'");
    ASSERT_TRUE(tmux.started());
    tmux.WaitFor("Press any key");
    tmux.Step("x", "intro_scrn");
    tmux.Step("x", "MENU_1");
    EXPECT_EQ(DumpOfPane(tmux), Dump("MENU_1"));
    tmux.Step("F6", "MENU_1");
    EXPECT_EQ(DumpOfPane(tmux), Dump("MENU_1"));
    tmux.Step("F2", "MEN_SCR2");
    EXPECT_EQ(DumpOfPane(tmux), Dump("MEN_SCR2"));
    tmux.Step("Escape", "MENU_1");
    tmux.Keys("F10");
    EXPECT_EQ(tmux.ExitStatus(), 0);
  }
}

TEST_F(MdxhelpTmuxTest, Works24RowsHigh) {
  Tmux tmux(MDXHELP_BINARY, 80, 24);
  ASSERT_TRUE(tmux.started());
  tmux.WaitFor("Press any key");
  tmux.Step("x", "intro_scrn");
  tmux.Step("x", "MENU_1");
  const std::string screen = tmux.Step("F5", "WINTER1");
  EXPECT_EQ(Lines(screen).size(), 24u);
  EXPECT_NE(screen.find("║ F5 ║ Sledding"), std::string::npos);
  tmux.Step("Escape", "MENU_1");
  tmux.Keys("F10");
  EXPECT_EQ(tmux.ExitStatus(), 0);
}

}  // namespace
}  // namespace mdx_test
