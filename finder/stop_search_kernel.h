// The stop search, written once for any vector width. Included only by the translation unit of
// each instruction set, inside an unnamed namespace, so every copy stays private to its unit.
//
// Lanes provides: Vec (bytes) and Bits (one flag per byte), kWidth, Load, LoadRow (an aligned
// row of a test), Splat, Eq (bytes to Bits), LineEnds (carriage returns and line feeds), Or
// and And (of bytes), Any and Both (of Bits), NoBits, Mask (Bits to an integer, one bit per
// byte), CountBits and LowestBitOr64 (the place of the lowest set bit, 64 when none is).

#define SFT_INLINE __attribute__((always_inline)) inline

template <bool kStripHigh>
SFT_INLINE typename Lanes::Bits Holds(typename Lanes::Vec bytes, const LaneTest& test) {
  if (kStripHigh) bytes = Lanes::And(bytes, Lanes::LoadRow(test.keep));
  return Lanes::Eq(Lanes::Or(bytes, Lanes::LoadRow(test.fold)), Lanes::LoadRow(test.value));
}

// A first character's test: without option h on the bytes folded once for all patterns.
template <bool kStripHigh>
SFT_INLINE typename Lanes::Bits First(typename Lanes::Vec bytes, typename Lanes::Vec folded,
                                      const LaneTest& test) {
  if (kStripHigh) return Holds<true>(bytes, test);
  return Lanes::Eq(folded, Lanes::LoadRow(test.value));
}

// kAnyStart: some pattern begins with a period, so it may match wherever any pattern starts.
// kCount: the number of patterns when it is known here (the common small ones), else 0.
template <bool kStripHigh, bool kAnyStart, int kCount>
SFT_INLINE StopMasks SearchStops(const StopTests& tests, const unsigned char* at) {
  using Vec = typename Lanes::Vec;
  using Bits = typename Lanes::Bits;
  constexpr std::size_t kParts = StopTests::kBlock / Lanes::kWidth;
  const int count = kCount != 0 ? kCount : tests.count;
  Vec bytes[kParts];
  Bits ends[kParts];
  Bits others[kParts];
  Bits any_start[kParts];
  Vec folded[kParts];  // for the first characters' tests, which all fold alike
  // Loops of known small counts are unrolled: their branches cost more than their work.
#pragma GCC unroll 4
  for (std::size_t i = 0; i < kParts; ++i) {
    bytes[i] = Lanes::Load(at + i * Lanes::kWidth);
    folded[i] = Lanes::Or(bytes[i], Lanes::LoadRow(tests.first_fold));
    ends[i] = Lanes::LineEnds(bytes[i]);
    others[i] = Lanes::Eq(bytes[i], Lanes::Splat(0));
    any_start[i] = Lanes::NoBits();
  }
  // Every byte that some pattern's first character marks as a possible match start, tried
  // patterns or not: with option h each is a stop, and a leading period matches at any.
  if (kStripHigh || kAnyStart) {
    for (int k = 0; k < tests.start_count; ++k) {
#pragma GCC unroll 4
      for (std::size_t i = 0; i < kParts; ++i) {
        any_start[i] =
            Lanes::Any(any_start[i], First<kStripHigh>(bytes[i], folded[i], tests.starts[k]));
      }
    }
  }
  if (kStripHigh) {
#pragma GCC unroll 4
    for (std::size_t i = 0; i < kParts; ++i) others[i] = Lanes::Any(others[i], any_start[i]);
  } else {
#pragma GCC unroll 4
    for (int k = 0; k < count; ++k) {
      const PatternStopTest& test = tests.tests[k];
#pragma GCC unroll 4
      for (std::size_t i = 0; i < kParts; ++i) {
        Bits found = kAnyStart && test.first_is_any ? any_start[i]
                                                    : First<false>(bytes[i], folded[i], test.first);
#pragma GCC unroll 2
        for (const LaneTest& other : test.others) {
          found = Lanes::Both(
              found, Holds<false>(Lanes::Load(at + i * Lanes::kWidth + other.offset), other));
        }
        others[i] = Lanes::Any(others[i], found);
      }
    }
  }
  StopMasks masks{0, 0};
#pragma GCC unroll 4
  for (std::size_t i = 0; i < kParts; ++i) {
    masks.line_ends |= static_cast<std::uint64_t>(Lanes::Mask(ends[i])) << (i * Lanes::kWidth);
    masks.others |= static_cast<std::uint64_t>(Lanes::Mask(others[i])) << (i * Lanes::kWidth);
  }
  return masks;
}

