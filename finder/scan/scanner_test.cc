/*
 * Checks the scan from the outside: each test puts files into a FakeSystem, runs the finder on
 * command-line arguments and compares its output, error text or exit status. Short cases go
 * through Found, which cuts the output down to the reported lines, and ExpectFound, which walks a
 * table of them. The larger tests search generated text from MakeText and either work out the
 * expected lines by a plain loop of their own or compare two runs that must print the same.
 * Faults, read sizes and the form of the scan are set on the FakeSystem before its Run, since the
 * run picks them up from there.
 */
#include "finder/scan/scanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "finder/testing/test_platform.h"

namespace sft {
namespace {

using Strings = std::vector<std::string>;

// Runs sft over one file "f" and returns the lines after its per-file header.
Strings Found(const Strings& arguments, const std::string& content, int* status = nullptr) {
  FakeSystem system;
  system.files.files["f"] = content;
  Strings all = arguments;
  all.push_back("f");
  const FinderRun run = system.Run(all);
  if (status) *status = run.status;
  Strings lines = Lines(run.out);
  // Drops lines up to the first header, and the header itself goes below. Output without a header
  // therefore gives an empty list, so a case whose arguments suppress the header has to look at
  // the raw output instead.
  while (!lines.empty() && lines.front().rfind("+- Searching> ", 0) != 0) {
    lines.erase(lines.begin());
  }
  if (!lines.empty()) lines.erase(lines.begin());
  return lines;
}

// A search of one file and the lines it must report.
struct FoundCase {
  // Printed when the case fails, as the cases of a table share one EXPECT.
  const char* what;
  Strings arguments;
  std::string content;
  Strings expected;
};

void ExpectFound(std::initializer_list<FoundCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(Found(c.arguments, c.content), c.expected) << c.what;
}

TEST(Scanner, SingleLineSearches) {
  const std::string x110(110, 'x');
  const std::string q300 =
      std::string(9, 'q') + "abc" + std::string(137, 'q') + "abc" + std::string(148, 'q');
  // Breaks made in long lines count in the line numbers just as line ends of the file do. The NUL
  // case gives its length, 8, because a string built from the bare literal would stop at the first
  // NUL; its expected text is split after \x01 because the a, b and c that follow would otherwise
  // be read as more hex digits.
  ExpectFound({
      {"empty file", {"abc"}, "", {}},
      {"CR LF numbering", {"-l", "b"}, "a\r\nb\r\nc\r\nb", {"2:b", "4:b"}},
      {"two line feeds end one line", {"-l", "b"}, "a\n\nb\n", {"2:b"}},
      {"CR CR LF is two line ends", {"-l", "b"}, "a\r\r\nb", {"3:b"}},
      {"last line without line end", {"end"}, "one\nthe end", {"the end"}},
      {"case folded", {"SMITH"}, "Smith\nsmith\nSMITH\nsmyth", {"Smith", "smith", "SMITH"}},
      {"case sensitive", {"-c", "Smith"}, "Smith\nsmith\n", {"Smith"}},
      {"period matches any byte", {"sm.th"}, "smith\nsmyth\nsmth\n", {"smith", "smyth"}},
      {"period matches the line end, and the zeros after the data",
       {"ab."},
       "xab\r\nab",
       {"xab", "ab"}},
      {"alternatives", {"cat/dog"}, "a dog\na cow\na cat\n", {"a dog", "a cat"}},
      {"any of several terms", {"cat", "dog"}, "a dog\na cow\na cat\n", {"a dog", "a cat"}},
      {"whole words",
       {"-w", "cat"},
       "the cat sat\nconcatenate\ncats\ncat\n",
       {"the cat sat", "cat"}},
      {"whole words at the file start", {"-w", "cat"}, "cat.", {"cat."}},
      {"tab shown as blank", {"abc"}, "a\tb abc\n", {"a b abc"}},
      {"NUL before the match shows as 1, after it ends the text",
       {"abc"},
       std::string("x\0abc\0z\n", 8),
       {"x\x01"
        "abc"}},
      {"eighth bit stripped", {"-h", "abc"}, "\xE1\xE2\xE3 x\n", {"abc x"}},
      {"first find only", {"-f", "a"}, "a1\na2\n", {"a1"}},
      {"a line reported once", {"a"}, "a a a\n", {"a a a"}},
      {"long line broken at a blank",
       {"-l", "tail"},
       "first\n" + x110 + " tail" + std::string(35, 'y') + "\n",
       {"3:tail" + std::string(35, 'y')}},
      {"long line cut 105 after the match",
       {"-l", "abc"},
       q300 + "\n",
       {"1:" + q300.substr(0, 79), "2:" + q300.substr(115, 79)}},
      {"line feed line ends let the look-ahead reach the next line",
       {"-l", "zz"},
       std::string(120, 'a') + "\nb zz\n",
       {"3:zz"}},
      // The last ordinary byte of line 2 looks at the 59 bytes after it: its line feed and
      // the first 58 of line 3.
      {"a blank at the end of the look-ahead's reach becomes a line end",
       {"-l", "zz"},
       "first\n" + std::string(120, 'a') + "\n" + std::string(57, 'b') + " zz\n",
       {"4:zz"}},
      {"a blank one byte past its reach stays",
       {"-l", "zz"},
       "first\n" + std::string(120, 'a') + "\n" + std::string(58, 'b') + " zz\n",
       {"3:" + std::string(58, 'b') + " zz"}},
  });
}

TEST(Scanner, BinaryTest) {
  const std::string text = "abc line\n";
  // The bytes under test come first, so they lie within the part of the file that the binary test
  // looks at.
  const auto run_of = [&](std::size_t count, char byte) { return std::string(count, byte) + text; };
  const Strings skipped{"Hex file skipped"};
  // The limit lies between 20 and 21 counted bytes. In the last case the 9 bytes of text and 503
  // periods fill exactly 512, so the 100 control bytes begin just outside the tested part.
  ExpectFound({
      {"20 control bytes", {"abc"}, run_of(20, '\x01'), {std::string(20, '\x01') + "abc line"}},
      {"21 control bytes", {"abc"}, run_of(21, '\x01'), skipped},
      {"21 bytes of 8, the last byte below TAB", {"abc"}, run_of(21, '\x08'), skipped},
      {"TAB is text", {"abc"}, run_of(21, '\t'), {std::string(21, ' ') + "abc line"}},
      {"127 is text", {"abc"}, run_of(21, '\x7F'), {std::string(21, '\x7F') + "abc line"}},
      {"accented letters count", {"abc"}, run_of(21, '\x80'), skipped},
      {"option b searches it",
       {"-b", "abc"},
       run_of(21, '\x01'),
       {std::string(21, '\x01') + "abc line"}},
      {"only the first 512 bytes count",
       {"abc"},
       text + std::string(503, '.') + std::string(100, '\x01') + "\n",
       {"abc line"}},
  });

  // Looks at the raw output because Found would return an empty list for any output that lacks a
  // header, and so could not tell silence from an unexpected message.
  FakeSystem system;
  system.files.files["f"] = run_of(21, '\x01');
  EXPECT_EQ(system.Run({"-u", "abc", "f"}).out, "") << "nothing at all with option u";
}

// Lines of 20 to 95 characters with the word at random places: short enough never to be
// broken, so the found lines are simply those that hold the word.
std::string MakeText(std::size_t size, std::uint32_t seed, Strings& lines) {
  // The generator's sequence is fixed by the standard, so a seed gives the same text on every run
  // and a failure can be repeated.
  std::mt19937 random(seed);
  std::string text;
  // Whole lines are added, so the text may pass `size` by up to 96 bytes: 95 characters and CR LF
  // added at size - 1.
  while (text.size() < size) {
    std::string line;
    const std::size_t length = 20 + random() % 76;
    while (line.size() < length) line += static_cast<char>('a' + random() % 26);
    // In capitals, so that a search for "needle" finds it only by folding case.
    if (random() % 9 == 0) line.replace(random() % (length - 6), 6, "NEEDLE");
    lines.push_back(line);
    text += line + (random() % 2 ? "\r\n" : "\n");
  }
  return text;
}

TEST(Scanner, BufferBoundaries) {
  for (const std::size_t size : {28160u, 50000u, 52224u, 100000u}) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      Strings lines;
      std::string text = MakeText(size, seed, lines);
      // Put finds right at the refill points: the scan end, the buffer's end, the carried part.
      for (const std::size_t at : {27155u, 27160u, 28150u, 24060u, 51220u}) {
        // A word may overwrite a line end and join two lines, which is why the expected lines are
        // worked out from the finished text and not from `lines`. The writes at 27155 and 27160
        // overlap by one byte and leave "needlneedle", a single find. Places past the end are
        // skipped, such as 51220 in a text of 28160.
        if (at + 6 <= text.size()) text.replace(at, 6, "needle");
      }
      // The text is at least `size` long already, so this only cuts it, often in the middle of a
      // line.
      text.resize(size, 'z');
      Strings expected;
      std::size_t number = 1;
      std::size_t start = 0;
      // A second, simple reading of the line rules: CR LF is one line end, and so is a lone CR or
      // LF. That two line feeds in a row also end just one line needs no care here, as the text
      // has no empty lines.
      while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        std::string folded = line;
        for (auto& ch : folded) ch = static_cast<char>(std::tolower(ch));
        if (folded.find("needle") != std::string::npos) {
          expected.push_back(std::to_string(number) + ":" + line.substr(0, 79));
        }
        if (end == text.size()) break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++number;
      }
      const Strings found = Found({"-l", "needle"}, text);
      EXPECT_EQ(found.size(), expected.size()) << size << " seed " << seed;
      for (std::size_t i = 0; i < found.size() && i < expected.size(); ++i) {
        // Ends the whole test at the first wrong line, since one slip in the numbering would make
        // every later line differ too.
        ASSERT_EQ(found[i], expected[i]) << size << " seed " << seed;
      }
    }
  }
}

