// Code page 437, the character set of the PC text screen the browser draws on.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace mdx {

// The Unicode look-alike of a code page 437 code, as the terminal shows it.
char32_t Cp437ToUnicode(unsigned char code);

// The code page 437 code of a Unicode character, or -1 when the code page has none.
// Printable ASCII maps to itself; control characters are not glyphs here and give -1.
int UnicodeToCp437(char32_t glyph);

// Converts UTF-8 text to code page 437 bytes, at most out.size() of them; a character the
// code page lacks, or a malformed byte, becomes '?'. Returns the number of bytes written.
size_t Utf8ToCp437(std::string_view utf8, std::span<char> out);

}  // namespace mdx
