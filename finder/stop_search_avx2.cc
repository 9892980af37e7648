// The stop search on 32-byte vectors. Built with AVX2 code generation; called only on a
// processor that reports AVX2 POPCNT and BMI1.
#include <cstdint>

#include "bounds.h"
#include "stop_search.h"

#if defined(__AVX2__) && defined(__POPCNT__) && defined(__BMI__)
#include <immintrin.h>

namespace sft {
namespace {

// The table of LineEnds: 0x80 everywhere but 0x0A at place 10 and 0x0D at place 13.
constexpr long long kEndsLow = static_cast<long long>(0x8080808080808080ULL);
constexpr long long kEndsHigh = static_cast<long long>(0x80800D80800A8080ULL);

struct Lanes {
  using Vec = __m256i;
  using Bits = __m256i;
  static constexpr std::size_t kWidth = 32;
  static Vec Load(const unsigned char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const Vec*>(p));
  }
  static Vec LoadRow(const std::uint8_t* row) {
    return _mm256_load_si256(reinterpret_cast<const Vec*>(row));
  }
  static Vec Splat(std::uint8_t b) { return _mm256_set1_epi8(static_cast<char>(b)); }
  static Bits Eq(Vec a, Vec b) { return _mm256_cmpeq_epi8(a, b); }
  // A byte looked up by its low four bits in a table that holds 10 and 13 at those places
  // equals itself only if it is a line feed or carriage return (a byte of 128 or more looks
  // up 0).
  static Bits LineEnds(Vec bytes) {
    const Vec table = _mm256_set_epi64x(kEndsHigh, kEndsLow, kEndsHigh, kEndsLow);
    return Eq(_mm256_shuffle_epi8(table, bytes), bytes);
  }
  static Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
  static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
  static Bits Any(Bits a, Bits b) { return _mm256_or_si256(a, b); }
  static Bits Both(Bits a, Bits b) { return _mm256_and_si256(a, b); }
  static Bits NoBits() { return _mm256_setzero_si256(); }
  static std::uint32_t Mask(Bits v) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(v)); }
  static unsigned CountBits(std::uint64_t bits) {
    return static_cast<unsigned>(__builtin_popcountll(bits));
  }
  static std::size_t LowestBitOr64(std::uint64_t bits) { return _tzcnt_u64(bits); }
};

#include "stop_search_kernel.h"

}  // namespace

StopMasks SearchStopsAvx2(const StopTests& tests, const unsigned char* at) {
  return SearchStopsWith(tests, at);
}

QuietEnd SkipQuietBlocksAvx2(const StopTests& tests, unsigned char* buffer, std::size_t end,
                             QuietScan& state, const volatile std::sig_atomic_t* interrupt) {
  return SkipQuietBlocksWith(tests, buffer, end, state, interrupt);
}

}  // namespace sft

#else

namespace sft {

// Without AVX2 code generation the 16-byte search serves; this one is never chosen then.
StopMasks SearchStopsAvx2(const StopTests& tests, const unsigned char* at) {
  return SearchStopsSse2(tests, at);
}

QuietEnd SkipQuietBlocksAvx2(const StopTests& tests, unsigned char* buffer, std::size_t end,
                             QuietScan& state, const volatile std::sig_atomic_t* interrupt) {
  return SkipQuietBlocksSse2(tests, buffer, end, state, interrupt);
}

}  // namespace sft

#endif