// The look-ahead of an ordinary byte at or past the break limit, as the plain scan has it:
// the first blank of the next 59 bytes becomes a carriage return, unless a carriage return
// comes first. True when a blank was changed.
bool LookAhead(unsigned char* buffer, std::size_t at) {
  for (std::size_t i = at + 1; i <= at + kLookAheadBytes; ++i) {
    if (buffer[i] == '\r') return false;
    if (buffer[i] == ' ') {
      buffer[i] = '\r';
      return true;
    }
  }
  return false;
}

// The usual blocks, when line numbers are not shown: no other stops, the first line end (if
// any) no later than the break limit. A loop of its own, with few values to keep, and
// without branches on the line ends, whose places are anyone's guess. Returns at the first
// block that needs more, with its masks in stopped_at (and true), or where fewer than a
// block's bytes are left. It does not look at the interrupt flag: its caller does, once for
// each run of blocks, which is soon enough.
template <bool kStripHigh, bool kAnyStart, int kCount>
SFT_INLINE bool SkipUsualBlocks(const StopTests& tests, const unsigned char* buffer,
                                std::size_t end, std::size_t& pos_io, std::size_t& limit_io,
                                std::size_t& start_io, StopMasks& stopped_at) {
  constexpr std::size_t kBlock = StopTests::kBlock;
  std::size_t pos = pos_io;
  std::size_t break_limit = limit_io;
  std::size_t line_start = start_io;
  bool stopped = false;
  // One block's line ends: the break limit and the line start move to the last of them.
  // Selected by masks rather than branches: whether a block holds a line end is hard to
  // foresee.
  const auto take = [&](std::size_t at, std::uint64_t ends) {
    const std::size_t any = 0 - static_cast<std::size_t>(ends != 0);
    const std::size_t last = at + 63 - static_cast<std::size_t>(__builtin_clzll(ends | 1));
    line_start = (line_start & ~any) | ((last + 1) & any);
    break_limit = (break_limit & ~any) | ((last + kBreakDistance) & any);
  };
  const auto usual = [&](std::size_t at, const StopMasks& masks) {
    return masks.others == 0 && at + Lanes::LowestBitOr64(masks.line_ends) <= break_limit;
  };
  // Two blocks at a time, with one test for other stops in both.
  while (end - pos >= 2 * kBlock) {
    const StopMasks one = SearchStops<kStripHigh, kAnyStart, kCount>(tests, buffer + pos);
    const StopMasks two = SearchStops<kStripHigh, kAnyStart, kCount>(tests, buffer + pos + kBlock);
    if ((one.others | two.others) != 0 || pos + Lanes::LowestBitOr64(one.line_ends) > break_limit) {
      if (!usual(pos, one)) {
        stopped_at = one;
        stopped = true;
        break;
      }
      take(pos, one.line_ends);
      pos += kBlock;
      if (!usual(pos, two)) {
        stopped_at = two;
        stopped = true;
      }
      break;
    }
    take(pos, one.line_ends);
    if (pos + kBlock + Lanes::LowestBitOr64(two.line_ends) > break_limit) {
      pos += kBlock;
      stopped_at = two;
      stopped = true;
      break;
    }
    take(pos + kBlock, two.line_ends);
    pos += 2 * kBlock;
  }
  while (!stopped && end - pos >= kBlock) {
    const StopMasks masks = SearchStops<kStripHigh, kAnyStart, kCount>(tests, buffer + pos);
    if (!usual(pos, masks)) {
      stopped_at = masks;
      stopped = true;
      break;
    }
    take(pos, masks.line_ends);
    pos += kBlock;
  }
  pos_io = pos;
  limit_io = break_limit;
  start_io = line_start;
  return stopped;
}

