// The fast pass: the byte-by-byte pass with the same effect on every byte, stepping over the
// bytes that need nothing with the stop search.
#include "finder/always_inline.h"
#include "finder/baseline_lanes.h"
#include "finder/fast_line.h"
#include "finder/fast_scanner.h"
#include "finder/long_line.h"

namespace sft {

namespace {

std::size_t LowestBit(std::uint64_t bits) {
  return static_cast<std::size_t>(__builtin_ctzll(bits));
}

std::size_t HighestBit(std::uint64_t bits) {
  return 63 - static_cast<std::size_t>(__builtin_clzll(bits));
}

// Blocks searched with every stop at a time in a line too long for the line gate.
constexpr std::size_t kLongLineBlocks = 16;

}  // namespace

// The two steps of FastPass that run for nearly every block, inlined into its loop.
//
// A run of quiet blocks from the scan position. In window mode the ring follows afterwards,
// from the starts of the last 16 lines: with no window waiting, a line end does nothing else
// to it.
SFT_ALWAYS_INLINE QuietEnd FastScanner::SkipQuiet(const EveryStop& every_stop) {
  ScanCursor& c = cursor_;
  LineStartLog log;
  const std::uint64_t first_number = c.line_number;
  // Where the gate stopped, the quiet blocks are searched with every stop only as far as the
  // gate must be kept off: about the line it stopped in, and not to the next find. A line
  // longer than the gate keeps masks for would stop it again at once: its blocks are taken
  // many at a time.
  std::size_t quiet_end = scan_end_;
  if (every_stop.on && every_stop.through < scan_end_) {
    const std::size_t blocks =
        c.pos - c.line_start > StopTests::kLongestGatedLine ? kLongLineBlocks : 1;
    const std::size_t ahead = c.pos + blocks * StopFinder::kBlock;
    quiet_end = every_stop.through + 1 > ahead ? every_stop.through + 1 : ahead;
    if (quiet_end > scan_end_) quiet_end = scan_end_;
  }
  const bool windows = mode_ == SearchMode::kWindow;
  const QuietEnd at =
      stops_.SkipQuietBlocks(buffer_, quiet_end, c, windows ? &log : nullptr, interrupt_);
  for (std::size_t i = log.recorded > LineStartLog::kLines ? log.recorded - LineStartLog::kLines
                                                           : 0;
       i < log.recorded; ++i) {
    and_search_.NextLine(log.starts[i % LineStartLog::kLines], first_number + i + 1, buffer_);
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
  unsigned char* const buffer = buffer_;
  ScanCursor& c = cursor_;
  const std::size_t base = c.pos;
  const std::size_t span =
      scan_end_ - base < StopFinder::kBlock ? scan_end_ - base : StopFinder::kBlock;
  const std::uint64_t in_span =
      span < StopFinder::kBlock ? (std::uint64_t{1} << span) - 1 : ~std::uint64_t{0};
  std::uint64_t ends = found.line_ends & in_span;
  std::uint64_t others = found.others & in_span;
  for (;;) {
    if (!windows && ends != 0) {
      // The line ends before the next other stop, at once where each is one or two bytes and
      // the group does not end right before that stop (where a pair might go on).
      const std::size_t until = others != 0 ? LowestBit(others) : span;
      const std::uint64_t group = until < 64 ? ends & ((std::uint64_t{1} << until) - 1) : ends;
      const std::size_t free_until = c.pos > c.break_limit ? c.pos : c.break_limit;
      if (group != 0 && base + LowestBit(group) <= free_until &&
          (group & (group >> 1) & (group >> 2)) == 0 && ((group >> (until - 1)) & 1) == 0) {
        CheckInterrupt();
        c.line_number += BaselineLanes::CountBits(group & ~(group << 1));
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
// A line-AND search passes the lines that lack a term behind the line gate. Where the gate
// stops, the pass goes back to the start of the current line (or to where the gate took over,
// if the line began before) and goes over the text with every stop, until the line that holds
// the block's last byte has ended. Going back repeats nothing that matters: behind the gate
// the text is only read (it stops at a NUL, and breaks a long line only where no find of the
// line can pass the line test), and what it passed of the line holds no line end and no find
// that came to anything.
bool FastScanner::ScanPass() {
  const bool windows = mode_ == SearchMode::kWindow;
  const bool gated = stops_.gates_lines();
  const bool led_by_rarest = !gate_.use;
  gate_.line_finds = 0;
  ScanCursor& c = cursor_;
  const std::size_t pass_start = c.pos;
  EveryStop every_stop;
  // Set where bytes at or past the break limit wait for StepLongLineTail; the quiet-block
  // search takes such bytes itself, but a block with other stops leaves them here.
  bool stepping = false;
  while (c.pos < scan_end_) {
    if (every_stop.on && c.line_start > every_stop.through) every_stop.on = false;
    if (c.pos >= c.break_limit && (windows || stepping)) {
      if (!StepLongLineTail()) return false;
      continue;
    }
    stepping = false;
    if (gated && !every_stop.on) {
      if (!PassGate(every_stop, led_by_rarest)) return false;
      continue;
    }
    StopMasks found;
    if (windows && and_search_.window_pending()) {
      found = stops_.Stops(buffer_ + c.pos);
    } else {
      const QuietEnd at = SkipQuiet(every_stop);
      if (!at.at_block) continue;
      found = at.masks;
    }
    if (!HandleStops(found, stepping)) return false;
  }
  if (gated) gate_.Plan(!led_by_rarest, scan_end_ - pass_start);
  return true;
}

// The lines from the scan position that the line gate passes; where it stops, the pass takes
// every stop from the start of the current line (or from where the gate took over, if the
// line began before). False when the file is finished.
bool FastScanner::PassGate(EveryStop& every_stop, bool led_by_rarest) {
  ScanCursor& c = cursor_;
  const std::size_t gate_from = c.pos;
  const auto take_every_stop = [&](std::size_t through) {
    every_stop = EveryStop{true, through};
    c.pos = c.line_start > gate_from ? c.line_start : gate_from;
  };
  const QuietEnd at =
      stops_.SkipLinesLackingTerms(buffer_, scan_end_, c, interrupt_, led_by_rarest);
  if (at.at_block) {
    bool go_on = true;
    if (!TestShortLine(gate_from, go_on)) {
      take_every_stop(c.pos + StopFinder::kBlock - 1);
    } else if (!go_on) {
      return false;
    }
  } else if (!last_pass_ && LineMayGoOnWithAllTerms()) {
    // The current line goes on past the scan end, where the gate has not looked.
    take_every_stop(~std::size_t{0});
  }
  return true;
}

// A long line's tail, at or past the break limit: the bytes up to the block's first stop that
// is no NUL need nothing but their look-ahead, whose effect on all of them comes at once, and
// their NULs become 1 (see long_line.h); that stop goes through Step.
bool FastScanner::StepLongLineTail() {
  using Lanes = BaselineLanes;
  ScanCursor& c = cursor_;
  const std::size_t span =
      scan_end_ - c.pos < StopFinder::kBlock ? scan_end_ - c.pos : StopFinder::kBlock;
  const std::uint64_t in_span =
      span < StopFinder::kBlock ? (std::uint64_t{1} << span) - 1 : ~std::uint64_t{0};
  const StopMasks found = stops_.Stops(buffer_ + c.pos);
  const std::uint64_t nuls = found.others != 0 ? NulsOf<Lanes>(buffer_ + c.pos) : 0;
  const std::uint64_t stops = (found.line_ends | (found.others & ~nuls)) & in_span;
  const std::size_t run = stops != 0 ? LowestBit(stops) : span;
  if (run == 0) return Step();
  if ((nuls & ((std::uint64_t{2} << (run - 1)) - 1)) != 0) CheckInterrupt();
  const TailEnd tail = BreakLongLineIn<Lanes>(buffer_, c.pos, c.pos + run, tables_.char_class);
  MakeNulsOnes<Lanes>(buffer_, c.pos, tail.pos);
  c.pos = tail.pos;
  return true;
}

// The gate over every term costs the tests of all patterns in every block and stops only at
// lines with every term; led by the rarest term it tests fewer patterns but stops at every
// line with that term. Passes led by the rarest term count the finds of the lines they stop
// at, and the gate over every term serves while those come often. Which of the two forms runs
// changes nothing in the output.
void FastScanner::LineGatePlan::Plan(bool gated, std::size_t scanned) {
  if (gated) {
    use = ++gated_passes < kRecount;
    return;
  }
  use = line_finds * kBytesPerFind > scanned;
  gated_passes = 0;
}

// Without option h a pattern whose first character does not fit cannot match and trying it
// changes nothing, so only the others are tried, in table order, the order in which the
// byte-by-byte pass tries every pattern.
bool FastScanner::TryMatchFast() {
  const std::size_t p = cursor_.pos++;
  if (options_.whole_words && p > 0 && tables_.word_char[buffer_[p - 1]]) return true;
  unsigned candidates = stops_.PatternsStartingWith(buffer_[p]);
  while (candidates != 0) {
    const int k = __builtin_ctz(candidates);
    if (MatchesFast(k, p)) {
      return mode_ == SearchMode::kLineAnd ? ActOnLineAndFind(p, k) : ActOnFind(p, k);
    }
    candidates &= candidates - 1;
  }
  return true;
}

// Matches without option h, 16 bytes at a time: with the pattern's folds set in the text's
// bytes, the places it cares about must equal it. Reads 32 bytes from p, which the scan
// buffer's guard allows.
bool FastScanner::MatchesFast(int k, std::size_t p) const {
  using Lanes = BaselineLanes;
  const StopFinder::PatternRow& row = stops_.Row(k);
  std::uint32_t equal = 0;
  for (std::size_t i = 0; i < StopFinder::PatternRow::kBytes; i += Lanes::kWidth) {
    const Lanes::Vec text = Lanes::Or(Lanes::Load(buffer_ + p + i), Lanes::LoadRow(row.fold + i));
    equal |= Lanes::Mask(Lanes::Eq(text, Lanes::LoadRow(row.want + i))) << i;
  }
  if ((equal & row.care) != row.care) return false;
  return !(options_.whole_words && tables_.word_char[buffer_[p + tables_.pattern_lengths[k]]]);
}

// In a short line every find copies the whole line: it ends before the break limit (so no
// look-ahead changes it), less than kHitReach bytes after its start and before the end of the
// data, and no NUL stands after the find (the scan would make it a 1 on its way). Nothing the
// scan does in the line changes it, so every find of the line meets the same line test, and
// once it has failed the rest of the line can be passed at once.
bool FastScanner::ActOnLineAndFind(std::size_t p, int found) {
  ScanCursor& c = cursor_;
  ++gate_.line_finds;
  std::size_t limit = c.line_start + kHitReach;
  if (limit > data_end_) limit = data_end_;
  if (limit > c.break_limit + 1) limit = c.break_limit + 1;
  const std::size_t end = FindLineEndOrNul<BaselineLanes>(buffer_, p, limit);
  // A line that ends at or past the scan end is left to the usual way: the pass must end where
  // the byte-by-byte pass would, since the next pass's break limit counts from there.
  if (end == limit || buffer_[end] == '\0' || end >= scan_end_) return ActOnFind(p, found);
  if (MayHoldAllTerms(p, found)) {
    if (!ActOnFind(p, found)) return false;
    if (c.pos != p + 1) return true;  // reported: the scan goes on at the line end
  }
  c.pos = end;
  return true;
}

// Where the gate stops, the current line, if it began where the gate took over or later and
// is short (see ActOnLineAndFind) with no NUL, is tested at once: every find in it would copy
// the whole line, the first would decide, and when the line test passes there is a find,
// since every term stands in the line and no pattern holds a blank. False where the line is
// not such a line; go_on is false when the file is finished.
bool FastScanner::TestShortLine(std::size_t gate_from, bool& go_on) {
  ScanCursor& c = cursor_;
  const std::size_t start = c.line_start;
  if (start < gate_from) return false;
  std::size_t limit = start + kHitReach;
  if (limit > data_end_) limit = data_end_;
  if (limit > c.break_limit + 1) limit = c.break_limit + 1;
  const std::size_t end = FindLineEndOrNul<BaselineLanes>(buffer_, start, limit);
  // Where the gate stops at the line's end (a run of line ends, say), the line ends next. A
  // line that ends at or past the scan end is left to the usual way (see ActOnLineAndFind).
  if (end == limit || end <= c.pos || buffer_[end] == '\0' || end >= scan_end_) return false;
  if (TextMayHoldAllTerms(start, end - start)) {
    std::size_t stop = 0;
    CopyHitLine(start, stop);
    if (and_search_.LineTermMask(hit_line_) == tables_.all_terms_mask) {
      output_.set_line_number(c.line_number);
      output_.PrintHit(hit_line_, sizeof hit_line_);
      if (options_.first_line_only) {
        go_on = false;
        return true;
      }
    }
  }
  // On past the line end, so that the gate starts afresh with the next line.
  CheckInterrupt();
  c.pos = end;
  c.PassLineEnd(tables_.char_class[buffer_[end + 1]] == kLineEnd);
  return true;
}

// Where the scan end falls inside a line, a find before it copies text after it too.
bool FastScanner::LineMayGoOnWithAllTerms() const {
  const std::size_t start = cursor_.line_start;
  std::size_t limit = start + kHitLineCapacity;
  if (limit > data_end_) limit = data_end_;
  return TextMayHoldAllTerms(start, FindLineEndFast(start, limit) - start);
}

// The terms of `wanted` that some alternative may stand for in text[start] to
// text[start + length - 1] (see MayContain).
std::uint16_t FastScanner::TermsThatMayStandIn(std::size_t start, std::size_t length,
                                               std::uint16_t wanted) const {
  const bool fold = options_.case_sensitive == 0;
  const bool strip = options_.strip_eighth_bit != 0;
  std::uint16_t present = 0;
  for (int k = 0; k < tried_patterns_; ++k) {
    const std::uint16_t term = tables_.term_mask[k];
    if ((wanted & term) == 0 || (present & term) != 0) continue;
    const auto* pattern = reinterpret_cast<const unsigned char*>(tables_.patterns[k]);
    if (MayContain<BaselineLanes>(buffer_ + start, length, pattern, tables_.pattern_lengths[k],
                                  fold, strip)) {
      present |= term;
    }
  }
  return present;
}

bool FastScanner::TextMayHoldAllTerms(std::size_t start, std::size_t length) const {
  return TermsThatMayStandIn(start, length, tables_.all_terms_mask) == tables_.all_terms_mask;
}

// The line test of the AND search finds a pattern only where all its characters stand one
// after the other in the copied line, compared as it compares them (the period as a period).
// So when some term has no alternative that may stand so in the line, the test is sure to
// fail, and this much quicker look at the line in the buffer tells so before any copy. The
// terms other than the one just found are looked at first: they are the likely missing ones.
bool FastScanner::MayHoldAllTerms(std::size_t p, int found) const {
  // The bytes the copy would take (CopyHitLine), NULs and all: the line test stops at the
  // first NUL, so looking further can only let more through.
  const std::size_t start = cursor_.line_start;
  const std::size_t reach = p + kHitReach;
  std::size_t limit = reach < data_end_ ? reach : data_end_;
  if (limit > start + kHitLineCapacity) limit = start + kHitLineCapacity;
  const std::size_t length = FindLineEndFast(start, limit) - start;
  const std::uint16_t found_term = tables_.term_mask[found];
  const std::uint16_t others = tables_.all_terms_mask & ~found_term;
  return TermsThatMayStandIn(start, length, others) == others &&
         TermsThatMayStandIn(start, length, found_term) == found_term;
}

// The scan has come to p through the line, and every line end it meets ends the line: none
// stands before p, so a long line is not searched again from its start at each find.
std::size_t FastScanner::FindHitLineEnd(std::size_t start, std::size_t p, std::size_t limit) const {
  return FindLineEndFast(p > start ? p : start, limit);
}

void FastScanner::CopyHitText(std::size_t start, std::size_t length) {
  static_assert(sizeof hit_line_ >= kHitLineCapacity + BaselineLanes::kWidth,
                "the copy of a whole line in vectors stays inside the hit line");
  CopyTabsAsBlanks<BaselineLanes>(buffer_ + start, length, hit_line_);
}

std::size_t FastScanner::FindLineEndFast(std::size_t from, std::size_t limit) const {
  return FindLineEnd<BaselineLanes>(buffer_, from, limit);
}

}  // namespace sft
