// A file name as it may be shown: a name is any bytes but '/' and NUL, and the terminal must
// take none of them for a command.
#pragma once

#include <string>
#include <string_view>

#include "finder/base/terminal_charset.h"

namespace sft {

// `name` with each control code made '?', so that it can neither break an output line nor send
// the terminal a command: the bytes below 32 and 127, and in an 8-bit set the bytes 0x80 to
// 0x9F. In UTF-8 a character from U+0080 to U+009F becomes one '?', and each byte that is not
// part of a well-formed character becomes one too (a terminal may take a stray byte for a
// control code).
std::string PrintableName(std::string_view name, TerminalCharset charset);

// A text of lines (a message), each line shown as PrintableName shows a name, its line feed
// kept.
std::string PrintableLines(std::string_view text, TerminalCharset charset);

}  // namespace sft
