/*
 * Puts '?' in place of what a terminal could take for a command, by a route the charset picks.
 * UTF-8 is decoded a character at a time, so bytes inside a valid character survive; an 8-bit set
 * is checked byte by byte and keeps its length. Text of several lines is split at line feeds
 * first, and each piece takes the same route.
 */
#include "finder/output/printable_name.h"

#include <algorithm>
#include <cstddef>

namespace sft {

namespace {

bool IsControl(unsigned char byte) {
  return byte < 32 || byte == 127;
}

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at name[at], or 0 where the bytes there are
// none (RFC 3629: no overlong form, no surrogate, nothing past U+10FFFF).
std::size_t Utf8Length(std::string_view name, std::size_t at) {
  const auto lead = static_cast<unsigned char>(name[at]);
  std::size_t length = 0;
  unsigned char second_low = 0x80;
  unsigned char second_high = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) second_low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) second_high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second_low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) second_high = 0x8F;  // past U+10FFFF
  } else {
    // A stray continuation byte, 0xC0, 0xC1 and 0xF5 upwards cannot start a character.
    return 0;
  }
  // Must come before the reads below, which would run past the end of a character cut short.
  if (name.size() - at < length) return 0;
  const auto second = static_cast<unsigned char>(name[at + 1]);
  if (second < second_low || second > second_high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(name[at + i]))) return 0;
  }
  return length;
}

std::string PrintableUtf8(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = Utf8Length(name, at);
    const auto lead = static_cast<unsigned char>(name[at]);
    // U+0080 to U+009F are 0xC2 0x80 to 0xC2 0x9F.
    const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(name[at + 1]) < 0xA0;
    if (length == 0 || c1 || (length == 1 && IsControl(lead))) {
      shown += '?';
      // A malformed sequence gives up one byte, and the next is tried as a lead: a final 0xE2 0x82
      // becomes two '?', but 0xC2 0x9B becomes one.
      at += length == 0 ? 1 : length;
    } else {
      shown.append(name.substr(at, length));
      at += length;
    }
  }
  return shown;
}

}  // namespace

std::string PrintableName(std::string_view name, TerminalCharset charset) {
  if (charset == TerminalCharset::kUtf8) return PrintableUtf8(name);
  std::string shown(name);
  for (char& ch : shown) {
    const auto byte = static_cast<unsigned char>(ch);
    if (IsControl(byte) || (byte >= 0x80 && byte <= 0x9F)) ch = '?';
  }
  return shown;
}

std::string PrintableLines(std::string_view text, TerminalCharset charset) {
  std::string shown;
  for (std::size_t start = 0; start < text.size();) {
    // Without a further line feed, find returns npos, which min turns into the text's end.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    shown += PrintableName(text.substr(start, end - start), charset);
    if (end < text.size()) shown += '\n';
    start = end + 1;
  }
  return shown;
}

}  // namespace sft
