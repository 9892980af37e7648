// The stop search, written once for any vector width: StopKernel<Lanes>, instantiated by the
// unit of each instruction set with its own Lanes (see lanes.h), whose entry points it hands
// out as one table (kSearch).
//
// The technique is a vector prefilter. For every pattern three bytes are tested in every lane
// at once: the pattern's first character at the place itself and its two rarest later
// characters at their distances from it (a lane test each, stop_search.h). The first character
// is tested because the scan must try a match exactly where it stands. The two later ones are
// the pattern's rarest by a table of how often bytes stand in ordinary text (stop_finder.cc), so
// that few places of a text pass all three: each such candidate costs a full compare, while a
// further test would cost one more load and compare in every block for every pattern, and
// passes little that two rare bytes let through. A period tells nothing and is never chosen.
// Line ends and NULs are stops of their own. A block of 64 bytes yields two masks (line ends,
// other stops), and the quiet-block search passes the blocks that need nothing but line
// counting without leaving the vector loop.
//
// Keeping each instruction set's copy apart at link time: a unit built for a wider instruction
// set includes this header with its Lanes in an unnamed namespace inside the set's own
// namespace (sft::avx2, sft::avx512). Every function of StopKernel<Lanes> then has internal
// linkage, so the linker can never take that unit's copy for another unit's. What the kernel
// calls outside StopKernel (ScanCursor, BreakLongLine, Interrupt) is always inlined for the
// same reason (always_inline.h), and the wide units define no symbol but their table: the test
// sft.WideStopSearchesShareNoCode checks their objects for any inline definition the linker
// could merge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "finder/base/always_inline.h"
#include "finder/base/bounds.h"
#include "finder/base/interrupt.h"
#include "finder/simd/bits.h"
#include "finder/simd/lanes.h"
#include "finder/simd/long_line.h"
#include "finder/simd/scan_cursor.h"
#include "finder/simd/stop_search.h"

namespace sft {

template <ByteLanes Lanes>
struct StopKernel {
  using Vec = typename Lanes::Vec;
  using Bits = typename Lanes::Bits;
  static constexpr std::size_t kBlock = StopTests::kBlock;

  SFT_ALWAYS_INLINE static Bits Holds(Vec bytes, const LaneTest& test) {
    return Lanes::Eq(Lanes::Or(bytes, Lanes::LoadRow(test.fold)), Lanes::LoadRow(test.value));
  }

  // A test with option h: on the bytes with their eighth bit masked off.
  SFT_ALWAYS_INLINE static Bits HoldsStripped(Vec bytes, const LaneTest& test) {
    return Holds(Lanes::And(bytes, Lanes::LoadRow(test.keep)), test);
  }

  // A first character's test, on the bytes folded once for all patterns.
  SFT_ALWAYS_INLINE static Bits First(Vec folded, const LaneTest& test) {
    return Lanes::Eq(folded, Lanes::LoadRow(test.value));
  }

  static constexpr std::size_t kParts = kBlock / Lanes::kWidth;

  // A block's two masks from the lane tests of its parts, part i giving bits i * kWidth on.
  SFT_ALWAYS_INLINE static StopMasks BlockMasks(const Bits (&ends)[kParts],
                                                const Bits (&others)[kParts]) {
    StopMasks masks{0, 0};
#pragma GCC unroll 4
    for (std::size_t i = 0; i < kParts; ++i) {
      masks.line_ends |= static_cast<std::uint64_t>(Lanes::Mask(ends[i])) << (i * Lanes::kWidth);
      masks.others |= static_cast<std::uint64_t>(Lanes::Mask(others[i])) << (i * Lanes::kWidth);
    }
    return masks;
  }

  // Option h: trying a match changes the text, so every possible match start is a stop.
  SFT_ALWAYS_INLINE static StopMasks StrippedStops(const StopTests& tests,
                                                   const Vec (&bytes)[kParts],
                                                   const Bits (&ends)[kParts],
                                                   Bits (&others)[kParts]) {
    for (int k = 0; k < tests.start_count; ++k) {
      for (std::size_t i = 0; i < kParts; ++i) {
        others[i] = Lanes::Any(others[i], HoldsStripped(bytes[i], tests.starts[k]));
      }
    }
    return BlockMasks(ends, others);
  }

  // Many patterns: each of the first three characters looked up in the buckets' tables by the
  // low and the high four bits of the byte, one bucket a bit.
  SFT_ALWAYS_INLINE static StopMasks BucketStops(const StopTests& tests, const unsigned char* at,
                                                 const Vec (&bytes)[kParts],
                                                 const Bits (&ends)[kParts],
                                                 Bits (&others)[kParts]) {
    const Vec low_bits = Lanes::Splat(0x0F);
#pragma GCC unroll 4
    for (std::size_t i = 0; i < kParts; ++i) {
      Vec buckets = Lanes::Splat(0xFF);
#pragma GCC unroll 3
      for (std::size_t j = 0; j < StopTests::kBucketPlaces; ++j) {
        const Vec byte = j == 0 ? bytes[i] : Lanes::Load(at + i * Lanes::kWidth + j);
        buckets = Lanes::And(
            buckets,
            Lanes::And(
                Lanes::LookUp(Lanes::LoadRow(tests.bucket_low[j]), Lanes::And(byte, low_bits)),
                Lanes::LookUp(Lanes::LoadRow(tests.bucket_high[j]), Lanes::HighNibbles(byte))));
      }
      others[i] = Lanes::Any(others[i], Lanes::NonZero(buckets));
    }
    return BlockMasks(ends, others);
  }

