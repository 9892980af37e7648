#include "finder/query/keywords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sft {
namespace {

TEST(Keywords, StripQuote) {
  const std::pair<const char*, const char*> cases[] = {
      {"smith", "smith"},  {"\"-x", "-x"},       {"\"-x\"", "-x"},
      {"\"a b\"c", "a b"}, {"ab\"", "ab\""},     {"\"", ""},
      {"\"\"", ""},        {"a\"b\"", "a\"b\""}, {"\"a\"b\"", "a"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(StripQuote(input), expected) << input;
}

std::vector<std::string> Split(const std::string& keyword) {
  Alternatives alternatives;
  EXPECT_EQ(SplitAlternatives(keyword, kMaxPatterns, alternatives), SplitResult::kOk);
  std::vector<std::string> out;
  for (int i = 0; i < alternatives.count; ++i) {
    out.emplace_back(alternatives.text[i], alternatives.lengths[i]);
  }
  return out;
}

TEST(Keywords, SplitsAtSingleSlashes) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Split("a/b"), (V{"a", "b"}));
  EXPECT_EQ(Split("a//b"), (V{"a/b"}));
  EXPECT_EQ(Split("a///b"), (V{"a/", "b"}));
  EXPECT_EQ(Split("ab/"), (V{"ab", ""}));
  EXPECT_EQ(Split("/ab"), (V{"", "ab"}));
  EXPECT_EQ(Split(""), (V{""}));
  EXPECT_EQ(Split("x/y/z"), (V{"x", "y", "z"}));
}

TEST(Keywords, RefusesWhatDoesNotFit) {
  Alternatives alternatives;
  EXPECT_EQ(SplitAlternatives(std::string(31, 'a'), 16, alternatives), SplitResult::kOk);
  EXPECT_EQ(SplitAlternatives(std::string(32, 'a'), 16, alternatives),
            SplitResult::kPatternTooLong);
  // "//" is one character of the pattern.
  std::string slashes;
  for (int i = 0; i < 31; ++i) slashes += "//";
  EXPECT_EQ(SplitAlternatives(slashes, 16, alternatives), SplitResult::kOk);
  EXPECT_EQ(SplitAlternatives("a/b/c", 2, alternatives), SplitResult::kTooManyPatterns);
  EXPECT_EQ(SplitAlternatives("a/b", 2, alternatives), SplitResult::kOk);
  EXPECT_EQ(SplitAlternatives("a", 0, alternatives), SplitResult::kTooManyPatterns);
}

}  // namespace
}  // namespace sft
