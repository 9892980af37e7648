// The stop search on 32-byte vectors. Built with AVX2 code generation; called only on a
// processor that reports AVX2 POPCNT and BMI1.
#include <cstdint>

#include "finder/simd/lanes.h"
#include "finder/simd/stop_search.h"

#if defined(__AVX2__) && defined(__POPCNT__) && defined(__BMI__)
#include <immintrin.h>

#include "finder/simd/stop_search_kernel.h"

namespace sft::avx2 {
// Internal linkage for Lanes, and so for every function of the kernel built on it: this
// unit's code runs only where the processor has AVX2 (see stop_search_kernel.h).
namespace {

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
  // The lookup of lanes.h: a line end is the byte that finds itself in the table.
  static Bits LineEnds(Vec bytes) {
    const Vec table =
        _mm256_set_epi64x(kLineEndTableHigh, kLineEndTableLow, kLineEndTableHigh, kLineEndTableLow);
    return Eq(_mm256_shuffle_epi8(table, bytes), bytes);
  }
  static void Store(unsigned char* p, Vec v) { _mm256_storeu_si256(reinterpret_cast<Vec*>(p), v); }
  static Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
  static Vec Max(Vec a, Vec b) { return _mm256_max_epu8(a, b); }
  static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
  static Vec Xor(Vec a, Vec b) { return _mm256_xor_si256(a, b); }
  static Vec Min(Vec a, Vec b) { return _mm256_min_epu8(a, b); }
  static Bits Zeros(Vec v) { return Eq(v, _mm256_setzero_si256()); }
  static Bits Any(Bits a, Bits b) { return _mm256_or_si256(a, b); }
  static Bits Both(Bits a, Bits b) { return _mm256_and_si256(a, b); }
  static Bits NoBits() { return _mm256_setzero_si256(); }
  static std::uint32_t Mask(Bits v) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(v)); }
  static unsigned CountBits(std::uint64_t bits) {
    return static_cast<unsigned>(__builtin_popcountll(bits));
  }
  static std::size_t LowestBitOr64(std::uint64_t bits) { return _tzcnt_u64(bits); }
  // Byte lookups in a table of 16 bytes repeated in every 16 lanes, by index bytes below 16.
  static constexpr bool kLooksUp = true;
  static Vec LookUp(Vec table, Vec index) { return _mm256_shuffle_epi8(table, index); }
  static Vec HighNibbles(Vec bytes) {
    return _mm256_and_si256(_mm256_srli_epi16(bytes, 4), Splat(0x0F));
  }
  static Bits NonZero(Vec v) {
    return _mm256_xor_si256(_mm256_cmpeq_epi8(v, _mm256_setzero_si256()), _mm256_set1_epi8(-1));
  }
};

}  // namespace

extern const StopSearch* const kStopSearch = &StopKernel<Lanes>::kSearch;

}  // namespace sft::avx2

#else

namespace sft::avx2 {

// Without AVX2 code generation there is no search of this width.
extern const StopSearch* const kStopSearch = nullptr;

}  // namespace sft::avx2

#endif
