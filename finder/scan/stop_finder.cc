#include "finder/scan/stop_finder.h"

#include <cstring>

#include "finder/base/ascii.h"

namespace sft {

// The second character tested is the pattern's rarest, so that few places pass both tests.
int Commonness(std::uint8_t ch, bool case_sensitive) {
  static constexpr int kLetters[26] = {82, 15, 28, 43, 127, 22, 20, 61, 70, 2,  8, 40, 24,
                                       67, 75, 19, 1,  60,  63, 91, 28, 10, 24, 2, 20, 1};
  const std::uint8_t lower = ToAsciiLower(ch);
  if (IsAsciiLower(lower)) {
    // A capital searched for case-sensitively stands mostly at the start of a sentence.
    return case_sensitive && lower != ch ? kLetters[lower - 'a'] / 8 : kLetters[lower - 'a'];
  }
  if (ch == ' ') return 180;
  if (ch >= '0' && ch <= '9') return 5;
  if (ch >= 128 || ch < ' ') return 1;
  return 3;
}

namespace {

// The test for a pattern character stored folded; without option c the text byte has bit 5
// set before the compare, so a letter fits in either case.
void CharacterTest(LaneTest& test, std::uint8_t pattern_char, bool case_sensitive,
                   std::uint32_t offset) {
  const std::uint8_t fold = case_sensitive ? 0 : 0x20;
  test.Set(0xFF, fold, static_cast<std::uint8_t>(pattern_char | fold), offset);
}

// With option h the first character's test covers every byte the char class table marks
// for it: both cases and both values of the eighth bit.
void StrippedFirstTest(LaneTest& test, std::uint8_t first, bool case_sensitive) {
  const std::uint8_t base = first & 0x7F;
  const bool either_case = !case_sensitive && IsAsciiLower(ToAsciiLower(base));
  const std::uint8_t fold = either_case ? 0x20 : 0;
  test.Set(0x7F, fold, static_cast<std::uint8_t>(base | fold), 0);
}

// Patterns tested one by one in each block; with more they go into buckets.
constexpr int kFewPatterns = 3;

// Pattern k goes into bucket k % kBuckets. Its character j fits the bytes that the scan's
// compare takes for it: without option c a letter in either case; a period, or a place past
// the pattern's end, fits every byte.
void FillBuckets(const QueryTables& tables, bool case_sensitive, StopTests& tests) {
  std::uint8_t low[StopTests::kBucketPlaces][16] = {};
  std::uint8_t high[StopTests::kBucketPlaces][16] = {};
  for (int k = 0; k < tests.count; ++k) {
    const auto bucket = static_cast<std::uint8_t>(1u << (k % StopTests::kBuckets));
    const auto* pattern = reinterpret_cast<const std::uint8_t*>(tables.patterns[k]);
    for (std::size_t j = 0; j < StopTests::kBucketPlaces; ++j) {
      const bool any = j >= tables.pattern_lengths[k] || pattern[j] == '.';
      for (int n = 0; n < 16; ++n) {
        if (any) {
          low[j][n] |= bucket;
          high[j][n] |= bucket;
        }
      }
      if (any) continue;
      const std::uint8_t forms[2] = {pattern[j],
                                     case_sensitive ? pattern[j] : ToAsciiUpper(pattern[j])};
      for (const std::uint8_t form : forms) {
        low[j][form & 0x0F] |= bucket;
        high[j][form >> 4] |= bucket;
      }
    }
  }
  for (std::size_t j = 0; j < StopTests::kBucketPlaces; ++j) {
    for (std::size_t lane = 0; lane < kWidestLanes; ++lane) {
      tests.bucket_low[j][lane] = low[j][lane % 16];
      tests.bucket_high[j][lane] = high[j][lane % 16];
    }
  }
}

}  // namespace

void StopFinder::Configure(const QueryTables& tables, const OptionSet& options, VectorIsa isa) {
  search_ = StopSearchOf(isa);
  const bool case_sensitive = options.case_sensitive != 0;
  const bool strip = options.strip_eighth_bit != 0;
  tests_ = StopTests{};
  tests_.count = tables.TriedPatternCount();
  tests_.strip_high = strip;
  tests_.char_class = tables.char_class;
  tests_.count_lines = options.line_numbers != 0;
  std::memset(tests_.first_fold, case_sensitive ? 0 : 0x20, sizeof tests_.first_fold);
  std::memset(starting_with_, 0, sizeof starting_with_);

  // A leading period marks the period as a possible match start like any first character.
  for (int k = 0; k < tables.pattern_count && k < StopTests::kMaxTests; ++k) {
    const auto first = static_cast<std::uint8_t>(tables.patterns[k][0]);
    if (first == '\0') continue;
    LaneTest& start = tests_.starts[tests_.start_count++];
    if (strip) {
      StrippedFirstTest(start, first, case_sensitive);
    } else {
      CharacterTest(start, first, case_sensitive, 0);
    }
  }
  tests_.bucketed = !strip && tests_.count > kFewPatterns;
  if (tests_.bucketed) FillBuckets(tables, case_sensitive, tests_);
  for (int k = 0; k < tests_.count; ++k) {
    const auto* pattern = reinterpret_cast<const std::uint8_t*>(tables.patterns[k]);
    const std::size_t length = tables.pattern_lengths[k];
    int term = 0;
    while (term < k && tables.term_mask[term] != tables.term_mask[k]) ++term;
    if (term == k) {
      tests_.term_of[k] = static_cast<std::uint8_t>(tests_.term_count++);
    } else {
      tests_.term_of[k] = tests_.term_of[term];
    }
    static_assert(kMaxPatternLength < PatternRow::kBytes);
    PatternRow& row = rows_[k];
    row = PatternRow{};
    for (std::size_t i = 0; i < length; ++i) {
      if (pattern[i] == '.') continue;
      row.fold[i] = !case_sensitive && IsAsciiLower(pattern[i]) ? 0x20 : 0;
      row.want[i] = static_cast<std::uint8_t>(pattern[i] | row.fold[i]);
      row.care |= std::uint32_t{1} << i;
    }
    PatternStopTest& test = tests_.tests[k];
    for (LaneTest& other : test.others) other.Set(0xFF, 0xFF, 0xFF, 0);  // always holds
    if (!strip) {
      CharacterTest(test.first, pattern[0], case_sensitive, 0);
      test.first_is_any = pattern[0] == '.';
      tests_.any_leading_period |= test.first_is_any;
      // The two rarest later characters; a period matches anything and tells nothing.
      std::size_t chosen[2] = {0, 0};
      for (std::size_t i = 1; i < length; ++i) {
        if (pattern[i] == '.') continue;
        const int commonness = Commonness(pattern[i], case_sensitive);
        if (chosen[0] == 0 || commonness <= Commonness(pattern[chosen[0]], case_sensitive)) {
          chosen[1] = chosen[0];
          chosen[0] = i;
        } else if (chosen[1] == 0 || commonness <= Commonness(pattern[chosen[1]], case_sensitive)) {
          chosen[1] = i;
        }
      }
      for (int j = 0; j < 2; ++j) {
        if (chosen[j] != 0) {
          CharacterTest(test.others[j], pattern[chosen[j]], case_sensitive,
                        static_cast<std::uint32_t>(chosen[j]));
        }
      }
    }
    for (int ch = 0; ch < 256; ++ch) {
      const auto byte = static_cast<std::uint8_t>(ch);
      if (pattern[0] == '.' || (case_sensitive ? byte : ToAsciiLower(byte)) == pattern[0]) {
        starting_with_[ch] |= static_cast<std::uint16_t>(1u << k);
      }
    }
  }
}

}  // namespace sft