// The usual blocks when lines are counted: as SkipUsualBlocks, one block at a time, and
// besides each line end a run of one or two bytes, the last not at the block's end.
template <bool kStripHigh, bool kAnyStart, int kCount, class Count>
SFT_INLINE bool SkipCountedBlocks(const StopTests& tests, const unsigned char* buffer,
                                  std::size_t end, std::size_t& pos_io, std::size_t& limit_io,
                                  std::size_t& start_io, StopMasks& stopped_at,
                                  const Count& count) {
  constexpr std::size_t kBlock = StopTests::kBlock;
  std::size_t pos = pos_io;
  std::size_t break_limit = limit_io;
  std::size_t line_start = start_io;
  while (end - pos >= kBlock) {
    const StopMasks masks = SearchStops<kStripHigh, kAnyStart, kCount>(tests, buffer + pos);
    const std::uint64_t ends = masks.line_ends;
    if ((masks.others | (ends & (ends >> 1) & (ends >> 2)) | (ends >> 63)) != 0 ||
        pos + Lanes::LowestBitOr64(ends) > break_limit) {
      stopped_at = masks;
      pos_io = pos;
      limit_io = break_limit;
      start_io = line_start;
      return true;
    }
    count(pos, ends);
    const std::size_t any = 0 - static_cast<std::size_t>(ends != 0);
    const std::size_t last = pos + 63 - static_cast<std::size_t>(__builtin_clzll(ends | 1));
    line_start = (line_start & ~any) | ((last + 1) & any);
    break_limit = (break_limit & ~any) | ((last + kBreakDistance) & any);
    pos += kBlock;
  }
  pos_io = pos;
  limit_io = break_limit;
  start_io = line_start;
  return false;
}

// kCountLines: line numbers are shown (option l). Without it nothing ever reads them, and a
// block's line ends only move the break limit and the line start to the last of them.
template <bool kStripHigh, bool kAnyStart, int kCount, bool kCountLines>
QuietEnd SkipQuiet(const StopTests& tests, unsigned char* buffer, std::size_t end, QuietScan& state,
                   const volatile std::sig_atomic_t* interrupt) {
  constexpr std::size_t kBlock = StopTests::kBlock;
  std::size_t pos = state.pos;
  std::size_t break_limit = state.break_limit;
  std::size_t line_start = state.line_start;
  std::uint64_t line_number = state.line_number;
  std::size_t recorded = state.recorded;
  // The line ends of a block (runs of one or two bytes, none going on past it) counted, and
  // recorded where the ring of lines must follow.
  const auto count = [&](std::size_t at, std::uint64_t ends) {
    line_number += Lanes::CountBits(ends & ~(ends << 1));
    if (state.recent_starts != nullptr) {
      for (std::uint64_t run_ends = ends & ~(ends >> 1); run_ends != 0; run_ends &= run_ends - 1) {
        state.recent_starts[recorded++ % QuietScan::kRecentLines] =
            at + static_cast<std::size_t>(__builtin_ctzll(run_ends)) + 1;
      }
    }
  };
  QuietEnd result{{0, 0}, false};
  while (pos < end) {
    StopMasks masks;
    bool searched = false;
    if (*interrupt == 0) {
      searched = kCountLines ? SkipCountedBlocks<kStripHigh, kAnyStart, kCount>(
                                   tests, buffer, end, pos, break_limit, line_start, masks, count)
                             : SkipUsualBlocks<kStripHigh, kAnyStart, kCount>(
                                   tests, buffer, end, pos, break_limit, line_start, masks);
      if (pos >= end) break;
    }
    if (!searched) masks = SearchStops<kStripHigh, kAnyStart, kCount>(tests, buffer + pos);
    if (kCountLines && end - pos >= kBlock) {
      // The usual block: no other stops, short lines of one or two line-end bytes, the first
      // no later than the break limit, the last not at the block's end.
      const std::uint64_t ends = masks.line_ends;
      if ((masks.others | static_cast<std::uint64_t>(*interrupt)) != 0) {
        result = {masks, true};
        break;
      }
      if (ends != 0 && pos + static_cast<std::size_t>(__builtin_ctzll(ends)) <= break_limit &&
          ((ends & (ends >> 1) & (ends >> 2)) | (ends >> 63)) == 0) {
        count(pos, ends);
        const std::size_t last = pos + 63 - static_cast<std::size_t>(__builtin_clzll(ends));
        line_start = last + 1;
        break_limit = last + kBreakDistance;
        pos += kBlock;
        continue;
      }
    }
    const std::size_t span = end - pos < kBlock ? end - pos : kBlock;
    const std::uint64_t in_span =
        span < kBlock ? (std::uint64_t{1} << span) - 1 : ~std::uint64_t{0};
    const std::uint64_t ends = masks.line_ends & in_span;
    // Only ordinary bytes and possible match starts where no pattern fits remain; the latter
    // do nothing, the former only from the break limit on.
    if ((masks.others & in_span) != 0 || *interrupt != 0) {
      result = {masks, true};
      break;
    }
    const std::size_t first_end =
        ends != 0 ? pos + static_cast<std::size_t>(__builtin_ctzll(ends)) : pos + span;
    if (first_end > break_limit) {
      std::size_t q = pos > break_limit ? pos : break_limit;
      while (q < first_end && (tests.char_class[buffer[q]] != 0 || !LookAhead(buffer, q))) ++q;
      if (q < first_end) {
        pos = q + 1;  // a new line end may stand in this block: search again from here
        continue;
      }
    }
    if (ends == 0) {
      pos += span;
      continue;
    }
    // A run of three line-end bytes is two line ends: the byte-by-byte loop takes those.
    if ((ends & (ends >> 1) & (ends >> 2)) != 0) {
      result = {masks, true};
      break;
    }
    std::uint64_t taken = ends;
    std::size_t next = pos + span;
    if (((ends >> (span - 1)) & 1) != 0) {
      // The last run touches the block's end and may go on: the next block starts with it.
      const std::size_t last_run =
          63 - static_cast<std::size_t>(__builtin_clzll(ends & ~(ends << 1)));
      if (last_run == 0) {
        result = {masks, true};
        break;
      }
      taken = ends & ((std::uint64_t{1} << last_run) - 1);
      next = pos + last_run;
    }
    if (taken != 0) {
      count(pos, taken);
      const std::size_t last = pos + 63 - static_cast<std::size_t>(__builtin_clzll(taken));
      line_start = last + 1;
      break_limit = last + kBreakDistance;
    }
    pos = next;
  }
  state = QuietScan{pos, break_limit, line_start, line_number, state.recent_starts, recorded};
  return result;
}

