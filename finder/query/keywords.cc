/*
 * Cuts a key-word argument into patterns: SplitKeyword checks the raw length, strips the quote and
 * hands the rest to SplitAlternatives, which copies it byte by byte into the caller's
 * Alternatives. After a refusal the output is not a usable split: it holds what was copied so far,
 * or is untouched where the argument was over kMaxKeywordLength.
 */
#include "finder/query/keywords.h"

namespace sft {

std::string_view StripQuote(std::string_view keyword) {
  if (keyword.empty() || keyword.front() != '"') return keyword;
  keyword.remove_prefix(1);
  const auto close = keyword.find('"');
  return close == std::string_view::npos ? keyword : keyword.substr(0, close);
}

SplitResult SplitAlternatives(std::string_view keyword, int room, Alternatives& out) {
  out = Alternatives{};
  if (room < 1) return SplitResult::kTooManyPatterns;
  out.count = 1;
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    char ch = keyword[i];
    if (ch == '/') {
      if (i + 1 < keyword.size() && keyword[i + 1] == '/') {
        ++i;  // "//" is a slash of the alternative
      } else {
        // `room` must not exceed kMaxPatterns, since `count` indexes arrays of that size.
        if (out.count == room) return SplitResult::kTooManyPatterns;
        ++out.count;
        continue;
      }
    }
    int& length = out.lengths[out.count - 1];
    if (length == kMaxPatternLength) return SplitResult::kPatternTooLong;
    out.text[out.count - 1][length++] = ch;
  }
  return SplitResult::kOk;
}

SplitResult SplitKeyword(std::string_view argument, int room, Alternatives& out) {
  if (argument.size() > kMaxKeywordLength) return SplitResult::kPatternTooLong;
  return SplitAlternatives(StripQuote(argument), room, out);
}

}  // namespace sft
