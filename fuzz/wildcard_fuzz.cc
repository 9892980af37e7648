// The file-name wildcard against a second, independent reading of its rules: each part of the
// pattern becomes a regular expression. Input: pattern, a NUL byte, name.
#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "wildcard.h"

namespace {

// Any character, line ends included.
const std::string kAny = "[\\s\\S]";

std::string Literal(char ch) {
  static const std::string kSpecial = "\\^$.|?*+()[]{}/-";
  std::string out;
  if (kSpecial.find(ch) != std::string::npos) out += '\\';
  out += ch;
  return out;
}

// "?" is one character or, at the end of the part, none: a lookahead makes "nothing" valid
// only where the part has ended. "*" takes the rest, and the rest of the pattern is ignored.
std::string PartExpression(std::string_view pattern) {
  std::string expression;
  for (const char ch : pattern) {
    if (ch == '*') return expression + kAny + "*";
    expression += ch == '?' ? "(?:" + kAny + "|$)" : Literal(ch);
  }
  return expression;
}

bool Matches(std::string_view pattern, std::string_view text) {
  const std::regex expression(PartExpression(pattern), std::regex::icase | std::regex::ECMAScript);
  return std::regex_match(text.begin(), text.end(), expression);
}

struct Split {
  std::string_view base, extension;
  bool dot;
};

Split AtLastDot(std::string_view text) {
  const auto dot = text.rfind('.');
  if (dot == std::string_view::npos) return {text, {}, false};
  return {text.substr(0, dot), text.substr(dot + 1), true};
}

bool ReferenceMatch(std::string_view pattern, std::string_view name) {
  const Split p = AtLastDot(pattern);
  if (!p.dot && !p.base.empty() && p.base.back() == '*') return Matches(p.base, name);
  const Split n = AtLastDot(name);
  return Matches(p.base, n.base) && Matches(p.extension, n.extension);
}

std::string Swapped(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    if (ch >= 'a' && ch <= 'z') {
      ch = static_cast<char>(ch - 32);
    } else if (ch >= 'A' && ch <= 'Z') {
      ch = static_cast<char>(ch + 32);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Longer inputs only slow the regular expressions down; names are short.
  if (size > 64) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto nul = input.find('\0');
  const std::string_view pattern = input.substr(0, nul);
  const std::string_view name = nul == std::string_view::npos ? "" : input.substr(nul + 1);

  const bool matches = sft::MatchesWildcard(pattern, name);
  FUZZ_CHECK(matches == ReferenceMatch(pattern, name));
  // ASCII case never matters, on either side.
  FUZZ_CHECK(matches == sft::MatchesWildcard(Swapped(pattern), name));
  FUZZ_CHECK(matches == sft::MatchesWildcard(pattern, Swapped(name)));
  // Every name matches itself, wildcards and all, and "*" matches every name.
  FUZZ_CHECK(sft::MatchesWildcard(name, name));
  FUZZ_CHECK(sft::MatchesWildcard("*", name));
  return 0;
}
