// The stop search on 64-byte vectors. Built with AVX-512 (BW) code generation; called only on a
// processor that reports AVX-512 F and BW POPCNT and BMI1.
#include <cstdint>

#include "finder/simd/lanes.h"
#include "finder/simd/stop_search.h"

#if defined(__AVX512BW__) && defined(__POPCNT__) && defined(__BMI__)
#include <immintrin.h>

#include "finder/simd/stop_search_kernel.h"

namespace sft::avx512 {
// Internal linkage for Lanes, and so for every function of the kernel built on it: this
// unit's code runs only where the processor has AVX-512 (see stop_search_kernel.h).
namespace {

struct Lanes {
  using Vec = __m512i;
  using Bits = __mmask64;
  static constexpr std::size_t kWidth = 64;
  static Vec Load(const unsigned char* p) { return _mm512_loadu_si512(p); }
  static Vec LoadRow(const std::uint8_t* row) { return _mm512_load_si512(row); }
  static Vec Splat(std::uint8_t b) { return _mm512_set1_epi8(static_cast<char>(b)); }
  static Bits Eq(Vec a, Vec b) { return _mm512_cmpeq_epi8_mask(a, b); }
  // The lookup of lanes.h: a line end is the byte that finds itself in the table.
  static Bits LineEnds(Vec bytes) {
    const Vec table =
        _mm512_set_epi64(kLineEndTableHigh, kLineEndTableLow, kLineEndTableHigh, kLineEndTableLow,
                         kLineEndTableHigh, kLineEndTableLow, kLineEndTableHigh, kLineEndTableLow);
    return Eq(_mm512_shuffle_epi8(table, bytes), bytes);
  }
  static void Store(unsigned char* p, Vec v) { _mm512_storeu_si512(p, v); }
  static Vec Or(Vec a, Vec b) { return _mm512_or_si512(a, b); }
  static Vec Max(Vec a, Vec b) { return _mm512_max_epu8(a, b); }
  static Vec And(Vec a, Vec b) { return _mm512_and_si512(a, b); }
  static Vec Xor(Vec a, Vec b) { return _mm512_xor_si512(a, b); }
  static Vec Min(Vec a, Vec b) { return _mm512_min_epu8(a, b); }
  static Bits Zeros(Vec v) { return _mm512_testn_epi8_mask(v, v); }
  // In the mask registers, so that only the finished masks move to general registers.
  static Bits Any(Bits a, Bits b) { return _kor_mask64(a, b); }
  static Bits Both(Bits a, Bits b) { return a & b; }
  static Bits NoBits() { return 0; }
  static std::uint64_t Mask(Bits v) { return v; }
  static unsigned CountBits(std::uint64_t bits) {
    return static_cast<unsigned>(__builtin_popcountll(bits));
  }
  static std::size_t LowestBitOr64(std::uint64_t bits) { return _tzcnt_u64(bits); }
  // Byte lookups in a table of 16 bytes repeated in every 16 lanes, by index bytes below 16.
  static constexpr bool kLooksUp = true;
  static Vec LookUp(Vec table, Vec index) { return _mm512_shuffle_epi8(table, index); }
  static Vec HighNibbles(Vec bytes) {
    return _mm512_and_si512(_mm512_srli_epi16(bytes, 4), Splat(0x0F));
  }
  static Bits NonZero(Vec v) { return _mm512_test_epi8_mask(v, v); }
};

}  // namespace

extern const StopSearch* const kStopSearch = &StopKernel<Lanes>::kSearch;

}  // namespace sft::avx512

#else

namespace sft::avx512 {

// Without AVX-512 code generation there is no search of this width.
extern const StopSearch* const kStopSearch = nullptr;

}  // namespace sft::avx512

#endif
