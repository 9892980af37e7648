// The stop search on 64-byte vectors. Built with AVX-512 (BW) code generation; called only on a
// processor that reports AVX-512 F and BW POPCNT and BMI1.
#include <cstdint>

#include "bounds.h"
#include "stop_search.h"

#if defined(__AVX512BW__) && defined(__POPCNT__) && defined(__BMI__)
#include <immintrin.h>

namespace sft {
namespace {

struct Lanes {
  using Vec = __m512i;
  using Bits = __mmask64;
  static constexpr std::size_t kWidth = 64;
  static Vec Load(const unsigned char* p) { return _mm512_loadu_si512(p); }
  static Vec LoadRow(const std::uint8_t* row) { return _mm512_load_si512(row); }
  static Vec Splat(std::uint8_t b) { return _mm512_set1_epi8(static_cast<char>(b)); }
  static Bits Eq(Vec a, Vec b) { return _mm512_cmpeq_epi8_mask(a, b); }
  static Vec Or(Vec a, Vec b) { return _mm512_or_si512(a, b); }
  static Vec And(Vec a, Vec b) { return _mm512_and_si512(a, b); }
  static Bits Any(Bits a, Bits b) { return a | b; }
  static Bits Both(Bits a, Bits b) { return a & b; }
  static Bits NoBits() { return 0; }
  static std::uint64_t Mask(Bits v) { return v; }
  static unsigned CountBits(std::uint64_t bits) {
    return static_cast<unsigned>(__builtin_popcountll(bits));
  }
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
