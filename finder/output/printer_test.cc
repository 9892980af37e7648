/*
 * Checks what a Printer puts on standard output and on the error stream, with string sinks and a
 * fake keyboard in place of the devices. The PrintHit tests report lines through Found and compare
 * standard output; the PrintLine tests fill pages and look for the pause prompt on the error
 * stream. Each Screen configures its printer before the first line, and Out and Err flush before
 * they read, since a Stream may still hold bytes.
 */
#include "finder/output/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "finder/testing/test_platform.h"

namespace sft {
namespace {

// The members' order matters: a stream asks its sink at construction whether it is a terminal, and
// the printer keeps references to both streams, so the sinks come first and the printer last.
struct Screen {
  StringSink out_sink;
  StringSink err_sink;
  Stream out{out_sink};
  Stream err{err_sink};
  FakeKeyboard keyboard;
  volatile std::sig_atomic_t interrupt_requested = 0;
  Printer printer{out, err, &keyboard, Interrupt(interrupt_requested)};

  explicit Screen(OptionSet options = {}, bool stdout_is_file = false) {
    printer.Configure(options, stdout_is_file);
  }
  std::string Out() {
    out.Flush();
    return out_sink.text;
  }
  std::string Err() {
    err.Flush();
    return err_sink.text;
  }
  // A `readable` of 0 promises nothing past the line's end; the NUL that c_str adds ends a text
  // with no line end of its own.
  void Hit(const std::string& text, std::uint64_t number = 1) {
    printer.Found(number, reinterpret_cast<const unsigned char*>(text.c_str()), 0);
  }
};

TEST(PrintHit, Forms) {
  struct Case {
    bool numbers;
    bool unix_output;
    const char* expected;
  };
  const Case cases[] = {
      {false, false, "+- Searching> d/DATA.TXT\r\nthe text\r\n"},
      {true, false, "+- Searching> d/DATA.TXT\r\n17:the text\r\n"},
      {false, true, "DATA.TXT:the text\r\n"},
      {true, true, "DATA.TXT:17:the text\r\n"},
  };
  for (const auto& c : cases) {
    OptionSet options;
    options.line_numbers = c.numbers;
    options.unix_output = c.unix_output;
    Screen screen(options);
    screen.printer.BeginFile("d/DATA.TXT", "DATA.TXT");
    screen.Hit("the text\r\nnext line", 17);
    EXPECT_EQ(screen.Out(), c.expected);
  }
}

TEST(PrintHit, CutsTextNotPrefix) {
  OptionSet options;
  options.line_numbers = 1;
  Screen screen(options);
  // The limit of 79 holds for the text alone: with the 6 characters of the prefix the line is 85
  // long.
  screen.Hit(std::string(200, 'x'), 65536);  // not cut to 16 bits
  EXPECT_EQ(screen.Out(), "65536:" + std::string(79, 'x') + "\r\n");

  Screen cr;
  cr.Hit("before\rafter\n");
  cr.Hit(std::string("ab\0cd", 5));
  EXPECT_EQ(cr.Out(), "before\r\nab\r\n");
}

TEST(PrintHit, StripsEighthBit) {
  // Without bit 7, 0x82 is 0x02 and the name's 0xC1 is 0x41, 'A'. One literal is split after \x80
  // because the c and d would be read as more hex digits.
  const std::pair<const char*, const char*> cases[] = {
      {"x\x82y", "NA:x\x02y\r\n"},
      {"ab\x80"
       "cd",
       "NA:ab\r\n"},  // a byte 128 becomes NUL, which ends the line
  };
  for (const auto& [text, expected] : cases) {
    OptionSet options;
    options.strip_eighth_bit = 1;
    options.unix_output = 1;
    Screen screen(options);
    screen.printer.BeginFile("N\xC1", "N\xC1");
    screen.Hit(text);
    EXPECT_EQ(screen.Out(), expected) << text;
  }
}

// Prints n lines of the given length and returns what the error stream showed.
std::string PagedErr(Screen& screen, int n, std::size_t length = 10) {
  for (int i = 0; i < n; ++i) screen.printer.PrintLine(std::string(length, 'a'));
  return screen.Err();
}

// A reported line written straight into the stream's buffer, its end found many bytes at a
// time, against the same line formatted byte by byte and handed to PrintLine (where the output
// reaches the screen): the same bytes on standard output.
TEST(PrintHit, StraightToTheStreamAsThroughPrintLine) {
  std::string long_line(200, 'x');
  long_line[100] = '\n';
  const std::string texts[] = {"",
                               "a",
                               "the text\r\nnext",
                               "cut\rhere\n",
                               "tab\there",
                               std::string("nul\0after", 9),
                               std::string(79, 'y'),
                               std::string(80, 'z') + "\n",
                               long_line,
                               std::string(78, 'q') + "\r",
                               "high \x8A\x8D\x80\xFF bytes"};
  struct Form {
    bool numbers, strip;
    const char* name;  // with option u
  };
  // The name with a line feed is there because bytes put straight into the stream's buffer get no
  // CR LF from Stream::Write.
  const Form forms[] = {{false, false, nullptr},  {true, false, nullptr},
                        {false, false, "F.TXT"},  {true, false, "F.TXT"},
                        {true, true, "\xC6.TXT"}, {false, false, "two\nlines"}};
  for (const Form& form : forms) {
    for (const std::string& text : texts) {
      OptionSet options;
      options.line_numbers = form.numbers;
      options.strip_eighth_bit = form.strip;
      options.unix_output = form.name != nullptr;
      Screen straight(options, true);
      Screen counted(options, false);
      std::string padded = text;
      // The line feeds end a text that has no end of its own, and leave at least kReadable bytes
      // to read even for the empty one.
      padded.resize(text.size() + HitFormat::kReadable, '\n');
      for (Screen* screen : {&straight, &counted}) {
        if (form.name != nullptr) screen->printer.BeginFile(form.name, form.name);
        screen->printer.Found(65536, reinterpret_cast<const unsigned char*>(padded.data()),
                              padded.size());
        screen->Hit(text, 65536);
      }
      const std::string what = std::string(form.name ? form.name : "") + " " + text;
      const std::string out = straight.Out();
      EXPECT_EQ(out, counted.Out()) << what;
      // Each printer got the line twice, first with bytes readable past its end, then with none,
      // and option u prints no header, so the halves must match.
      const auto half = out.size() / 2;
      EXPECT_EQ(out.substr(0, half), out.substr(half)) << what;
    }
  }
}

TEST(PrintLine, PausesBeforeThe25thRow) {
  Screen screen;
  screen.keyboard.present = true;
  // The 25th line pauses and then counts as row 1 of the next page, so 23 more fit and the 49th
  // line pauses again.
  EXPECT_EQ(PagedErr(screen, 24), "");
  EXPECT_EQ(PagedErr(screen, 1), "-- More --\r\n");
  EXPECT_EQ(PagedErr(screen, 23), "-- More --\r\n");
  EXPECT_EQ(PagedErr(screen, 1), "-- More --\r\n-- More --\r\n");
}

TEST(PrintLine, LongLinesCountTwoRows) {
  // 12 lines of 81 make 24 rows. A line of 200 also counts as two: at three rows each, the pause
  // would come after 8 lines.
  for (const auto& [length, lines_before_pause] :
       std::vector<std::pair<std::size_t, int>>{{80, 24}, {81, 12}, {200, 12}}) {
    Screen screen;
    screen.keyboard.present = true;
    EXPECT_EQ(PagedErr(screen, lines_before_pause, length), "") << length;
    EXPECT_EQ(PagedErr(screen, 1, length), "-- More --\r\n") << length;
  }
}

TEST(PrintLine, TypedAheadKeysDoNotAnswerThePause) {
  Screen screen;
  screen.keyboard.present = true;
  screen.keyboard.queue = {'x', 'y'};
  // Still -1 at the end if the pause never waited, which an empty queue at the wait must not be
  // confused with.
  int waits_with_queue = -1;
  screen.keyboard.on_wait = [&] {
    waits_with_queue = static_cast<int>(screen.keyboard.queue.size());
    screen.keyboard.queue.push_back('k');
  };
  PagedErr(screen, 25);
  EXPECT_EQ(waits_with_queue, 0) << "keys typed before the pause are thrown away";
  EXPECT_EQ(screen.keyboard.PeekKey(), 'k') << "the key that answered stays waiting";
}

TEST(PrintLine, CtrlCAtThePauseEndsTheRun) {
  Screen screen;
  screen.keyboard.present = true;
  screen.keyboard.on_wait = [&] { screen.keyboard.queue.push_back(3); };
  try {
    PagedErr(screen, 25);
    FAIL() << "no exit";
  } catch (const ExitRequest& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  // The exit leaves PrintLine before the 25th line is written.
  EXPECT_EQ(Lines(screen.Out()).size(), 24u);
  EXPECT_EQ(screen.Err(), "-- More --\r\n") << "the shell's prompt starts on a fresh line";
}

TEST(PrintLine, WhereLinesGo) {
  OptionSet with_t;
  with_t.copy_to_screen = 1;
  {
    Screen file(OptionSet{}, true);
    file.keyboard.present = true;
    EXPECT_EQ(PagedErr(file, 100), "") << "no pause when output goes to a file";
  }
  {
    Screen copy(with_t, true);
    copy.keyboard.present = true;
    // The copy on the error stream fills the screen, so the pause comes although standard output
    // is a file; the prompt stays out of that file.
    const std::string err = PagedErr(copy, 25, 3);
    std::string expected;
    for (int i = 0; i < 24; ++i) expected += "aaa\r\n";
    EXPECT_EQ(err, expected + "-- More --\r\naaa\r\n");
    EXPECT_EQ(Lines(copy.Out()).size(), 25u);
  }
  {
    Screen no_terminal;
    EXPECT_EQ(PagedErr(no_terminal, 100), "") << "no keyboard, no pause";
  }
}

}  // namespace
}  // namespace sft
