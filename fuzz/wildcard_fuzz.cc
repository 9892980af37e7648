// The file-name wildcard against a second, independent reading of its rules: each part is
// matched by a table of which pattern prefixes can match which name prefixes, rather than by
// one pass. Input: pattern, a NUL byte, name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "finder/base/ascii.h"
#include "finder/files/wildcard.h"
#include "fuzz/fuzz_check.h"

namespace {

// reach[j]: the pattern read so far can match the first j characters of the text. "?" is one
// character or, at the end of the part, none; "*" takes whatever is left, and the rest of the
// pattern is ignored.
bool Matches(std::string_view pattern, std::string_view text) {
  const std::size_t n = text.size();
  std::vector<bool> reach(n + 1, false);
  reach[0] = true;
  for (const char ch : pattern) {
    if (ch == '*') {
      for (const bool r : reach) {
        if (r) return true;
      }
      return false;
    }
    std::vector<bool> next(n + 1, false);
    for (std::size_t j = 0; j <= n; ++j) {
      if (!reach[j]) continue;
      if (ch == '?') {
        if (j < n) next[j + 1] = true;
        if (j == n) next[j] = true;
      } else if (j < n && sft::ToAsciiLower(text[j]) == sft::ToAsciiLower(ch)) {
        next[j + 1] = true;
      }
    }
    reach = std::move(next);
  }
  return reach[n];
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
  // Names are short; longer inputs find nothing new.
  if (size > 512) return 0;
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