  // kCount: the number of patterns when it is known here (the common small ones), else 0.
  // kByPattern: the candidates go to by_pattern, one mask for each pattern, and others holds
  // the NULs only. kRare: option h or a leading period may be asked for.
  //
  // Option h and a leading period are rare, and the quiet-block loops have no copies for them:
  // the general copy hands their blocks to one out-of-line search (RareStops), after the
  // buckets, which serve them as they are. Copies of their own weighed some 185 KB over the
  // three instruction sets; out of line, a search for a leading period runs some 8% (baseline)
  // to 16% (AVX2) more instructions, one with option h up to 15%. Testing for them inside the
  // general copy's loop instead cost a search for 13 words 18-25% more instructions on the
  // baseline lanes, which have too few registers for the extra masks.
  template <int kCount, bool kByPattern = false, bool kRare = false>
  SFT_ALWAYS_INLINE static StopMasks SearchStops(const StopTests& tests, const unsigned char* at,
                                                 std::uint64_t* by_pattern = nullptr) {
    const int count = kCount != 0 ? kCount : tests.count;
    Vec bytes[kParts];
    Bits ends[kParts];
    Bits others[kParts];
    // Loops of known small counts are unrolled: their branches cost more than their work.
#pragma GCC unroll 4
    for (std::size_t i = 0; i < kParts; ++i) {
      bytes[i] = Lanes::Load(at + i * Lanes::kWidth);
      ends[i] = Lanes::LineEnds(bytes[i]);
      others[i] = Lanes::Eq(bytes[i], Lanes::Splat(0));
    }
    if (kRare && tests.strip_high) return StrippedStops(tests, bytes, ends, others);
    if constexpr (Lanes::kLooksUp && kCount == 0 && !kByPattern) {
      if (tests.bucketed) return BucketStops(tests, at, bytes, ends, others);
    }
    // The buckets take a leading period as any other character, and are never made for
    // option h.
    if constexpr (kCount == 0 && !kRare) {
      if (tests.strip_high || tests.any_leading_period) {
        return RareStops<kByPattern>(tests, at, by_pattern);
      }
    }
    Vec folded[kParts];  // for the first characters' tests, which all fold alike
#pragma GCC unroll 4
    for (std::size_t i = 0; i < kParts; ++i) {
      folded[i] = Lanes::Or(bytes[i], Lanes::LoadRow(tests.first_fold));
    }
#pragma GCC unroll 4
    for (int k = 0; k < count; ++k) {
      const PatternStopTest& test = tests.tests[k];
#pragma GCC unroll 4
      for (std::size_t i = 0; i < kParts; ++i) {
        Bits found;
        if (kRare && test.first_is_any) {
          // A leading period matches wherever any pattern may start: every byte that some
          // pattern's first character marks as a possible match start, tried patterns or not.
          found = Lanes::NoBits();
          for (int s = 0; s < tests.start_count; ++s) {
            found = Lanes::Any(found, First(folded[i], tests.starts[s]));
          }
        } else {
          found = First(folded[i], test.first);
        }
#pragma GCC unroll 2
        for (const LaneTest& other : test.others) {
          found =
              Lanes::Both(found, Holds(Lanes::Load(at + i * Lanes::kWidth + other.offset), other));
        }
        if constexpr (kByPattern) {
          const std::uint64_t mask = static_cast<std::uint64_t>(Lanes::Mask(found))
                                     << (i * Lanes::kWidth);
          by_pattern[k] = i == 0 ? mask : by_pattern[k] | mask;
        } else {
          others[i] = Lanes::Any(others[i], found);
        }
      }
    }
    return BlockMasks(ends, others);
  }

  // The block search with option h or a leading period.
  template <bool kByPattern>
  __attribute__((noinline)) static StopMasks RareStops(const StopTests& tests,
                                                       const unsigned char* at,
                                                       std::uint64_t* by_pattern) {
    return SearchStops<0, kByPattern, true>(tests, at, by_pattern);
  }

