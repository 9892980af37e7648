// mdxhelp refusing to start: too small a terminal, or none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "tests/support/process.h"
#include "tests/support/pseudo_terminal.h"

namespace mdx_test {
namespace {

using namespace std::chrono_literals;

TEST(MdxhelpStartTest, TooSmallTerminalIsRefusedBeforeDrawing) {
  struct Size {
    int rows, columns;
    const char* says;
  };
  for (const Size size : {Size{23, 80, "80 columns and 23 rows"}, Size{25, 79, "79 columns"},
                          Size{10, 40, "40 columns and 10 rows"}, Size{10, 1, "1 column and"},
                          Size{1, 80, "and 1 row;"}}) {
    PseudoTerminal child({.argv = {MDXHELP_BINARY}}, size.rows, size.columns);
    EXPECT_EQ(child.Wait().status, 1);
    child.ReadFor(200ms);
    std::string out = child.output();
    std::erase(out, '\r');
    std::erase(out, '\n');  // a terminal of few columns breaks the line
    EXPECT_NE(out.find("at least 80 columns and 24 rows"), std::string::npos) << out;
    EXPECT_NE(out.find(size.says), std::string::npos) << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << "something was drawn: " << out;
  }
}

// On a slow link, with ESCDELAY raised as the manual says, a function key whose bytes come
// 50 ms apart is still that key. Written straight to the terminal, so that the gaps are those
// asked for.
TEST(MdxhelpKeysTest, FunctionKeyWhoseBytesComeApart) {
  PseudoTerminal browser(
      {.argv = {MDXHELP_BINARY},
       .env = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "ESCDELAY=150"}});
  ASSERT_TRUE(browser.ReadUntil("Press any key to continue...", 10s)) << browser.output();
  browser.Type("x");
  ASSERT_TRUE(browser.ReadUntil("intro_scrn", 10s));
  browser.Type("x");
  ASSERT_TRUE(browser.ReadUntil("Primary Key Words", 10s));
  const std::pair<std::string, std::string> steps[] = {
      {"\x1b[15~", "Alpine Skiing"},         // F5: the Winter Games menu
      {"\x1b", "Syntax Help"},               // Esc alone: back to the main menu
      {"\x1bOR", "Country Code Key Words"},  // F3
  };
  for (const auto& [bytes, shown] : steps) {
    SCOPED_TRACE(shown);
    const std::size_t from = browser.output().size();
    for (const char byte : bytes) {
      browser.Type(std::string(1, byte));
      browser.ReadFor(50ms);
    }
    ASSERT_TRUE(browser.ReadUntil(shown, 5s, from)) << browser.output().substr(from);
  }
  browser.Type("\x1c");  // the keyboard break
  EXPECT_EQ(browser.Wait().status, 255);
}

// In a locale that is not UTF-8 the terminal gets no byte over 127: the frames come from its
// alternate character set.
TEST(MdxhelpLocaleTest, NoByteOver127WhereTheLocaleIsNotUtf8) {
  PseudoTerminal browser(
      {.argv = {MDXHELP_BINARY}, .env = {"TERM=xterm", "LANG=C", "LC_ALL=C", "LC_CTYPE=C"}});
  ASSERT_TRUE(browser.ReadUntil("Press any key to continue...", 10s)) << browser.output();
  const std::pair<std::string, std::string> steps[] = {
      {"x", "intro_scrn"},  {"x", "Primary Key Words"}, {"\x1bOS", "Bicycling"},
      {"\x1b[18~", "Judo"}, {"\x1b[6~", "Swimming"},
  };
  for (const auto& [keys, shown] : steps) {
    const std::size_t from = browser.output().size();
    browser.Type(keys);
    ASSERT_TRUE(browser.ReadUntil(shown, 10s, from)) << "no " << shown;
  }
  browser.ReadFor(100ms);
  browser.Type("\x1c");
  EXPECT_EQ(browser.Wait().status, 255);
  const std::string& out = browser.output();
  const auto high = std::find_if(out.begin(), out.end(), [](char ch) { return (ch & 0x80) != 0; });
  EXPECT_EQ(high, out.end()) << "a byte over 127 at " << (high - out.begin());
  EXPECT_NE(out.find("\x1b(0"), std::string::npos) << "the alternate set is never chosen";
}

TEST(MdxhelpStartTest, NoTerminalIsRefused) {
  const Outcome result = RunProgram({.argv = {MDXHELP_BINARY}});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("must be a terminal"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace mdx_test
