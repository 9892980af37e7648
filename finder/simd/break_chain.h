// The breaks of long lines worked out where they matter, rather than at every break limit.
//
// Where nothing needs every part of a broken line (no line numbers shown, no window), the fast
// pass can run over text without breaking its long lines (the stop search's skip_lazily) and
// work out only at the place where it next has something to do (a find, a NUL, the end of the
// pass) how the scan would stand there, had it broken them byte by byte: in which line part it
// is, where that part starts, its break limit, and which blank ahead of it a look-ahead has
// made a carriage return. That state is a chain: each part's break limit is kBreakDistance past
// the line end before it, and the part ends at the blank that the look-ahead from there
// finds, so walking it means a jump to the break limit and a short search for the blank at
// each part (FindLongLineBreak), with the line ends of the text between.
//
// A chain depends on where it starts, and a walk needs a place where the scan's state is
// known. One is where the scan last stood with it (`exact`). Another is every line end of the
// text, where the line's first part starts afresh, but for one bit: after a line feed (the
// look-ahead does not stop there) the look-ahead of the line before may have made the first
// blank of this line a carriage return. So from the line end the place's line starts after,
// both chains are walked, one with that carriage return and one without; where they meet, the
// state is known whichever held, and the walk goes on as one. Where they do not meet by the
// place, the walk starts again a line earlier, and after a few lines from `exact`.
//
// A walk only reads the text: the carriage returns it would write are the state's `pending`
// one, the one ahead of the place, which the caller writes with the one the place's line part
// starts after (the rest lie before the line part, where nothing reads them again).
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "finder/base/bounds.h"
#include "finder/simd/fast_line.h"
#include "finder/simd/lanes.h"
#include "finder/simd/long_line.h"
#include "finder/simd/scan_cursor.h"

namespace sft {

// The scan's state in a walk of a chain: the place handled next, the start of its line part,
// the break limit, and the blank ahead of the place that a look-ahead has made a carriage
// return, if any.
struct ChainState {
  static constexpr std::size_t kNone = ~std::size_t{0};
  std::size_t pos = 0;
  std::size_t line_start = 0;
  std::size_t break_limit = 0;
  std::size_t pending = kNone;

  bool SameAs(const ChainState& other) const {
    return pos == other.pos && line_start == other.line_start && break_limit == other.break_limit &&
           pending == other.pending;
  }
};

SFT_ALWAYS_INLINE bool IsLineEndByte(unsigned char ch) {
  return ch == '\r' || ch == '\n';
}

// Walks of chains towards `to` over buffer[from] to buffer[to - 1], which hold no NUL and no
// byte where a pattern matches, so that only line ends and the look-aheads do anything.
template <LineLanes Lanes>
class ChainWalk {
 public:
  // The first line end from `from` on is at `end`.
  struct Found {
    std::size_t from = ChainState::kNone;
    std::size_t end = 0;
  };
  static constexpr int kKnownLines = 8;

  ChainWalk(const unsigned char* buffer, std::size_t to, const std::uint8_t* char_class)
      : buffer_(buffer), to_(to), char_class_(char_class) {}

  // Where the first line ends from each place on is known already (up to kKnownLines
  // places; any further are looked for again).
  ChainWalk(const unsigned char* buffer, std::size_t to, const std::uint8_t* char_class,
            const Found* known, int known_count)
      : ChainWalk(buffer, to, char_class) {
    for (; known_count_ < known_count && known_count_ < kKnownLines; ++known_count_) {
      known_[known_count_] = known[known_count_];
    }
  }

  // One step: to the next line end, handled, or through the line part that the look-ahead
  // breaks and its new line end, or to `to`.
  void Step(ChainState& s) {
    const std::size_t line_end = NextLineEnd(s.pos);
    if (s.pending == ChainState::kNone) {
      const std::size_t from = s.pos > s.break_limit ? s.pos : s.break_limit;
      if (from < line_end) {
        const LongLineBreak found = FindLongLineBreak<Lanes>(buffer_, from, line_end, char_class_);
        if (found.blank != LongLineBreak::kNoBreak) s.pending = found.blank;
      }
    }
    // No byte before a carriage return written ahead breaks the line: each finds it first.
    const std::size_t at = line_end < s.pending ? line_end : s.pending;
    if (at >= to_) {
      s.pos = to_;
    } else {
      PassLineEnd(s, at);
    }
  }

