// The stop search on 16-byte vectors (every x86-64 processor has SSE2), or byte by byte
// elsewhere.
#include <cstdint>

#include "stop_search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sft {
namespace {

#if defined(__SSE2__)
struct Lanes {
  using Vec = __m128i;
  static constexpr std::size_t kWidth = 16;
  static Vec Load(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const Vec*>(p));
  }
  static Vec LoadRow(const std::uint8_t* row) {
    return _mm_load_si128(reinterpret_cast<const Vec*>(row));
  }
  static Vec Zero() { return _mm_setzero_si128(); }
  static Vec Splat(std::uint8_t b) { return _mm_set1_epi8(static_cast<char>(b)); }
  static Vec Eq(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }
  static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
  static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
  static std::uint32_t Mask(Vec v) { return static_cast<std::uint32_t>(_mm_movemask_epi8(v)); }
};
#else
// One byte per lane: the same search without vectors.
struct Lanes {
  using Vec = std::uint8_t;
  static constexpr std::size_t kWidth = 1;
  static Vec Load(const unsigned char* p) { return *p; }
  static Vec LoadRow(const std::uint8_t* row) { return *row; }
  static Vec Zero() { return 0; }
  static Vec Splat(std::uint8_t b) { return b; }
  static Vec Eq(Vec a, Vec b) { return a == b ? 0xFF : 0; }
  static Vec Or(Vec a, Vec b) { return a | b; }
  static Vec And(Vec a, Vec b) { return a & b; }
  static std::uint32_t Mask(Vec v) { return v >> 7; }
};
#endif

#include "stop_search_kernel.h"

}  // namespace

StopMasks SearchStopsSse2(const StopTests& tests, const unsigned char* at) {
  return SearchStopsWith(tests, at);
}

}  // namespace sft
