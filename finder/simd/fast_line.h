// The fast pass's work on the line of a find, on vectors of any width (see lanes.h): finding
// its end, copying it with each TAB made a blank, and the quick test whether a pattern may
// stand in it as the line test of the AND search would see it. The byte-by-byte pass does the
// same work one byte at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "finder/base/ascii.h"
#include "finder/simd/bits.h"
#include "finder/simd/lanes.h"

namespace sft {

// The first carriage return or line feed in buffer[from] to buffer[limit - 1], or limit.
// Reads up to kWidth - 1 bytes past limit, which the scan buffer's guard bytes allow.
template <LineLanes Lanes>
std::size_t FindLineEnd(const unsigned char* buffer, std::size_t from, std::size_t limit) {
  for (std::size_t at = from; at < limit; at += Lanes::kWidth) {
    const std::uint64_t ends = Lanes::Mask(Lanes::LineEnds(Lanes::Load(buffer + at)));
    if (ends != 0) {
      const std::size_t end = at + LowestBit(ends);
      return end < limit ? end : limit;
    }
  }
  return limit;
}

// The first carriage return, line feed or NUL in buffer[from] to buffer[limit - 1], or limit.
// Reads up to kWidth - 1 bytes past limit, which the scan buffer's guard bytes allow.
template <LineLanes Lanes>
std::size_t FindLineEndOrNul(const unsigned char* buffer, std::size_t from, std::size_t limit) {
  for (std::size_t at = from; at < limit; at += Lanes::kWidth) {
    const typename Lanes::Vec bytes = Lanes::Load(buffer + at);
    const std::uint64_t ends =
        Lanes::Mask(Lanes::Any(Lanes::LineEnds(bytes), Lanes::Eq(bytes, Lanes::Splat(0))));
    if (ends != 0) {
      const std::size_t end = at + LowestBit(ends);
      return end < limit ? end : limit;
    }
  }
  return limit;
}

// Copies `length` bytes with each TAB made a blank. Reads and writes up to kWidth - 1 bytes
// more, which the scan buffer's guard and the copy's padding allow.
template <LineLanes Lanes>
void CopyTabsAsBlanks(const unsigned char* from, std::size_t length, unsigned char* to) {
  const typename Lanes::Vec tab = Lanes::Splat('\t');
  const typename Lanes::Vec blank_for_tab = Lanes::Splat(' ' ^ '\t');
  for (std::size_t i = 0; i < length; i += Lanes::kWidth) {
    const typename Lanes::Vec bytes = Lanes::Load(from + i);
    Lanes::Store(to + i, Lanes::Xor(bytes, Lanes::Where(Lanes::Eq(bytes, tab), blank_for_tab)));
  }
}

// How the line test sees a byte of the copied line: a TAB is a blank in the copy; with
// option h the eighth bit is cleared; unless the search is case-sensitive, capitals are small.
inline unsigned char AsLineTestSees(unsigned char ch, bool fold, bool strip) {
  if (ch == '\t') ch = ' ';
  if (strip) ch &= 0x7F;
  return fold ? ToAsciiLower(ch) : ch;
}

// Whether `pattern` may stand in text[0] to text[length - 1] as the line test would see those
// bytes (AsLineTestSees), its period meaning a period. The first and last characters are
// compared kWidth places at a time on a view of the bytes that lets through everything the
// line test could take for them (bit 5 set stands for both cases); the places that pass are
// compared in full. Reads up to kWidth - 1 + 31 bytes past the end, which the scan buffer's
// guard allows.
template <LineLanes Lanes>
bool MayContain(const unsigned char* text, std::size_t length, const unsigned char* pattern,
                std::size_t pattern_length, bool fold, bool strip) {
  using Vec = typename Lanes::Vec;
  if (pattern_length == 0 || pattern_length > length) return pattern_length == 0;
  const std::size_t last_start = length - pattern_length;  // the last place a match may start
  const auto matches_at = [&](std::size_t at) {
    for (std::size_t i = 0; i < pattern_length; ++i) {
      if (AsLineTestSees(text[at + i], fold, strip) != pattern[i]) return false;
    }
    return true;
  };
  const Vec tab = Lanes::Splat('\t');
  const Vec tab_to_blank = Lanes::Splat('\t' ^ ' ');
  const Vec keep = Lanes::Splat(strip ? 0x7F : 0xFF);
  const std::uint8_t fold_bit = fold ? 0x20 : 0;
  const Vec fold_all = Lanes::Splat(fold_bit);
  const auto view = [&](const unsigned char* at) {
    Vec bytes = Lanes::Load(at);
    bytes = Lanes::Xor(bytes, Lanes::Where(Lanes::Eq(bytes, tab), tab_to_blank));
    return Lanes::Or(Lanes::And(bytes, keep), fold_all);
  };
  const Vec first = Lanes::Splat(static_cast<std::uint8_t>(pattern[0] | fold_bit));
  const Vec last = Lanes::Splat(static_cast<std::uint8_t>(pattern[pattern_length - 1] | fold_bit));
  for (std::size_t at = 0; at <= last_start; at += Lanes::kWidth) {
    std::uint64_t places = Lanes::Mask(Lanes::Both(
        Lanes::Eq(view(text + at), first), Lanes::Eq(view(text + at + pattern_length - 1), last)));
    if (last_start - at < Lanes::kWidth - 1) places &= (std::uint64_t{2} << (last_start - at)) - 1;
    while (places != 0) {
      if (matches_at(at + LowestBit(places))) return true;
      places &= places - 1;
    }
  }
  return false;
}

}  // namespace sft
