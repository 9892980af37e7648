/*
 * Runs whole command lines through Finder on a fake system and compares status, standard output
 * and error output with what a user would get. Most tests are tables of cases run by one loop,
 * with a new system for each case so that no state carries over. RunOn serves the tests that need
 * only arguments and one file; the others set up a FakeSystem themselves to make output fail or go
 * to the screen.
 */
#include "finder/finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finder/query/usage.h"
#include "finder/testing/test_platform.h"

namespace sft {
namespace {

using Strings = std::vector<std::string>;

// The usage text holds bare line feeds, while the error stream's output is compared with carriage
// returns in front of them.
std::string Usage() {
  std::string text(UsageText());
  std::string crlf;
  for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  return crlf;
}

FinderRun RunOn(const Strings& arguments, const std::string& content = "smith and jones\n") {
  FakeSystem system;
  system.files.files["data.txt"] = content;
  return system.Run(arguments);
}

// Each refusal must end with status 1 and the usage screen, after its own message if it has one.
TEST(CommandLine, Refusals) {
  struct Case {
    Strings arguments;
    std::string message;
  };
  Strings fifteen(15, "x");
  const std::string too_long =
      "\r\nSearch string too long: a string may have at most 31 characters.\r\n";
  // The rows without a message have too few arguments or no key word left before the file name. In
  // "-a", "-w" the last argument is read as an option and is still the file name, so no key word
  // remains. The row of single letters gives 9 and 8 alternatives, 17 in all and one more than the
  // table takes.
  const Case cases[] = {
      {{}, ""},
      {{"smith"}, ""},
      {{"-a", "data.txt"}, ""},
      {{"-a", "-w"}, ""},
      {fifteen, "\r\nExcessive parameters\r\n\r\n"},
      {{"-x", "smith", "data.txt"}, "Unknown option requested."},
      {{"--", "smith", "data.txt"}, "Unknown option requested."},
      {{"-a", "-l\xE9", "smith", "data.txt"}, "Unknown option requested."},
      {{std::string(32, 'a'), "data.txt"}, too_long},
      {{std::string(100000, 'a'), "data.txt"}, too_long},
      {{"a/b/c/d/e/f/g/h/i", "j/k/l/m/n/o/p/q", "data.txt"},
       "\r\nToo many search strings: at most 16 in all, alternatives included.\r\n"},
      {{"smith", std::string(5000, 'f')}, "\r\nFile name too long: at most 4096 characters.\r\n"},
  };
  for (const auto& c : cases) {
    const FinderRun run = RunOn(c.arguments);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.out, "") << c.message << ": nothing searched";
    EXPECT_EQ(run.err, c.message + Usage());
  }
  // The last x is the file name and the other thirteen are key words. A name that matches no file
  // also ends with status 0, so this checks the argument count alone.
  EXPECT_EQ(RunOn(Strings(14, "x")).status, 0) << "fourteen arguments are accepted";
}

TEST(CommandLine, UsageScreenLayout) {
  const std::string usage(UsageText());
  Strings lines;
  std::size_t at = 0;
  // Each line is led by its line feed instead of ended by one, so `at` stands on a line feed at
  // the start of every round, and the last line runs to the end of the text.
  while (at < usage.size()) {
    ASSERT_EQ(usage[at], '\n');
    const auto next = usage.find('\n', at + 1);
    lines.push_back(usage.substr(at + 1, next == std::string::npos ? next : next - at - 1));
    at = next == std::string::npos ? usage.size() : next;
  }
  // An assertion that ends the test, since the checks below index the lines up to 19.
  ASSERT_EQ(lines.size(), 20u);  // 19 texts and the empty line before the options
  EXPECT_EQ(lines[2], "  Usage:  sft  [-options] string  [string].... filename ");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "\tOptions must start with a '- ', there are these:");
  EXPECT_EQ(lines[14], "\t  AND searches using \"windows\":");
  EXPECT_EQ(lines[17], "\t    15    satisfied.  All lines will be shown.");
  // Four tabs and nine spaces make 13 characters; the next check makes sure that no further space
  // follows.
  EXPECT_EQ(lines[1].substr(0, 13), "\t\t\t\t         ");
  EXPECT_NE(lines[1][13], ' ');
  EXPECT_EQ(lines[19].substr(0, 4), "\t\t\t\t");
  EXPECT_NE(lines[0].find("SIFTAR"), std::string::npos);
  for (const auto& line : lines) {
    std::size_t column = 0;
    // A tab moves on to the next multiple of eight: from column 13 to 16, and from 16 to 24.
    for (const char ch : line) column = ch == '\t' ? (column / 8 + 1) * 8 : column + 1;
    EXPECT_LE(column, 79u) << line;
  }
}

