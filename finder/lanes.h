// The lane trait that the vector code of the finder is written against, as in the stop search
// kernel (stop_search_kernel.h) and the fast pass's line helpers (fast_line.h): one struct per
// instruction set, defined in the translation unit built for that set, except the baseline
// one (baseline_lanes.h), which the baseline units share.
//
// Every Lanes provides:
//   Vec (bytes) and Bits (one flag per byte), kWidth (bytes per Vec)
//   Load (unaligned), LoadRow (an aligned row of a LaneTest), Splat (one byte in every lane)
//   Eq (bytes to Bits), LineEnds (carriage returns and line feeds), Or and And (of bytes)
//   Any and Both (of Bits), NoBits, Mask (Bits to an integer, bit i for byte i)
//   CountBits and LowestBitOr64 (of a 64-bit mask: the lowest set bit, 64 when none is)
//   Store (unaligned) and Max (of unsigned bytes), for the long-line helpers (long_line.h)
// The line helpers also use Store, Xor (of bytes) and Where (the bytes where Bits are set,
// 0 elsewhere); the baseline lanes have them. kLooksUp tells whether the lanes can look bytes
// up in a table of 16; those that can (AVX2, AVX-512) also provide LookUp (table, index),
// HighNibbles (each byte shifted right by four) and NonZero (Bits of the bytes other than 0).
#pragma once

#include <cstdint>

namespace sft {

// The line-end lookup of the lanes with a byte shuffle (AVX2, AVX-512): a byte looked up by
// its low four bits in this 16-byte table equals itself only if it is a line feed (10, at
// place 10) or a carriage return (13, at place 13). Every other place holds 0x80, which no
// byte below 128 equals, and a byte of 128 or more looks up 0. The two 64-bit halves, low first.
inline constexpr long long kLineEndTableLow = static_cast<long long>(0x8080808080808080ULL);
inline constexpr long long kLineEndTableHigh = static_cast<long long>(0x80800D80800A8080ULL);

}  // namespace sft
