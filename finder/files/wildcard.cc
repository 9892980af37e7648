/*
 * Decides whether a name fits a pattern by cutting both at their last dot and walking each pair of
 * parts once, left to right. No backtracking is needed, because the first "*" accepts whatever is
 * left of the part.
 */
#include "finder/files/wildcard.h"

#include "finder/base/ascii.h"

namespace sft {

namespace {

bool MatchesPart(std::string_view pattern, std::string_view part) {
  std::size_t j = 0;
  for (const char ch : pattern) {
    if (ch == '*') return true;
    if (ch == '?') {
      if (j < part.size()) ++j;
      continue;
    }
    if (j == part.size() || ToAsciiLower(part[j]) != ToAsciiLower(ch)) return false;
    ++j;
  }
  return j == part.size();
}

struct Parts {
  std::string_view base;
  std::string_view extension;
  bool has_dot;
};

Parts SplitAtLastDot(std::string_view text) {
  const auto dot = text.rfind('.');
  if (dot == std::string_view::npos) return {text, {}, false};
  return {text.substr(0, dot), text.substr(dot + 1), true};
}

}  // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  const Parts p = SplitAtLastDot(pattern);
  // Split at its dot, data.txt would fail "data*": the pattern's empty extension does not match
  // "txt".
  if (!p.has_dot && !p.base.empty() && p.base.back() == '*') {
    return MatchesPart(p.base, name);
  }
  const Parts n = SplitAtLastDot(name);
  return MatchesPart(p.base, n.base) && MatchesPart(p.extension, n.extension);
}

}  // namespace sft
