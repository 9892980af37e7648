// The line gate of a line-AND search: the fast pass steps over the lines that lack a term,
// since no find of theirs can pass the line test, and looks only at the lines the gate opens
// for. Everything the fast scan does for line AND is here: whether the gate serves, which of
// its two forms runs, the pass behind it, the quick test of a short line it opens for, the
// tests of a line's terms before its copy, and the line-AND find. The vector search behind
// the gate is the stop search's skip_behind_line_gate (stop_search.h, stop_search_kernel.h).
//
// Which form of the gate runs changes nothing in the output: the gate over every term opens
// only for lines with candidates of every term, but costs the tests of all patterns in every
// block; led by the rarest term it tests that term's patterns alone, but opens for every line
// that has that term. Passes led by the rarest term count the finds of the lines they open
// for, and the gate over every term serves while those come often.
#pragma once

#include <cstddef>
#include <cstdint>

#include "finder/base/interrupt.h"
#include "finder/query/options.h"
#include "finder/query/query_tables.h"
#include "finder/scan/scan_buffer.h"
#include "finder/simd/scan_cursor.h"
#include "finder/simd/stop_search.h"

namespace sft {

class FastScanner;
class StopFinder;

// The gate reads and moves the scan buffer it is handed, and leaves every other step of the
// scan (acting on a find, reporting a line) to the fast scan's own (fast_scanner.h).
class LineGate {
 public:
  // `interrupt` is looked at in the vector search behind the gate.
  explicit LineGate(Interrupt interrupt) : interrupt_(interrupt) {}

  // Where the gate opened, every stop counts until the line that holds `through` has ended.
  struct EveryStop {
    bool on = false;
    std::size_t through = 0;
  };

  // Once per query: the gate serves a line-AND search without option h where no tried pattern
  // holds a blank (the line test sees a TAB as a blank, the stop search does not).
  void Configure(const QueryTables& tables, const OptionSet& options, const StopFinder& stops);
  bool serves() const { return serves_; }

  // Each pass behind the gate begins and ends with these: the form of the gate is chosen for
  // the pass, and the pass's finds are counted for the next choice.
  void BeginPass() {
    led_by_rarest_ = !plan_.all_terms;
    plan_.line_finds = 0;
  }
  void EndPass(std::size_t scanned) { plan_.Choose(!led_by_rarest_, scanned); }

  // Whether the pass goes behind the gate at the cursor: once the line that `every_stop`
  // holds through has ended.
  static bool Shut(EveryStop& every_stop, const ScanCursor& cursor) {
    if (every_stop.on && cursor.line_start > every_stop.through) every_stop.on = false;
    return !every_stop.on;
  }
  // How far a run of quiet blocks from the cursor goes: where the gate opened, only as far as
  // it must be kept off (about the line it opened for, and not to the next find). A line
  // longer than the gate keeps masks for would open it again at once: its blocks are taken
  // many at a time.
  static std::size_t QuietUntil(const EveryStop& every_stop, const ScanCursor& cursor,
                                std::size_t scan_end) {
    if (!every_stop.on || every_stop.through >= scan_end) return scan_end;
    const std::size_t blocks =
        cursor.pos - cursor.line_start > StopTests::kLongestGatedLine ? kLongLineBlocks : 1;
    const std::size_t ahead = cursor.pos + blocks * StopTests::kBlock;
    const std::size_t until = every_stop.through + 1 > ahead ? every_stop.through + 1 : ahead;
    return until < scan_end ? until : scan_end;
  }

  // The lines from the scan position that the gate steps over; where it opens, the pass
  // takes every stop from the start of the current line (or from where the gate took over,
  // if the line began before). False when the file is finished.
  bool Pass(FastScanner& scan, ScanBuffer& buffer, EveryStop& every_stop);
  // What a find of pattern `found` at p leads to in a line-AND search; a failed line test of
  // a short line passes the rest of the line at once. False when the file is finished.
  bool ActOnFind(FastScanner& scan, ScanBuffer& buffer, std::size_t p, int found);
  // False when the line of a line-AND find of pattern `found` at p cannot pass the line test.
  bool MayHoldAllTerms(const ScanBuffer& buffer, std::size_t p, int found) const;

 private:
  // The test of a short line where the gate opens; false where the line is not one.
  bool TestShortLine(FastScanner& scan, const ScanBuffer& buffer, std::size_t gate_from,
                     bool& go_on);
  // Whether the current line is short from `from` on (see ActOnFind), and where it ends.
  static bool ShortLineEnds(const ScanBuffer& buffer, std::size_t from, std::size_t& end);
  // Whether the current line, which goes on past the scan end, may hold every term in the
  // part that a copy of it can take.
  bool LineMayGoOnWithAllTerms(const ScanBuffer& buffer) const;
  // Whether each term has a pattern that may stand in the `length` bytes at `text` as the
  // line test would see them.
  bool TextMayHoldAllTerms(const unsigned char* text, std::size_t length) const;
  // The terms of `wanted` that have such a pattern.
  std::uint16_t TermsThatMayStandIn(const unsigned char* text, std::size_t length,
                                    std::uint16_t wanted) const;

  // Which form of the gate the next pass goes behind.
  struct Plan {
    // The gate over every term serves where a find comes in fewer bytes than this.
    static constexpr std::size_t kBytesPerFind = 1024;
    // After this many passes behind it, one led by the rarest term counts the finds again.
    static constexpr int kRecount = 16;
    bool all_terms = false;
    int all_terms_passes = 0;
    std::size_t line_finds = 0;  // in this pass
    void Choose(bool behind_all_terms, std::size_t scanned);
  };
  // Blocks searched with every stop at a time in a line too long for the gate.
  static constexpr std::size_t kLongLineBlocks = 16;

  const Interrupt interrupt_;
  const QueryTables* tables_ = nullptr;
  const StopFinder* stops_ = nullptr;
  const OptionSet* options_ = nullptr;
  int tried_patterns_ = 0;
  bool serves_ = false;
  bool led_by_rarest_ = true;
  Plan plan_;
  StopTests rarest_tests_;  // the tests of the rarest term's patterns, as one term
};

}  // namespace sft