  // A usual block is a quiet block that needs no look-ahead: no other stops, and its first
  // line end (if any) no later than the break limit. This loop over them is for when line
  // numbers are not shown: a loop of its own, with few values to keep, and without branches on
  // the line ends, whose places are anyone's guess. Returns at the first block that needs more,
  // with its masks in stopped_at (and true), or where a block's bytes or fewer are left. The
  // last block before `end` is the caller's: a line end at its last byte may take the byte at
  // `end` into a pair, and then the pass ends one byte past `end`, as the byte-by-byte pass
  // does, and the next pass counts its break limit from there. It does not look at the
  // interrupt: its caller does, once for each run of blocks, which is soon enough.
  //
  // kPairs: two blocks at a time, with one test for other stops in both. Where the first block
  // of a pair needs more, the second was searched in vain: in the plain search on 16- and
  // 32-byte lanes that cost long lines and dense candidates 20-30% more instructions (15-25%
  // more time), against at most 2.5% that pairs save on short lines with few candidates. Where
  // a block is one vector (AVX-512) its search is too short to keep the processor busy, and
  // two searches side by side make a search for two words on short lines some 10% faster.
  // Behind the gate, pairs save 3-12% on short lines and records, and cost lines of prose
  // some 20%.
  //
  // kBreaks false: the lazy run (skip_lazily, but on 64-byte lanes for one to three patterns,
  // which SkipLazyFew runs), where every block without other stops is usual, however far its
  // line ends stand from the break limit, and the line ends are not followed (the compiler
  // leaves out their search): the cursor's place alone moves.
  template <bool kPairs, bool kBreaks = true, class Search>
  SFT_ALWAYS_INLINE static bool SkipUsualBlocks(Search& search, const unsigned char* buffer,
                                                std::size_t end, ScanCursor& cursor,
                                                StopMasks& stopped_at) {
    const auto past_limit = [&](std::size_t at, std::uint64_t line_ends) {
      return kBreaks && at + Lanes::LowestBitOr64(line_ends) > cursor.break_limit;
    };
    const auto follow = [&](std::size_t at, std::uint64_t line_ends) {
      if constexpr (kBreaks) cursor.StartLineAfterLastOf(at, line_ends);
    };
    const auto usual = [&](std::size_t at, const StopMasks& masks) {
      return masks.others == 0 && !past_limit(at, masks.line_ends);
    };
    std::size_t& pos = cursor.pos;
    while (kPairs && end - pos > 2 * kBlock) {
      const StopMasks one = search(buffer + pos);
      const StopMasks two = search(buffer + pos + kBlock);
      if ((one.others | two.others) != 0 || past_limit(pos, one.line_ends)) {
        if (!usual(pos, one)) {
          stopped_at = one;
          return true;
        }
        follow(pos, one.line_ends);
        pos += kBlock;
        if (!usual(pos, two)) {
          stopped_at = two;
          return true;
        }
        break;
      }
      follow(pos, one.line_ends);
      if (past_limit(pos + kBlock, two.line_ends)) {
        pos += kBlock;
        stopped_at = two;
        return true;
      }
      follow(pos + kBlock, two.line_ends);
      pos += 2 * kBlock;
    }
    while (end - pos > kBlock) {
      const StopMasks masks = search(buffer + pos);
      if (!usual(pos, masks)) {
        stopped_at = masks;
        return true;
      }
      follow(pos, masks.line_ends);
      pos += kBlock;
    }
    return false;
  }

  // The usual blocks when lines are counted: as SkipUsualBlocks, one block at a time, and
  // besides each line end a run of one or two bytes, the last not at the block's end.
  template <class Search, class Count>
  SFT_ALWAYS_INLINE static bool SkipCountedBlocks(Search& search, const unsigned char* buffer,
                                                  std::size_t end, ScanCursor& cursor,
                                                  StopMasks& stopped_at, const Count& count) {
    std::size_t& pos = cursor.pos;
    while (end - pos >= kBlock) {
      const StopMasks masks = search(buffer + pos);
      const std::uint64_t ends = masks.line_ends;
      if ((masks.others | RunsOfThree(ends) | (ends >> 63)) != 0 ||
          pos + Lanes::LowestBitOr64(ends) > cursor.break_limit) {
        stopped_at = masks;
        return true;
      }
      count(pos, ends);
      cursor.StartLineAfterLastOf(pos, ends);
      pos += kBlock;
    }
    return false;
  }

  // The plain block search: every candidate is a stop. A block search is what SkipQuiet asks
  // for the masks of the block at `at` in the line that starts at line_start; kGated tells
  // whether it is the line gate below (GatedStops).
  template <int kCount>
  struct PlainStops {
    static constexpr bool kGated = false;

    const StopTests& tests;

    // Made as the gate is, from the tests and the buffer, which it does not need.
    PlainStops(const StopTests& tests_in, const unsigned char* /*buffer*/) : tests(tests_in) {}

    SFT_ALWAYS_INLINE StopMasks operator()(const unsigned char* at,
                                           std::size_t /*line_start*/) const {
      return SearchStops<kCount>(tests, at);
    }
  };

  // The gated block search of a line-AND search, the line gate: a line can pass the line test only
  // where every term has a candidate in it, so the candidates of the other lines are no stops. The
  // gate keeps the terms with candidates in the open line, the one that goes on past the blocks
  // searched so far, and finds the lines that close in a block with every term by a carry: adding a
  // term's candidates to the mask of the bytes that are no line ends carries a bit out of every
  // line that holds one, into the line end that closes it (the open line's terms come in as
  // the carry into the block's first bit, and go out as the carry out of its last).
  template <int kCount>
  struct GatedStops {
    static constexpr bool kGated = true;
    static constexpr std::size_t kNowhere = ~std::size_t{0};

