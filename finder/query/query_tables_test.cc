#include "finder/query/query_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace sft {
namespace {

TEST(QueryTables, FoldsPatternsAndMarksBothCases) {
  QueryTables folded;
  folded.AddPattern("Smith", false, false);
  EXPECT_STREQ(folded.patterns[0], "smith");
  EXPECT_EQ(folded.char_class[static_cast<unsigned char>('S')], kMatchStart);
  EXPECT_EQ(folded.char_class[static_cast<unsigned char>('s')], kMatchStart);

  QueryTables exact;
  exact.AddPattern("Smith", true, false);
  EXPECT_STREQ(exact.patterns[0], "Smith");
  EXPECT_EQ(exact.char_class[static_cast<unsigned char>('S')], kMatchStart);
  EXPECT_EQ(exact.char_class[static_cast<unsigned char>('s')], kOrdinary);

  QueryTables digit;
  digit.AddPattern("1972", false, false);
  int marked = 0;
  for (int ch = 0; ch < 256; ++ch) marked += digit.char_class[ch] == kMatchStart;
  EXPECT_EQ(marked, 1);
}

TEST(QueryTables, StripHighMarksEighthBitForms) {
  QueryTables tables;
  tables.AddPattern("abc", false, true);
  for (int ch : {int{'a'}, int{'A'}, 225, 193}) EXPECT_EQ(tables.char_class[ch], kMatchStart) << ch;
  EXPECT_EQ(tables.char_class[static_cast<unsigned char>('b')], kOrdinary);
}

TEST(QueryTables, WordCharacters) {
  QueryTables plain;
  plain.BuildWordChars(false);
  EXPECT_TRUE(plain.word_char[static_cast<unsigned char>('z')] &&
              plain.word_char[static_cast<unsigned char>('Z')] &&
              plain.word_char[static_cast<unsigned char>('0')]);
  EXPECT_FALSE(plain.word_char[static_cast<unsigned char>('_')] || plain.word_char[250]);
  // With option h a byte is a word character as its form without the eighth bit is.
  QueryTables high;
  high.BuildWordChars(true);
  for (int ch = 128; ch < 256; ++ch) {
    EXPECT_EQ(high.word_char[ch], plain.word_char[ch & 0x7F]) << ch;
    EXPECT_FALSE(plain.word_char[ch]) << ch;
  }
  QueryTables none;
  for (int ch = 0; ch < 256; ++ch) EXPECT_FALSE(none.word_char[ch]);
}

// Patterns of one term share its mask; the masks of different terms have no bit in common; the
// mask of all terms covers each.
void ExpectTerms(const QueryTables& tables, const std::vector<int>& term_of) {
  std::uint16_t all = 0;
  for (int k = 0; k < static_cast<int>(term_of.size()); ++k) {
    EXPECT_NE(tables.term_mask[k], 0) << k;
    all |= tables.term_mask[k];
    for (int j = 0; j < k; ++j) {
      if (term_of[j] == term_of[k]) {
        EXPECT_EQ(tables.term_mask[j], tables.term_mask[k]) << j << " and " << k;
      } else {
        EXPECT_EQ(tables.term_mask[j] & tables.term_mask[k], 0) << j << " and " << k;
      }
    }
  }
  EXPECT_EQ(tables.all_terms_mask, all);
}

TEST(QueryTables, TermMasksOfAlternatives) {
  QueryTables tables;
  tables.AddPattern("one", false, false);
  tables.GroupTerm(0);
  tables.AddPattern("two", false, false);
  tables.AddPattern("deux", false, false);
  tables.GroupTerm(1);
  tables.AddPattern("three", false, false);
  tables.GroupTerm(3);
  tables.ComputeAllTermsMask();
  ExpectTerms(tables, {0, 1, 1, 2});

  // As many terms as there may be patterns: each keeps a mask of its own, and the table stays
  // ended after the last.
  QueryTables full;
  std::vector<int> term_of;
  for (int k = 0; k < kMaxPatterns; ++k) {
    full.AddPattern("x", false, false);
    full.GroupTerm(k);
    term_of.push_back(k);
  }
  full.ComputeAllTermsMask();
  ExpectTerms(full, term_of);
  EXPECT_EQ(full.TriedPatternCount(), kMaxPatterns);
}

TEST(QueryTables, LaterMarksWin) {
  QueryTables tables;
  tables.AddPattern("\rx", false, false);
  tables.AddPattern("", false, false);
  tables.AddPattern("cd", false, false);
  tables.MarkNul();
  tables.ComputeAllTermsMask();
  tables.MarkLineEnds();
  EXPECT_EQ(tables.char_class[static_cast<unsigned char>('\r')], kLineEnd);
  EXPECT_EQ(tables.char_class[0], kNul);
  // The empty pattern ends the table: cd is never tried, but still counts in the mask.
  EXPECT_EQ(tables.TriedPatternCount(), 1);
  EXPECT_EQ(tables.all_terms_mask & tables.term_mask[2], tables.term_mask[2]);
}

}  // namespace
}  // namespace sft
