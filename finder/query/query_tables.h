// The tables built from the key words before any file is opened, read-only afterwards.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "finder/base/bounds.h"

namespace sft {

enum CharClass : std::uint8_t { kOrdinary = 0, kLineEnd = 1, kMatchStart = 2, kNul = 3 };

struct QueryTables {
  // Patterns folded to lower case unless the search is case-sensitive. The table ends at the
  // first empty entry; the extra entry keeps it ended after the last possible pattern.
  char patterns[kMaxPatterns + 1][kMaxPatternLength + 1] = {};
  std::uint8_t pattern_lengths[kMaxPatterns + 1] = {};
  std::uint16_t term_mask[kMaxPatterns] = {};
  std::uint16_t all_terms_mask = 0;
  int pattern_count = 0;
  std::uint8_t char_class[256] = {};
  std::uint8_t word_char[256] = {};

  // The caller keeps within kMaxPatterns patterns of kMaxPatternLength characters.
  void AddPattern(std::string_view pattern, bool case_sensitive, bool strip_high);
  // Gives every pattern from `first` on the OR of their masks: they are one term.
  void GroupTerm(int first);
  void BuildWordChars(bool strip_high);
  void MarkNul() { char_class[0] = kNul; }
  void ComputeAllTermsMask();
  void MarkLineEnds();

  // Number of patterns the scanner tries: those before the first empty entry.
  int TriedPatternCount() const;
};

// A pattern's bit in the term masks (1 << k), which the AND searches and the scans keep in
// 16 bits as these do.
static_assert(kMaxPatterns <= std::numeric_limits<decltype(QueryTables::all_terms_mask)>::digits,
              "a term mask has a bit for every pattern");

}  // namespace sft