    const StopTests& tests;
    const unsigned char* buffer;
    std::uint32_t open = 0;       // bit t: term t has a candidate in the open line
    std::size_t next = kNowhere;  // where a search goes on with the open line's terms at hand

    std::uint32_t AllTerms() const { return (std::uint32_t{1} << tests.term_count) - 1; }

    // The candidates of each term in the block at `at`, in by_term; the masks' others hold the
    // NULs only. Returns the number of terms.
    SFT_ALWAYS_INLINE int Candidates(const unsigned char* at, StopMasks& masks,
                                     std::uint64_t* by_term) const {
      if (kCount != 0 && tests.term_count == kCount) {  // each pattern a term of its own
        masks = SearchStops<kCount, true>(tests, at, by_term);
        return kCount;
      }
      std::uint64_t by_pattern[StopTests::kMaxTests];
      masks = SearchStops<kCount, true>(tests, at, by_pattern);
      for (int t = 0; t < tests.term_count; ++t) by_term[t] = 0;
      const int count = kCount != 0 ? kCount : tests.count;
      for (int k = 0; k < count; ++k) by_term[tests.term_of[k]] |= by_pattern[k];
      return tests.term_count;
    }

    // The terms with candidates from line_start to `at`, where no line ends.
    std::uint32_t TermsBefore(std::size_t line_start, std::size_t at) const {
      if (at - line_start > StopTests::kLongestGatedLine) return AllTerms();
      std::uint32_t terms = 0;
      std::uint64_t by_term[StopTests::kMaxTests];
      StopMasks masks;
      for (std::size_t from = line_start; from < at; from += kBlock) {
        const int term_count = Candidates(buffer + from, masks, by_term);
        const std::uint64_t before = BitsBelow(at - from);
        for (int t = 0; t < term_count; ++t) {
          terms |= static_cast<std::uint32_t>((by_term[t] & before) != 0) << t;
        }
      }
      return terms;
    }

    // Whether no candidate of any term starts from `from` to `to`, all of it before `end`.
    bool NoCandidatesIn(std::size_t from, std::size_t to, std::size_t end) const {
      if (to > end) return false;
      std::uint64_t by_term[StopTests::kMaxTests];
      StopMasks masks;
      for (; from < to; from += kBlock) {
        const int term_count = Candidates(buffer + from, masks, by_term);
        const std::uint64_t before = BitsBelow(to - from);
        for (int t = 0; t < term_count; ++t) {
          if ((by_term[t] & before) != 0) return false;
        }
      }
      return true;
    }

    // The masks of the block at `at` (see Masks). For any number of patterns the gate does enough
    // in each block that a call costs a search of four terms about 1% more instructions, while
    // inlined at every place the quiet-block loops search, its copies weighed some 130 KB more over
    // the three sets. For one to three patterns the call cost 5-17%, and they are inlined.
    SFT_ALWAYS_INLINE StopMasks operator()(const unsigned char* at, std::size_t line_start) {
      if constexpr (kCount == 0) {
        return MasksOutOfLine(at, line_start);
      } else {
        return Masks(at, line_start);
      }
    }

    __attribute__((noinline)) StopMasks MasksOutOfLine(const unsigned char* at,
                                                       std::size_t line_start) {
      return Masks(at, line_start);
    }

    // The masks of the block at `at`, in the line that starts at line_start, with a stop at
    // its first byte where a line in it can hold every term, and none at its candidates
    // otherwise.
    SFT_ALWAYS_INLINE StopMasks Masks(const unsigned char* at, std::size_t line_start) {
      const auto place = static_cast<std::size_t>(at - buffer);
      if (place != next) open = TermsBefore(line_start, place);
      next = place + kBlock;
      if (tests.term_count == 1) {
        // One term: the first line with a candidate is the line of the first candidate, so
        // the candidates are the stops, as in the plain search; the open line's go first.
        StopMasks masks = SearchStops<kCount>(tests, at);
        masks.others &= ~masks.line_ends;
        masks.others |= open;
        open = 0;
        return masks;
      }
      std::uint64_t by_term[StopTests::kMaxTests];
      StopMasks masks;
      const int term_count = Candidates(at, masks, by_term);
      const std::uint64_t fill = ~masks.line_ends;
      std::uint64_t closed = masks.line_ends;  // the line ends of lines with every term
      std::uint32_t still_open = 0;
      for (int t = 0; t < term_count; ++t) {
        const std::uint64_t found = by_term[t] & fill;
        const unsigned __int128 sum =
            static_cast<unsigned __int128>(fill) + found + ((open >> t) & 1);
        const auto carried = static_cast<std::uint64_t>(sum);
        closed &= carried ^ fill ^ found;  // the carries into each place
        still_open |= static_cast<std::uint32_t>(sum >> 64) << t;
      }
      open = still_open;
      if (closed != 0 || still_open == AllTerms()) {
        // The stop goes to the start of the first such line: the line ends before it close
        // lines that lack a term.
        const std::uint64_t first = LowestBitAlone(closed);
        const std::uint64_t ends_before = masks.line_ends & (first - 1);
        masks.others |= ends_before != 0 ? std::uint64_t{2} << HighestBit(ends_before) : 1;
      }
      return masks;
    }
  };

