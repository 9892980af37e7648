// What the fast scan needs beyond the query tables: the stop search over blocks of 64 bytes,
// and for each byte the patterns whose first character fits it.
#pragma once

#include <cstdint>

#include "finder/query/options.h"
#include "finder/query/query_tables.h"
#include "finder/simd/stop_search.h"

namespace sft {

// How often a byte stands in ordinary text, roughly, in letters per thousand: the stop tests
// go by the rarest characters, so that few places pass them.
int Commonness(std::uint8_t ch, bool case_sensitive);
// The commonness of a test that holds for every byte (a period, or no character at all): a
// thousand places of a thousand.
inline constexpr int kEveryPlace = 1000;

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

  // Moves the cursor over the blocks without other stops from its position on, breaking no
  // long line (see skip_lazily).
  QuietEnd SkipLazily(const unsigned char* buffer, std::size_t end, ScanCursor& cursor) const {
    return search_.skip_lazily(tests_, buffer, end, cursor);
  }

  // The chosen instruction set's stop search and the tests of every tried pattern, for the
  // line gate (line_gate.h), which runs the search behind it with these tests or its own.
  const StopSearch& search() const { return search_; }
  const StopTests& tests() const { return tests_; }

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
  StopTests tests_;
  std::uint16_t starting_with_[256] = {};
  PatternRow rows_[StopTests::kMaxTests] = {};
};

}  // namespace sft
