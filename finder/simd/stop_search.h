// The stop search: the tests that pick out the bytes where the scanner must stop, in a form
// the vector searches read directly, and the searches of each instruction set.
//
// A stop is a byte where the scan has something to do: a line end, a NUL, or a candidate, a
// place where some pattern's prefilter holds (its first character and its two rarest later
// characters fit, see stop_search_kernel.h). A candidate is confirmed or not by the scanner's
// full compare. Every byte that is no stop is ordinary, or a possible match start where no
// pattern fits: neither does anything before the break limit.
//
// This header is shared by translation units built for different instruction sets, so it
// holds plain data, declarations and always-inlined code only: nothing the linker could take
// from the wrong unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "finder/base/bounds.h"
#include "finder/base/interrupt.h"
#include "finder/simd/scan_cursor.h"

namespace sft {

inline constexpr std::size_t kWidestLanes = 64;

// A lane test: one byte test laid out for every lane of the widest vectors, so that a search
// of any width loads its rows as they are. It holds for the byte `offset` places on where
// ((byte & keep) | fold) == value; keep is used with option h only. With fold and value both
// 0xFF the test always holds.
struct alignas(kWidestLanes) LaneTest {
  std::uint8_t keep[kWidestLanes];
  std::uint8_t fold[kWidestLanes];
  std::uint8_t value[kWidestLanes];
  std::uint32_t offset;

  // The same test in every lane.
  void Set(std::uint8_t keep_bits, std::uint8_t fold_bits, std::uint8_t wanted, std::uint32_t at) {
    std::memset(keep, keep_bits, sizeof keep);
    std::memset(fold, fold_bits, sizeof fold);
    std::memset(value, wanted, sizeof value);
    offset = at;
  }
};

struct PatternStopTest {
  LaneTest first;
  LaneTest others[2];  // the two rarest later characters of the pattern, if it has them
  bool first_is_any;   // a leading period: wherever any pattern may start
};

struct StopTests {
  static constexpr int kMaxTests = kMaxPatterns;
  static constexpr std::size_t kBlock = kStopBlock;
  // How far past its block one search may read: the offset of a pattern's later character.
  static constexpr std::size_t kReadsPast = kStopReadsPast;
  // The line gate counts a line of more bytes than this before the place searched as holding
  // every term: it keeps no masks for longer lines.
  static constexpr std::size_t kLongestGatedLine = 8 * kBlock;

  int count = 0;
  // Option h: trying a match changes the text, so every possible match start is a stop (see
  // starts), tested with the eighth bit masked off.
  bool strip_high = false;
  bool any_leading_period = false;
  // Option l: line numbers are shown, so quiet blocks count their lines. Without it no line
  // number is ever shown and they are left uncounted.
  bool count_lines = false;
  const std::uint8_t* char_class = nullptr;  // the query's char class table
  // Without option h the fold of every first character's test (bit 5 unless option c).
  alignas(kWidestLanes) std::uint8_t first_fold[kWidestLanes] = {};
  PatternStopTest tests[kMaxTests];
  // The first character of every pattern in the table, those after an empty one included:
  // the char class table marks them all as possible match starts.
  int start_count = 0;
  LaneTest starts[kMaxTests];
  // Many patterns, and no option h: where the lanes can look bytes up in a table of 16, the
  // candidates are found by buckets of patterns instead of one test for each. Bit b of
  // bucket_low[j][n] and of bucket_high[j][m] is set where some pattern of bucket b may have
  // the byte 16 m + n as its character j (a period, or no character j, takes every byte).
  // Each row holds its 16 bytes once for each 16 lanes.
  static constexpr std::size_t kBuckets = 8;
  static constexpr std::size_t kBucketPlaces = 3;
  bool bucketed = false;
  alignas(kWidestLanes) std::uint8_t bucket_low[kBucketPlaces][kWidestLanes] = {};
  alignas(kWidestLanes) std::uint8_t bucket_high[kBucketPlaces][kWidestLanes] = {};
  // The terms of the tried patterns, numbered from 0 in the order they first come: the line
  // gate of a line-AND search keeps one mask for each.
  int term_count = 0;
  std::uint8_t term_of[kMaxTests] = {};
};

// Bit i of line_ends is set where at[i] is a carriage return or line feed; bit i of others
// where it is a NUL or some pattern's tests hold.
struct StopMasks {
  std::uint64_t line_ends;
  std::uint64_t others;
};

// Window mode: the ring of lines must follow every line end, so a run of quiet blocks writes
// the start of every line it begins to starts[recorded % kLines] and counts it in recorded.
struct LineStartLog {
  static constexpr std::size_t kLines = kLoggedLineStarts;
  std::size_t starts[kLines];
  std::size_t recorded = 0;
};

// Where a run of quiet blocks ended: at a block that needs more (its masks then), or at the
// scan end or the break limit.
struct QuietEnd {
  StopMasks masks;
  bool at_block;
};

// The stop search of one instruction set: the kernel (stop_search_kernel.h) built for that
// set's lanes, and nothing else.
struct StopSearch {
  // The masks of the block at `at`. Reads at[0] to
  // at[StopTests::kBlock + StopTests::kReadsPast - 1].
  StopMasks (*search)(const StopTests& tests, const unsigned char* at);