  // What a step of a quiet run leaves to do with the block at the scan position: the next
  // step, the next block (the step has moved the scan on), or the end of the run there.
  enum class Step { kOn, kNextBlock, kEnd };

  // One SkipQuiet: what it works on, the cursor and the block search by reference (SkipQuiet
  // holds them), and its steps, each inlined into it.
  template <class Blocks, bool kCountLines>
  struct QuietRun {
    static constexpr bool kGate = Blocks::kGated;

    const StopTests& tests;
    unsigned char* buffer;
    std::size_t end;
    ScanCursor& cursor;
    Blocks& blocks;
    LineStartLog* log;
    std::size_t& recorded;  // the log's count of line starts
    Interrupt interrupt;

    // Always inlined: left to the compiler, the gate's search was called out of line in some
    // copies and not in others, and a line-AND search ran 5-17% more instructions where it was.
    SFT_ALWAYS_INLINE StopMasks Search(const unsigned char* at) {
      return blocks(at, cursor.line_start);
    }

    // The line ends of a block (runs of one or two bytes, none going on past it) counted, and
    // logged where the ring of lines must follow.
    SFT_ALWAYS_INLINE void Count(std::size_t at, std::uint64_t ends) {
      cursor.line_number += Lanes::CountBits(FirstsOfRuns(ends));
      if (log != nullptr) {
        for (std::uint64_t run_ends = LastsOfRuns(ends); run_ends != 0; run_ends &= run_ends - 1) {
          log->starts[recorded++ % LineStartLog::kLines] = at + LowestBit(run_ends) + 1;
        }
      }
    }

    // Counts the line ends `ends` of the block at `at`, and starts a line after the last.
    SFT_ALWAYS_INLINE void PassLines(std::size_t at, std::uint64_t ends) {
      Count(at, ends);
      cursor.StartLineAfter(at + HighestBit(ends));
    }

    // Moves the scan to `next`, the block's `nuls` up to there made ones on the way.
    SFT_ALWAYS_INLINE void MoveTo(std::size_t next, std::uint64_t nuls) {
      if (nuls != 0) MakeNulsOnes<Lanes>(buffer, cursor.pos, next < end ? next : end);
      cursor.pos = next;
    }

    // Passes the run of usual blocks from the scan position, unless an interrupt is asked
    // for, and gives the masks of the block where it ends; false where the run came to `end`.
    SFT_ALWAYS_INLINE bool FindBlock(StopMasks& masks) {
      bool searched = false;
      if (!interrupt.Requested()) {
        const auto search = [this](const unsigned char* at)
                                SFT_ALWAYS_INLINE_LAMBDA { return Search(at); };
        if constexpr (kCountLines) {
          const auto count = [this](std::size_t at, std::uint64_t ends)
                                 SFT_ALWAYS_INLINE_LAMBDA { Count(at, ends); };
          searched = SkipCountedBlocks(search, buffer, end, cursor, masks, count);
        } else {
          searched = SkipUsualBlocks<(kGate || kParts == 1)>(search, buffer, end, cursor, masks);
        }
        if (cursor.pos >= end) return false;
      }
      if (!searched) masks = Search(buffer + cursor.pos);
      return true;
    }

    // NULs that are a block's only other stops are taken here, as the byte 1, on the way to
    // wherever the block takes the scan (MoveTo). Behind the gate they stay stops: the text is
    // only read there. A block whose first other stop is no NUL goes back to the caller
    // anyway, so only the others have all their NULs sought.
    SFT_ALWAYS_INLINE std::uint64_t TakeNuls(StopMasks& masks) {
      if (kGate || masks.others == 0 || buffer[cursor.pos + LowestBit(masks.others)] != 0 ||
          interrupt.Requested()) {
        return 0;
      }
      const std::uint64_t nuls = NulsOf<Lanes>(buffer + cursor.pos);
      if ((masks.others & ~nuls) != 0) return 0;
      masks.others = 0;
      return nuls;
    }

    // Where lines are counted, the usual block: no other stops, short lines of one or two
    // line-end bytes, the first no later than the break limit, the last not at the block's end.
    SFT_ALWAYS_INLINE Step CountedBlock(const StopMasks& masks, std::uint64_t nuls) {
      const std::size_t pos = cursor.pos;
      if (!kCountLines || end - pos < kBlock) return Step::kOn;
      const std::uint64_t ends = masks.line_ends;
      if ((masks.others | static_cast<std::uint64_t>(interrupt.Requested())) != 0) {
        return Step::kEnd;
      }
      if (ends == 0 || pos + LowestBit(ends) > cursor.break_limit ||
          (RunsOfThree(ends) | (ends >> 63)) != 0) {
        return Step::kOn;
      }
      PassLines(pos, ends);
      MoveTo(pos + kBlock, nuls);
      return Step::kNextBlock;
    }

