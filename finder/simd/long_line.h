// A long line's tail many bytes at a time, on vectors of any width (see lanes.h): the effect of
// the look-ahead (BreakLongLine) of every byte of a run, and the NULs of a run made the byte 1,
// as the byte-by-byte pass has them one byte after the other.
//
// Each look-ahead looks for the first carriage return or blank after its byte, and breaks the
// line there only when that is a blank within kLookAheadBytes. Every ordinary byte of a run
// before that carriage return or blank finds the same one, so one vector search for it serves
// them all: the run is crossed in one step where it is a carriage return or out of reach, and
// otherwise the first ordinary byte close enough to it is the one that breaks the line.
//
// Also compiled into the instruction-set units of the stop search, hence always inlined.
#pragma once

#include <cstddef>
#include <cstdint>

#include "finder/base/always_inline.h"
#include "finder/base/bounds.h"
#include "finder/simd/bits.h"
#include "finder/simd/lanes.h"

namespace sft {

static_assert(kScanGuardBytes >= kLookAheadBytes + 64,
              "a long line's look-ahead from the end of the data stays inside the buffer");

// The first carriage return or blank in buffer[from] to buffer[to - 1], or `to`. Reads up to
// kWidth - 1 bytes past `to`.
template <ByteLanes Lanes>
SFT_ALWAYS_INLINE std::size_t FindReturnOrBlank(const unsigned char* buffer, std::size_t from,
                                                std::size_t to) {
  const typename Lanes::Vec ret = Lanes::Splat('\r');
  const typename Lanes::Vec blank = Lanes::Splat(' ');
  for (std::size_t at = from; at < to; at += Lanes::kWidth) {
    const typename Lanes::Vec bytes = Lanes::Load(buffer + at);
    const std::uint64_t found =
        Lanes::Mask(Lanes::Any(Lanes::Eq(bytes, ret), Lanes::Eq(bytes, blank)));
    if (found != 0) {
      const std::size_t n = at + LowestBit(found);
      return n < to ? n : to;
    }
  }
  return to;
}

// Bit i set where at[i] is a NUL, for the 64 bytes at `at`.
template <ByteLanes Lanes>
SFT_ALWAYS_INLINE std::uint64_t NulsOf(const unsigned char* at) {
  std::uint64_t nuls = 0;
  for (std::size_t i = 0; i < 64; i += Lanes::kWidth) {
    nuls |= static_cast<std::uint64_t>(Lanes::Mask(Lanes::Eq(Lanes::Load(at + i), Lanes::Splat(0))))
            << i;
  }
  return nuls;
}

// Every NUL of buffer[from] to buffer[to - 1] becomes the byte 1, so that copies of the line
// are not cut short there; whole vectors where the run holds them, byte by byte at its edges.
template <ByteLanes Lanes>
SFT_ALWAYS_INLINE void MakeNulsOnes(unsigned char* buffer, std::size_t from, std::size_t to) {
  std::size_t at = from;
  if (to - from >= Lanes::kWidth) {
    const typename Lanes::Vec one = Lanes::Splat(1);
    for (; to - at >= Lanes::kWidth; at += Lanes::kWidth) {
      Lanes::Store(buffer + at, Lanes::Max(Lanes::Load(buffer + at), one));
    }
  }
  for (; at < to; ++at) buffer[at] |= static_cast<unsigned char>(buffer[at] == 0);
}

// Where the look-ahead of a run took the pass: the first byte not yet handled, and whether a
// blank became a carriage return (the text after the run has changed).
struct TailEnd {
  std::size_t pos;
  bool broke;
};

// Where the look-ahead of a run breaks the line, if it does: the first byte not yet handled,
// and the blank that becomes a carriage return (kNoBreak where none does).
struct LongLineBreak {
  static constexpr std::size_t kNoBreak = ~std::size_t{0};
  std::size_t pos;
  std::size_t blank;
};

// The effect of buffer[from] to buffer[to - 1], all at or past the break limit and none of
// them a byte that needs a step of its own: ordinary bytes, which look ahead; NULs, and
// possible match starts where nothing can match, which do not (class 0 in char_class is
// ordinary). On a break, the bytes after the breaking one up to its new carriage return find
// that first and do nothing, so the run is handled up to the carriage return, or whole if that
// comes later. The buffer is only read. Reads up to kLookAheadBytes + kWidth - 1 bytes past
// `to`.
template <ByteLanes Lanes>
SFT_ALWAYS_INLINE LongLineBreak FindLongLineBreak(const unsigned char* buffer, std::size_t from,
                                                  std::size_t to, const std::uint8_t* char_class) {
  // A byte before `to` looks no further than this.
  const std::size_t reach_end = to + kLookAheadBytes;
  while (from < to) {
    const std::size_t n = FindReturnOrBlank<Lanes>(buffer, from + 1, reach_end);
    if (n == reach_end || buffer[n] == '\r') break;
    const std::size_t handled = n < to ? n : to;
    for (std::size_t t = n > from + kLookAheadBytes ? n - kLookAheadBytes : from; t < handled;
         ++t) {
      if (char_class[buffer[t]] == 0) return {handled, n};
    }
    // None of them reaches the blank, which looks ahead itself if it is ordinary.
    from = n;
  }
  return {to, LongLineBreak::kNoBreak};
}

// FindLongLineBreak, with the blank it finds made a carriage return. The NULs are left for
// MakeNulsOnes.
template <ByteLanes Lanes>
SFT_ALWAYS_INLINE TailEnd BreakLongLineIn(unsigned char* buffer, std::size_t from, std::size_t to,
                                          const std::uint8_t* char_class) {
  const LongLineBreak found = FindLongLineBreak<Lanes>(buffer, from, to, char_class);
  if (found.blank == LongLineBreak::kNoBreak) return {found.pos, false};
  buffer[found.blank] = '\r';
  return {found.pos, true};
}

}  // namespace sft
