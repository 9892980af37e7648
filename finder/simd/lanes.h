// The lane trait that the vector code of the finder is written against, as in the stop search
// kernel (stop_search_kernel.h) and the fast pass's line helpers (fast_line.h): one struct per
// instruction set, defined in the unit built for that set, except the baseline one
// (baseline_lanes.h), which the baseline units share. The concepts below are the trait: a
// kernel or helper names the one it needs, and the compiler checks every Lanes against it.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

namespace sft {

// Byte lookups in a table of 16 bytes repeated in every 16 lanes (AVX2, AVX-512): LookUp
// (table, index bytes below 16), HighNibbles (each byte shifted right by four) and NonZero
// (Bits of the bytes other than 0).
template <class L>
concept LookUpLanes = requires(typename L::Vec v) {
  { L::LookUp(v, v) } -> std::same_as<typename L::Vec>;
  { L::HighNibbles(v) } -> std::same_as<typename L::Vec>;
  { L::NonZero(v) } -> std::same_as<typename L::Bits>;
};

// What the stop search needs: Vec (bytes) and Bits (one flag per byte); kWidth, the bytes of
// a Vec, a power of two up to 64 so that a block of 64 bytes is whole Vecs; Load (unaligned),
// LoadRow (an aligned row of a LaneTest), Splat (one byte in every lane); Eq (bytes to Bits),
// LineEnds (carriage returns and line feeds), Or, And and Xor (of bytes), Min (of unsigned
// bytes) and Zeros (Bits of the bytes that are 0); Any and Both (of Bits), NoBits; Mask (Bits
// to an integer, bit i for byte i); CountBits and LowestBitOr64 (of a 64-bit mask: the lowest
// set bit, 64 when none is); Store (unaligned) and Max (of unsigned bytes), for the long-line
// helpers (long_line.h). kLooksUp tells whether the lanes are LookUpLanes too.
template <class L>
concept ByteLanes = requires(const unsigned char* p, unsigned char* out, const std::uint8_t* row,
                             std::uint8_t byte, typename L::Vec v, typename L::Bits bits,
                             std::uint64_t mask) {
  requires L::kWidth >= 1 && L::kWidth <= 64 && (L::kWidth & (L::kWidth - 1)) == 0;
  { L::Load(p) } -> std::same_as<typename L::Vec>;
  { L::LoadRow(row) } -> std::same_as<typename L::Vec>;
  { L::Splat(byte) } -> std::same_as<typename L::Vec>;
  { L::Eq(v, v) } -> std::same_as<typename L::Bits>;
  { L::LineEnds(v) } -> std::same_as<typename L::Bits>;
  { L::Or(v, v) } -> std::same_as<typename L::Vec>;
  { L::And(v, v) } -> std::same_as<typename L::Vec>;
  { L::Xor(v, v) } -> std::same_as<typename L::Vec>;
  { L::Min(v, v) } -> std::same_as<typename L::Vec>;
  { L::Zeros(v) } -> std::same_as<typename L::Bits>;
  { L::Max(v, v) } -> std::same_as<typename L::Vec>;
  L::Store(out, v);
  { L::Any(bits, bits) } -> std::same_as<typename L::Bits>;
  { L::Both(bits, bits) } -> std::same_as<typename L::Bits>;
  { L::NoBits() } -> std::same_as<typename L::Bits>;
  { L::Mask(bits) } -> std::unsigned_integral;
  { L::CountBits(mask) } -> std::same_as<unsigned>;
  { L::LowestBitOr64(mask) } -> std::same_as<std::size_t>;
  { L::kLooksUp } -> std::convertible_to<bool>;
  requires !L::kLooksUp || LookUpLanes<L>;
};

// What the line helpers need besides: Where (the bytes where Bits are set, 0 elsewhere).
template <class L>
concept LineLanes = ByteLanes<L> && requires(typename L::Vec v, typename L::Bits bits) {
  { L::Where(bits, v) } -> std::same_as<typename L::Vec>;
};

// The line-end lookup of the lanes with a byte shuffle (AVX2, AVX-512): a byte looked up by
// its low four bits in this 16-byte table equals itself only if it is a line feed (10, at
// place 10) or a carriage return (13, at place 13). Every other place holds 0x80, which no
// byte below 128 equals, and a byte of 128 or more looks up 0. The two 64-bit halves, low first.
inline constexpr long long kLineEndTableLow = static_cast<long long>(0x8080808080808080ULL);
inline constexpr long long kLineEndTableHigh = static_cast<long long>(0x80800D80800A8080ULL);

}  // namespace sft