    // Behind the gate, the lines before the block's first stop lack a term: where their line
    // ends are those of a usual block, they are passed, and the run ends at the line the stop
    // stands in.
    SFT_ALWAYS_INLINE Step GateStop(const StopMasks& masks, std::uint64_t in_span,
                                    std::uint64_t ends) {
      const std::uint64_t stops = masks.others & in_span;
      if (!kGate || stops == 0 || interrupt.Requested()) return Step::kOn;
      const std::size_t pos = cursor.pos;
      const std::uint64_t passed = ends & (LowestBitAlone(stops) - 1);
      if (passed != 0 && RunsOfThree(passed) == 0 &&
          pos + LowestBit(passed) <= cursor.break_limit) {
        PassLines(pos, passed);
        cursor.pos = pos + HighestBit(passed) + 1;
      }
      return Step::kEnd;
    }

    // A line that goes on past the break limit, where its first line end in the block (or the
    // block's `span`) comes later: the look-ahead breaks it, and the block is searched again
    // from the new line end.
    //
    // Where the gate opens for a line, the caller goes back over what it passed of the line,
    // which would meet a look-ahead's carriage return that the byte-by-byte scan writes only
    // after the finds before the break limit have copied the line. So behind the gate a long
    // line is broken only where no find of it can pass the line test: the line holds no
    // candidate up to here (else the gate would have opened for it), and where it goes on
    // past the block, none in the bytes that a find before the carriage return copies.
    SFT_ALWAYS_INLINE Step LongLine(std::uint64_t ends, std::size_t span, std::uint64_t nuls) {
      const std::size_t pos = cursor.pos;
      const std::size_t first_end = ends != 0 ? pos + LowestBit(ends) : pos + span;
      if (first_end <= cursor.break_limit) return Step::kOn;
      if constexpr (kGate) {
        if (ends == 0 &&
            !blocks.NoCandidatesIn(pos + span, pos + span + kLookAheadBytes + kHitReach, end)) {
          return Step::kEnd;
        }
      }
      const std::size_t from = pos > cursor.break_limit ? pos : cursor.break_limit;
      const TailEnd tail = BreakLongLineIn<Lanes>(buffer, from, first_end, tests.char_class);
      if (!tail.broke) return Step::kOn;
      MoveTo(tail.pos, nuls);
      return Step::kNextBlock;
    }

    // The line ends of the block's `span` bytes passed, and the scan moved past them to the
    // next block. A run that touches the block's end may go on: the next block starts with it.
    SFT_ALWAYS_INLINE Step LineEnds(std::uint64_t ends, std::size_t span, std::uint64_t nuls) {
      const std::size_t pos = cursor.pos;
      if (ends == 0) {
        MoveTo(pos + span, nuls);
        return Step::kNextBlock;
      }
      // A run of three line-end bytes is two line ends: the byte-by-byte loop takes those.
      if (RunsOfThree(ends) != 0) return Step::kEnd;
      std::uint64_t taken = ends;
      std::size_t next = pos + span;
      if (((ends >> (span - 1)) & 1) != 0) {
        const std::size_t last_run = HighestBit(FirstsOfRuns(ends));
        if (last_run == 0) return Step::kEnd;
        taken = ends & BitsBelow(last_run);
        next = pos + last_run;
      }
      if (taken != 0) PassLines(pos, taken);
      MoveTo(next, nuls);
      return Step::kNextBlock;
    }

    // The steps for the block at the scan position, with `masks` found for it.
    SFT_ALWAYS_INLINE Step Block(StopMasks masks) {
      const std::uint64_t nuls = TakeNuls(masks);
      Step step = CountedBlock(masks, nuls);
      if (step != Step::kOn) return step;
      const std::size_t span = end - cursor.pos < kBlock ? end - cursor.pos : kBlock;
      const std::uint64_t in_span = BitsBelow(span);
      const std::uint64_t ends = masks.line_ends & in_span;
      step = GateStop(masks, in_span, ends);
      if (step != Step::kOn) return step;
      // Only ordinary bytes and possible match starts where no pattern fits remain; the latter
      // do nothing, the former only from the break limit on.
      if ((masks.others & in_span) != 0 || interrupt.Requested()) return Step::kEnd;
      step = LongLine(ends, span, nuls);
      if (step != Step::kOn) return step;
      return LineEnds(ends, span, nuls);
    }
  };

  // Blocks: the block search, PlainStops or GatedStops; behind the line gate of a line-AND
  // search a block stops only for a NUL or for a line that may hold every term. kCountLines:
  // line numbers are shown (option l) or logged. Without it nothing ever reads them, and a
  // block's line ends only move the break limit and the line start. Both kinds of copy pay:
  // counting in every search cost one for two words on short lines 9-18% more instructions,
  // and a line-AND search 13-28% (though 15% less on lines of prose).
  //
  // The cursor is worked on as a copy of its own, which the compiler keeps in registers, and
  // stored back whole on the way out.
  template <class Blocks, bool kCountLines>
  static QuietEnd SkipQuiet(const StopTests& tests, unsigned char* buffer, std::size_t end,
                            ScanCursor& cursor_io, LineStartLog* log, Interrupt interrupt) {
    ScanCursor cursor = cursor_io;
    Blocks blocks{tests, buffer};
    std::size_t recorded = log != nullptr ? log->recorded : 0;
    QuietRun<Blocks, kCountLines> run{tests, buffer, end, cursor, blocks, log, recorded, interrupt};
    QuietEnd result{{0, 0}, false};
    while (cursor.pos < end) {
      StopMasks masks;
      if (!run.FindBlock(masks)) break;
      if (run.Block(masks) == Step::kEnd) {
        result = {masks, true};  // the block's masks as searched, before its NULs were taken
        break;
      }
    }
    cursor_io = cursor;
    if (log != nullptr) log->recorded = recorded;
    return result;
  }