TEST(Scanner, ShortReadsChangeNothing) {
  Strings lines;
  const std::string text = MakeText(70000, 7, lines);
  FakeSystem whole;
  whole.files.files["f"] = text;
  FakeSystem pieces;
  pieces.files.files["f"] = text;
  // The pieces must be joined before a pass is scanned: a short piece taken for the end of the
  // file would lose the finds after it.
  pieces.files.max_read = 1000;
  EXPECT_EQ(whole.Run({"-l", "needle", "f"}).out, pieces.Run({"-l", "needle", "f"}).out);
}

// A file shorter than the first read is read once where the file system tells the end, by
// either scan; the reads that find nothing, where it does not, change nothing else.
TEST(Scanner, SmallFileReadOnceWhereTheEndIsTold) {
  Strings lines;
  const std::string text = MakeText(20000, 3, lines);
  for (const ScanMethod method : {ScanMethod::kFast, ScanMethod::kByteByByte}) {
    FinderRun runs[2];
    for (const bool tells_end : {true, false}) {
      FakeSystem system;
      system.scan_method = method;
      system.files.files = {{"d/a.txt", text}, {"d/b.txt", ""}, {"d/c.txt", text.substr(0, 900)}};
      system.files.tells_end = tells_end;
      runs[tells_end] = system.Run({"needle", "d/*.txt"});
      // Told the end, each of the three files takes one read. Otherwise the two files with text
      // need a second read that finds nothing, while the empty one learns it from its first: 2 + 1
      // + 2 = 5.
      EXPECT_EQ(system.files.read_calls(), tells_end ? 3u : 5u)
          << (method == ScanMethod::kFast ? "fast" : "byte by byte");
    }
    EXPECT_EQ(runs[0].out, runs[1].out);
    EXPECT_EQ(runs[0].status, 0);
  }
}

