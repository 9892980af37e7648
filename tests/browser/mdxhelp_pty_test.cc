// mdxhelp refusing to start: too small a terminal, or none.
#include <gtest/gtest.h>

#include <string>

#include "process.h"
#include "pseudo_terminal.h"

namespace mdx_test {
namespace {

using namespace std::chrono_literals;

TEST(MdxhelpStartTest, TooSmallTerminalIsRefusedBeforeDrawing) {
  struct Size {
    int rows, columns;
  };
  for (const Size size : {Size{23, 80}, Size{25, 79}, Size{10, 40}}) {
    PseudoTerminal child({.argv = {MDXHELP_BINARY}}, size.rows, size.columns);
    EXPECT_EQ(child.Wait().status, 1);
    child.ReadFor(200ms);
    const std::string& out = child.output();
    EXPECT_NE(out.find("at least 80 columns and 24 rows"), std::string::npos) << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << "something was drawn: " << out;
  }
}

TEST(MdxhelpStartTest, NoTerminalIsRefused) {
  const Outcome result = RunProgram({.argv = {MDXHELP_BINARY}});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("must be a terminal"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace mdx_test