  // The block search, plain or behind the gate, for kCount patterns (0: any number).
  template <bool kGate, int kCount>
  using BlocksOf = std::conditional_t<kGate, GatedStops<kCount>, PlainStops<kCount>>;

  // SkipQuiet with the block search that fits the tests: the small pattern counts known at
  // compile time, and a general copy for any other count, option h or a leading period. Each
  // small count pays for its copy: the general copy runs a search of 32 MiB for three words
  // 9% (baseline) to 26% (AVX2) more instructions, a line-AND search of two words 15-50%.
  template <bool kCountLines, bool kGate>
  static QuietEnd SkipQuietCounting(const StopTests& tests, unsigned char* buffer, std::size_t end,
                                    ScanCursor& cursor, LineStartLog* log, Interrupt interrupt) {
    const int count = tests.strip_high || tests.any_leading_period ? 0 : tests.count;
    switch (count) {
      case 1:
        return SkipQuiet<BlocksOf<kGate, 1>, kCountLines>(tests, buffer, end, cursor, log,
                                                          interrupt);
      case 2:
        return SkipQuiet<BlocksOf<kGate, 2>, kCountLines>(tests, buffer, end, cursor, log,
                                                          interrupt);
      case 3:
        return SkipQuiet<BlocksOf<kGate, 3>, kCountLines>(tests, buffer, end, cursor, log,
                                                          interrupt);
      default:
        return SkipQuiet<BlocksOf<kGate, 0>, kCountLines>(tests, buffer, end, cursor, log,
                                                          interrupt);
    }
  }

  static QuietEnd SkipQuietBlocks(const StopTests& tests, unsigned char* buffer, std::size_t end,
                                  ScanCursor& cursor, LineStartLog* log, Interrupt interrupt) {
    return tests.count_lines || log != nullptr
               ? SkipQuietCounting<true, false>(tests, buffer, end, cursor, log, interrupt)
               : SkipQuietCounting<false, false>(tests, buffer, end, cursor, log, interrupt);
  }

  // SkipQuietBlocks behind the line gate; only for a line-AND search without option h.
  static QuietEnd SkipBehindLineGate(const StopTests& tests, unsigned char* buffer, std::size_t end,
                                     ScanCursor& cursor, Interrupt interrupt) {
    return tests.count_lines
               ? SkipQuietCounting<true, true>(tests, buffer, end, cursor, nullptr, interrupt)
               : SkipQuietCounting<false, true>(tests, buffer, end, cursor, nullptr, interrupt);
  }

  // The stop bytes of the block at `at` for kCount patterns, without option h or a leading
  // period: in each part, a byte that is 0 where the block's others mask (SearchStops) has its
  // bit, and no other. A test's misses are the bits by which a byte, folded, differs from the
  // value it wants, so a pattern's misses are 0 where all three of its tests hold, and a NUL
  // is its own 0. This asks no compare of its own for each test, and the parts of several
  // blocks can be taken together by Min before one compare finds whether any byte is 0.
  template <int kCount>
  SFT_ALWAYS_INLINE static void StopBytes(const StopTests& tests, const unsigned char* at,
                                          Vec (&stops)[kParts]) {
    static_assert(kCount > 0);
#pragma GCC unroll 4
    for (std::size_t i = 0; i < kParts; ++i) {
      const unsigned char* part = at + i * Lanes::kWidth;
      const Vec bytes = Lanes::Load(part);
      const Vec folded = Lanes::Or(bytes, Lanes::LoadRow(tests.first_fold));
      stops[i] = bytes;
#pragma GCC unroll 4
      for (int k = 0; k < kCount; ++k) {
        const PatternStopTest& test = tests.tests[k];
        Vec misses = Lanes::Xor(folded, Lanes::LoadRow(test.first.value));
#pragma GCC unroll 2
        for (const LaneTest& other : test.others) {
          const Vec byte = Lanes::Or(Lanes::Load(part + other.offset), Lanes::LoadRow(other.fold));
          misses = Lanes::Or(misses, Lanes::Xor(byte, Lanes::LoadRow(other.value)));
        }
        stops[i] = Lanes::Min(stops[i], misses);
      }
    }
  }