template <bool kCountLines>
QuietEnd SkipQuietCounting(const StopTests& tests, unsigned char* buffer, std::size_t end,
                           QuietScan& state, const volatile std::sig_atomic_t* interrupt) {
  if (tests.strip_high) {
    return SkipQuiet<true, false, 0, kCountLines>(tests, buffer, end, state, interrupt);
  }
  if (tests.any_leading_period) {
    return SkipQuiet<false, true, 0, kCountLines>(tests, buffer, end, state, interrupt);
  }
  switch (tests.count) {
    case 1:
      return SkipQuiet<false, false, 1, kCountLines>(tests, buffer, end, state, interrupt);
    case 2:
      return SkipQuiet<false, false, 2, kCountLines>(tests, buffer, end, state, interrupt);
    case 3:
      return SkipQuiet<false, false, 3, kCountLines>(tests, buffer, end, state, interrupt);
    default:
      return SkipQuiet<false, false, 0, kCountLines>(tests, buffer, end, state, interrupt);
  }
}

QuietEnd SkipQuietBlocksWith(const StopTests& tests, unsigned char* buffer, std::size_t end,
                             QuietScan& state, const volatile std::sig_atomic_t* interrupt) {
  return tests.count_lines || state.recent_starts != nullptr
             ? SkipQuietCounting<true>(tests, buffer, end, state, interrupt)
             : SkipQuietCounting<false>(tests, buffer, end, state, interrupt);
}

StopMasks SearchStopsWith(const StopTests& tests, const unsigned char* at) {
  if (tests.strip_high) return SearchStops<true, false, 0>(tests, at);
  return tests.any_leading_period ? SearchStops<false, true, 0>(tests, at)
                                  : SearchStops<false, false, 0>(tests, at);
}

#undef SFT_INLINE
