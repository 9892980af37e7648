/*
 * Runs complete command lines against files held in strings and compares the printed lines with
 * exact expectations, covering window, document and line AND searches. Each test goes through one
 * helper, which builds a new fake system, runs the search and drops the search header, so an
 * expectation begins with the per-file header. Two tables cover the rules on short texts. The
 * remaining tests check that nothing found in one file counts in the next, and that results hold
 * when the lines lie around a refill of the scan buffer.
 */
#include "finder/scan/and_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finder/testing/test_platform.h"

namespace sft {
namespace {

using Strings = std::vector<std::string>;

// "x1\nx2\n..." with the given lines replaced.
std::string Numbered(int count, const std::vector<std::pair<int, std::string>>& special,
                     bool final_line_end = true) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    std::string line = "x";
    line += std::to_string(i);
    for (const auto& [number, replacement] : special) {
      if (number == i) line = replacement;
    }
    text += line;
    // Without the final line end no line end follows the last line, so a window found there gets
    // no further try and stays unprinted.
    if (i < count || final_line_end) text += "\n";
  }
  return text;
}

// Everything printed after the search header, per-file headers included.
Strings Output(const Strings& arguments, const std::map<std::string, std::string>& files) {
  // A new system for each call, so no search can see the files or output of an earlier one.
  FakeSystem system;
  system.files.files = files;
  Strings lines = Lines(system.Run(arguments).out);
  // The emptiness test must come first, since front() on an empty vector is undefined. Searching
  // backwards from position 0 can match only at the start of the line.
  if (!lines.empty() && lines.front().rfind("SEARCHING FOR:", 0) == 0) lines.erase(lines.begin());
  return lines;
}

