#include "finder/scan/line_gate.h"

#include <cstring>

#include "finder/base/always_inline.h"
#include "finder/scan/fast_scanner.h"
#include "finder/simd/baseline_lanes.h"
#include "finder/simd/fast_line.h"

namespace sft {

namespace {

// How many places of ordinary text, roughly, pass a pattern's stop test, per 10^9: the product
// of the commonness of the characters tested (a period, or no character, tests nothing).
double PassingShare(const PatternStopTest& test, const std::uint8_t* pattern, bool case_sensitive) {
  double share = test.first_is_any ? kEveryPlace : Commonness(pattern[0], case_sensitive);
  for (const LaneTest& other : test.others) {
    const bool tests_nothing = other.fold[0] == 0xFF && other.value[0] == 0xFF;
    share *= tests_nothing ? kEveryPlace : Commonness(pattern[other.offset], case_sensitive);
  }
  return share;
}

// The tests of the term whose patterns pass the fewest places, as the only term.
StopTests RarestTermTests(const StopTests& all, const QueryTables& tables, bool case_sensitive) {
  double shares[StopTests::kMaxTests] = {};
  for (int k = 0; k < all.count; ++k) {
    shares[all.term_of[k]] += PassingShare(
        all.tests[k], reinterpret_cast<const std::uint8_t*>(tables.patterns[k]), case_sensitive);
  }
  int rarest = 0;
  for (int t = 1; t < all.term_count; ++t) {
    if (shares[t] < shares[rarest]) rarest = t;
  }
  StopTests led = all;
  led.count = 0;
  led.any_leading_period = false;
  led.bucketed = false;
  led.term_count = 1;
  for (int k = 0; k < all.count; ++k) {
    if (all.term_of[k] != rarest) continue;
    led.tests[led.count] = all.tests[k];
    led.term_of[led.count] = 0;
    led.any_leading_period |= all.tests[k].first_is_any;
    ++led.count;
  }
  return led;
}

}  // namespace

void LineGate::Configure(const QueryTables& tables, const OptionSet& options,
                         const StopFinder& stops) {
  tables_ = &tables;
  options_ = &options;
  stops_ = &stops;
  tried_patterns_ = tables.TriedPatternCount();
  serves_ = ModeOf(options) == SearchMode::kLineAnd && options.strip_eighth_bit == 0;
  for (int k = 0; k < tried_patterns_; ++k) {
    if (std::memchr(tables.patterns[k], ' ', tables.pattern_lengths[k]) != nullptr) {
      serves_ = false;
    }
  }
  if (serves_) rarest_tests_ = RarestTermTests(stops.tests(), tables, options.case_sensitive != 0);
}

void LineGate::Plan::Choose(bool behind_all_terms, std::size_t scanned) {
  if (behind_all_terms) {
    all_terms = ++all_terms_passes < kRecount;
    return;
  }
  all_terms = line_finds * kBytesPerFind > scanned;
  all_terms_passes = 0;
}

bool LineGate::Pass(FastScanner& scan, ScanBuffer& buffer, EveryStop& every_stop) {
  ScanCursor& c = buffer.cursor;
  const std::size_t gate_from = c.pos;
  const auto take_every_stop = [&](std::size_t through) {
    every_stop = EveryStop{true, through};
    c.pos = c.line_start > gate_from ? c.line_start : gate_from;
  };
  const StopFinder& stops = *stops_;
  const QuietEnd at = stops.search().skip_behind_line_gate(
      led_by_rarest_ ? rarest_tests_ : stops.tests(), buffer.bytes, buffer.scan_end, c, interrupt_);
  if (at.at_block) {
    bool go_on = true;
    if (!TestShortLine(scan, buffer, gate_from, go_on)) {
      take_every_stop(c.pos + StopFinder::kBlock - 1);
    } else if (!go_on) {
      return false;
    }
  } else if (!buffer.last_pass && LineMayGoOnWithAllTerms(buffer)) {
    // The current line goes on past the scan end, where the gate has not looked.
    take_every_stop(~std::size_t{0});
  }
  return true;
}

// The line end or NUL from `from` on in the current line, where the line is short (see
// ActOnFind below) up to there. A line that ends at or past the scan end is left to the usual
// way: the pass must end where the byte-by-byte pass would, since the next pass's break limit
// counts from there. Inlined into its two callers, for which it is the whole look at the line.
SFT_ALWAYS_INLINE bool LineGate::ShortLineEnds(const ScanBuffer& buffer, std::size_t from,
                                               std::size_t& end) {
  const ScanCursor& c = buffer.cursor;
  std::size_t limit = c.line_start + kHitReach;
  if (limit > buffer.data_end) limit = buffer.data_end;
  if (limit > c.break_limit + 1) limit = c.break_limit + 1;
  end = FindLineEndOrNul<BaselineLanes>(buffer.bytes, from, limit);
  return end != limit && buffer.bytes[end] != '\0' && end < buffer.scan_end;
}

// In a short line every find copies the whole line: it ends before the break limit (so no
// look-ahead changes it), less than kHitReach bytes after its start and before the end of the
// data, and no NUL stands after the find (the scan would make it a 1 on its way). Nothing the
// scan does in the line changes it, so every find of the line meets the same line test, and
// once it has failed the rest of the line can be passed at once.
bool LineGate::ActOnFind(FastScanner& scan, ScanBuffer& buffer, std::size_t p, int found) {
  ++plan_.line_finds;
  std::size_t end = 0;
  if (!ShortLineEnds(buffer, p, end)) return scan.ActOnFind(p, found);
  if (MayHoldAllTerms(buffer, p, found)) {
    if (!scan.ActOnFind(p, found)) return false;
    if (buffer.cursor.pos != p + 1) return true;  // reported: the scan goes on at the line end
  }
  buffer.cursor.pos = end;
  return true;
}

// Where the gate opens, the current line, if it began where the gate took over or later and
// is short (see ActOnFind) with no NUL, is tested at once: every find in it would copy the
// whole line, the first would decide, and when the line test passes there is a find, since
// every term stands in the line and no pattern holds a blank. False where the line is not
// such a line; go_on is false when the file is finished.
bool LineGate::TestShortLine(FastScanner& scan, const ScanBuffer& buffer, std::size_t gate_from,
                             bool& go_on) {
  const ScanCursor& c = buffer.cursor;
  const std::size_t start = c.line_start;
  if (start < gate_from) return false;
  std::size_t end = 0;
  // Where the gate opens at the line's end (a run of line ends, say), the line ends next.
  if (!ShortLineEnds(buffer, start, end) || end <= c.pos) return false;
  go_on = scan.TakeShortLine(end, TextMayHoldAllTerms(buffer.bytes + start, end - start));
  return true;
}

// Where the scan end falls inside a line, a find before it copies text after it too.
bool LineGate::LineMayGoOnWithAllTerms(const ScanBuffer& buffer) const {
  const std::size_t start = buffer.cursor.line_start;
  std::size_t limit = start + kHitLineCapacity;
  if (limit > buffer.data_end) limit = buffer.data_end;
  return TextMayHoldAllTerms(buffer.bytes + start,
                             FindLineEnd<BaselineLanes>(buffer.bytes, start, limit) - start);
}

// The terms of `wanted` that some alternative may stand for in text[0] to text[length - 1]
// (see MayContain).
std::uint16_t LineGate::TermsThatMayStandIn(const unsigned char* text, std::size_t length,
                                            std::uint16_t wanted) const {
  const bool fold = options_->case_sensitive == 0;
  const bool strip = options_->strip_eighth_bit != 0;
  std::uint16_t present = 0;
  for (int k = 0; k < tried_patterns_; ++k) {
    const std::uint16_t term = tables_->term_mask[k];
    if ((wanted & term) == 0 || (present & term) != 0) continue;
    const auto* pattern = reinterpret_cast<const unsigned char*>(tables_->patterns[k]);
    if (MayContain<BaselineLanes>(text, length, pattern, tables_->pattern_lengths[k], fold,
                                  strip)) {
      present |= term;
    }
  }
  return present;
}

bool LineGate::TextMayHoldAllTerms(const unsigned char* text, std::size_t length) const {
  return TermsThatMayStandIn(text, length, tables_->all_terms_mask) == tables_->all_terms_mask;
}

// The line test of the AND search finds a pattern only where all its characters stand one
// after the other in the copied line, compared as it compares them (the period as a period).
// So when some term has no alternative that may stand so in the line, the test is sure to
// fail, and this much quicker look at the line in the buffer tells so before any copy. The
// terms other than the one just found are looked at first: they are the likely missing ones.
bool LineGate::MayHoldAllTerms(const ScanBuffer& buffer, std::size_t p, int found) const {
  // The bytes the copy would take (CopyHitLine), NULs and all: the line test stops at the
  // first NUL, so looking further can only let more through.
  const std::size_t start = buffer.cursor.line_start;
  const std::size_t reach = p + kHitReach;
  std::size_t limit = reach < buffer.data_end ? reach : buffer.data_end;
  if (limit > start + kHitLineCapacity) limit = start + kHitLineCapacity;
  const unsigned char* text = buffer.bytes + start;
  const std::size_t length = FindLineEnd<BaselineLanes>(buffer.bytes, start, limit) - start;
  const std::uint16_t found_term = tables_->term_mask[found];
  const std::uint16_t others = tables_->all_terms_mask & ~found_term;
  return TermsThatMayStandIn(text, length, others) == others &&
         TermsThatMayStandIn(text, length, found_term) == found_term;
}

}  // namespace sft
