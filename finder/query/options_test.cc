/*
 * Runs option arguments through ApplyOptionArgument into a fresh OptionSet and checks the
 * counters, the window size, the refusals and the mode that ModeOf derives. The cases go through
 * the Parse helper, which joins the results of all arguments into one flag.
 */
#include "finder/query/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sft {
namespace {

OptionSet Parse(const std::vector<std::string>& arguments, bool* ok = nullptr) {
  OptionSet options;
  bool all = true;
  // Once an argument is refused, the && skips those after it, so they leave no trace in the
  // counters.
  for (const auto& argument : arguments)
    all = all && ApplyOptionArgument(argument.c_str(), options);
  if (ok) *ok = all;
  return options;
}

TEST(Options, LettersInAnyCaseAndOrder) {
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{"-aw"}, {"-wa"}, {"-a", "-w"}, {"-A", "-W"}}) {
    const OptionSet options = Parse(arguments);
    EXPECT_EQ(options.all_terms, 1);
    EXPECT_EQ(options.whole_words, 1);
    EXPECT_EQ(options.case_sensitive, 0);
  }
}

TEST(Options, WindowNumbers) {
  struct Case {
    std::vector<std::string> arguments;
    int window_size;
    int window_mode;
  };
  // A later number replaces the size but adds to the mode count, so "-3", "-5" gives 5 and 2. In
  // "-3dP" the number, d and P each count once, which makes 3.
  const Case cases[] = {
      {{"-3"}, 3, 1},
      {{"-a3w"}, 3, 1},
      {{"-12"}, 12, 1},
      {{"-20"}, 16, 1},  // anything above the largest window; clamped to 15 before the search
      {{"-3", "-5"}, 5, 2},
      {{"-0"}, 0, 1},
      {{"-99999999999999999999"}, 16, 1},  // no wrap, however many digits
      {{"-p"}, 0, 1},
      {{"-d"}, 0, 1},
      {{"-3dP"}, 3, 3},
  };
  for (const auto& c : cases) {
    const OptionSet options = Parse(c.arguments);
    EXPECT_EQ(options.window_size, c.window_size) << c.arguments[0];
    EXPECT_EQ(options.window_mode, c.window_mode) << c.arguments[0];
  }
}

TEST(Options, CountersNeverSwitchOff) {
  const OptionSet options = Parse({"-ll", "-L"});
  EXPECT_EQ(options.line_numbers, 3);
}

TEST(Options, RejectsOtherCharacters) {
  // "-a-" shows that a hyphen is refused after the first position, and "-a b" that a valid letter
  // before the bad character does not save the argument.
  for (const char* argument : {"-x", "--", "-a-", "-e", "-\xE9", "-a b"}) {
    bool ok = true;
    Parse({argument}, &ok);
    EXPECT_FALSE(ok) << argument;
  }
  // Starts as false, the opposite of what is expected, so the check passes only if Parse has set
  // it.
  bool ok = false;
  Parse({"-"}, &ok);
  EXPECT_TRUE(ok) << "a hyphen alone sets nothing";
}

TEST(Options, SearchModeFollowsOptions) {
  EXPECT_EQ(ModeOf(Parse({"-a"})), SearchMode::kLineAnd);
  EXPECT_EQ(ModeOf(Parse({"-a3"})), SearchMode::kWindow);
  EXPECT_EQ(ModeOf(Parse({"-P"})), SearchMode::kWindow);
  EXPECT_EQ(ModeOf(Parse({"-3d"})), SearchMode::kDocument);
  EXPECT_EQ(ModeOf(Parse({"-cw"})), SearchMode::kAnyTerm);
}

}  // namespace
}  // namespace sft