TEST(AndSearch, Examples) {
  struct Case {
    const char* what;
    Strings options;
    std::string content;
    Strings expected;  // after the per-file header
  };
  const Case cases[] = {
      {"window 3, terms in lines 5 and 6, waits one line",
       {"-3", "-l"},
       Numbered(10, {{5, "aaa"}, {6, "bbb"}}),
       {"5:aaa", "6:bbb", "7:x7", "+-+"}},
      {"window 5 centred on the line with both terms",
       {"-5", "-l"},
       Numbered(15, {{10, "aaa bbb"}}),
       {"8:x8", "9:x9", "10:aaa bbb", "11:x11", "12:x12", "+-+"}},
      {"window 1", {"-1", "-l"}, Numbered(4, {{2, "aaa bbb"}, {3, "aaa"}}), {"2:aaa bbb", "+-+"}},
      {"overlapping windows print only new lines",
       {"-3", "-l"},
       Numbered(8, {{2, "aaa"}, {3, "bbb"}, {5, "aaa"}}),
       {"2:aaa", "3:bbb", "4:x4", "+-+", "5:aaa", "+-+"}},
      {"terms only in the last line: still waiting at the end",
       {"-5"},
       Numbered(6, {{6, "aaa bbb"}}, false),
       {}},
      {"shown at the last line end, with the empty line after it",
       {"-3", "-l"},
       Numbered(4, {{4, "aaa bbb"}}),
       {"3:x3", "4:aaa bbb", "5:", "+-+"}},
      {"a window reaching back before line 1",
       {"-5", "-l"},
       Numbered(6, {{1, "aaa bbb"}}),
       {"1:aaa bbb", "2:x2", "3:x3", "+-+"}},
      {"window 0", {"-0"}, Numbered(3, {{2, "aaa bbb"}}), {}},
      {"window lines keep their tabs", {"-2"}, "a\taaa\nbbb\n", {"a\taaa", "bbb", "+-+"}},
      {"window with option a",
       {"-a3", "-l"},
       Numbered(10, {{5, "aaa"}, {6, "bbb"}}),
       {"5:aaa", "6:bbb", "7:x7", "+-+"}},
      {"document span in pattern order, numbered by the last find",
       {"-d", "-l"},
       Numbered(9, {{3, "aaa3"}, {5, "bbb5"}, {8, "aaa8"}}),
       {"5:aaa3", "5:bbb5"}},
      {"document span, later term first", {"-d"}, "bbb1\naaa2\n", {"aaa2", "bbb1"}},
      {"document span, a line holding both is printed twice",
       {"-d"},
       "x\naaa bbb\nz\n",
       {"aaa bbb", "aaa bbb"}},
      {"document span, the rest of the file is not searched",
       {"-d"},
       "aaa bbb\naaa bbb\n",
       {"aaa bbb", "aaa bbb"}},
      {"document span, tabs as blanks", {"-d"}, "a\taaa bbb\n", {"a aaa bbb", "a aaa bbb"}},
      {"document span keeps the 79 characters a line prints",
       {"-d"},
       "aaa" + std::string(80, 'x') + " bbb\n",
       {"aaa" + std::string(76, 'x'), "aaa" + std::string(76, 'x')}},
      {"document span never completed", {"-d"}, "aaa\naaa\n", {}},
      {"line AND", {"-a"}, "aaa bbb\naaa\nbbb aaa bbb\n", {"aaa bbb", "bbb aaa bbb"}},
      {"line AND over a line longer than 105 characters",
       {"-a"},
       "aaa" + std::string(120, 'x') + "bbb\n",
       {"aaa" + std::string(76, 'x')}},
  };
  for (const auto& c : cases) {
    Strings arguments = c.options;
    arguments.insert(arguments.end(), {"aaa", "bbb", "f"});
    // The file header is expected even where a case finds nothing, so an empty list still demands
    // that the file was searched.
    Strings expected{"+- Searching> f"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(Output(arguments, {{"f", c.content}}), expected) << c.what;
  }
}

TEST(AndSearch, LineAndRules) {
  struct Case {
    Strings arguments;
    std::string content;
    Strings expected;
  };
  // The dot in sm.th stands for itself, so smith does not match. With w, concat does not count as
  // cat, but the separate cat later in the line does. The slash joins alternatives of one term, so
  // dog alone satisfies cat/dog.
  const Case cases[] = {
      {{"-ac", "Smith", "jones"}, "Smith jones\nsmith jones\n", {"Smith jones"}},
      {{"-a", "sm.th", "jones"}, "sm.th jones\nsmith jones\n", {"sm.th jones"}},
      {{"-aw", "cat", "dog"}, "concat and cat dog\nconcat dog\n", {"concat and cat dog"}},
      {{"-aw", "cat", "dog"}, "cats and dog\ncat and dogs\n", {}},
      {{"-a", "cat/dog", "fish"}, "dog fish\ncat\nfish\n", {"dog fish"}},
      {{"-af", "aaa", "bbb"}, "aaa bbb 1\naaa bbb 2\n", {"aaa bbb 1"}},
  };
  for (const auto& c : cases) {
    Strings arguments = c.arguments;
    arguments.push_back("f");
    Strings expected{"+- Searching> f"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    // The label is the first search term, so each row needs at least an option and one term.
    EXPECT_EQ(Output(arguments, {{"f", c.content}}), expected) << c.arguments[1];
  }
}

TEST(AndSearch, FilesAreIndependent) {
  // Each file holds just one term. A ring or document store carried over from a.txt would be
  // completed by bbb and print a group under b.txt.
  const std::map<std::string, std::string> files{{"a.txt", "aaa\n"}, {"b.txt", "bbb\n"}};
  const Strings headers{"+- Searching> a.txt", "+- Searching> b.txt"};
  EXPECT_EQ(Output({"-d", "aaa", "bbb", "*.txt"}, files), headers);
  EXPECT_EQ(Output({"-2", "aaa", "bbb", "*.txt"}, files), headers);
}

// Windows and document spans whose lines lie on both sides of the first refill.
TEST(AndSearch, AcrossTheFirstRefill) {
  Strings lines;
  std::string text;
  std::vector<std::size_t> starts;
  while (text.size() < 60000) {
    starts.push_back(text.size());
    std::string line = "line " + std::to_string(lines.size() + 1) + " ";
    // The filler runs from c to z, so neither term occurs by accident. Its length varies from 20
    // to 56, which keeps each line short enough to be printed whole.
    line += std::string(20 + lines.size() % 37, static_cast<char>('c' + lines.size() % 24));
    lines.push_back(line);
    text += line + "\r\n";
  }
  for (const std::size_t boundary : {27160u, 28160u}) {
    std::size_t k = 0;  // the first line that starts after the boundary
    while (starts[k] < boundary) ++k;
    // Line k - 1 starts before the boundary and line k at or after it. The two term lines
    // therefore start both before it, then one on each side, then both at or after it.
    for (const std::size_t first : {k - 2, k - 1, k}) {
      std::string content = text;
      // Three characters replace three, so the offsets in starts stay valid. The capitals also
      // need the search to ignore case.
      content.replace(starts[first], 3, "AAA");
      content.replace(starts[first + 1], 3, "BBB");
      auto line = [&](std::size_t i) {
        std::string shown = lines[i];
        if (i == first) shown.replace(0, 3, "AAA");
        if (i == first + 1) shown.replace(0, 3, "BBB");
        return std::to_string(i + 1) + ":" + shown;
      };
      const Strings window{"+- Searching> f", line(first), line(first + 1), line(first + 2), "+-+"};
      EXPECT_EQ(Output({"-3", "-l", "aaa", "bbb", "f"}, {{"f", content}}), window)
          << boundary << " " << first;
      const Strings span{"+- Searching> f",
                         std::to_string(first + 2) + line(first).substr(line(first).find(':')),
                         line(first + 1)};
      EXPECT_EQ(Output({"-d", "-l", "aaa", "bbb", "f"}, {{"f", content}}), span)
          << boundary << " " << first;
    }
  }
}

}  // namespace
}  // namespace sft
