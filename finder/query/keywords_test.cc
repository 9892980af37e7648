/*
 * Checks quote stripping and slash splitting each by itself, then the two together behind the
 * length check of SplitKeyword. The Split helper turns the fixed arrays of Alternatives into
 * strings, so that the expected pieces can be written as plain lists.
 */
#include "finder/query/keywords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sft {
namespace {

TEST(Keywords, StripQuote) {
  // Only a leading quote counts: ab" keeps its quote, while "a"b" ends at the second one and loses
  // the rest.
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
    // Built from the stored length, so an empty alternative still comes out as an empty string.
    out.emplace_back(alternatives.text[i], alternatives.lengths[i]);
  }
  return out;
}

TEST(Keywords, SplitsAtSingleSlashes) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Split("a/b"), (V{"a", "b"}));
  EXPECT_EQ(Split("a//b"), (V{"a/b"}));
  // Pairs go from the left: the first two slashes become the "/" that ends "a/", and the third
  // separates.
  EXPECT_EQ(Split("a///b"), (V{"a/", "b"}));
  // A slash at either end leaves an empty alternative there, and an empty key word is still one
  // alternative.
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
  // The first slash opens the second alternative; at the second slash the count already equals the
  // room of 2.
  EXPECT_EQ(SplitAlternatives("a/b/c", 2, alternatives), SplitResult::kTooManyPatterns);
  EXPECT_EQ(SplitAlternatives("a/b", 2, alternatives), SplitResult::kOk);
  EXPECT_EQ(SplitAlternatives("a", 0, alternatives), SplitResult::kTooManyPatterns);
}

// The length of the argument as typed is looked at first: past it the key word is too long,
// even where its alternatives would be too many; within it the quote goes before the split.
TEST(Keywords, SplitKeywordChecksTheLengthFirst) {
  std::string pairs;
  while (pairs.size() < kMaxKeywordLength) pairs += "a/";
  // Filled to exactly the longest length allowed, with one-letter alternatives, so that only their
  // number can be refused; one more byte changes the answer to the length.
  pairs.resize(kMaxKeywordLength);
  Alternatives alternatives;
  EXPECT_EQ(SplitKeyword(pairs, kMaxPatterns, alternatives), SplitResult::kTooManyPatterns);
  EXPECT_EQ(SplitKeyword(pairs + "a", kMaxPatterns, alternatives), SplitResult::kPatternTooLong);
  // The quote closes before c, so a/b is what gets split and c is dropped.
  ASSERT_EQ(SplitKeyword("\"a/b\"c", kMaxPatterns, alternatives), SplitResult::kOk);
  ASSERT_EQ(alternatives.count, 2);
  EXPECT_EQ(std::string(alternatives.text[1], alternatives.lengths[1]), "b");
}

}  // namespace
}  // namespace sft