TEST(Scanner, FilesInTurnAndOpenFailure) {
  FakeSystem system;
  system.files.files = {{"d/a.txt", "x1\n"}, {"d/c.txt", "x3\n"}};
  // Stands between two good files: the find in a.txt must be out before the failure, and c.txt
  // must not be reached.
  system.files.unopenable = {"d/b.txt"};
  const FinderRun run = system.Run({"x", "d/*.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "+- Searching> d/a.txt\r\nx1\r\n");
  EXPECT_EQ(run.err, "\r\n Some open failure");
  EXPECT_EQ(system.files.open_count(), 0) << "every file closed";

  FakeSystem unix_style;
  unix_style.files.files = {{"d/a.txt", "x1\ny\n"}, {"d/b.txt", "x2\n"}};
  EXPECT_EQ(unix_style.Run({"-ul", "x", "d/*"}).out, "a.txt:1:x1\r\nb.txt:1:x2\r\n");
  // Option f ends the search of a file, not the run, so d/b.txt is still searched.
  EXPECT_EQ(unix_style.Run({"-f", "x", "d/*"}).out,
            "+- Searching> d/a.txt\r\nx1\r\n+- Searching> d/b.txt\r\nx2\r\n");
}

TEST(Scanner, FailedReadIsReportedAfterWhatWasReadBeforeIt) {
  Strings lines;
  const std::string text = MakeText(90000, 11, lines);
  struct Case {
    const char* what;
    std::size_t fails_at;
    Strings arguments;  // before the file name
    bool met;           // false: the file is finished before the scan needs the failing read
  };
  const Case cases[] = {
      {"at the first read", 0, {"needle"}, true},
      {"inside the first block", 10000, {"needle"}, true},
      {"in a refill", 60000, {"-l", "needle"}, true},
      {"in a refill, Unix style", 60000, {"-u", "needle"}, true},
      {"in a window search", 60000, {"-3", "needle", "q"}, true},
      {"after the first find with option f", 60000, {"-f", "needle"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string expected_out;
    for (const ScanMethod method : {ScanMethod::kFast, ScanMethod::kByteByByte}) {
      FakeSystem system;
      system.scan_method = method;
      // The second file holds a find, so a run that wrongly went on after the failure would show
      // it.
      system.files.files = {{"d/a.txt", text}, {"d/b.txt", "needle\n"}};
      system.files.read_fails_at["d/a.txt"] = c.fails_at;
      Strings arguments = c.arguments;
      arguments.push_back("d/*.txt");
      const FinderRun run = system.Run(arguments);
      EXPECT_EQ(system.files.open_count(), 0) << "every file closed";
      // The same bytes were read either way, so the output is the same.
      if (method == ScanMethod::kFast) {
        expected_out = run.out;
      } else {
        EXPECT_EQ(run.out, expected_out);
      }
      // The fast scan reads ahead and may meet the failing place before the scan gets there; the
      // failure must stay unreported when the first find ends the file.
      if (!c.met) {
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        continue;
      }
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, "\r\n Some read failure in d/a.txt");
      EXPECT_EQ(run.out.find("b.txt"), std::string::npos) << "the run ends there";
      // What the file held before the failing read is all searched.
      FakeSystem cut;
      // A file that simply ends where the read failed must give the same output, down to the line
      // cut off at that point.
      cut.files.files = {{"d/a.txt", text.substr(0, c.fails_at)}};
      Strings cut_arguments = arguments;
      cut_arguments.back() = "d/a.txt";
      EXPECT_EQ(run.out, cut.Run(cut_arguments).out);
    }
  }
}

TEST(Scanner, ControlBytesOfNamesAreShownAsQuestionMarks) {
  // Holds a line feed, an escape, a DEL and a TAB, each shown as one question mark. The "[2J"
  // after the escape is printable and stays; sent raw, the two together would clear a terminal.
  const std::string name = "a\nb\x1b[2J\x7f\tc.txt";
  FakeSystem system;
  system.files.files = {{"d\r/" + name, "x1\n"}};
  EXPECT_EQ(system.Run({"x", "d\r/*.txt"}).out, "+- Searching> d?/a?b?[2J??c.txt\r\nx1\r\n");
  EXPECT_EQ(system.Run({"-ul", "x", "d\r/" + name}).out, "a?b?[2J??c.txt:1:x1\r\n");
  system.files.read_fails_at["d\r/" + name] = 0;
  EXPECT_EQ(system.Run({"-u", "x", "d\r/*"}).err, "\r\n Some read failure in d?/a?b?[2J??c.txt");
}

TEST(Scanner, InterruptEndsTheScan) {
  FakeSystem system;
  system.files.files["f"] = "a\nb\n";
  // Set before the run starts: the header still comes out, but the find in the first line does
  // not.
  system.interrupt_requested = 1;
  const FinderRun run = system.Run({"a", "f"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "+- Searching> f\r\n");
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace sft
