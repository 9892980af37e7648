#include "fast_scan.h"

#include <cstring>

namespace sft {

namespace {

bool IsLower(std::uint8_t ch) {
  return ch >= 'a' && ch <= 'z';
}

// How often a byte stands in ordinary text, roughly, in letters per thousand: the second
// character tested is the pattern's rarest, so that few places pass both tests.
int Commonness(std::uint8_t ch, bool case_sensitive) {
  static constexpr int kLetters[26] = {82, 15, 28, 43, 127, 22, 20, 61, 70, 2,  8, 40, 24,
                                       67, 75, 19, 1,  60,  63, 91, 28, 10, 24, 2, 20, 1};
  const std::uint8_t lower = FoldCase(ch);
  if (IsLower(lower)) {
    // A capital searched for case-sensitively stands mostly at the start of a sentence.
    return case_sensitive && lower != ch ? kLetters[lower - 'a'] / 8 : kLetters[lower - 'a'];
  }
  if (ch == ' ') return 180;
  if (ch >= '0' && ch <= '9') return 5;
  if (ch >= 128 || ch < ' ') return 1;
  return 3;
}

void SetTest(LaneTest& test, std::uint8_t keep, std::uint8_t fold, std::uint8_t value,
             std::uint32_t offset) {
  std::memset(test.keep, keep, sizeof test.keep);
  std::memset(test.fold, fold, sizeof test.fold);
  std::memset(test.value, value, sizeof test.value);
  test.offset = offset;
}

// The test for a pattern character stored folded: without option c a letter fits in either
// case, which setting bit 5 of the text byte decides exactly.
void CharacterTest(LaneTest& test, std::uint8_t pattern_char, bool case_sensitive,
                   std::uint32_t offset) {
  const bool either_case = !case_sensitive && IsLower(pattern_char);
  SetTest(test, 0xFF, either_case ? 0x20 : 0, pattern_char, offset);
}

// With option h the first character's test covers every byte the char class table marks
// for it: both cases and both values of the eighth bit.
void StrippedFirstTest(LaneTest& test, std::uint8_t first, bool case_sensitive) {
  const std::uint8_t base = first & 0x7F;
  const bool either_case = !case_sensitive && IsLower(FoldCase(base));
  const std::uint8_t fold = either_case ? 0x20 : 0;
  SetTest(test, 0x7F, fold, static_cast<std::uint8_t>(base | fold), 0);
}

}  // namespace

VectorIsa BestVectorIsa() {
#if defined(__x86_64__) && defined(__GNUC__)
  if (__builtin_cpu_supports("avx2")) return VectorIsa::kAvx2;
#endif
  return VectorIsa::kSse2;
}

void StopFinder::Configure(const QueryTables& tables, const OptionSet& options, VectorIsa isa) {
  search_ = isa == VectorIsa::kAvx2 ? SearchStopsAvx2 : SearchStopsSse2;
  const bool case_sensitive = options.c != 0;
  const bool strip = options.h != 0;
  tests_ = StopTests{};
  tests_.count = tables.TriedPatternCount();
  tests_.strip_high = strip;
  tests_.any_leading_period = false;
  std::memset(starting_with_, 0, sizeof starting_with_);

  for (int k = 0; k < tests_.count; ++k) {
    const auto* pattern = reinterpret_cast<const std::uint8_t*>(tables.patterns[k]);
    const std::size_t length = tables.pattern_lengths[k];
    PatternStopTest& test = tests_.tests[k];
    test.first_is_any = pattern[0] == '.';
    tests_.any_leading_period |= test.first_is_any;
    test.has_other = false;
    if (strip) {
      // A leading period marks the period as a possible match start like any first character.
      StrippedFirstTest(test.first, pattern[0], case_sensitive);
      test.first_is_any = false;
    } else {
      CharacterTest(test.first, pattern[0], case_sensitive, 0);
      std::size_t rarest = 0;
      for (std::size_t i = 1; i < length; ++i) {
        if (pattern[i] == '.') continue;
        if (rarest == 0 ||
            Commonness(pattern[i], case_sensitive) < Commonness(pattern[rarest], case_sensitive)) {
          rarest = i;
        }
      }
      if (rarest != 0) {
        CharacterTest(test.other, pattern[rarest], case_sensitive,
                      static_cast<std::uint32_t>(rarest));
        test.has_other = true;
      }
    }
    for (int ch = 0; ch < 256; ++ch) {
      const auto byte = static_cast<std::uint8_t>(ch);
      if (pattern[0] == '.' || (case_sensitive ? byte : FoldCase(byte)) == pattern[0]) {
        starting_with_[ch] |= static_cast<std::uint16_t>(1u << k);
      }
    }
  }
  if (strip) tests_.any_leading_period = false;
  tests_.plain = !strip && !tests_.any_leading_period;
  for (int k = 0; k < tests_.count; ++k) tests_.plain &= tests_.tests[k].has_other;
}

}  // namespace sft
