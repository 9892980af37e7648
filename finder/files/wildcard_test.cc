/*
 * Checks MatchesWildcard against a table of patterns and names, naming the pair in each failure.
 */
#include "finder/files/wildcard.h"

#include <gtest/gtest.h>

namespace sft {
namespace {

TEST(Wildcard, MatchesLikeTheDirectorySearch) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // A name without a dot has an empty extension, which "*" matches, so "*.*" takes README.
  // "d?ta.txt" refuses dta.txt because "?" uses up the t and the pattern's own t then meets the a.
  // "*a" refuses xyz.q because the pattern's extension is empty and the name's is "q".
  const Case cases[] = {
      {"*.TXT", "data.txt", true},
      {"*.txt", "DATA.TXT", true},
      {"*.txt", "a.b.txt", true},
      {"*.txt", "data.text", false},
      {"*.txt", "txt", false},
      {"*", "anything.at.all", true},
      {"*", ".hidden", true},
      {"data*", "data.txt", true},
      {"data*", "database", true},
      {"data*", "mydata", false},
      {"*.*", "README", true},
      {"*.*", "a.b", true},
      {"data", "data", true},
      {"data", "data.txt", false},
      {"DATA.TXT", "data.txt", true},
      {"d?ta.txt", "data.txt", true},
      {"d?ta.txt", "dta.txt", false},
      {"data?.txt", "data.txt", true},  // "?" matches nothing at the end of a part
      {"data?.txt", "data1.txt", true},
      {"data?.txt", "data12.txt", false},
      {"a*z.txt", "abc.txt", true},  // what follows "*" in its part is ignored
      {"*a", "xyz", true},
      {"*a", "xyz.q", false},
      {".*", ".profile", true},
      {"*.", "README", true},
      {"*.", "a.b", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

}  // namespace
}  // namespace sft
