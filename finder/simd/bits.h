// The bit work on a block's masks, where bit i stands for the byte i places on: the places of
// its lowest and highest bits, the bytes before a place, and the runs of line-end bytes.
//
// Also compiled into the instruction-set units of the stop search, hence always inlined.
#pragma once

#include <cstddef>
#include <cstdint>

#include "finder/base/always_inline.h"

namespace sft {

// The bits below bit n, n from 0 to 64: the bytes of a block before its n-th.
SFT_ALWAYS_INLINE std::uint64_t BitsBelow(std::size_t n) {
  return n < 64 ? (std::uint64_t{1} << n) - 1 : ~std::uint64_t{0};
}

// The place of the lowest and of the highest set bit; `bits` is not 0.
SFT_ALWAYS_INLINE std::size_t LowestBit(std::uint64_t bits) {
  return static_cast<std::size_t>(__builtin_ctzll(bits));
}
SFT_ALWAYS_INLINE std::size_t HighestBit(std::uint64_t bits) {
  return 63 - static_cast<std::size_t>(__builtin_clzll(bits));
}

// The lowest set bit alone, or 0 where none is set.
SFT_ALWAYS_INLINE std::uint64_t LowestBitAlone(std::uint64_t bits) {
  return bits & (~bits + 1);
}

// Of each run of set bits (line-end bytes one after the other), its first bit, and its last.
// A line end is a run of one or two bytes, so the first bits of the runs count the line ends
// and the bytes after the last bits start the lines.
SFT_ALWAYS_INLINE std::uint64_t FirstsOfRuns(std::uint64_t bits) {
  return bits & ~(bits << 1);
}
SFT_ALWAYS_INLINE std::uint64_t LastsOfRuns(std::uint64_t bits) {
  return bits & ~(bits >> 1);
}

// The bits that begin a run of three or more. A run of three line-end bytes is two line ends
// (a CR LF pair and one more, or a lone one and a pair), which only the byte-by-byte scan
// tells apart.
SFT_ALWAYS_INLINE std::uint64_t RunsOfThree(std::uint64_t bits) {
  return bits & (bits >> 1) & (bits >> 2);
}

}  // namespace sft