  ChainState Walk(ChainState s) {
    while (s.pos < to_) Step(s);
    return s;
  }

  // Walks two chains side by side, the one behind first, until they meet (true: `a` holds
  // the state they share) or both have come to `to` apart.
  bool WalkUntilTheyMeet(ChainState& a, ChainState& b) {
    for (;;) {
      if (a.SameAs(b)) return true;
      if (a.pos < to_ && a.pos <= b.pos) {
        Step(a);
      } else if (b.pos < to_) {
        Step(b);
      } else {
        return false;
      }
    }
  }

 private:
  // The line end at x (of the text, or the pending carriage return) handled as the scan does:
  // the byte after it is taken into it where it is a line end too.
  void PassLineEnd(ChainState& s, std::size_t x) const {
    if (s.pending == x) s.pending = ChainState::kNone;
    const bool pending_next = s.pending == x + 1;
    const bool pair = pending_next || IsLineEndByte(buffer_[x + 1]);
    if (pending_next) s.pending = ChainState::kNone;
    const std::size_t last = pair ? x + 1 : x;
    s.line_start = last + 1;
    s.break_limit = last + kBreakDistance;
    s.pos = last + 1;
  }

  // The first line end of the text from pos on, or `to`. The parts of a long line all look
  // for the same one, and two chains walked side by side mostly in the same line or the next,
  // so the last two found are kept besides those known before.
  std::size_t NextLineEnd(std::size_t pos) {
    for (int i = 0; i < known_count_; ++i) {
      if (known_[i].from <= pos && pos <= known_[i].end)
        return known_[i].end < to_ ? known_[i].end : to_;
    }
    for (const Found& f : found_) {
      if (f.from <= pos && pos <= f.end) return f.end;
    }
    found_[1] = found_[0];
    found_[0] = {pos, FindLineEnd<Lanes>(buffer_, pos, to_)};
    return found_[0].end;
  }

  const unsigned char* buffer_;
  std::size_t to_;
  const std::uint8_t* char_class_;
  Found found_[2];
  Found known_[kKnownLines];
  int known_count_ = 0;
};

// The last byte in buffer[from] to buffer[to - 1] whose bits in `found` (of the 16 or more
// bytes from a place) are set, or kNone.
template <LineLanes Lanes, class Found>
std::size_t FindLast(const unsigned char* buffer, std::size_t from, std::size_t to,
                     const Found& found) {
  // Whole blocks of 64 bytes with one branch each: the search goes back over a line or more.
  while (to - from >= 64) {
    const std::size_t at = to - 64;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 64; i += Lanes::kWidth) {
      bits |= static_cast<std::uint64_t>(Lanes::Mask(found(Lanes::Load(buffer + at + i)))) << i;
    }
    if (bits != 0) return at + HighestBit(bits);
    to = at;
  }
  while (to - from >= Lanes::kWidth) {
    const std::size_t at = to - Lanes::kWidth;
    const auto bits = static_cast<std::uint64_t>(Lanes::Mask(found(Lanes::Load(buffer + at))));
    if (bits != 0) return at + HighestBit(bits);
    to = at;
  }
  if (to == from) return ChainState::kNone;
  // The bytes left, in a vector that ends at `to` where the buffer has room before them.
  const std::size_t at = to >= Lanes::kWidth ? to - Lanes::kWidth : 0;
  auto bits = static_cast<std::uint64_t>(Lanes::Mask(found(Lanes::Load(buffer + at))));
  bits &= ~BitsBelow(from - at) & BitsBelow(to - at);
  return bits != 0 ? at + HighestBit(bits) : ChainState::kNone;
}

// The last line end in buffer[from] to buffer[to - 1], or kNone.
template <LineLanes Lanes>
std::size_t FindLastLineEnd(const unsigned char* buffer, std::size_t from, std::size_t to) {
  return FindLast<Lanes>(buffer, from, to,
                         [](typename Lanes::Vec v) { return Lanes::LineEnds(v); });
}