  // A quiet block is a block of 64 bytes with no stops but line ends, each a run of one or two
  // bytes: the whole block can be passed at once, counting its lines. skip_quiet_blocks moves
  // the cursor over a run of them: it counts their lines where count_lines or a log asks for
  // it, moves the break limit and the line start on, and breaks long lines as the byte-by-byte
  // scan does. Returns at `end`, or at a block that needs more: one with other stops or a run
  // of three or more line-end bytes, or any block once an interrupt is requested.
  QuietEnd (*skip_quiet_blocks)(const StopTests& tests, unsigned char* buffer, std::size_t end,
                                ScanCursor& cursor, LineStartLog* log, Interrupt interrupt);

  // skip_quiet_blocks for a line-AND search without option h, behind the line gate: a
  // candidate is a stop only where its line has candidates of every term. Lines that do not
  // can never pass the line test, so their finds would come to nothing. A block that has such
  // a line, or continues one, comes back with a stop at its first byte, or with the cursor
  // moved on to the start of that line where the line ends before it are those of a quiet
  // block. A block that reaches the break limit comes back with a stop too, unless no find of
  // its line can pass the line test: the text is only read where the caller may go back over
  // it. The caller goes over the block and the line it starts in with every stop.
  //
  // The tests may be those of all terms, or those of the rarest term alone, as one term: a
  // line without that term cannot pass the line test either.
  QuietEnd (*skip_behind_line_gate)(const StopTests& tests, unsigned char* buffer, std::size_t end,
                                    ScanCursor& cursor, Interrupt interrupt);

  // The lazy run, where nothing needs every line of a long line broken (see break_chain.h):
  // moves the cursor's place over the blocks that have no other stops, whatever their line
  // ends, and breaks no line; the rest of the cursor is left as it was, and the masks' line
  // ends are not searched. Returns at a block with other stops (its other stops, and true),
  // or where a block's bytes or fewer are left before `end`, which are the caller's. The text
  // is only read; the interrupt is the caller's to look at.
  QuietEnd (*skip_lazily)(const StopTests& tests, const unsigned char* buffer, std::size_t end,
                          ScanCursor& cursor);
};

// The instruction sets the stop search can use. The baseline is what the whole finder is built
// for: 16-byte vectors on x86-64 (which always has SSE2), one byte at a time elsewhere.
enum class VectorIsa { kBaseline, kAvx2, kAvx512 };

// The widest instruction set that this processor offers and this build has a stop search for,
// found out once per process.
VectorIsa BestVectorIsa();

// The stop search of `isa`, which must be BestVectorIsa() or narrower.
const StopSearch& StopSearchOf(VectorIsa isa);

// Each instruction set's stop search, from the unit built for it (stop_search_<set>.cc). A
// wider set's is null where the build has no code for it (another processor, or a compiler
// without that code generation).
namespace baseline {
extern const StopSearch kStopSearch;
}
namespace avx2 {
extern const StopSearch* const kStopSearch;
}
namespace avx512 {
extern const StopSearch* const kStopSearch;
}

}  // namespace sft