  // Whether the kBlocks blocks from `at` on have no other stops at all.
  template <int kCount, std::size_t kBlocks>
  SFT_ALWAYS_INLINE static bool QuietBlocks(const StopTests& tests, const unsigned char* at) {
    Vec least[kParts];
    StopBytes<kCount>(tests, at, least);
#pragma GCC unroll 2
    for (std::size_t b = 1; b < kBlocks; ++b) {
      Vec stops[kParts];
      StopBytes<kCount>(tests, at + b * kBlock, stops);
#pragma GCC unroll 4
      for (std::size_t i = 0; i < kParts; ++i) least[i] = Lanes::Min(least[i], stops[i]);
    }
#pragma GCC unroll 4
    for (std::size_t i = 1; i < kParts; ++i) least[0] = Lanes::Min(least[0], least[i]);
    return Lanes::Mask(Lanes::Zeros(least[0])) == 0;
  }

  // The lazy run for kCount patterns, 1 to 3, without option h or a leading period: as
  // SkipUsualBlocks without the break limit, but two blocks at a time are found quiet by
  // their stop bytes, and the masks are searched only for a block that has stops. After the
  // first block the blocks are those of 64-byte addresses, so that a block's loads at its own
  // place never cross a cache line (a load that does takes twice as long); the block after the
  // first may overlap it, whose bytes have no stops in whichever block they are searched. On
  // AVX-512 the run for two words on short lines takes some 0.75 of the time of SkipLazy.
  template <int kCount>
  static QuietEnd SkipLazyFew(const StopTests& tests, const unsigned char* buffer, std::size_t end,
                              ScanCursor& cursor) {
    QuietEnd result{{0, 0}, false};
    std::size_t pos = cursor.pos;
    result.at_block = FindLazyStop<kCount>(tests, buffer, end, pos, result.masks.others);
    cursor.pos = pos;
    return result;
  }

  // SkipLazyFew's loop: true with `pos` at the block that has stops, and its others mask, or
  // false with `pos` where a block's bytes or fewer are left. The place is a value of its own,
  // given back only at the end: a store through the cursor might change the tests for all the
  // compiler knows, which would then be loaded again for every block.
  template <int kCount>
  SFT_ALWAYS_INLINE static bool FindLazyStop(const StopTests& tests, const unsigned char* buffer,
                                             std::size_t end, std::size_t& pos,
                                             std::uint64_t& others) {
    const auto stops_at = [&](std::size_t at) SFT_ALWAYS_INLINE_LAMBDA {
      others = SearchStops<kCount>(tests, buffer + at).others;
      pos = at;
      return others != 0;
    };
    if (end - pos > kBlock) {
      if (stops_at(pos)) return true;
      pos += kBlock - reinterpret_cast<std::uintptr_t>(buffer + pos) % kBlock;
    }
    while (end - pos > 2 * kBlock) {
      if (!QuietBlocks<kCount, 2>(tests, buffer + pos) &&
          (stops_at(pos) || stops_at(pos + kBlock))) {
        return true;
      }
      pos += 2 * kBlock;
    }
    while (end - pos > kBlock) {
      if (stops_at(pos)) return true;
      pos += kBlock;
    }
    return false;
  }

  // The lazy run: SkipUsualBlocks without the break limit, for kCount patterns (0: any).
  template <int kCount>
  static QuietEnd SkipLazy(const StopTests& tests, const unsigned char* buffer, std::size_t end,
                           ScanCursor& cursor_io) {
    ScanCursor cursor = cursor_io;
    const PlainStops<kCount> blocks{tests, buffer};
    // The line ends are not wanted: left out, their search is too.
    const auto search = [&blocks](const unsigned char* at) SFT_ALWAYS_INLINE_LAMBDA {
      StopMasks masks = blocks(at, 0);
      masks.line_ends = 0;
      return masks;
    };
    QuietEnd result{{0, 0}, false};
    result.at_block =
        SkipUsualBlocks<kParts == 1, false>(search, buffer, end, cursor, result.masks);
    cursor_io = cursor;
    return result;
  }

  // Where a block is one vector, SkipLazyFew; on narrower lanes the stop bytes of a pair cost
  // more than they save, as the vectors they are made of no longer fit in the registers.
  template <int kCount>
  static QuietEnd SkipLazyOf(const StopTests& tests, const unsigned char* buffer, std::size_t end,
                             ScanCursor& cursor) {
    if constexpr (kParts == 1) {
      return SkipLazyFew<kCount>(tests, buffer, end, cursor);
    } else {
      return SkipLazy<kCount>(tests, buffer, end, cursor);
    }
  }

  static QuietEnd SkipLazily(const StopTests& tests, const unsigned char* buffer, std::size_t end,
                             ScanCursor& cursor) {
    const int count = tests.strip_high || tests.any_leading_period ? 0 : tests.count;
    switch (count) {
      case 1:
        return SkipLazyOf<1>(tests, buffer, end, cursor);
      case 2:
        return SkipLazyOf<2>(tests, buffer, end, cursor);
      case 3:
        return SkipLazyOf<3>(tests, buffer, end, cursor);
      default:
        return SkipLazy<0>(tests, buffer, end, cursor);
    }
  }

  static StopMasks Search(const StopTests& tests, const unsigned char* at) {
    return SearchStops<0>(tests, at);
  }

  static constexpr StopSearch kSearch{Search, SkipQuietBlocks, SkipBehindLineGate, SkipLazily};
};

}  // namespace sft