// Where the line end buffer[run] to buffer[after - 1] (line-end bytes, the byte before `run`
// none) follows a line feed alone or line feeds, the first blank after it that the look-ahead
// of a byte before `run` may have made a carriage return; kNone where none can have been.
//
// That look-ahead came from after the last carriage return or blank before the line end (it
// would have stopped there), and from the break limit of its line part on: at least
// kBreakDistance past the last line end before it (or past the start of the pass, which is
// later). So a line end that stands less than that before the line end at `run`, and before
// that carriage return or blank, rules it out; the file's start counts as one.
template <LineLanes Lanes>
std::size_t BlankALookAheadMayHaveTaken(const unsigned char* buffer, std::size_t run,
                                        std::size_t after) {
  for (std::size_t i = run; i < after; ++i) {
    if (buffer[i] == '\r') return ChainState::kNone;  // the look-ahead stops there
  }
  if (run <= kBreakDistance) return ChainState::kNone;
  const std::size_t near = run - kBreakDistance;
  const std::size_t stop = FindLast<Lanes>(buffer, near, run, [](typename Lanes::Vec v) {
    return Lanes::Any(Lanes::Eq(v, Lanes::Splat('\r')), Lanes::Eq(v, Lanes::Splat(' ')));
  });
  if (stop != ChainState::kNone &&
      FindLastLineEnd<Lanes>(buffer, near, stop + 1) != ChainState::kNone) {
    return ChainState::kNone;
  }
  // The look-ahead of the byte before the line end reaches furthest.
  const std::size_t reach_end = run + kLookAheadBytes;
  if (after >= reach_end) return ChainState::kNone;
  const std::size_t n = FindReturnOrBlank<Lanes>(buffer, after, reach_end);
  return n < reach_end && buffer[n] == ' ' ? n : ChainState::kNone;
}

// Lines walked back from the place's own before the walk starts at `exact`.
inline constexpr int kChainLinesBack = 4;

// The scan's state at `to` (see above): the scan stood in `exact`, and has since passed the
// text up to `to`, which holds no NUL and no find, without breaking its long lines;
// `line_start` is where the line after the last line end before `to` starts, or exact's own
// where the scan met none. Reads the buffer only.
//
// The two chains of a line that do not meet in it come to the next line's start as that
// line's two: so a line further back is walked only as far as the line start where the walk
// before it began.
template <LineLanes Lanes>
ChainState ChainStateAt(const unsigned char* buffer, const ScanCursor& exact,
                        std::size_t line_start, std::size_t to, const std::uint8_t* char_class) {
  assert(line_start <= exact.pos || FindLineEnd<Lanes>(buffer, line_start, to) == to);
  std::size_t after = line_start;  // a line starts here, after a line end
  std::size_t meet_by = to;
  // The lines from `after` on, each a place where one starts and where it ends.
  using Walk = ChainWalk<Lanes>;
  typename Walk::Found lines[kChainLinesBack];
  int line_count = 0;
  std::size_t line_end = to;  // of the line that starts at `after`
  for (int back = 0; back < kChainLinesBack && after > exact.pos; ++back) {
    lines[line_count++] = {after, line_end};
    std::size_t run = after - 1;
    while (run > exact.pos && IsLineEndByte(buffer[run - 1])) --run;
    if (run <= exact.pos) break;
    // The scan comes to the line end at `run` from the line before, whose break limit the line
    // end resets, whatever it was.
    ChainState without;
    without.pos = run;
    without.line_start = run;
    without.break_limit = run;
    ChainState with = without;
    with.pending = BlankALookAheadMayHaveTaken<Lanes>(buffer, run, after);
    if (with.pending == ChainState::kNone && back == 0 && after < to &&
        to < after + kBreakDistance) {
      // The line has not come to its break limit: it is whole so far. (Where `to` is the
      // line's start, a line end there may still join the one before.)
      ChainState whole;
      whole.pos = to;
      whole.line_start = after;
      whole.break_limit = after - 1 + kBreakDistance;
      return whole;
    }
    Walk walk(buffer, meet_by, char_class, lines, line_count);
    if (with.pending == ChainState::kNone || walk.WalkUntilTheyMeet(without, with)) {
      return Walk(buffer, to, char_class, lines, line_count).Walk(without);
    }
    const std::size_t before = FindLastLineEnd<Lanes>(buffer, exact.pos, run - 1);
    if (before == ChainState::kNone) break;
    meet_by = after;
    after = before + 1;
    line_end = run;
  }
  ChainState known;
  known.pos = exact.pos;
  known.line_start = exact.line_start;
  known.break_limit = exact.break_limit;
  return Walk(buffer, to, char_class, lines, line_count).Walk(known);
}

}  // namespace sft
