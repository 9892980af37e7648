// The stop search on 64-byte vectors. Built with AVX-512 (BW) code generation; called only on a
// processor that reports AVX-512 F and BW POPCNT and BMI1.
#include <cstdint>

#include "bounds.h"
#include "stop_search.h"

#if defined(__AVX512BW__) && defined(__POPCNT__) && defined(__BMI__)
#include <immintrin.h>

namespace sft {
namespace {

// The table of LineEnds: 0x80 everywhere but 0x0A at place 10 and 0x0D at place 13.
constexpr long long kEndsLow = static_cast<long long>(0x8080808080808080ULL);
constexpr long long kEndsHigh = static_cast<long long>(0x80800D80800A8080ULL);

struct Lanes {
  using Vec = __m512i;
  using Bits = __mmask64;
  static constexpr std::size_t kWidth = 64;
  static Vec Load(const unsigned char* p) { return _mm512_loadu_si512(p); }
  static Vec LoadRow(const std::uint8_t* row) { return _mm512_load_si512(row); }
  static Vec Splat(std::uint8_t b) { return _mm512_set1_epi8(static_cast<char>(b)); }
  static Bits Eq(Vec a, Vec b) { return _mm512_cmpeq_epi8_mask(a, b); }
  // A byte looked up by its low four bits in a table that holds 10 and 13 at those places
  // equals itself only if it is a line feed or carriage return (a byte of 128 or more looks
  // up 0).
  static Bits LineEnds(Vec bytes) {
    const Vec table = _mm512_set_epi64(kEndsHigh, kEndsLow, kEndsHigh, kEndsLow, kEndsHigh,
                                       kEndsLow, kEndsHigh, kEndsLow);
    return Eq(_mm512_shuffle_epi8(table, bytes), bytes);
  }
  static Vec Or(Vec a, Vec b) { return _mm512_or_si512(a, b); }
  static Vec And(Vec a, Vec b) { return _mm512_and_si512(a, b); }
  // In the mask registers, so that only the finished masks move to general registers.
  static Bits Any(Bits a, Bits b) { return _kor_mask64(a, b); }
  static Bits Both(Bits a, Bits b) { return a & b; }
  static Bits NoBits() { return 0; }
  static std::uint64_t Mask(Bits v) { return v; }
  static unsigned CountBits(std::uint64_t bits) {
    return static_cast<unsigned>(__builtin_popcountll(bits));
  }
  static std::size_t LowestBitOr64(std::uint64_t bits) { return _tzcnt_u64(bits); }
};

#include "stop_search_kernel.h"

}  // namespace

StopMasks SearchStopsAvx512(const StopTests& tests, const unsigned char* at) {
  return SearchStopsWith(tests, at);
}

QuietEnd SkipQuietBlocksAvx512(const StopTests& tests, unsigned char* buffer, std::size_t end,
                               QuietScan& state, const volatile std::sig_atomic_t* interrupt) {
  return SkipQuietBlocksWith(tests, buffer, end, state, interrupt);
}

}  // namespace sft

#else

namespace sft {

// Without AVX-512 code generation the 16-byte search serves; this one is never chosen then.
StopMasks SearchStopsAvx512(const StopTests& tests, const unsigned char* at) {
  return SearchStopsSse2(tests, at);
}

QuietEnd SkipQuietBlocksAvx512(const StopTests& tests, unsigned char* buffer, std::size_t end,
                               QuietScan& state, const volatile std::sig_atomic_t* interrupt) {
  return SkipQuietBlocksSse2(tests, buffer, end, state, interrupt);
}

}  // namespace sft

#endif