// The header comes with two key words or more, counted before any is left out of it: "smith", "-w"
// count as two though only smith is shown.
TEST(CommandLine, SearchHeader) {
  struct Case {
    Strings arguments;
    std::string header;
  };
  const Case cases[] = {
      {{"smith", "data.txt"}, ""},
      {{"smith", "jones", "data.txt"}, "SEARCHING FOR: smith, jones, \r\n"},
      {{"-a", "smith", "jones", "data.txt"}, "SEARCHING FOR: smith, jones,  - AND -\r\n"},
      {{"-a", "smith", "-w", "data.txt"}, "SEARCHING FOR: smith,  - AND -\r\n"},
      {{"\"s/x\"", "j//k", "data.txt"}, "SEARCHING FOR: \"s/x\", j//k, \r\n"},
      {{"-u", "smith", "jones", "data.txt"}, ""},
  };
  for (const auto& c : cases) {
    const std::string out = RunOn(c.arguments).out;
    EXPECT_EQ(out.substr(0, c.header.size()), c.header);
    // For a case without a header the comparison above holds for any output, so this line does the
    // checking there. For the others it makes sure that the header stands at the very start.
    EXPECT_EQ(out.find("SEARCHING"), c.header.empty() ? std::string::npos : 0u);
  }
}

TEST(CommandLine, KeywordsAfterOptions) {
  // The -w after a key word is a key word, searched for but left out of the header.
  const FinderRun and_run = RunOn({"-a", "smith", "-w", "data.txt"}, "smith -w\nsmith w\n");
  EXPECT_EQ(Lines(and_run.out),
            (Strings{"SEARCHING FOR: smith,  - AND -", "+- Searching> data.txt", "smith -w"}));
  // A quoted first key word that starts with a hyphen is a key word.
  EXPECT_EQ(Lines(RunOn({"\"-x\"", "data.txt"}, "a -x b\n").out),
            (Strings{"+- Searching> data.txt", "a -x b"}));
  // An empty alternative ends the pattern table: cd is never tried.
  EXPECT_EQ(Lines(RunOn({"ab/", "cd", "data.txt"}, "ab\ncd\n").out),
            (Strings{"SEARCHING FOR: ab/, cd, ", "+- Searching> data.txt", "ab"}));
  // The two lines are the search header and the file's heading. The line with both words is not
  // reported, because cd is never tried and so cannot be found.
  EXPECT_EQ(Lines(RunOn({"-a", "ab/", "cd", "data.txt"}, "ab cd\n").out).size(), 2u);
  // A window search without a window reports nothing.
  EXPECT_EQ(Lines(RunOn({"-p", "smith", "data.txt"}).out), (Strings{"+- Searching> data.txt"}));
}

// The header is printed before the files are looked for, so it appears even when none matches, and
// finding none is not an error.
TEST(CommandLine, NoMatchingFiles) {
  const FinderRun run = RunOn({"smith", "jones", "*.doc"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Lines(run.out), (Strings{"SEARCHING FOR: smith, jones, ", "No matching files."}));
}

// Finder::Run turns status 0 into 1 and writes the message only where the stream reports lost
// output and no interrupt was requested. The status 1 of the interrupted case therefore comes from
// the ExitRequest that Run catches, not from the lost output.
TEST(CommandLine, LostOutputIsNotASuccess) {
  struct Case {
    bool reader_gone;
    bool interrupted;  // Ctrl-C: the user chose to stop, so no message
    int status;
    std::string err;
  };
  const Case cases[] = {
      {false, false, 1,
       "\r\nsft: standard output could not be written; the results are incomplete\r\n"},
      {true, false, 0, ""},
      {false, true, 1, ""},
  };
  for (const auto& c : cases) {
    FakeSystem system;
    system.files.files["data.txt"] = "smith\n";
    system.stdout_fails = true;
    system.stdout_reader_gone = c.reader_gone;
    system.interrupt_requested = c.interrupted;
    const FinderRun run = system.Run({"smith", "data.txt"});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
  }
}

// A command line with too few arguments is refused before the printer is configured, so the
// keyboard must still be untaken then.
TEST(CommandLine, KeyboardTakenOnlyWhenAPauseCanCome) {
  struct Case {
    const char* what;
    bool stdout_is_file;
    Strings arguments;
    bool taken;
  };
  const Case cases[] = {
      {"output to the screen", false, {"smith", "data.txt"}, true},
      {"output to a file", true, {"smith", "data.txt"}, false},
      {"output to a file with option t", true, {"-t", "smith", "data.txt"}, true},
      {"a refused command line", false, {"smith"}, false},
  };
  for (const auto& c : cases) {
    FakeSystem system;
    system.stdout_is_file = c.stdout_is_file;
    system.files.files["data.txt"] = "smith\n";
    system.Run(c.arguments);
    EXPECT_EQ(system.keyboard.taken, c.taken) << c.what;
  }
}

// The copy goes to the error stream. Where standard output is not a file, FinishOptions clears the
// option, so the lines do not appear on the screen twice.
TEST(CommandLine, OptionTCopiesOnlyWhenOutputIsAFile) {
  FakeSystem file;
  file.files.files["data.txt"] = "smith\n";
  EXPECT_EQ(file.Run({"-t", "smith", "data.txt"}).err, "+- Searching> data.txt\r\nsmith\r\n");
  FakeSystem screen;
  screen.stdout_is_file = false;
  screen.files.files["data.txt"] = "smith\n";
  EXPECT_EQ(screen.Run({"-t", "smith", "data.txt"}).err, "");
}

}  // namespace
}  // namespace sft
