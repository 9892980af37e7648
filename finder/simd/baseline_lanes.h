// The lanes of the baseline instruction set: 16-byte vectors (every x86-64 processor has
// SSE2), or one byte per lane elsewhere. Shared by the baseline stop search and the fast
// pass; never included by a unit built for a wider instruction set. See lanes.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "finder/simd/bits.h"
#include "finder/simd/lanes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sft {

// Without a population count instruction in the baseline, the bits are added in parallel.
inline unsigned CountBitsInParallel(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555;
  bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<unsigned>((bits * 0x0101010101010101) >> 56);
}

#if defined(__SSE2__)
struct BaselineLanes {
  using Vec = __m128i;
  using Bits = __m128i;
  static constexpr std::size_t kWidth = 16;
  static constexpr bool kLooksUp = false;  // no byte lookup in SSE2
  static Vec Load(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const Vec*>(p));
  }
  static Vec LoadRow(const std::uint8_t* row) {
    return _mm_load_si128(reinterpret_cast<const Vec*>(row));
  }
  static void Store(unsigned char* p, Vec v) { _mm_storeu_si128(reinterpret_cast<Vec*>(p), v); }
  static Vec Splat(std::uint8_t b) { return _mm_set1_epi8(static_cast<char>(b)); }
  static Bits Eq(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }
  static Bits LineEnds(Vec bytes) {
    return _mm_or_si128(Eq(bytes, Splat('\r')), Eq(bytes, Splat('\n')));
  }
  static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
  static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
  static Vec Xor(Vec a, Vec b) { return _mm_xor_si128(a, b); }
  static Vec Max(Vec a, Vec b) { return _mm_max_epu8(a, b); }
  static Vec Min(Vec a, Vec b) { return _mm_min_epu8(a, b); }
  static Bits Zeros(Vec v) { return Eq(v, _mm_setzero_si128()); }
  static Vec Where(Bits bits, Vec v) { return _mm_and_si128(bits, v); }
  static Bits Any(Bits a, Bits b) { return _mm_or_si128(a, b); }
  static Bits Both(Bits a, Bits b) { return _mm_and_si128(a, b); }
  static Bits NoBits() { return _mm_setzero_si128(); }
  static std::uint32_t Mask(Bits v) { return static_cast<std::uint32_t>(_mm_movemask_epi8(v)); }
  static unsigned CountBits(std::uint64_t bits) { return CountBitsInParallel(bits); }
  static std::size_t LowestBitOr64(std::uint64_t bits) { return bits == 0 ? 64 : LowestBit(bits); }
};
#else
// One byte per lane: the same code without vectors.
struct BaselineLanes {
  using Vec = std::uint8_t;
  using Bits = bool;
  static constexpr std::size_t kWidth = 1;
  static constexpr bool kLooksUp = false;
  static Vec Load(const unsigned char* p) { return *p; }
  static Vec LoadRow(const std::uint8_t* row) { return *row; }
  static void Store(unsigned char* p, Vec v) { *p = v; }
  static Vec Splat(std::uint8_t b) { return b; }
  static Bits Eq(Vec a, Vec b) { return a == b; }
  static Bits LineEnds(Vec bytes) { return bytes == '\r' || bytes == '\n'; }
  static Vec Or(Vec a, Vec b) { return a | b; }
  static Vec And(Vec a, Vec b) { return a & b; }
  static Vec Xor(Vec a, Vec b) { return a ^ b; }
  static Vec Max(Vec a, Vec b) { return a > b ? a : b; }
  static Vec Min(Vec a, Vec b) { return a < b ? a : b; }
  static Bits Zeros(Vec v) { return v == 0; }
  static Vec Where(Bits bits, Vec v) { return bits ? v : 0; }
  static Bits Any(Bits a, Bits b) { return a || b; }
  static Bits Both(Bits a, Bits b) { return a && b; }
  static Bits NoBits() { return false; }
  static std::uint32_t Mask(Bits v) { return v ? 1 : 0; }
  static unsigned CountBits(std::uint64_t bits) { return CountBitsInParallel(bits); }
  static std::size_t LowestBitOr64(std::uint64_t bits) { return bits == 0 ? 64 : LowestBit(bits); }
};
#endif

static_assert(LineLanes<BaselineLanes>);

}  // namespace sft
