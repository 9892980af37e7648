// The fast pass: the byte-by-byte pass with the same effect on every byte, stepping over the
// bytes that need nothing with the stop search.
#include "finder/base/always_inline.h"
#include "finder/scan/fast_scanner.h"
#include "finder/simd/baseline_lanes.h"
#include "finder/simd/bits.h"
#include "finder/simd/break_chain.h"
#include "finder/simd/fast_line.h"
#include "finder/simd/long_line.h"

namespace sft {

// The two steps of FastPass that run for nearly every block, inlined into its loop.
//
// A run of quiet blocks from the scan position. In window mode the ring follows afterwards,
// from the starts of the last 16 lines: with no window waiting, a line end does nothing else
// to it.
SFT_ALWAYS_INLINE QuietEnd FastScanner::SkipQuiet(const LineGate::EveryStop& every_stop,
                                                  std::size_t reach) {
  ScanCursor& c = buffer_.cursor;
  LineStartLog log;
  const std::uint64_t first_number = c.line_number;
  std::size_t quiet_end = LineGate::QuietUntil(every_stop, c, buffer_.scan_end);
  if (quiet_end - c.pos > reach) quiet_end = c.pos + reach;
  const bool windows = mode_ == SearchMode::kWindow;
  const QuietEnd at =
      stops_.SkipQuietBlocks(buffer_.bytes, quiet_end, c, windows ? &log : nullptr, interrupt_);
  for (std::size_t i = log.recorded > LineStartLog::kLines ? log.recorded - LineStartLog::kLines
                                                           : 0;
       i < log.recorded; ++i) {
    and_search_.NextLine(log.starts[i % LineStartLog::kLines], first_number + i + 1, buffer_.bytes);
  }
  return at;
}

// The stops of the block at the scan position, whose masks are `found`, in order until the
// block is done or a stop changed the text ahead, which calls for a new search from the scan
// position. Sets `stepping` where the bytes from the break limit on are left to
// StepLongLineTail. False when the file is finished.
SFT_ALWAYS_INLINE bool FastScanner::HandleStops(const StopMasks& found, bool& stepping) {
  const bool windows = mode_ == SearchMode::kWindow;
  const bool strip = options_.strip_eighth_bit != 0;
  const std::uint8_t* const char_class = tables_.char_class;
  unsigned char* const buffer = buffer_.bytes;
  ScanCursor& c = buffer_.cursor;
  const std::size_t base = c.pos;
  const std::size_t span =
      buffer_.scan_end - base < StopFinder::kBlock ? buffer_.scan_end - base : StopFinder::kBlock;
  const std::uint64_t in_span = BitsBelow(span);
  std::uint64_t ends = found.line_ends & in_span;
  std::uint64_t others = found.others & in_span;
  for (;;) {
    if (!windows && ends != 0) {
      // The line ends before the next other stop, at once where each is one or two bytes and
      // the group does not end right before that stop (where a pair might go on).
      const std::size_t until = others != 0 ? LowestBit(others) : span;
      const std::uint64_t group = ends & BitsBelow(until);
      const std::size_t free_until = c.pos > c.break_limit ? c.pos : c.break_limit;
      if (group != 0 && base + LowestBit(group) <= free_until && RunsOfThree(group) == 0 &&
          ((group >> (until - 1)) & 1) == 0) {
        CheckInterrupt();
        c.line_number += BaselineLanes::CountBits(FirstsOfRuns(group));
        const std::size_t last = base + HighestBit(group);
        c.StartLineAfter(last);
        c.pos = last + 1;
        ends &= ~group;
      }
    }
    const std::uint64_t stops = ends | others;
    const std::size_t next = stops != 0 ? base + LowestBit(stops) : base + span;
    const std::size_t free_until = c.pos > c.break_limit ? c.pos : c.break_limit;
    if (next > free_until) {
      c.pos = free_until;  // the bytes from the break limit on are a long line's tail
      stepping = true;
      return true;
    }
    c.pos = next;
    if (stops == 0) return true;
    bool text_changed = false;
    switch (char_class[buffer[c.pos]]) {
      case kOrdinary:  // does something only from the break limit on: a look-ahead
        if (c.pos >= c.break_limit) {
          BreakLongLine(buffer, c.pos);
          text_changed = true;
        }
        ++c.pos;
        break;
      case kLineEnd:
        CheckInterrupt();
        if (windows) {
          EndLine();
        } else {
          c.PassLineEnd(char_class[buffer[c.pos + 1]] == kLineEnd);
        }
        break;
      case kNul:
        CheckInterrupt();
        buffer[c.pos++] = 1;  // so that copies of the line are not cut short here
        break;
      default: {
        CheckInterrupt();
        const std::size_t p = c.pos;
        if (!(strip ? TryMatch() : TryMatchFast())) return false;
        // Stripping the eighth bit may make line ends or NULs; a reported line moves the scan
        // to its end, which may be a carriage return written there. A line end the block's
        // masks know was one before, so the masks still hold.
        text_changed = strip || (c.pos != p + 1 &&
                                 (c.pos >= base + span || ((ends >> (c.pos - base)) & 1) == 0));
        break;
      }
    }
    if (text_changed || c.pos >= base + span) return true;
    const std::uint64_t passed = ~std::uint64_t{0} << (c.pos - base);
    ends &= passed;
    others &= passed;
  }
}

// Between two stops lie only ordinary bytes and, unless option h is on, possible match starts
// where no pattern fits; neither does anything as long as it stands before the break limit.
// From the break limit on, the bytes up to each stop are taken at once with their look-ahead
// (StepLongLineTail), and every stop goes through Step, until the line has ended.
//
// Outside window mode only the current line's start is ever read (to copy a reported line),
// so the ring of lines need not follow the line ends: a group of line ends with nothing
// between them is counted at once.
//
// A line-AND search steps over the lines that lack a term behind the line gate. Where the gate
// opens, the pass goes back to the start of the current line (or to where the gate took over,
// if the line began before) and goes over the text with every stop, until the line that holds
// the block's last byte has ended. Going back repeats nothing that matters: behind the gate
// the text is only read (it stops at a NUL, and breaks a long line only where no find of the
// line can pass the line test), and what it passed of the line holds no line end and no find
// that came to anything.
bool FastScanner::ScanPass() {
  const bool windows = mode_ == SearchMode::kWindow;
  const bool gated = gate_.serves();
  if (gated) gate_.BeginPass();
  const bool lazy = lazy_breaks_ && finds_in_pass_ <= kMostFindsForLazyPass;
  finds_in_pass_ = 0;
  ScanCursor& c = buffer_.cursor;
  const std::size_t pass_start = c.pos;
  LineGate::EveryStop every_stop;
  // Set where bytes at or past the break limit wait for StepLongLineTail; the quiet-block
  // search takes such bytes itself, but a block with other stops leaves them here.
  bool stepping = false;
  while (c.pos < buffer_.scan_end) {
    if (c.pos >= c.break_limit && (windows || stepping)) {
      if (!StepLongLineTail()) return false;
      continue;
    }
    stepping = false;
    if (gated && LineGate::Shut(every_stop, c)) {
      if (!gate_.Pass(*this, buffer_, every_stop)) return false;
      continue;
    }
    StopMasks found;
    if (windows && and_search_.window_pending()) {
      found = stops_.Stops(buffer_.bytes + c.pos);
    } else {
      // After a lazy run, a find's block is taken at once; the NULs from where it stopped, and
      // the pass's last block, are the quiet-block search's.
      const LazyStop stop = lazy ? PassLazily() : LazyStop::kPassEnd;
      if (stop == LazyStop::kFind) {
        found = stops_.Stops(buffer_.bytes + c.pos);
      } else {
        const QuietEnd at = SkipQuiet(every_stop, stop == LazyStop::kNul ? kNulStretch : kNoEnd);
        if (!at.at_block) continue;
        found = at.masks;
      }
    }
    if (!HandleStops(found, stepping)) return false;
  }
  if (gated) gate_.EndPass(buffer_.scan_end - pass_start);
  return true;
}

// A long line's tail, at or past the break limit: the bytes up to the block's first stop that
// is no NUL need nothing but their look-ahead, whose effect on all of them comes at once, and
// their NULs become 1 (see long_line.h); that stop goes through Step.
bool FastScanner::StepLongLineTail() {
  using Lanes = BaselineLanes;
  ScanCursor& c = buffer_.cursor;
  const std::size_t span =
      buffer_.scan_end - c.pos < StopFinder::kBlock ? buffer_.scan_end - c.pos : StopFinder::kBlock;
  const std::uint64_t in_span = BitsBelow(span);
  const StopMasks found = stops_.Stops(buffer_.bytes + c.pos);
  const std::uint64_t nuls = found.others != 0 ? NulsOf<Lanes>(buffer_.bytes + c.pos) : 0;
  const std::uint64_t stops = (found.line_ends | (found.others & ~nuls)) & in_span;
  const std::size_t run = stops != 0 ? LowestBit(stops) : span;
  if (run == 0) return Step();
  if ((nuls & ((std::uint64_t{2} << (run - 1)) - 1)) != 0) CheckInterrupt();
  const TailEnd tail =
      BreakLongLineIn<Lanes>(buffer_.bytes, c.pos, c.pos + run, tables_.char_class);
  MakeNulsOnes<Lanes>(buffer_.bytes, c.pos, tail.pos);
  c.pos = tail.pos;
  return true;
}

// The lazy run passes blocks whose other stops are possible match starts where nothing
// matches: trying them changes nothing. Where it stops, the chain of the long lines' breaks is
// walked from the last place whose state is known (break_chain.h), and the scan goes on from
// there as it would have, had it broken every line; the text before the line part the scan
// stands in keeps some blanks that the byte-by-byte pass would have made carriage returns,
// which nothing reads again (no window shows a line before the current one). The pass's last
// block is left to the quiet-block search, which ends the pass as the byte-by-byte pass does.
FastScanner::LazyStop FastScanner::PassLazily() {
  ScanCursor& c = buffer_.cursor;
  const ScanCursor exact = c;
  std::size_t until = c.pos;
  bool stopped = false;
  while (!stopped) {
    CheckInterrupt();
    const QuietEnd at = stops_.SkipLazily(buffer_.bytes, buffer_.scan_end, c);
    until = c.pos;
    if (!at.at_block) break;
    stopped = FirstNulOrFind(at.masks.others, until);
    c.pos += StopFinder::kBlock;
  }
  const LazyStop stop = !stopped                    ? LazyStop::kPassEnd
                        : buffer_.bytes[until] == 0 ? LazyStop::kNul
                                                    : LazyStop::kFind;
  // The line the stop stands in starts after the last line end before it.
  const std::size_t last_end = FindLastLineEnd<BaselineLanes>(buffer_.bytes, exact.pos, until);
  const std::size_t line_start = last_end != ChainState::kNone ? last_end + 1 : exact.line_start;
  const ChainState state =
      ChainStateAt<BaselineLanes>(buffer_.bytes, exact, line_start, until, tables_.char_class);
  c.pos = state.pos;
  c.line_start = state.line_start;
  c.break_limit = state.break_limit;
  if (state.pending != ChainState::kNone) buffer_.bytes[state.pending] = '\r';
  // The line part's start follows a line end, as a copy from there and a seam's carried bytes
  // show it.
  if (c.line_start > 0 && buffer_.bytes[c.line_start - 1] == ' ') {
    buffer_.bytes[c.line_start - 1] = '\r';
  }
  return stop;
}

bool FastScanner::FirstNulOrFind(std::uint64_t others, std::size_t& at) const {
  for (; others != 0; others &= others - 1) {
    const std::size_t p = at + LowestBit(others);
    int found = 0;
    if (buffer_.bytes[p] == 0 || FindsAt(p, found)) {
      at = p;
      return true;
    }
  }
  return false;
}

bool FastScanner::TryMatchFast() {
  const std::size_t p = buffer_.cursor.pos++;
  int k = 0;
  if (!FindsAt(p, k)) return true;
  ++finds_in_pass_;
  return mode_ == SearchMode::kLineAnd ? gate_.ActOnFind(*this, buffer_, p, k) : ActOnFind(p, k);
}

// Without option h a pattern whose first character does not fit cannot match and trying it
// changes nothing, so only the others are tried, in table order, the order in which the
// byte-by-byte pass tries every pattern.
bool FastScanner::FindsAt(std::size_t p, int& found) const {
  if (options_.whole_words && p > 0 && tables_.word_char[buffer_.bytes[p - 1]]) return false;
  unsigned candidates = stops_.PatternsStartingWith(buffer_.bytes[p]);
  while (candidates != 0) {
    const auto k = static_cast<int>(LowestBit(candidates));
    if (MatchesFast(k, p)) {
      found = k;
      return true;
    }
    candidates &= candidates - 1;
  }
  return false;
}

// Matches without option h, 16 bytes at a time: with the pattern's folds set in the text's
// bytes, the places it cares about must equal it. Reads 32 bytes from p, which the scan
// buffer's guard allows.
bool FastScanner::MatchesFast(int k, std::size_t p) const {
  using Lanes = BaselineLanes;
  const StopFinder::PatternRow& row = stops_.Row(k);
  std::uint32_t equal = 0;
  for (std::size_t i = 0; i < StopFinder::PatternRow::kBytes; i += Lanes::kWidth) {
    const Lanes::Vec text =
        Lanes::Or(Lanes::Load(buffer_.bytes + p + i), Lanes::LoadRow(row.fold + i));
    equal |= Lanes::Mask(Lanes::Eq(text, Lanes::LoadRow(row.want + i))) << i;
  }
  if ((equal & row.care) != row.care) return false;
  return !(options_.whole_words &&
           tables_.word_char[buffer_.bytes[p + tables_.pattern_lengths[k]]]);
}

// The scan has come to p through the line, and every line end it meets ends the line: none
// stands before p, so a long line is not searched again from its start at each find.
std::size_t FastScanner::FindHitLineEnd(std::size_t start, std::size_t p, std::size_t limit) const {
  return FindLineEndFast(p > start ? p : start, limit);
}

void FastScanner::CopyHitText(std::size_t start, std::size_t length) {
  static_assert(sizeof hit_line_ >= kHitLineCapacity + BaselineLanes::kWidth,
                "the copy of a whole line in vectors stays inside the hit line");
  CopyTabsAsBlanks<BaselineLanes>(buffer_.bytes + start, length, hit_line_);
}

std::size_t FastScanner::FindLineEndFast(std::size_t from, std::size_t limit) const {
  return FindLineEnd<BaselineLanes>(buffer_.bytes, from, limit);
}

}  // namespace sft
