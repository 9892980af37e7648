// What the fast scan needs beyond the query tables: the stop search over blocks of 64 bytes,
// and for each byte the patterns whose first character fits it.
#pragma once

#include <cstdint>

#include "finder/options.h"
#include "finder/query_tables.h"
#include "finder/stop_search.h"

namespace sft {

class StopFinder {
 public:
  static constexpr std::size_t kBlock = StopTests::kBlock;
  static constexpr std::size_t kReadsPast = StopTests::kReadsPast;

  // With option h every possible match start is a stop, since trying one changes the text;
  // otherwise only the places where a pattern's first character and its two rarest later
  // characters all fit are.
  void Configure(const QueryTables& tables, const OptionSet& options, VectorIsa isa);

  // The line-end bytes of the block at `at`, and the NULs and possible matches: every byte
  // where the scan has something to do is among them, perhaps a few more. Reads kReadsPast
  // bytes past the block.
  StopMasks Stops(const unsigned char* at) const { return search_.search(tests_, at); }

  // Moves the cursor over the quiet blocks from its position on (see skip_quiet_blocks).
  QuietEnd SkipQuietBlocks(unsigned char* buffer, std::size_t end, ScanCursor& cursor,
                           LineStartLog* log, Interrupt interrupt) const {
    return search_.skip_quiet_blocks(tests_, buffer, end, cursor, log, interrupt);
  }

  // Whether SkipLinesLackingTerms may serve: a line-AND search without option h, and no tried
  // pattern holds a blank (the line test sees a TAB as a blank, the stop search does not).
  bool gates_lines() const { return gates_lines_; }

  // SkipQuietBlocks behind the line gate (see skip_lines_lacking_terms); only where gates_lines.
  // Led by the rarest term, the gate looks for that term's candidates alone: a line without
  // one cannot pass the line test either, and a block costs the tests of fewer patterns, but
  // the gate stops at more lines (those with the rarest term and not every other).
  QuietEnd SkipLinesLackingTerms(unsigned char* buffer, std::size_t end, ScanCursor& cursor,
                                 Interrupt interrupt, bool led_by_rarest) const {
    return search_.skip_lines_lacking_terms(led_by_rarest ? rarest_tests_ : tests_, buffer, end,
                                            cursor, interrupt);
  }

  // Pattern k laid out for a compare of 32 bytes at once (without option h): the text byte
  // at place i, with fold[i] set in it, must equal want[i] where bit i of care is set (places
  // past the pattern's end and its periods are left out). fold is bit 5 for a letter unless
  // the search is case-sensitive, so that a letter fits in either case and nothing else does.
  struct PatternRow {
    static constexpr std::size_t kBytes = 32;
    alignas(16) std::uint8_t want[kBytes];
    alignas(16) std::uint8_t fold[kBytes];
    std::uint32_t care;
  };
  const PatternRow& Row(int k) const { return rows_[k]; }

  // Bit k set: the first character of pattern k fits `byte`, so only those patterns can
  // match there.
  std::uint16_t PatternsStartingWith(unsigned char byte) const { return starting_with_[byte]; }

 private:
  StopSearch search_ = baseline::kStopSearch;  // the chosen instruction set's, copied in
  bool gates_lines_ = false;
  StopTests tests_;
  StopTests rarest_tests_;  // the tests of the rarest term's patterns, as one term
  std::uint16_t starting_with_[256] = {};
  PatternRow rows_[StopTests::kMaxTests] = {};
};

}  // namespace sft
