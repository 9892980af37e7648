// Where the scan of the buffer stands, and the two moves every form of the scan makes on it.
// The byte-by-byte pass, the fast pass and the quiet-block search (stop_search.h) all move the
// scanner's one ScanCursor, which they are given by reference.
//
// Also compiled into the instruction-set units of the stop search, hence always inlined.
#pragma once

#include <cstddef>
#include <cstdint>

#include "finder/base/always_inline.h"
#include "finder/base/bounds.h"
#include "finder/simd/bits.h"

namespace sft {

struct ScanCursor {
  std::size_t pos = 0;         // the byte handled next
  std::size_t line_start = 0;  // where the current line starts in the buffer
  // The break limit: from here on an ordinary byte looks ahead for a blank to end the line at
  // (BreakLongLine). kBreakDistance past the last byte of the line end before the line, or
  // past the position where the pass began.
  std::size_t break_limit = kBreakDistance;
  std::uint64_t line_number = 1;

  // A line ended at `last`, the last byte of its line end: the next line starts after it.
  SFT_ALWAYS_INLINE void StartLineAfter(std::size_t last) {
    line_start = last + 1;
    break_limit = last + kBreakDistance;
  }

  // After a refill has moved the text back by `distance`: the position follows it, and so
  // does the line start, which is the buffer's start if its text fell off the front.
  SFT_ALWAYS_INLINE void MoveBack(std::size_t distance) {
    pos -= distance;
    line_start = line_start >= distance ? line_start - distance : 0;
  }

  // Moves past the line end at pos to the start of the next line. With `pair` the byte after
  // it is a line end too and is taken into this one: two line-end bytes in a row end one line.
  SFT_ALWAYS_INLINE void PassLineEnd(bool pair) {
    pos += pair ? 1 : 0;
    ++line_number;
    StartLineAfter(pos);
    ++pos;
  }

  // StartLineAfter for the last of the line ends of the 64 bytes at `at` (bit i of `ends` for
  // byte at + i); nothing when there are none. Chosen by masks rather than a branch: whether a
  // block holds a line end is hard to foresee.
  SFT_ALWAYS_INLINE void StartLineAfterLastOf(std::size_t at, std::uint64_t ends) {
    const std::size_t any = 0 - static_cast<std::size_t>(ends != 0);
    const std::size_t last = at + HighestBit(ends | 1);
    line_start = (line_start & ~any) | ((last + 1) & any);
    break_limit = (break_limit & ~any) | ((last + kBreakDistance) & any);
  }
};

// The look-ahead of an ordinary byte at `at` at or past the break limit: the first blank of
// the kLookAheadBytes bytes after it becomes a carriage return, which ends the line there,
// unless a carriage return comes first. True when a blank was changed.
SFT_ALWAYS_INLINE bool BreakLongLine(unsigned char* buffer, std::size_t at) {
  for (std::size_t i = at + 1; i <= at + kLookAheadBytes; ++i) {
    if (buffer[i] == '\r') return false;
    if (buffer[i] == ' ') {
      buffer[i] = '\r';
      return true;
    }
  }
  return false;
}

}  // namespace sft
