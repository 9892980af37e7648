#include "finder/output/printable_name.h"

#include <gtest/gtest.h>

namespace sft {
namespace {

struct NameCase {
  const char* name;
  const char* eight_bit;  // as shown in an 8-bit set
  const char* utf8;       // as shown in UTF-8
};

TEST(PrintableName, ControlCodesOfTheTerminalsSetBecomeQuestionMarks) {
  const NameCase cases[] = {
      {"plain.txt", "plain.txt", "plain.txt"},
      {"a\nb\x1b[2J\x7f\tc", "a?b?[2J??c", "a?b?[2J??c"},
      // CSI alone, and as U+009B: an 8-bit terminal takes the byte for ESC [.
      {"x\x9b"
       "31m",
       "x?31m", "x?31m"},
      {"x\xc2\x9b"
       "31m",
       "x\xc2?31m", "x?31m"},
      {"\x80\x9f\xa0\xff", "??\xa0\xff", "????"},
      // Latin-1 letters stand in an 8-bit set; alone they are no UTF-8.
      {"caf\xe9.txt", "caf\xe9.txt", "caf?.txt"},
      // Whole characters of two, three and four bytes; U+00A0 is the first after the controls.
      {"caf\xc3\xa9 \xc2\xa0 \xe2\x82\xac \xf0\x9f\x8f\x85",
       "caf\xc3\xa9 \xc2\xa0 \xe2?\xac \xf0???",
       "caf\xc3\xa9 \xc2\xa0 \xe2\x82\xac \xf0\x9f\x8f\x85"},
      // Overlong forms, a surrogate, past U+10FFFF, a character cut short at the end.
      {"\xc0\xaf\xe0\x80\xaf", "\xc0\xaf\xe0?\xaf", "?????"},
      {"\xed\xa0\x80\xf4\x90\x80\x80", "\xed\xa0?\xf4???", "???????"},
      {"a\xe2\x82", "a\xe2?", "a??"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(PrintableName(c.name, TerminalCharset::kEightBit), c.eight_bit) << c.name;
    EXPECT_EQ(PrintableName(c.name, TerminalCharset::kUtf8), c.utf8) << c.name;
  }
}

// A message keeps its lines: a line feed ends one even where it cuts a character short.
TEST(PrintableLines, EachLineIsShownAsANameAndItsLineFeedKept) {
  EXPECT_EQ(PrintableLines("a\x1b[2J\nb\xe2\n\nc", TerminalCharset::kUtf8), "a?[2J\nb?\n\nc");
  EXPECT_EQ(PrintableLines("\x9b\n", TerminalCharset::kEightBit), "?\n");
  EXPECT_EQ(PrintableLines("", TerminalCharset::kUtf8), "");
}

}  // namespace
}  // namespace sft
