/*
 * Checks the query tables by filling small ones through the public calls and comparing single
 * entries with values worked out by hand. Each test builds fresh tables, since marks and patterns
 * accumulate in an object. The cases cover case folding, eighth-bit forms, word characters, the
 * masks of grouped terms, and which mark stays when several fall on one byte.
 */
#include "query_tables.h"

#include <gtest/gtest.h>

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
  // A digit has no other case, so the upper and lower marks fall on the same entry and just one
  // byte is marked.
  int marked = 0;
  for (int ch = 0; ch < 256; ++ch) marked += digit.char_class[ch] == kMatchStart;
  EXPECT_EQ(marked, 1);
}

TEST(QueryTables, StripHighMarksEighthBitForms) {
  QueryTables tables;
  tables.AddPattern("abc", false, true);
  // 225 is 'a' + 128 and 193 is 'A' + 128.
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
  QueryTables high;
  high.BuildWordChars(true);
  // These are 'z', 'Z' and '0' with 128 added; 251 below is the byte just after the range of 'z',
  // so it stays unmarked.
  EXPECT_TRUE(high.word_char[250] && high.word_char[218] && high.word_char[176]);
  EXPECT_FALSE(high.word_char[251]);
  // Without BuildWordChars the table stays all zero.
  QueryTables none;
  for (int ch = 0; ch < 256; ++ch) EXPECT_FALSE(none.word_char[ch]);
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
  EXPECT_EQ(tables.term_mask[0], 1);
  // Patterns 1 and 2 are alternatives of one term: 2 | 4 = 6 for both, while pattern 3 keeps its
  // own bit, 8.
  EXPECT_EQ(tables.term_mask[1], 6);
  EXPECT_EQ(tables.term_mask[2], 6);
  EXPECT_EQ(tables.term_mask[3], 8);
  EXPECT_EQ(tables.all_terms_mask, 15);

  QueryTables full;
  for (int k = 0; k < kMaxPatterns; ++k) {
    full.AddPattern("x", false, false);
    full.GroupTerm(k);
  }
  full.ComputeAllTermsMask();
  // These numbers hold for a kMaxPatterns of 16: the last pattern has bit 15, and all sixteen bits
  // together give 65535. Entry 16 is the extra one that is never filled and so ends the table.
  EXPECT_EQ(full.term_mask[15], 32768);
  EXPECT_EQ(full.all_terms_mask, 65535);
  EXPECT_EQ(full.patterns[16][0], '\0');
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
  // Three patterns were added, the empty one included: 1 | 2 | 4 = 7.
  EXPECT_EQ(tables.all_terms_mask, 7);
}

}  // namespace
}  // namespace sft
