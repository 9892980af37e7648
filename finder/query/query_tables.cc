/*
 * Turns key words into tables looked up by byte value or by pattern number. Patterns are appended
 * one at a time, and GroupTerm then joins those added since a term's first. Marks in char_class
 * overwrite each other, so the order of calls matters: MarkLineEnds has to follow AddPattern for a
 * line end to win over a pattern that starts with one.
 */
#include "finder/query/query_tables.h"

#include "finder/base/ascii.h"

namespace sft {

namespace {

void MarkStart(QueryTables& tables, std::uint8_t ch, bool strip_high) {
  tables.char_class[ch] = kMatchStart;
  // The sum wraps within the table: 'a' (97) also marks 225, and 225 also marks 97.
  if (strip_high) tables.char_class[(ch + 128) & 0xFF] = kMatchStart;
}

}  // namespace

void QueryTables::AddPattern(std::string_view pattern, bool case_sensitive, bool strip_high) {
  const int k = pattern_count;
  if (!pattern.empty()) {
    const auto first = static_cast<std::uint8_t>(pattern[0]);
    if (case_sensitive) {
      MarkStart(*this, first, strip_high);
    } else {
      MarkStart(*this, ToAsciiUpper(first), strip_high);
      MarkStart(*this, ToAsciiLower(first), strip_high);
    }
  }
  std::size_t i = 0;
  for (; i < pattern.size(); ++i) {
    const auto ch = static_cast<std::uint8_t>(pattern[i]);
    patterns[k][i] = static_cast<char>(case_sensitive ? ch : ToAsciiLower(ch));
  }
  // For an empty pattern i is still 0, so this ends the table for TriedPatternCount, yet the entry
  // takes a number and a mask bit.
  patterns[k][i] = '\0';
  pattern_lengths[k] = static_cast<std::uint8_t>(i);
  term_mask[k] = static_cast<std::uint16_t>(1u << k);
  ++pattern_count;
}

void QueryTables::GroupTerm(int first) {
  std::uint16_t mask = 0;
  // The OR is complete before any mask is replaced: patterns 1 and 2, with masks 2 and 4, both end
  // up with 6.
  for (int k = first; k < pattern_count; ++k) mask |= term_mask[k];
  for (int k = first; k < pattern_count; ++k) term_mask[k] = mask;
}

void QueryTables::BuildWordChars(bool strip_high) {
  auto mark = [&](int from, int to) {
    for (int ch = from; ch <= to; ++ch) {
      word_char[ch] = 1;
      if (strip_high) word_char[ch + 128] = 1;
    }
  };
  mark('0', '9');
  mark('A', 'Z');
  mark('a', 'z');
}

void QueryTables::ComputeAllTermsMask() {
  all_terms_mask = 0;
  // Built from the count, not from term_mask, so the bits of empty patterns and of those after
  // them are included.
  for (int k = 0; k < pattern_count; ++k) all_terms_mask |= static_cast<std::uint16_t>(1u << k);
}

void QueryTables::MarkLineEnds() {
  char_class[static_cast<unsigned char>('\r')] = kLineEnd;
  char_class[static_cast<unsigned char>('\n')] = kLineEnd;
}

int QueryTables::TriedPatternCount() const {
  int k = 0;
  while (k < pattern_count && patterns[k][0] != '\0') ++k;
  return k;
}

}  // namespace sft
